// The rule that judges a quiet connection, over timelines of what arrived: the server's pings at the times given,
// and other traffic. Only a server that pinged at an interval can be judged silent, after three of its intervals.
#include "session/Liveness.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Arrival {
    double at;
    int pings = 1;  // pings seen at once in that step (0: other traffic)
};

struct Timeline {
    const char* about;
    std::vector<Arrival> arrivals;
    double lostAfter;  // the first whole second at which the connection counts as lost; 0: never within 200 s
};

class LivenessTest : public ::testing::TestWithParam<Timeline> {};

TEST_P(LivenessTest, AConnectionIsLostOnlyAfterSeveralOfTheServersIntervals) {
    const Timeline& line = GetParam();
    Liveness liveness;
    LinkTraffic traffic{1, 10, 0};  // the connection, with its sign-in answer
    std::size_t next = 0;
    double lostAt = 0;
    for (int second = 0; second <= 200 && lostAt == 0; ++second) {
        for (; next < line.arrivals.size() && line.arrivals[next].at <= second; ++next) {
            traffic.bytes += 12;
            traffic.pings += static_cast<std::uint64_t>(line.arrivals[next].pings);
        }
        if (liveness.lost(second, traffic, 3)) lostAt = second;
    }
    EXPECT_EQ(lostAt, line.lostAfter);
}

INSTANTIATE_TEST_SUITE_P(Timelines, LivenessTest,
                         ::testing::Values(Timeline{"NoPings", {{5, 0}, {50, 0}}, 0}, Timeline{"OnePing", {{10}}, 0},
                                           Timeline{"PingsEvery10sThenStop", {{10}, {20}, {30}}, 61},
                                           Timeline{"TrafficAfterThePingsKeepsItLive", {{10}, {20}, {45, 0}}, 76},
                                           // Two pings seen in one step tell no interval; the next gap does.
                                           Timeline{"PingsTogether", {{10}, {40, 2}, {50}}, 81},
                                           // The longest interval counts.
                                           Timeline{"PingsSlowDown", {{10}, {20}, {40}}, 101}),
                         [](const auto& info) { return std::string(info.param.about); });

// A new connection of the same link starts afresh: the pings of the one before tell nothing about it.
TEST(LivenessTest, ANewConnectionForgetsTheIntervalOfTheOneBefore) {
    Liveness liveness;
    EXPECT_FALSE(liveness.lost(0, {1, 10, 0}, 3));
    EXPECT_FALSE(liveness.lost(10, {1, 20, 1}, 3));
    EXPECT_FALSE(liveness.lost(20, {1, 30, 2}, 3));
    EXPECT_EQ(liveness.interval(), 10);
    EXPECT_FALSE(liveness.lost(25, {2, 5, 0}, 3));
    EXPECT_EQ(liveness.interval(), 0);
    EXPECT_FALSE(liveness.lost(500, {2, 5, 0}, 3));
}

}  // namespace
