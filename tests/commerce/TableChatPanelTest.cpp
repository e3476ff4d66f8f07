// The table chat panel against devserver at a Tien Len table: the table's chat button opens it with the game's
// phrases and the twelve emoticons; a phrase, an emoticon and a typed line go out as "chattable" (the frames
// compared byte for byte) and hide it; the lines relayed back land in the table's chat log as the seat writes
// them; lines tapped faster than the chat's pace wait for it. Then the chat log alone: its 30 rows, its debug
// lines and the lines logged on another thread.
#include <gtest/gtest.h>

#include <thread>

#include "app/dialogs/Toast.h"
#include "base/MessageLog.h"
#include "commerce/chat/ChatLogAdapter.h"
#include "commerce/chat/ChatPanel.h"
#include "engine/MainThread.h"
#include "engine/testing/TestInput.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Text.h"
#include "json/JSONNode.h"
#include "support/DevServer.h"
#include "table/TableTestSupport.h"
#include "table/control/GameSceneControl.h"

namespace {

using table_test::TIEN_LEN;

class TableChatPanelTest : public table_test::TableTest {
  protected:
    void SetUp() override {
        TableTest::SetUp();
        MessageLog::instance().clear();
    }

    static std::vector<std::string> tableSends(const test_support::DevServer& server) {
        std::vector<std::string> out;
        for (const auto& line : server.recordLines()) {
            auto parsed = JSONNode::parse(line);
            if (!parsed) continue;
            JSONNode& record = parsed.node();
            if (record.getString("class") != "GameTransportPacket") continue;
            if (const JSONNode* fields = record.getObject("fields")) out.push_back(fields->getString("gamedata"));
        }
        return out;
    }
    static std::vector<std::string> captions(engine::Node& parent, const char* child) {
        std::vector<std::string> out;
        for (const auto& item : parent.children()) {
            if (item->destroyRequested()) continue;
            if (std::string(child) == "Text")
                out.push_back(item->findChild("Text")->get<engine::Text>()->text());
            else
                out.push_back(item->findChild("Picture")->get<engine::Image>()->sprite());
        }
        return out;
    }
};

TEST_F(TableChatPanelTest, PhrasesEmoticonsAndTypedLinesGoOutAsChattable) {
    test_support::DevServer server(std::string(FERRO_SOURCE_DIR) + "/tests/commerce/scenarios/tablechat.json");
    signIn(server, "chatter", TIEN_LEN);
    GameScene& scene = openTable();
    ASSERT_TRUE(nextPacket());  // stable: lan, chatter, minh
    frames(5);
    GameSceneControl* control = scene.node().findChild("ControlLayer")->get<GameSceneControl>();
    ASSERT_TRUE(control && control->chatPanel);
    ChatPanel* panel = control->chatPanel->get<ChatPanel>();
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->shown());
    engine::Node* chatButton = control->node().findChild("ChatButton");
    ASSERT_TRUE(chatButton);
    ASSERT_TRUE(engine::testing::click(*chatButton));
    frames(1);
    ASSERT_TRUE(panel->shown());
    EXPECT_EQ(captions(*panel->quickChatPanelScrollPanel, "Text"),
              (std::vector<std::string>{"Nhanh lên thím", "Tăng cược lên nào", "Solo đi thím", "Hên thế!", "Đen vãi!",
                                        "Sẵn sàng nhanh nào", "Tuổi gì mà bắt", "Ăn hàng :v", "Bài bé quá :(",
                                        "Thối rồi :3"}));
    std::vector<std::string> pictures;
    for (int n = 1; n <= 12; ++n) pictures.push_back("emo_" + std::to_string(n) + "_0");
    EXPECT_EQ(captions(*panel->quickEmoPanelScrollPanel, "Picture"), pictures);
    EXPECT_EQ(panel->sendText->text(), "Gửi");

    // A phrase: sent, the panel hidden. lan answers with a line that the seat writes into the chat log.
    ASSERT_TRUE(engine::testing::click(panel->quickChatPanelScrollPanel->childAt(0)));
    EXPECT_FALSE(panel->shown());
    ASSERT_TRUE(server.waitForRecord([&](const auto&) { return tableSends(server).size() >= 1; }));
    EXPECT_EQ(tableSends(server)[0],
              R"({"evt":"chattable", "Name":"chatter", "NName":"", "Data":"Nhanh lên thím", "T":""})");
    ASSERT_TRUE(nextPacket());
    frames(1);
    EXPECT_EQ(MessageLog::instance().messagesList().back(), " # lan: Xin chào <b>bàn</b>");

    // The third emoticon: "Data" empty and the code as "T"; lan's emoticon writes no line.
    ASSERT_TRUE(engine::testing::click(*chatButton));
    frames(1);
    ASSERT_TRUE(engine::testing::click(panel->quickEmoPanelScrollPanel->childAt(2)));
    EXPECT_FALSE(panel->shown());
    ASSERT_TRUE(server.waitForRecord([&](const auto&) { return tableSends(server).size() >= 2; }));
    EXPECT_EQ(tableSends(server)[1], R"({"evt":"chattable", "Name":"chatter", "NName":"", "Data":"", "T":"*e3"})");
    ASSERT_TRUE(nextPacket());
    EXPECT_EQ(MessageLog::instance().messagesList().size(), 1u) << "an emoticon is no line of the log";

