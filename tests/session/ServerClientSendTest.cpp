// What the connection sends, as devserver receives it: the channels, the named sends, their order under load,
// the worker jobs, the logout before the shutdown, and a write failure reaching the main thread.
#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>

#include "json/JSONNode.h"
#include "protocol/packets/SessionPackets.h"
#include "session/SessionTestSupport.h"
#include "session/User.h"

using namespace session_test;

namespace {

// Sends are written by worker jobs, so a call returns before its frame is recorded. The tests
// therefore wait for the server's record, or for the jobs, before they check anything.
class ServerClientSendTest : public SessionTest {
  protected:
    // Lines of the record for frames of `what` (a class name or a channel "evt"), in arrival order.
    static std::vector<std::string> frames(const test_support::DevServer& server, const std::string& what) {
        return recorded(server, {what});
    }

    // Waits until at least `count` lines contain the text; a line counts once however often it
    // matches. More lines also satisfy it, so tests that need an exact number check the size
    // afterwards.
    static bool waitCount(const test_support::DevServer& server, const std::string& what, std::size_t count) {
        return server.waitForRecord([&](const std::vector<std::string>& lines) {
            std::size_t n = 0;
            for (const auto& l : lines) n += l.find(what) != std::string::npos;
            return n >= count;
        });
    }
};

TEST_F(ServerClientSendTest, AHundredSendsInOneStepArriveWholeAndInOrder) {
    test_support::DevServer server(scenario("session.json"));
    auto client = connect(server, "quiet");
    for (int i = 0; i < 100; ++i) {
        // The padding grows by 37 characters a send, from none to 3663 for the last one. Frames of
        // such different lengths would show up as broken or out of order if two jobs wrote at the
        // same time or overtook each other.
        client->sendService(JSONNode::object().add("evt", "seq").add("n", i).add("pad", std::string(i * 37, 'x')));
    }
    ASSERT_TRUE(waitCount(server, R"("evt":"seq")", 100));
    auto lines = frames(server, R"("evt":"seq")");
    ASSERT_EQ(lines.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        // The comma ends the number, so that 1 does not also match 10 or 100.
        EXPECT_NE(lines[i].find(R"("n":)" + std::to_string(i) + ","), std::string::npos) << i << ": " << lines[i];
    }
    EXPECT_TRUE(recorded(server, {"error"}).empty());
    // The job count is logged only once many jobs are alive together, so this line shows that the
    // sends really did pile up.
    EXPECT_TRUE(log.contains("sthread count: "));
}

TEST_F(ServerClientSendTest, ChannelMessagesCarryTheFixedFieldsAndTheChannelText) {
    test_support::DevServer server(scenario("session.json"));
    auto client = connect(server, "quiet");
    // The user id and the table id are set to values that are easy to recognise: the game frame
    // must carry both, while the service frame keeps its own fixed "pid" of 11111.
    GameApplication::user().id = 321;
    client->tableId = 77;
    client->sendQueryEmails();
    client->sendReadyGame();
    // The ready message is sent last and frames keep their order, so once it has arrived the mail
    // query is in the record too.
    ASSERT_TRUE(waitCount(server, R"("evt":"rtable")", 1));

    auto mail = frames(server, "ServiceTransportPacket");
    ASSERT_EQ(mail.size(), 1u);
    EXPECT_NE(mail[0].find(R"("pid":11111)"), std::string::npos) << mail[0];
    EXPECT_NE(mail[0].find(R"("seq":1)"), std::string::npos);
    EXPECT_NE(mail[0].find("com.velmora.services.api.ServiceContract"), std::string::npos);
    EXPECT_NE(mail[0].find(R"("idtype":1)"), std::string::npos);
    // "15" reads as a whole number and so travels bare.
    EXPECT_NE(mail[0].find(R"({\"evt\":15, \"T\":10, \"P\":1})"), std::string::npos) << mail[0];

    auto ready = frames(server, "GameTransportPacket");
    ASSERT_EQ(ready.size(), 1u);
    EXPECT_NE(ready[0].find(R"("tableid":77)"), std::string::npos) << ready[0];
    EXPECT_NE(ready[0].find(R"("pid":321)"), std::string::npos);
    // Only the ready click is reported as an app event; the mail query reports none.
    EXPECT_EQ(events->appEvents, std::vector<std::string>{"LumoPlayReadyClick"});
    EXPECT_EQ(events->waiting, std::vector<std::string>{"common_waitingdialog_loading"});  // the mail query's
}

TEST_F(ServerClientSendTest, ChoosingARoomSendsItAndTellsTheScreens) {
    test_support::DevServer server(scenario("session.json"));
    auto client = connect(server, "quiet");
    RoomGame room;
    room.id = 4;
    client->sendSelectR(room);
    ASSERT_TRUE(waitCount(server, R"("evt":"selectR")", 1));
    auto select = frames(server, R"("evt":"selectR")");
    // The inner message is text inside the packet, so its quotes are recorded escaped. The test
    // sets only the room id; the game id comes from the client.
    EXPECT_NE(select[0].find(R"({\"evt\":\"selectR\", \"gameid\":8005, \"id\":4})"), std::string::npos) << select[0];
    EXPECT_EQ(events->appEvents, std::vector<std::string>{"LumoGameRoomClick"});
    EXPECT_EQ(events->roomsChosen, 1);
    // Choosing a room raises no waiting dialog, unlike the mail query.
    EXPECT_TRUE(events->waiting.empty());
}

TEST_F(ServerClientSendTest, JoinUnsubscribesTheChosenRoomFirst) {
    test_support::DevServer server(scenario("session.json"));
    auto client = connect(server, "quiet");
    // No room is chosen yet, so this join goes out alone. The second one, with room 3 chosen, must
    // be preceded by an unsubscribe.
    client->sendJoinTable(11);
    RoomGame room;
    room.id = 3;
    client->currentRoom = room;
    client->sendJoinTable(12);
    ASSERT_TRUE(waitCount(server, "JoinRequestPacket", 2));

    // Both packet kinds are gathered into one list, because separate counts could not show that
    // the unsubscribe lies between the two joins.
    std::vector<std::string> order;
    for (const auto& line : server.recordLines()) {
        if (line.find("JoinRequestPacket") != std::string::npos) order.push_back("join");
        if (line.find("LobbyUnsubscribePacket") != std::string::npos) order.push_back("unsubscribe");
    }
    EXPECT_EQ(order, (std::vector<std::string>{"join", "unsubscribe", "join"}));
    auto unsubscribe = frames(server, "LobbyUnsubscribePacket");
    ASSERT_EQ(unsubscribe.size(), 1u);
    // The address ends in the id of the chosen room, 3.
    EXPECT_NE(unsubscribe[0].find(R"("address":"0/3")"), std::string::npos) << unsubscribe[0];
    EXPECT_NE(unsubscribe[0].find(R"("gameid":8005)"), std::string::npos);
    auto joins = frames(server, "JoinRequestPacket");
    EXPECT_NE(joins[1].find(R"("tableid":12)"), std::string::npos) << joins[1];
    EXPECT_NE(joins[1].find(R"("seat":255)"), std::string::npos);
}

TEST_F(ServerClientSendTest, CreateTableCarriesItsParametersInOrder) {
    // Building the parameters needs no connection, only the game id, so the bytes can be checked
    // without a server.
    auto client = ServerClient::create();
    client->gameId = 8005;
    auto params = client->createTableParams(100, 4, {});
    std::vector<std::string> keys;
    for (const auto& p : params) keys.push_back(p.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"gameId", "Name", "Mark", "AG", "Vip", "Player"}));
    using Bytes = std::vector<uint8_t>;
    // Numbers are four bytes, highest first: 8005 is 0x1F45.
    EXPECT_EQ(params[0].value, (Bytes{0x00, 0x00, 0x1F, 0x45}));
    EXPECT_EQ(params[2].value, (Bytes{0x00, 0x00, 0x00, 0x64}));
    // "AG" is ten times the stake: 100 becomes 1000, which is 0x03E8.
    EXPECT_EQ(params[3].value, (Bytes{0x00, 0x00, 0x03, 0xE8}));
    EXPECT_EQ(params[4].value, (Bytes{0x00, 0x00, 0x00, 0x00}));
    EXPECT_EQ(params[5].value, (Bytes{0x00, 0x00, 0x00, 0x04}));
    EXPECT_EQ(params[1].type, 0);  // STRING, holding the serialised name rather than its UTF-8
    EXPECT_NE(params[1].value, (Bytes{'n', 'h', 'a', 'o', '`', ' ', 'z', 'o', '^'}));
    for (std::size_t i : {0u, 2u, 3u, 4u, 5u}) EXPECT_EQ(params[i].type, 1) << keys[i];

    // The stake ten times over wraps as 32-bit arithmetic does.
    auto big = client->createTableParams(300'000'000, 2, {});
    // 300,000,000 times ten is 3,000,000,000, or 0xB2D05E00. That is more than a signed 32-bit
    // number holds, but the four bytes keep the whole bit pattern.
    EXPECT_EQ(big[3].value, (Bytes{0xB2, 0xD0, 0x5E, 0x00}));

    test_support::DevServer server(scenario("session.json"));
    auto live = connect(server, "quiet");
    live->sendCreateGame(100, 4);
    ASSERT_TRUE(waitCount(server, "CreateTableRequestPacket", 1));
    auto sent = frames(server, "CreateTableRequestPacket");
    EXPECT_NE(sent[0].find(R"("seats":4)"), std::string::npos) << sent[0];
    EXPECT_NE(sent[0].find(R"("seq":1)"), std::string::npos);
    EXPECT_EQ(events->appEvents, std::vector<std::string>{"LumoGameCreatetableConfirm"});
}

