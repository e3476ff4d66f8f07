// devserver's frames against byte vectors written out by hand, in both directions, so that devserver and the
// client's protocol library cannot share one mistake unseen.
#include <gtest/gtest.h>

#include "DevServerTestUtil.h"
#include "support/DevServer.h"
#include "support/RawSocket.h"

using namespace devserver_test;
using test_support::DevServer;
using test_support::hexBytes;
using test_support::RawSocket;

namespace {

// A frame as a scenario describes it, beside its bytes on the wire. The first four bytes are the
// big-endian length of the whole frame, themselves included, and the fifth is the class id: the
// ping is 4 + 1 + 4 = 9 bytes.
struct Outgoing {
    const char* name;
    const char* frameJson;  // a frame of a send step
    const char* hex;        // what the client must receive
};

// Numbers are big-endian, so game 8005 is 00 00 1F 45 and code -3 is FF FF FF FD. Short strings
// have a two-byte length, while the JSON text of table and service messages has a four-byte one.
// In the last vector each parameter is a key, a type byte (1 for the int, 0 for the string) and a
// four-byte value size; "ab" has size 4 because its own two-byte length is counted.
const Outgoing OUTGOING[] = {
    {"ping", R"({"class":"PingPacket","fields":{"id":1}})", "00 00 00 09 07 00 00 00 01"},
    {"table message as the server sends it", R"({"table":{},"tableid":12,"pid":34})",
     "00 00 00 13 64 00 00 00 0C 00 00 00 22 00 00 00 02 7B 7D"},
    {"table message given as text", R"({"table":"{}","tableid":12,"pid":34})",
     "00 00 00 13 64 00 00 00 0C 00 00 00 22 00 00 00 02 7B 7D"},
    {"service transport without the client's trailer",
     R"({"class":"ServiceTransportPacket","fields":{"pid":1,"seq":1,"service":"a","idtype":1,"servicedata":"{}"}})",
     "00 00 00 17 65 00 00 00 01 00 00 00 01 00 01 61 01 00 00 00 02 7B 7D"},
    {"join request, any seat", R"({"class":"JoinRequestPacket","fields":{"tableid":5,"seat":255}})",
     "00 00 00 0E 1E 00 00 00 05 FF 00 00 00 00"},
    {"leave request", R"({"class":"LeaveRequestPacket","fields":{"tableid":5}})", "00 00 00 09 24 00 00 00 05"},
    {"logout", R"({"class":"LogoutPacket"})", "00 00 00 06 0C 00"},
    {"lobby subscription",
     R"({"class":"LobbySubscribePacket","fields":{"type":"REGULAR","gameid":8005,"address":"0/1"}})",
     "00 00 00 0F 91 00 00 00 1F 45 00 03 30 2F 31"},
    {"empty table list", R"({"class":"TableSnapshotListPacket"})", "00 00 00 09 99 00 00 00 00"},
    {"no payload", R"({"class":"SystemInfoRequestPacket"})", "00 00 00 05 12"},
    {"bad packet", R"({"class":"BadPacket","fields":{"cmd":10,"error":2}})", "00 00 00 07 03 0A 02"},
    {"login response by status name",
     R"({"class":"LoginResponsePacket","fields":{"screenname":"a","pid":7,"status":"DENIED","code":-3}})",
     "00 00 00 17 0B 00 01 61 00 00 00 07 02 FF FF FF FD 00 00 00 00 00 00"},
    {"table snapshot list with an int and a string parameter",
     R"({"class":"TableSnapshotListPacket","fields":{"snapshots":[{"tableid":1,"address":"","name":"","capacity":4,
        "seated":1,"parameters":[{"key":"M","int":100},{"key":"N","string":"ab"}]}]}})",
     "00 00 00 31 99 00 00 00 01 00 00 00 01 00 00 00 00 00 04 00 01 00 00 00 02"
     " 00 01 4D 01 00 00 00 04 00 00 00 64"
     " 00 01 4E 00 00 00 00 04 00 02 61 62"},
};

TEST(DevServerWireVectors, FramesItSendsAreTheByteVectors) {
    std::string frames;
    // Joins the frames into one JSON array body, with a comma before each but the first.
    for (const auto& c : OUTGOING) frames += std::string(frames.empty() ? "" : ",") + c.frameJson;
    TempFolder tmp;
    // All the frames go out in a single send step, in the table's order, which is the order the
    // loop below reads them in.
    std::string scenario = tmp.write("vectors.json", R"({"steps":[{"send":[)" + frames + R"(]},{"hang":true}]})");
    DevServer server(scenario);
    RawSocket client("127.0.0.1", server.gamePort());
    for (const auto& c : OUTGOING) {
        SCOPED_TRACE(c.name);
        // Frames are matched by position, so one frame missing or extra makes the cases after it
        // fail too; look at the first failure.
        EXPECT_EQ(client.readFrame(), hexBytes(c.hex));
    }
}