    // An empty line sends nothing and leaves the panel open; a typed one goes out as typed.
    ASSERT_TRUE(engine::testing::click(*chatButton));
    frames(1);
    panel->sendChat();
    EXPECT_TRUE(panel->shown());
    engine::testing::typeText(panel->inputField->node(), "007", true);
    EXPECT_FALSE(panel->shown());
    EXPECT_EQ(panel->inputField->text(), "");
    ASSERT_TRUE(server.waitForRecord([&](const auto&) { return tableSends(server).size() >= 3; }));
    EXPECT_EQ(tableSends(server)[2], R"({"evt":"chattable", "Name":"chatter", "NName":"", "Data":"007", "T":""})");
    EXPECT_EQ(tableSends(server).size(), 3u);
}

// The user's own lines on the manual clock: five go at once, then one every two seconds. A line past the pace is
// not sent: the panel stays open with what was typed, and the toast says how long to wait.
TEST_F(TableChatPanelTest, TheUsersLinesGoAtTheChatsPace) {
    test_support::DevServer server(std::string(FERRO_SOURCE_DIR) + "/tests/commerce/scenarios/tablechat-pace.json");
    signIn(server, "chatter", TIEN_LEN);
    GameScene& scene = openTable();
    ASSERT_TRUE(nextPacket());  // stable: lan, chatter, minh
    frames(5);
    GameSceneControl* control = scene.node().findChild("ControlLayer")->get<GameSceneControl>();
    ASSERT_TRUE(control && control->chatPanel);
    ChatPanel* panel = control->chatPanel->get<ChatPanel>();
    engine::Node* chatButton = control->node().findChild("ChatButton");
    ASSERT_TRUE(panel && chatButton);
    const auto wait = [](int seconds) {
        return "Bạn chat nhanh quá, vui lòng đợi " + std::to_string(seconds) + " giây rồi gửi tiếp.";
    };

    struct Step {
        double after;    // seconds of the clock before the taps
        int taps;        // phrases tapped, one after another
        int sent;        // how many of them go out
        int toldToWait;  // the last refusal's seconds (0: none refused)
    };
    const std::vector<Step> steps = {
        {0, 6, 5, 2},   // a burst: five go, the sixth waits a whole interval
        {1, 1, 0, 1},   // half an interval later: still nothing, one second to go
        {1, 1, 1, 0},   // the interval is over: one line
        {10, 7, 5, 2},  // a quiet spell fills the bucket up to five lines, no more
    };
    std::vector<std::string> expected;
    int phrase = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        engine->advance(step.after);
        int sent = 0;
        for (int tap = 0; tap < step.taps; ++tap, ++phrase) {
            if (!panel->shown()) {
                ASSERT_TRUE(engine::testing::click(*chatButton));
                frames(1);
            }
            ASSERT_TRUE(engine::testing::click(panel->quickChatPanelScrollPanel->childAt(phrase % 10)));
            if (panel->shown()) continue;  // refused: the panel stays open
            ++sent;
            expected.push_back(panel->quickChatList[phrase % 10]);
        }
        EXPECT_EQ(sent, step.sent) << "step " << i;
        if (step.toldToWait) {
            EXPECT_EQ(scene.toastInstance->text->text(), wait(step.toldToWait)) << "step " << i;
        }
    }

    // A typed line past the pace stays in the field; the send button sends it once the pace lets it go.
    engine::testing::typeText(panel->inputField->node(), "gửi sau", true);
    EXPECT_TRUE(panel->shown());
    EXPECT_EQ(panel->inputField->text(), "gửi sau");
    EXPECT_EQ(scene.toastInstance->text->text(), wait(2));
    engine->advance(2);
    engine::Node* send = panel->node().findChild("Box/Send");
    ASSERT_TRUE(send);
    ASSERT_TRUE(engine::testing::click(*send));
    EXPECT_FALSE(panel->shown());
    EXPECT_EQ(panel->inputField->text(), "");
    expected.push_back("gửi sau");

    // Every line went out in order and none of the refused ones did: the typed line came last.
    ASSERT_TRUE(server.waitForRecord([&](const auto&) { return tableSends(server).size() >= expected.size(); }));
    std::vector<std::string> data;
    for (const std::string& text : tableSends(server)) {
        auto parsed = JSONNode::parse(text);
        ASSERT_TRUE(parsed) << text;
        data.push_back(parsed.node().getString("Data"));
    }
    EXPECT_EQ(data, expected);
}

