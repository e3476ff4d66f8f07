/*
 * Checks how reachability is derived from a list of interfaces, how connection probes finish or
 * stay pending, and how a fake can stand in for the real probes. The ping tests use real loopback
 * sockets: the fixture prepares one port that listens, one that refuses and one that stays silent,
 * and the tests poll isDone() on the ping they get back. The caching test passes in its own
 * interface list and clock, so it needs no waiting. The last test swaps the shared instance behind
 * NetProbes::current() and takes the fake out again at the end.
 */
#include "engine/services/NetProbes.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

namespace engine {
namespace {

TEST(NetProbesTest, ReachabilityFromInterfaces) {
    struct Case {
        const char* name;
        // The three flags of an entry stand for up, loopback and has an address, in that order:
        // "wired but down" clears the first and "wired without address" the third.
        std::vector<NetInterface> interfaces;
        Reachability expected;
    };
    const Case cases[] = {
        {"nothing", {}, Reachability::NotReachable},
        {"loopback only", {{"lo", true, true, true}}, Reachability::NotReachable},
        {"wired", {{"lo", true, true, true}, {"eth0", true, false, true}}, Reachability::ViaLocalAreaNetwork},
        {"wired but down", {{"eth0", false, false, true}}, Reachability::NotReachable},
        {"wired without address", {{"eth0", true, false, false}}, Reachability::NotReachable},
        {"mobile data", {{"wwan0", true, false, true}}, Reachability::ViaCarrierDataNetwork},
        {"ppp link", {{"ppp0", true, false, true}}, Reachability::ViaCarrierDataNetwork},
        {"wifi and mobile",
         {{"wwan0", true, false, true}, {"wlan0", true, false, true}},
         Reachability::ViaLocalAreaNetwork},
    };
    // In the last case wwan0 is listed before wlan0 and the local network still wins, so picking
    // the first usable interface would fail here.
    for (const auto& c : cases) {
        EXPECT_EQ(SystemNetProbes::classify(c.interfaces), c.expected) << c.name;
    }
}

// A listening socket on loopback, and the number of a port that nothing listens on.
class PingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        listener = openSocket(true, openPort);
        // Bound only to learn a free port number; it is closed at once, so connecting there is
        // refused.
        int closed = openSocket(false, closedPort);
        ::close(closed);
        // A host that stays silent: a listener whose accept queue is full drops further connection attempts.
        silent = openSocket(true, silentPort, 0);
        // With a backlog of 0 Linux still queues one finished connection. The filler takes that
        // place, and since nothing here calls accept, the queue stays full.
        filler = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = htons(static_cast<uint16_t>(silentPort));
        ::connect(filler, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    }
    void TearDown() override {
        ::close(listener);
        ::close(filler);
        ::close(silent);
    }

    // Binds to loopback with port 0, which makes the kernel pick a free port, and reads the chosen
    // number back with getsockname. The caller owns the returned descriptor.
    static int openSocket(bool listen, int& port, int backlog = 4) {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof addr;
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        if (listen) ::listen(fd, backlog);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
        port = ntohs(addr.sin_port);
        return fd;
    }

