/*
 * Holds the built-in ball runs to the figures in RUNS: counts, timing, sample points and net turn
 * for runs 1 to 6. The main test fetches a run from StaticPath, parses its sound texts of the form
 * name:volume:time and follows its points one by one. A point stands for one step of 0.02 s, while
 * the sound times come from a clock that adds up 0.02 in single precision, which counter rebuilds.
 * The other tests cover numbers without a run and the text PathSound writes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "roulette/Path.h"

namespace {

using Roulette::Path;
using Roulette::PathSound;
using Roulette::StaticPath;

// Expected figures of one run. The four counts by kind add up to sounds: run 1 has 1 + 6 + 3 + 5 =
// 15. time is points x 0.02, so 326 points make 6.52 s. diamondStep is the clock step of the first
// sound, and turns is signed.
struct RunFigures {
    int num, points;
    float time;
    int returnNumber;
    float wheelSpeed;
    int sounds;
    const char *first, *last;
    int diamond, poly, wood, receiver;
    engine::Vec3 point0, point1, lastPoint;
    int diamondStep;
    float turns;
};

const RunFigures RUNS[] = {
    {1,
     326,
     6.52f,
     28,
     -80,
     15,
     "Diamond:1:3.359998",
     "receiver:0.1743964:5.219996",
     1,
     6,
     3,
     5,
     {-17.548f, 69.13f, -0.267f},
     {-17.511f, 69.153f, 0.835f},
     {-11.224f, 66.734f, 1.887f},
     168,
     1.03f},
    {2,
     426,
     8.52f,
     26,
     -60,
     13,
     "Diamond:1:4.859996",
     "receiver:0.1660987:6.999994",
     1,
     6,
     3,
     3,
     {-17.55f, 69.13f, -0.074f},
     {-17.501f, 69.152f, 1.028f},
     {-9.089f, 66.764f, 6.756f},
     243,
     2.10f},
    {3,
     422,
     8.44f,
     8,
     -60,
     20,
     "Diamond:1:3.879997",
     "receiver:0.1687835:7.179994",
     1,
     6,
     9,
     4,
     {-17.55f, 69.13f, -0.085f},
     {-17.502f, 69.152f, 1.016f},
     {8.882f, 66.767f, -7.287f},
     194,
     1.61f},
    {4,
     525,
     10.5f,
     14,
     -60,
     33,
     "Diamond:1:5.379996",
     "receiver:0.1276698:8.500005",
     1,
     9,
     19,
     4,
     {-17.51f, 69.13f, -1.188f},
     {-17.534f, 69.145f, -0.086f},
     {-9.187f, 66.747f, 6.626f},
     269,
     2.11f},
    {5,
     471,
     9.42f,
     5,
     -60,
     12,
     "Diamond:1:5.879995",
     "receiver:0.1074746:7.599994",
     1,
     5,
     4,
     2,
     {-17.55f, 69.13f, -0.077f},
     {-17.501f, 69.152f, 1.024f},
     {11.194f, 66.764f, -2.317f},
     294,
     2.53f},
    {6,
     631,
     12.62f,
     33,
     -60,
     27,
     "Diamond:1:7.899993",
     "receiver:0.1034159:10.28005",
     1,
     8,
     15,
     3,
     {-17.549f, 69.13f, -0.187f},
     {-17.507f, 69.153f, 0.915f},
     {-1.293f, 66.767f, 11.199f},
     395,
     3.23f},
};

// The recorder's clock after `steps` physics steps: 0.02 added up in single precision.
float counter(int steps) {
    // The rounding error of repeated addition is needed: 168 steps give 3.359998, where 168 x 0.02
    // would print as 3.36 and miss the recorded text.
    float t = 0;
    for (int i = 0; i < steps; ++i) t += 0.02f;
    return t;
}

// RUNS gives its points to three decimals, so the tolerance is half of the last digit.
void expectNear(engine::Vec3 a, engine::Vec3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 5e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 5e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 5e-4f) << what;
}

TEST(RecordedRunsTest, EveryRunKeepsTheFiguresItWasRecordedWith) {
    for (const RunFigures& f : RUNS) {
        const std::string run = "run " + std::to_string(f.num);
        Path path = StaticPath::getPath(f.num);
        ASSERT_TRUE(path.points() && path.sounds()) << run;
        const auto& points = *path.points();
        const auto& sounds = *path.sounds();
        EXPECT_EQ(static_cast<int>(points.size()), f.points) << run;
        EXPECT_FLOAT_EQ(path.timeSpin(), f.time) << run;
        EXPECT_FLOAT_EQ(path.timeSpin(), static_cast<float>(points.size()) * 0.02f) << run;
        EXPECT_EQ(path.returnNumber(), f.returnNumber) << run;
        EXPECT_EQ(path.WheelSpeed(), f.wheelSpeed) << run;
        ASSERT_EQ(static_cast<int>(sounds.size()), f.sounds) << run;
        EXPECT_EQ(sounds.front(), f.first) << run;
        EXPECT_EQ(sounds.back(), f.last) << run;
        EXPECT_EQ(sounds.front(), "Diamond:1:" + PathSound::number(counter(f.diamondStep))) << run;
        int kinds[4] = {};
        float before = 0;
        for (const std::string& s : sounds) {
            const std::string name = s.substr(0, s.find(':'));
            const int kind = name == "Diamond"    ? 0
                             : name == "poly"     ? 1
                             : name == "wood"     ? 2
                             : name == "receiver" ? 3
                                                  : -1;
            // An unknown name gives -1, which would index outside kinds, so the test has to stop
            // before the count.
            ASSERT_GE(kind, 0) << run << ": " << s;
            ++kinds[kind];
            // The time follows the last colon, the volume the first, and stof stops at the colon
            // after the volume: "receiver:0.1743964:5.219996" gives 5.219996 and 0.1743964.
            const float time = std::stof(s.substr(s.rfind(':') + 1));
            const float volume = std::stof(s.substr(s.find(':') + 1));
            EXPECT_GE(time, before) << run << ": sounds in time order";
            EXPECT_TRUE(volume >= 0 && volume <= 1) << run << ": " << s;
            before = time;
        }
        EXPECT_EQ(kinds[0], f.diamond) << run;
        EXPECT_EQ(kinds[1], f.poly) << run;
        EXPECT_EQ(kinds[2], f.wood) << run;
        EXPECT_EQ(kinds[3], f.receiver) << run;
        // before now holds the last sound's time; run 1 goes on for 6.52 - 5.219996, about 1.3 s,
        // after it.
        const float afterLast = path.timeSpin() - before;
        EXPECT_TRUE(afterLast >= 1.26f - 1e-3f && afterLast <= 2.34f + 1e-3f) << run << ": " << afterLast;

        expectNear(points[0], f.point0, run + " point 0");
        expectNear(points[1], f.point1, run + " point 1");
        expectNear(points.back(), f.lastPoint, run + " last point");
        // The frame: within radius 17.68 and heights 66.60 to 71.96; the net turn is the run's travel.
        double turned = 0;
        for (std::size_t k = 0; k < points.size(); ++k) {
            const engine::Vec3& p = points[k];
            EXPECT_LE(std::hypot(p.x, p.z), 17.68f) << run << " point " << k;
            EXPECT_TRUE(p.y >= 66.60f && p.y <= 71.96f) << run << " point " << k;
            if (k == 0) continue;
            const engine::Vec3& q = points[k - 1];
            // atan2 jumps by a full turn at half a turn: going from 179 to -179 degrees reads as
            // -358, which the loops below bring back to +2. This works as long as the ball moves
            // less than half a turn between two points.
            double d = std::atan2(p.x, p.z) - std::atan2(q.x, q.z);
            while (d > M_PI) d -= 2 * M_PI;
            while (d < -M_PI) d += 2 * M_PI;
            turned += d;
        }
        EXPECT_NEAR(turned / (2 * M_PI), f.turns, 0.005) << run;
    }
}

TEST(RecordedRunsTest, OtherNumbersGiveAnEmptyRunAndEachCallANewOne) {
    // 0 and 7 lie just outside runs 1 to 6; such numbers give absent optionals and zeros, not an
    // error.
    for (int num : {0, 7, -1}) {
        Path path = StaticPath::getPath(num);
        EXPECT_FALSE(path.points().has_value()) << num;
        EXPECT_FALSE(path.sounds().has_value()) << num;
        EXPECT_EQ(path.returnNumber(), 0);
        EXPECT_EQ(path.timeSpin(), 0);
        EXPECT_EQ(path.WheelSpeed(), 0);
    }
    Path a = StaticPath::getPath(1), b = StaticPath::getPath(1);
    // The two paths own separate points, so changing one leaves the other as it was.
    EXPECT_NE(&a.points()->front(), &b.points()->front());
    EXPECT_EQ(*a.sounds(), *b.sounds());
    EXPECT_EQ(StaticPath::count, 4);
}

TEST(RecordedRunsTest, APathSoundWritesItselfAsARunText) {
    EXPECT_EQ(PathSound("wood", 1, 6.239995f).ToString(), "\"wood:1:6.239995\"");
    // The outer quotes are part of what ToString writes. Trailing zeros are dropped, so a volume
    // of 1.5 / 5 comes out as 0.3.
    EXPECT_EQ(PathSound("poly", 1.5f / 5, 9.60003f).ToString(), "\"poly:0.3:9.60003\"");
    EXPECT_EQ(PathSound::number(counter(168)), "3.359998");
}

}  // namespace
