#include "app/tracking/SocketIOClient.h"

#include <gtest/gtest.h>

#include "../TrackingServer.h"
#include "MainQueue.h"

namespace {

using apptest::MainQueue;

TEST(SocketIOClientTest, PacketsOfThePollingTransport) {
    EXPECT_EQ(SocketIOClient::eventPacket("/track", "reginfo", {R"({"a":1,"t":"x\"y"})"}),
              R"(42/track,["reginfo","{\"a\":1,\"t\":\"x\\\"y\"}"])");
    EXPECT_EQ(SocketIOClient::eventPacket("/", "e", {}), R"(42["e"])");
    EXPECT_EQ(SocketIOClient::splitPayload("2\x1e"
                                           "40/track,{}\x1e"),
              (std::vector<std::string>{"2", "40/track,{}"}));
}

TEST(SocketIOClientTest, ConnectsEmitsAndReceivesWithARealServer) {
    apptest::TrackingServer server("/socket.io/track", "/track");
    ASSERT_TRUE(server.port) << "the socket.io test server did not start";
    MainQueue main;
    SocketIOClient client(server.url("/socket.io/track"), "/track", main.dispatcher());
    bool connected = false;
    std::vector<std::string> received;
    std::thread::id handlerThread;
    client.on("connect", [&](const auto&) {
        connected = true;
        handlerThread = std::this_thread::get_id();
    });
    client.on("event", [&](const auto& args) { received = args; });
    client.open();
    ASSERT_TRUE(main.runUntil([&] { return connected && !received.empty(); }));
    EXPECT_EQ(handlerThread, std::this_thread::get_id()) << "handlers run on the dispatching thread";
    EXPECT_EQ(received, std::vector<std::string>{"welcome"});
    EXPECT_TRUE(client.connected());

    // Several emits, some in one write: each arrives whole, in order, with its one text argument. The server
    // pings every 200 ms; the client answers on its own.
    const std::vector<std::string> texts = {R"({"k":"Tiếng Việt"})", "plain", "with\nnewline \x1e separator"};
    for (const auto& t : texts) client.emit("changeScene", t);
    std::size_t from = 0;
    for (const auto& t : texts) {
        auto line = server.waitFor([](const auto& d) { return apptest::TrackingServer::type(d) == "event"; }, &from);
        ASSERT_TRUE(line);
        EXPECT_STREQ((*line)["event"].GetString(), "changeScene");
        ASSERT_EQ((*line)["args"].Size(), 1u);
        EXPECT_EQ((*line)["args"][0].GetString(), t);
    }
    client.close();
    EXPECT_TRUE(server.waitFor([](const auto& d) { return apptest::TrackingServer::type(d) == "disconnect"; }));
    EXPECT_FALSE(client.connected());
}

TEST(SocketIOClientTest, AnUnreachableServerIsAnErrorOnTheMainThread) {
    MainQueue main;
    // Port 1 on loopback: nothing listens there, so the connect is refused at once.
    SocketIOClient client("http://127.0.0.1:1/socket.io/track", "/track", main.dispatcher());
    std::string error, clientError;
    client.on("error", [&](const auto& args) { error = args.empty() ? "?" : args[0]; });
    client.onClientError([&](const auto& args) { clientError = args[0]; });
    client.open();
    ASSERT_TRUE(main.runUntil([&] { return !error.empty() && !clientError.empty(); }));
    EXPECT_NE(error.find("handshake failed"), std::string::npos) << error;
    EXPECT_FALSE(client.connected());
    client.emit("event", "dropped");  // nothing to send on: dropped
}

}  // namespace