TEST_F(ServerClientSendTest, APasswordChangeIsLoggedWithoutItsPasswordsButSentWithThem) {
    test_support::DevServer server(scenario("session.json"));
    auto client = connect(server, "quiet");
    // "OP" and "NP" hold the two passwords. They must reach the server unchanged, so whatever
    // hides them in the log must not touch the message that is sent.
    client->sendService(JSONNode::object().add("evt", "changepass").add("OP", "old-pass-1").add("NP", "new-pass-2"));
    ASSERT_TRUE(waitCount(server, "changepass", 1));
    auto sent = frames(server, "changepass");
    EXPECT_NE(sent[0].find("old-pass-1"), std::string::npos);
    EXPECT_NE(sent[0].find("new-pass-2"), std::string::npos);
    // The event name must still be logged; otherwise the two checks below would pass on an empty
    // log.
    EXPECT_TRUE(log.contains("changepass"));
    EXPECT_FALSE(log.contains("old-pass-1"));
    EXPECT_FALSE(log.contains("new-pass-2"));
}

TEST_F(ServerClientSendTest, ASendWithoutAConnectionIsLoggedAndDropped) {
    auto client = ServerClient::create();
    // True does not mean delivered: the write is left to a job, which finds no connection and
    // drops the packet.
    EXPECT_TRUE(client->sendService(JSONNode::object().add("evt", "uag")));
    SThread::waitAll();
    EXPECT_TRUE(log.contains("---------> send: ServiceTransportPacket"));
    EXPECT_TRUE(log.contains("socket not sent"));
    // Draining runs whatever the job may have queued for the main thread. A missing connection
    // must ask for no reconnect, unlike a write that fails on an open one.
    engine::MainThread::drain();
    EXPECT_EQ(events->reconnects, 0);
}

