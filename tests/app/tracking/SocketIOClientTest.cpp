/*
 * Tests the socket.io client's long-polling transport, from the bare packet texts to a real
 * server, a refused port and scripted loopback servers. The client hands its notifications to a
 * MainQueue, and they run when the test thread calls runUntil, so handlers can write plain local
 * variables without a lock. Handlers are registered before open, and the wait condition is then
 * polled between queued tasks. The queue is declared before the client because the dispatcher
 * keeps a pointer to it.
 */
#include "app/tracking/SocketIOClient.h"

#include <gtest/gtest.h>

#include <atomic>

#include "../TrackingServer.h"
#include "MainQueue.h"
#include "support/LoopbackHttpServer.h"

namespace {

using apptest::MainQueue;

TEST(SocketIOClientTest, PacketsOfThePollingTransport) {
    // The argument travels as a JSON string inside the event array, so its quotes are escaped once
    // more: x\"y in the argument becomes x\\\"y in the packet. The prefix 42 is a message (4)
    // carrying an event (2).
    EXPECT_EQ(SocketIOClient::eventPacket("/track", "reginfo", {R"({"a":1,"t":"x\"y"})"}),
              R"(42/track,["reginfo","{\"a\":1,\"t\":\"x\\\"y\"}"])");
    // The default namespace "/" is left out of the packet together with its comma.
    EXPECT_EQ(SocketIOClient::eventPacket("/", "e", {}), R"(42["e"])");
    // Byte 0x1e separates the packets of one payload. The literal is broken after it because a hex
    // escape would otherwise take the digits 40 that follow as part of itself.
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
    // The welcome event can arrive in a later poll than the connect, so both are awaited before
    // anything is checked.
    ASSERT_TRUE(main.runUntil([&] { return connected && !received.empty(); }));
    EXPECT_EQ(handlerThread, std::this_thread::get_id()) << "handlers run on the dispatching thread";
    EXPECT_EQ(received, std::vector<std::string>{"welcome"});
    EXPECT_TRUE(client.connected());

    // Several emits, some in one write: each arrives whole, in order, with its one text argument. The server
    // pings every 200 ms; the client answers on its own.
    const std::vector<std::string> texts = {R"({"k":"Tiếng Việt"})", "plain", "with\nnewline \x1e separator"};
    // The third text contains the separator byte itself. It has to go out as a JSON escape, since
    // a raw 0x1e would cut the packet in two.
    for (const auto& t : texts) client.emit("changeScene", t);
    // Kept across the loop so that each search goes on from the previous match, which is what
    // makes this a check of order.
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
    // A failed connect is reported twice, to the named "error" handler and to the client error
    // handler, so the wait needs both.
    ASSERT_TRUE(main.runUntil([&] { return !error.empty() && !clientError.empty(); }));
    EXPECT_NE(error.find("handshake failed"), std::string::npos) << error;
    EXPECT_FALSE(client.connected());
    client.emit("event", "dropped");  // nothing to send on: dropped
}

// A hostile tracking server on loopback, speaking the polling transport by hand: the packets of each long poll
// are given in order, and a client that survives them reads the event that follows.
TEST(SocketIOClientTest, DeeplyNestedPacketsAreRefusedOnThePollerThreadWithoutTakingTheProcessDown) {
    const std::string deep(360'000, '[');  // far past any thread's stack for a recursive parser
    // A valid open packet, type 0 followed by the session's JSON, so that the first two cases get
    // past the handshake and fail on the event itself.
    const std::string open = R"(0{"sid":"s1","pingInterval":25000,"pingTimeout":20000})";
    struct Case {
        const char* name;
        std::vector<std::string> polls;  // the body of each GET, in order; afterwards a noop
        std::string clientError;         // what the client reports
        bool eventAfter;                 // the event sent after the hostile packet still arrives
    };
    // In the first case the nesting starts after a readable event name, in the second it stands
    // where the name should be. The third breaks the very first reply, so there is no session in
    // which a later event could arrive.
    const Case cases[] = {
        {"nested event",
         {open,
          "40/track,{}\x1e"
          "42/track,[\"event\"," +
              deep,
          R"(42/track,["event","after"])"},
         "unreadable event packet",
         true},
        {"nested event name",
         {open,
          "40/track,{}\x1e"
          "42/track," +
              deep,
          R"(42/track,["event","after"])"},
         "unreadable event packet",
         true},
        {"nested handshake", {"0" + std::string(360'000, '{')}, "handshake with an unreadable open packet", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Atomic because the server's handlers run on its own threads.
        std::atomic<std::size_t> polled{0};
        test_support::LoopbackHttpServer server([&](httplib::Server& s) {
            s.Get("/socket.io/track/", [&](const httplib::Request&, httplib::Response& res) {
                std::size_t n = polled++;
                // Once the script is used up each poll gets a noop, packet type 6. The short pause
                // keeps the client from polling in a tight loop.
                if (n >= c.polls.size()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
                res.set_content(n < c.polls.size() ? c.polls[n] : "6", "text/plain");
            });
            // The client's own packets go out by POST, so these need an answer too for the session
            // to carry on.
            s.Post("/socket.io/track/",
                   [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
        });
        ASSERT_TRUE(server.port) << "the loopback server did not start";
        MainQueue main;
        SocketIOClient client(server.url("/socket.io/track"), "/track", main.dispatcher());
        std::vector<std::string> clientErrors, received;
        client.onClientError([&](const auto& args) { clientErrors.push_back(args[0]); });
        client.on("event", [&](const auto& args) { received = args; });
        client.open();
        // For the handshake case the second half holds at once, and the error alone ends the wait.
        // The other two also wait for the event sent after the bad packet.
        ASSERT_TRUE(main.runUntil([&] { return !clientErrors.empty() && (!c.eventAfter || !received.empty()); }));
        EXPECT_EQ(clientErrors[0], c.clientError);
        if (c.eventAfter) {
            EXPECT_EQ(received, std::vector<std::string>{"after"});
            EXPECT_TRUE(client.connected());
        }
        client.close();
    }
}

TEST(SocketIOClientTest, EventArgumentsThatAreNotTextsArriveAsTheirJson) {
    std::atomic<int> polled{0};
    test_support::LoopbackHttpServer server([&](httplib::Server& s) {
        s.Get("/socket.io/track/", [&](const httplib::Request&, httplib::Response& res) {
            switch (polled++) {
                case 0:
                    // The ping interval is a text instead of a number, and the client is still
                    // expected to go on to the next poll.
                    res.set_content(R"(0{"sid":"s2","pingInterval":"soon"})", "text/plain");
                    return;
                case 1:
                    res.set_content(
                        "40/track,{}\x1e"
                        R"(42/track,["event","text",1.50,{"a":[true,null]},"\u00e9"])",
                        "text/plain");
                    return;
                default:
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    res.set_content("6", "text/plain");
            }
        });
        s.Post("/socket.io/track/",
               [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    });
    ASSERT_TRUE(server.port);
    MainQueue main;
    SocketIOClient client(server.url("/socket.io/track"), "/track", main.dispatcher());
    std::vector<std::string> received;
    client.on("event", [&](const auto& args) { received = args; });
    client.open();
    ASSERT_TRUE(main.runUntil([&] { return !received.empty(); }));
    EXPECT_EQ(received, (std::vector<std::string>{"text", "1.50", R"({"a":[true,null]})", "é"}));
    client.close();
}

}  // namespace