// One frame from the client and what the record must say of it. The two trailer cases end in four
// zero bytes that count in the length (0x17 against 0x13 for the table message) but show up in no
// field.
struct Incoming {
    const char* name;
    Bytes frame;         // as the client sends it
    const char* klass;   // what the record must name
    const char* fields;  // and the fields it must show, compact JSON
    const char* json;    // the channel message, or nullptr
};

TEST(DevServerWireVectors, FramesItReceivesAreDecodedAsTheClientMeantThem) {
    // In the sign-in case the user field keeps the text exactly as sent, with the space after its
    // comma, while the parsed message is compared in compact form without it.
    const Incoming cases[] = {
        {"ping", hexBytes("00 00 00 09 07 00 00 00 01"), "PingPacket", R"({"id":1})", nullptr},
        {"table message with the client's trailer",
         hexBytes("00 00 00 17 64 00 00 00 0C 00 00 00 22 00 00 00 02 7B 7D 00 00 00 00"), "GameTransportPacket",
         R"({"tableid":12,"pid":34,"gamedata":"{}"})", "{}"},
        {"service message with the client's trailer",
         hexBytes("00 00 00 1B 65 00 00 00 01 00 00 00 01 00 01 61 01 00 00 00 02 7B 7D 00 00 00 00"),
         "ServiceTransportPacket", R"({"pid":1,"seq":1,"service":"a","idtype":1,"servicedata":"{}"})", "{}"},
        {"join request", hexBytes("00 00 00 0E 1E 00 00 00 05 FF 00 00 00 00"), "JoinRequestPacket",
         R"({"tableid":5,"seat":255,"parameters":[]})", nullptr},
        {"leave request", hexBytes("00 00 00 09 24 00 00 00 05"), "LeaveRequestPacket", R"({"tableid":5})", nullptr},
        {"logout", hexBytes("00 00 00 06 0C 00"), "LogoutPacket", R"({"leave_tables":false})", nullptr},
        {"lobby subscription", hexBytes("00 00 00 0F 91 00 00 00 1F 45 00 03 30 2F 31"), "LobbySubscribePacket",
         R"({"type":"REGULAR","gameid":8005,"address":"0/1"})", nullptr},
        {"sign-in", clientLoginFrame(R"({"Userid":1, "Username":"alice"})", "secret", 502), "LoginRequestPacket",
         R"({"user":"{\"Userid\":1, \"Username\":\"alice\"}","password":"secret","operatorid":502,"credentials":""})",
         R"({"Userid":1,"Username":"alice"})"},
    };
    TempFolder tmp;
    DevServer server(tmp.write("quiet.json", R"({"ping":false})"));
    RawSocket client("127.0.0.1", server.gamePort());
    // Sends everything back to back without waiting for answers, so the server has to split the
    // stream by the length at the head of each frame.
    for (const auto& c : cases) client.send(c.frame);
    std::size_t want = std::size(cases);
    // The record may hold lines that are not frames, so only those with a class_id are counted. On
    // a timeout the server's output is printed with the failure.
    ASSERT_TRUE(server.waitForRecord([&](const auto& lines) {
        std::size_t frames = 0;
        for (const auto& l : lines) frames += l.find("\"class_id\"") != std::string::npos;
        return frames == want;
    })) << server.output();
    auto lines = server.recordLines();
    std::size_t i = 0;
    // Walks the record in order and pairs each frame line with the next case; i moves on only for
    // lines that have a class_id.
    for (const auto& line : lines) {
        auto doc = parse(line);
        if (!doc->HasMember("class_id")) continue;
        // The record is fetched again after the wait, so this stops a further frame line from
        // indexing past the cases.
        ASSERT_LT(i, want);
        const auto& c = cases[i++];
        SCOPED_TRACE(c.name);
        // Checked with an assertion because the member is read straight away below, and reading
        // one that is missing is not allowed.
        ASSERT_TRUE(doc->HasMember("class")) << line;
        EXPECT_EQ(std::string((*doc)["class"].GetString()), c.klass);
        // The recorded length is that of the whole frame with its four length bytes, 9 for the
        // ping.
        EXPECT_EQ((*doc)["length"].GetInt(), int(c.frame.size()));
        EXPECT_EQ(compact((*doc)["fields"]), c.fields);
        if (c.json) {
            ASSERT_TRUE(doc->HasMember("json")) << line;
            EXPECT_EQ(compact((*doc)["json"]), c.json);
        } else {
            // A frame without a channel message must leave the member out altogether, not record
            // it as null.
            EXPECT_FALSE(doc->HasMember("json")) << line;
        }
    }
}

}  // namespace