    // Polls until the ping is done, sleeping 1 ms between looks, so it gives up after 2 seconds at
    // the earliest.
    static bool answers(Ping& ping) {
        for (int i = 0; i < 2000; ++i) {
            if (ping.isDone()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    int listener = -1;
    int openPort = 0;
    int closedPort = 0;
    int silent = -1;
    int filler = -1;
    int silentPort = 0;
};

TEST_F(PingTest, PingCompletesWhenTheHostAnswers) {
    SystemNetProbes probes;
    const std::string cases[] = {
        "127.0.0.1:" + std::to_string(openPort),
        "localhost:" + std::to_string(openPort),  // resolved off the main thread
        // A refused connection is an answer too: the host is there.
        "127.0.0.1:" + std::to_string(closedPort),
    };
    for (const auto& address : cases) {
        auto ping = probes.ping(address);
        EXPECT_EQ(ping->address(), address);
        EXPECT_TRUE(answers(*ping)) << address;
        // Looks again after answers() has already seen the result: reading it must not use it up.
        EXPECT_TRUE(ping->isDone()) << "stays done";
    }
}

TEST_F(PingTest, PingWithoutAnswerStaysPending) {
    SystemNetProbes probes;
    // A host that does not answer, a name that does not resolve, no address at all.
    for (const std::string& address :
         {"127.0.0.1:" + std::to_string(silentPort), std::string("no-such-host.invalid:80"), std::string()}) {
        auto ping = probes.ping(address);
        // Some 20 ms of polling per address catches a ping that reports done early, for instance
        // on a failed lookup; it cannot show that the ping stays pending for good.
        for (int i = 0; i < 20; ++i) {
            EXPECT_FALSE(ping->isDone()) << address;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

// The interfaces are listed at most once a second; a failed request (recheck) or a clock that went back lists
// them again at once.
TEST(NetProbesTest, ReachabilityIsKeptForASecondAndAskedAgainAfterAFailure) {
    using namespace std::chrono;
    std::vector<NetInterface> up{{"eth0", true, false, true}};
    std::vector<NetInterface> down{};
    // The lister reads through this pointer, so a step can change the network without building new
    // probes.
    std::vector<NetInterface>* shown = &up;
    int listed = 0;
    // Only the steps move this clock. It reaches 101.020 s after the fifth step, and the last one
    // sets it to 96.020 s, earlier than the latest listing at 101.010 s.
    steady_clock::time_point now{seconds(100)};
    SystemNetProbes probes(
        SystemNetProbes::DEFAULT_PORT,
        [&] {
            ++listed;
            return *shown;
        },
        [&] { return now; });

    struct Step {
        const char* what;
        steady_clock::duration advance;
        bool networkUp;
        bool recheck;
        Reachability expected;
        int listedSoFar;
    };
    // The first two advances mark the limit: the listing made at 100 s still counts at 100.999 s
    // and is replaced at exactly 101 s. In the second step the network is already down, yet the
    // kept answer is expected.
    const Step steps[] = {
        {"first look lists", {}, true, false, Reachability::ViaLocalAreaNetwork, 1},
        {"kept within the second", milliseconds(999), false, false, Reachability::ViaLocalAreaNetwork, 1},
        {"listed again after it", milliseconds(1), false, false, Reachability::NotReachable, 2},
        {"a failed request looks at once", milliseconds(10), true, true, Reachability::ViaLocalAreaNetwork, 3},
        {"kept again", milliseconds(10), false, false, Reachability::ViaLocalAreaNetwork, 3},
        {"a clock that went back looks again", -seconds(5), false, false, Reachability::NotReachable, 4},
    };
    for (const auto& s : steps) {
        now += s.advance;
        shown = s.networkUp ? &up : &down;
        // Comes before the query, and both together may add just one listing: the count goes from
        // 2 to 3 in that step.
        if (s.recheck) probes.recheck();
        EXPECT_EQ(probes.reachability(), s.expected) << s.what;
        EXPECT_EQ(listed, s.listedSoFar) << s.what;
    }
}

TEST(NetProbesTest, FakeProbesAnswerWhenTold) {
    auto fake = std::make_shared<FakeNetProbes>();
    NetProbes::install(fake);
    fake->setReachability(Reachability::NotReachable);
    EXPECT_EQ(NetProbes::current().reachability(), Reachability::NotReachable);
    auto ping = NetProbes::current().ping("8.8.8.8");
    EXPECT_FALSE(ping->isDone());
    // Stops the test here if the list is empty, because the next line indexes into it.
    ASSERT_EQ(fake->pings().size(), 1u);
    EXPECT_EQ(fake->pings()[0]->address(), "8.8.8.8");
    fake->answerAll();
    EXPECT_TRUE(ping->isDone());
    // Without this, later tests in the same process would still reach the fake through current().
    NetProbes::install(nullptr);
    EXPECT_EQ(dynamic_cast<FakeNetProbes*>(&NetProbes::current()), nullptr);
}

}  // namespace
}  // namespace engine
