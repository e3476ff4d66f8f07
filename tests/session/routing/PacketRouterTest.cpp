// The class-id table against devserver on loopback: the session's own rows (the ping answer, the end of the
// sign-in wait, the two channel routers) and the application's, in registration order.
#include "session/routing/PacketRouter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "protocol/packets/SessionPackets.h"
#include "session/SessionTestSupport.h"
#include "session/routing/ServiceTransportPacketProcessor.h"
#include "session/routing/TableMessageRouter.h"

using namespace session_test;
namespace proto = game::io::protocol;

namespace {

class PacketRouterTest : public SessionTest {};

TEST_F(PacketRouterTest, EachPacketReachesTheRowsOfItsClassAfterTheSessionsOwn) {
    std::vector<std::string> seen;
    // The rows last as long as the returned subscription, so it has to be held in a local until
    // the last packet is handled.
    engine::Subscription application = PacketRouter::rows({
        PacketRouter::on<proto::LoginResponsePacket>([&](ServerClient& c, proto::LoginResponsePacket& p) {
            // The session's own row for this class ran first.
            seen.push_back("login pid " + std::to_string(p.pid) + (c.isOnConnecting() ? " connecting" : " done"));
        }),
    });
    // These two tables hang below the session's own rows for the service and table packets: the
    // router for each channel unpacks the JSON and picks the row by "evt".
    engine::Subscription service = ServiceTransportPacketProcessor::rows(
        {{"uag", [&](JSONNode& m) { seen.push_back("uag " + std::to_string(m.getInt("ag"))); }}});
    engine::Subscription table = TableMessageRouter::commonRows(
        {{"jtable", [&](JSONNode& m) { seen.push_back("jtable " + m.getString("data")); }}});

    test_support::DevServer server(scenario("session.json"));
    auto client = connect(server, "welcome");
    ASSERT_TRUE(client->isOnConnecting());
    // The network thread fills the queue, while handlers run only inside processEvents. Waiting
    // for all four packets first makes the four pumps below enough, whatever the timing of the
    // socket.
    ASSERT_TRUE(eventually([&] { return client->queuedPackets() == 4; }));
    for (int step = 0; step < 4; ++step) client->processEvents();

    EXPECT_FALSE(client->isOnConnecting());
    EXPECT_EQ(seen, (std::vector<std::string>{"login pid 77 done", "uag 1500", R"(jtable {"N":"bob"})"}));
    EXPECT_EQ(client->tableId, 31);
    // A class without rows: its receive line, nothing more.
    EXPECT_TRUE(log.contains("<--------- receive: JoinResponsePacket : tableid[31]"));
    EXPECT_EQ(log.count("<--------- receive: "), 4);
    // The join response comes last and has no application row, so its receive line must also be
    // the last line of the log: a note about a missing row would show up after it.
    const auto lines = log.all();
    EXPECT_TRUE(lines.back().find("JoinResponsePacket") != std::string::npos) << lines.back();
}

TEST_F(PacketRouterTest, ARowDroppedWhileThePacketIsUnderWayDoesNotRun) {
    std::vector<std::string> seen;
    // Declared ahead of the first row because that row's handler captures it by reference; it is
    // filled only after the first row is registered, which also puts the second row later in the
    // order.
    engine::Subscription second;
    engine::Subscription first = PacketRouter::rows({{proto::JoinResponsePacket::CLASSID, [&](ServerClient&, auto&) {
                                                          seen.push_back("first");
                                                          // Drops a row of the same class while the router is
                                                          // still walking the rows for this packet, so the
                                                          // router has to check that a row is still there just
                                                          // before it runs it.
                                                          second.reset();
                                                      }}});
    second = PacketRouter::rows(
        {{proto::JoinResponsePacket::CLASSID, [&](ServerClient&, auto&) { seen.push_back("second"); }}});
    auto client = ServerClient::create();
    proto::JoinResponsePacket join;
    // No server is needed, since the packet goes straight to the rows. The first call shows that
    // the dropped row is skipped within the same packet, the second that the remaining row still
    // works.
    client->handlePacket(join);
    client->handlePacket(join);
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "first"}));
}

TEST_F(PacketRouterTest, ARowThatFailsIsLoggedByThePumpAndTheNextPacketIsHandled) {
    std::vector<int> tables;
    engine::Subscription rows = PacketRouter::rows({
        PacketRouter::on<proto::LeaveResponsePacket>([&](ServerClient&, proto::LeaveResponsePacket& p) {
            // Throws before the push, so table 2 can never appear in the list and {3} proves that
            // the pump went on to the next packet.
            if (p.tableid == 2) throw std::runtime_error("no table 2 here");
            tables.push_back(p.tableid);
        }),
    });
    test_support::DevServer server(scenario("session.json"));
    auto client = connect(server, "three");  // a ping, then the leave responses of tables 2 and 3
    ASSERT_TRUE(eventually([&] { return client->queuedPackets() == 3; }));
    for (int step = 0; step < 3; ++step) client->processEvents();
    EXPECT_EQ(tables, std::vector<int>{3});
    EXPECT_EQ(log.count("no table 2 here"), 1);
    EXPECT_EQ(events->handled.size(), 2u);  // the fixture's row, registered before the failing one, ran first
}

}  // namespace
