// The connection's receive side as the network thread runs it, against devserver on loopback.
#include "session/SocketLink.h"

#include <gtest/gtest.h>

#include "session/SessionTestSupport.h"

using namespace session_test;

namespace {

// A frame that announces 16 MiB and sends a hundred bytes holds about what arrived, not what it announced.
TEST(SocketLinkTest, AFramesBlockHoldsWhatHasArrivedNotWhatItAnnounced) {
    test_support::DevServer server(scenario("stalled-frame.json"));
    auto link = SocketLink::create(false);
    ASSERT_TRUE(link->connect("127.0.0.1", static_cast<uint16_t>(server.gamePort()), std::chrono::milliseconds(2000)));
    ASSERT_TRUE(eventually([&] { return link->receiving() >= 105; })) << link->receiving();
    EXPECT_LT(link->receiving(), 4096u);
    EXPECT_TRUE(link->isConnected());
    EXPECT_FALSE(link->receiveStalled());  // 30 s by default
    link->close();
    EXPECT_TRUE(eventually([&] { return link->receiving() == 0 && !link->isConnected(); }));
}

// The socket asks the OS to keep the link alive: a peer that vanishes without a word fails the socket even though
// the client sends nothing of its own.
TEST(SocketLinkTest, AConnectionKeepsItsLinkAliveThroughTheOs) {
    test_support::DevServer server(scenario("silent.json"));
    auto link = SocketLink::create(false);
    EXPECT_FALSE(link->keepsAlive());
    ASSERT_TRUE(link->connect("127.0.0.1", static_cast<uint16_t>(server.gamePort()), std::chrono::milliseconds(2000)));
    EXPECT_TRUE(link->keepsAlive());
    EXPECT_EQ(link->traffic().connection, 1u);
    link->close();
    EXPECT_TRUE(eventually([&] { return !link->isConnected(); }));
}

}  // namespace
