// What devserver writes reaches a raw client exactly as the scenario wrote it: split frames, frames in one write,
// malformed bytes, a close. And what it does with malformed frames from its peer.
#include <gtest/gtest.h>

#include <set>

#include "DevServerTestUtil.h"
#include "support/DevServer.h"
#include "support/RawSocket.h"

using namespace devserver_test;
using test_support::DevServer;
using test_support::hexBytes;
using test_support::RawSocket;

namespace {

// Reads until `total` bytes came, noting where each receive ended.
std::pair<Bytes, std::set<std::size_t>> readPieces(RawSocket& client, std::size_t total) {
    Bytes all;
    std::set<std::size_t> ends;
    while (all.size() < total) {
        Bytes piece = client.readSome();
        if (piece.empty()) break;
        all.insert(all.end(), piece.begin(), piece.end());
        ends.insert(all.size());
    }
    return {all, ends};
}

struct SplitCase {
    const char* name;
    const char* step;
    const char* hex;             // all the bytes, in order
    std::set<std::size_t> cuts;  // where the scenario cut them (and the end)
};

TEST(DevServerSend, SplitAndRawBytesArriveAsWritten) {
    const SplitCase cases[] = {
        {"one frame split inside its header",
         R"({"send":{"class":"PingPacket","fields":{"id":1}},"split":[2,7],"gap_ms":40})",
         "00 00 00 09 07 00 00 00 01",
         {2, 7, 9}},
        {"two frames split across their border",
         R"({"send":[{"class":"PingPacket","fields":{"id":1}},{"class":"LogoutPacket"}],"split":[4,11],"gap_ms":40})",
         "00 00 00 09 07 00 00 00 01 00 00 00 06 0C 00",
         {4, 11, 15}},
        {"malformed bytes split",
         R"({"raw":"00 00 00 04 07 FF","split":[1],"gap_ms":40})",
         "00 00 00 04 07 FF",
         {1, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder tmp;
        DevServer server(tmp.write("s.json", std::string(R"({"steps":[)") + c.step + R"(,{"hang":true}]})"));
        RawSocket client("127.0.0.1", server.gamePort());
        Bytes want = hexBytes(c.hex);
        auto [got, ends] = readPieces(client, want.size());
        EXPECT_EQ(got, want);
        // Receives may join pieces but never cut one: every end of a receive is an end of a piece.
        for (std::size_t e : ends) EXPECT_TRUE(c.cuts.count(e)) << "a receive ended at " << e;
        EXPECT_GE(ends.size(), 2u) << "the split was not seen at all";
    }
}

TEST(DevServerSend, TogetherIsOneWriteAndCloseEndsTheConnection) {
    TempFolder tmp;
    DevServer server(tmp.write("s.json", R"({"steps":[
        {"send":[{"class":"PingPacket","fields":{"id":1}},{"class":"PingPacket","fields":{"id":2}},{"hex":"00 00 00 05 12"}],
         "together":true},
        {"close":true}]})"));
    RawSocket client("127.0.0.1", server.gamePort());
    EXPECT_EQ(client.readSome(), hexBytes("00 00 00 09 07 00 00 00 01 00 00 00 09 07 00 00 00 02 00 00 00 05 12"));
    EXPECT_TRUE(client.waitClosed());
    ASSERT_TRUE(server.waitForRecord([](const auto& l) { return !withEvent(l, "closed").empty(); }));
    EXPECT_EQ(std::string((*withEvent(server.recordLines(), "closed")[0])["by"].GetString()), "server");
}

TEST(DevServerSend, AnUndecodableFrameIsRecordedAndTheConnectionGoesOn) {
    DevServer server("ping.json");
    RawSocket client("127.0.0.1", server.gamePort());
    client.send(hexBytes("00 00 00 05 08"));           // a class id without a class
    client.send(hexBytes("00 00 00 08 0B 00 05 61"));  // a string that runs past its frame
    client.send(hexBytes("00 00 00 09 07 00 00 00 02"));
    EXPECT_EQ(client.readFrame(), hexBytes("00 00 00 09 07 00 00 00 02"));
    auto lines = server.recordLines();
    std::vector<std::string> errors;
    for (const auto& l : lines) {
        auto doc = parse(l);
        if (doc->HasMember("error"))
            errors.push_back(std::string((*doc)["hex"].GetString()) + " | " + (*doc)["error"].GetString());
    }
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "00 00 00 05 08 | Unknown class id: 8");
    EXPECT_EQ(errors[1].substr(0, 26), "00 00 00 08 0b 00 05 61 | ");
}

TEST(DevServerSend, AFrameLengthBelowItsHeaderEndsTheConnection) {
    for (const char* header : {"00 00 00 04 07", "01 00 00 01 07"}) {  // below 5, above 16 MiB
        SCOPED_TRACE(header);
        DevServer server("ping.json");
        RawSocket client("127.0.0.1", server.gamePort());
        client.send(hexBytes(header));
        EXPECT_TRUE(client.waitClosed());
        ASSERT_TRUE(server.waitForRecord([](const auto& l) { return !withEvent(l, "bad_frame").empty(); }));
        auto bad = withEvent(server.recordLines(), "bad_frame");
        EXPECT_EQ(std::string((*bad[0])["hex"].GetString()),
                  header == std::string("00 00 00 04 07") ? "00 00 00 04 07" : "01 00 00 01 07");
    }
}

}  // namespace