TEST_F(TableChatPanelTest, EachGameHasItsPhraseSet) {
    offlineTable(TIEN_LEN);
    struct Case {
        int gameId;
        std::string set, first, last;
    };
    const std::vector<Case> cases = {
        {8005, "tienlen", "Nhanh lên thím", "Thối rồi :3"},
        {8012, "sam", "Nhanh lên thím", "Thế mà cũng đòi sâm :D"},
        {8006, "tala", "Nhanh lên thím", "Ù rồi =))"},
        {8021, "tala", "Nhanh lên thím", "Ù rồi =))"},
        {8004, "binh", "Nhanh lên thím", "Bài chán thế"},
        {8008, "poker", "Nhanh lên thím", "Tố láo này"},
        {8010, "lieng", "Nhanh lên thím", "Tố láo này"},
        {8003, "xito", "Nhanh lên thím", "Tố láo này"},
        {8007, "chan", "Nhanh lên thím", "Đánh kém thế,về học lại đi"},
        {8013, "xocdia", "Liều ăn nhiều!", "Lại gặp dây rồi!"},
        {8020, "", "Chào cả bàn nhé!", "Chẵn hay lẻ đây"},
        {0, "", "Chào cả bàn nhé!", "Chẵn hay lẻ đây"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChatPanel::quickChatSet(c.gameId), c.set) << c.gameId;
        auto phrases = ChatPanel::quickChats(c.gameId);
        ASSERT_EQ(phrases.size(), 10u) << c.gameId;
        EXPECT_EQ(phrases.front(), c.first) << c.gameId;
        EXPECT_EQ(phrases.back(), c.last) << c.gameId;
    }
    EXPECT_EQ(ChatPanel::getSpriteFromString("*e12"), "emo_12_0");
    EXPECT_EQ(ChatPanel::getSpriteFromString("*e13"), "");
    EXPECT_EQ(ChatPanel::getSpriteFromString("*f1"), "");
}

// The chat log view on its own, in a scene of the engine.
class ChatLogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::MainThread::markMainThread();
        MessageLog::instance().clear();
        MessageLog::instance().setPoster(nullptr);
    }
    void TearDown() override { MessageLog::instance().clear(); }

    ChatLogAdapter& make(bool debugOn) {
        engine::Node& area = engine::Node::create("ChatLog");
        area.transform().setSize({320, 600});
        ChatLogAdapter& view = ChatLogAdapter::make(area);
        view.setDebugOn(debugOn);
        engine.frames(1);
        return view;
    }

    engine::Engine engine;
};

TEST_F(ChatLogTest, KeepsThirtyRowsShowsDebugLinesOnlyWhenAskedAndEscapesThem) {
    for (int i = 0; i < 3; ++i) MessageLog::instance().putMessage(" # a: stored " + std::to_string(i));
    MessageLog::instance().putDebugLog(" ^ stored debug");
    ChatLogAdapter& quiet = make(false);
    EXPECT_EQ(quiet.rows(), (std::vector<std::string>{" # a: stored 0", " # a: stored 1", " # a: stored 2"}));
    MessageLog::instance().putDebugLog(" ^ later debug");
    for (int i = 0; i < 40; ++i) MessageLog::instance().putMessage(" # b: " + std::to_string(i));
    engine.frames(1);
    ASSERT_EQ(quiet.rows().size(), ChatLogAdapter::ROWS);
    EXPECT_EQ(quiet.rows().front(), " # b: 10");
    EXPECT_EQ(quiet.rows().back(), " # b: 39");
    EXPECT_EQ(MessageLog::instance().messagesList().size(), 43u);

    // A view with debug lines on takes the stored ones after the chat lines, and the new ones as they come.
    quiet.node().destroy();
    engine.frames(1);
    ChatLogAdapter& debug = make(true);
    ASSERT_EQ(debug.rows().size(), ChatLogAdapter::ROWS);
    EXPECT_EQ(debug.rows().back(), " ^ later debug");
    MessageLog::instance().putMessage(" # <color=#ff0000ff>x</color>: <b>hi</b>");
    engine.frames(2);
    EXPECT_EQ(debug.rows().back(), " # <color=#ff0000ff>x</color>: <b>hi</b>");
    // The row shows the line as it was written, markup and all.
    engine::Node& area = debug.node();
    bool found = false;
    for (const auto& row : area.findChild("Content") ? area.findChild("Content")->children() : area.children())
        if (auto* text = row->getInChildren<engine::Text>(true))
            found = found || text->plainText() == " # <color=#ff0000ff>x</color>: <b>hi</b>";
    EXPECT_TRUE(found);
}

TEST_F(ChatLogTest, LinesLoggedOnAnotherThreadReachTheViewOnTheMainThread) {
    ChatLogAdapter& view = make(true);
    std::thread worker([] {
        MessageLog::instance().putMessage(" # w: from a worker");
        MessageLog::instance().putDebugLog(" * w: debug from a worker");
    });
    worker.join();
    EXPECT_TRUE(view.rows().empty()) << "stored at once, shown only when the main thread runs";
    EXPECT_EQ(MessageLog::instance().messagesList().size(), 1u);
    engine.frames(1);
    EXPECT_EQ(view.rows(), (std::vector<std::string>{" # w: from a worker", " * w: debug from a worker"}));
}

}  // namespace