TEST_F(ServerClientSendTest, ATooLongTextFailsTheSendAndIsLogged) {
    auto client = ServerClient::create();
    client->currentRoom = RoomGame{};
    // A lobby address is a protocol string: the encoder refuses more than 65535 bytes.
    EXPECT_THROW(client->sendPacket(game::io::protocol::LobbySubscribePacket(
                     game::io::protocol::Enums::LobbyType::REGULAR, 1, std::string(70000, 'a'))),
                 std::exception);
    // No job may be left behind by a packet that could not be encoded.
    EXPECT_EQ(SThread::count(), 0u);
}

TEST_F(ServerClientSendTest, NineJobsAliveAtOnceGiveOneWarning) {
    auto client = ServerClient::create();
    for (int i = 0; i < 9; ++i) client->sendUAG();
    EXPECT_EQ(log.count("sthread count: 9"), 1);
    // The second count covers any number, so it proves that the first eight jobs logged nothing.
    EXPECT_EQ(log.count("sthread count: "), 1);
    finishJobs();
    EXPECT_EQ(SThread::count(), 0u);
}

TEST_F(ServerClientSendTest, DisconnectWritesTheLogoutBeforeTheShutdown) {
    test_support::DevServer server(scenario("session.json"));
    auto client = connect(server, "quiet");
    // Twenty sends are still on their way when the disconnect is asked for. It must queue behind
    // them and not cut them off.
    for (int i = 0; i < 20; ++i) client->sendUAG();
    client->disconnect();
    // The closing by the client is the last thing recorded, so once it is there the earlier frames
    // are too.
    ASSERT_TRUE(waitCount(server, R"("by":"client")", 1));
    auto lines = server.recordLines();
    // Starting at -1 makes a missing logout or closing line fail the order checks below.
    int logout = -1, closed = -1, lastUag = -1;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        if (lines[i].find(R"("evt":"logout")") != std::string::npos) logout = i;
        if (lines[i].find(R"("by":"client")") != std::string::npos) closed = i;
        if (lines[i].find(R"("evt":"uag")") != std::string::npos) lastUag = i;
    }
    EXPECT_GT(logout, lastUag);
    EXPECT_GT(closed, logout);
    // None of the pending sends was lost to the disconnect.
    EXPECT_EQ(frames(server, R"("evt":"uag")").size(), 20u);
    EXPECT_TRUE(log.contains("socket.Connected, call socket.Disconnect"));
    // The client's own state may change a little after the server has seen the close, so it is
    // polled.
    EXPECT_TRUE(eventually([&] { return !client->isConnected(); }));
}

TEST_F(ServerClientSendTest, DisconnectWithoutAConnectionOnlyLogs) {
    auto client = ServerClient::create();
    // The same steps run without a connection: the disconnect line is still logged, and the logout
    // is dropped like any other send.
    client->disconnect();
    SThread::waitAll();
    EXPECT_TRUE(log.contains("socket.Connected, call socket.Disconnect"));
    EXPECT_TRUE(log.contains("socket not sent"));
}

// The program's end: the sends of its quit step (the logout, then the shutdown) are written and every worker's
// thread joined before the statics go, so no worker logs into a log being destroyed. A job that cannot end (its
// write never taken) is let go after the limit, alive with its thread.
TEST_F(ServerClientSendTest, AtTheEndTheWorkersFinishTheirWritesAndAreJoined) {
    test_support::DevServer server(scenario("session.json"));
    auto client = connect(server, "quiet");
    for (int i = 0; i < 5; ++i) client->sendUAG();
    client->disconnect();
    // True means that the jobs ended within the limit. The limit is generous so that a slow
    // machine does not turn pending writes into jobs let go.
    EXPECT_TRUE(SThread::finishAll(std::chrono::milliseconds(5000)));
    EXPECT_EQ(SThread::count(), 0u);
    EXPECT_TRUE(waitCount(server, R"("by":"client")", 1)) << "the shutdown went out before the end";
    EXPECT_EQ(frames(server, R"("evt":"logout")").size(), 1u);

    std::promise<void> release;
    // The job holds its own copy of the shared future, so it can go on waiting on its own after it
    // has been let go.
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> ended{false};
    // This job stands for a write that is never taken: it blocks until the test releases it.
    SThread::run([released, &ended] {
        released.wait();
        ended = true;
    });
    EXPECT_FALSE(SThread::finishAll(std::chrono::milliseconds(20)));
    // A job that was let go is no longer counted, although its thread is still running.
    EXPECT_EQ(SThread::count(), 0u);
    EXPECT_TRUE(log.contains("worker jobs still at work at the end, let go: 1"));
    release.set_value();
    // The job writes to a local of this test by reference, so the test has to wait for that write
    // before it returns.
    EXPECT_TRUE(eventually([&] { return ended.load(); }));
}

// The client's own socket to the server at `port`, found among the process's open descriptors.
int clientSocketTo(uint16_t port) {
    DIR* dir = opendir("/proc/self/fd");
    int found = -1;
    while (dirent* entry = readdir(dir)) {
        int fd = atoi(entry->d_name);
        sockaddr_storage peer{};
        socklen_t size = sizeof peer;
        // Descriptors up to 2 are the standard streams. The entries "." and ".." turn into 0 and
        // are passed over with them, and getpeername fails for whatever is not a connected socket.
        if (fd <= 2 || getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &size) != 0) continue;
        if (peer.ss_family == AF_INET && ntohs(reinterpret_cast<sockaddr_in*>(&peer)->sin_port) == port) found = fd;
    }
    closedir(dir);
    return found;
}

TEST_F(ServerClientSendTest, AWriteFailureReachesTheMainThreadOnce) {
    test_support::DevServer server(scenario("session.json"));
    auto client = connect(server, "quiet");
    // The login must be out and the jobs done before the socket is broken, so that the failures
    // come from the five sends below and from nothing earlier.
    ASSERT_TRUE(waitCount(server, "LoginRequestPacket", 1));
    SThread::waitAll();
    int fd = clientSocketTo(server.gamePort());
    ASSERT_GE(fd, 0);
    // The sending side of the real socket breaks while the receiving side stays open: every write fails.
    ASSERT_EQ(::shutdown(fd, SHUT_WR), 0);
    for (int i = 0; i < 5; ++i) client->sendUAG();
    SThread::waitAll();
    EXPECT_EQ(events->reconnects, 0);  // nothing runs on a worker: it waits for the main thread
    // The five jobs have all ended, yet the failure is reported once: one reconnect, and only when
    // the main thread runs its queue.
    engine::MainThread::drain();
    EXPECT_EQ(events->reconnects, 1);
    EXPECT_TRUE(log.contains("socket error while sending"));
    // The failed connection is closed, so what is sent afterwards is dropped, not left waiting.
    EXPECT_FALSE(client->isConnected());
    client->sendUAG();
    SThread::waitAll();
    EXPECT_TRUE(log.contains("socket not sent"));
}

}  // namespace
