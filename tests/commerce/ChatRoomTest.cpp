// The chat room against devserver: what each typed line sends on each tab (or why it is refused), the lines the
// server relays as the room shows them (markup of other users shown as text, the system's line as its own), the
// reply, the lists' limit with the tab open, the lists emptied for the next account, and the pace of the user's
// own lines.
#include <gtest/gtest.h>

#include "SocialRig.h"
#include "app/ChatPace.h"
#include "commerce/chat/ChatRoom.h"
#include "engine/widgets/Text.h"
#include "ui/ListView.h"

namespace {

using namespace socialtest;

ChatRoom& roomOf(STabsScene& hub) {
    auto* room = dynamic_cast<ChatRoom*>(hub.panel("chatRoom"));
    if (!room) throw std::runtime_error("no chat room");
    return *room;
}

// The texts of the rows the list view shows now, in row order.
std::vector<std::string> shownRows(ChatRoom& room) {
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < room.itemList->count(); ++i)
        if (engine::Node* row = room.itemList->rowNode(i))
            rows.push_back(row->findChild("content")->get<engine::Text>()->text());
    return rows;
}

TEST(ChatRoomTest, EachTypedLineGoesOutOnItsChannelOrIsRefused) {
    SocialRig s;
    STabsScene& hub = s.open(STabType::CHATROOM, ChatRoom::ALL);
    ChatRoom& room = roomOf(hub);
    struct Case {
        int tab;
        std::string typed;
        std::string sent;  // empty: nothing goes out
        bool syntaxToast;
    };
    const std::vector<Case> cases = {
        {ChatRoom::WORLD_TAB, "xin chào", R"({"evt":16,"T":1,"N":"lananh#03","D":"xin chào"})", false},
        {ChatRoom::GAME_TAB, "vào bàn", R"({"evt":16,"T":2,"N":"lananh#03","G":8005,"D":"vào bàn"})", false},
        // A leading "@name " goes privately from any tab; the name ends at the first space.
        {ChatRoom::GAME_TAB, "@bob hi there", R"({"evt":16,"T":4,"N":"lananh#03","NN":"bob","D":"hi there"})", false},
        {ChatRoom::WORLD_TAB, "@b x", R"({"evt":16,"T":4,"N":"lananh#03","NN":"b","D":"x"})", false},
        // No name between "@" and the space: a plain line of the tab, "@" and all.
        {ChatRoom::GAME_TAB, "@ word", R"({"evt":16,"T":2,"N":"lananh#03","G":8005,"D":"@ word"})", false},
        {ChatRoom::PRIVATE_TAB, "@ word", "", true},
        // The recipient comes only from the start of the line.
        {ChatRoom::PRIVATE_TAB, "hi @bob x", "", true},
        {ChatRoom::PRIVATE_TAB, "", "", true},
        {ChatRoom::WORLD_TAB, "", "", false},
        // What was typed arrives as typed, not as a number.
        {ChatRoom::WORLD_TAB, "007", R"({"evt":16,"T":1,"N":"lananh#03","D":"007"})", false},
        {ChatRoom::PRIVATE_TAB, "@bob 1.50", R"({"evt":16,"T":4,"N":"lananh#03","NN":"bob","D":"1.50"})", false},
        // A recipient of digits is that account, not the number: 123456 would be another player.
        {ChatRoom::PRIVATE_TAB, "@0123456 hi", R"({"evt":16,"T":4,"N":"lananh#03","NN":"0123456","D":"hi"})", false},
        {ChatRoom::GAME_TAB, "@42 ok", R"({"evt":16,"T":4,"N":"lananh#03","NN":"42","D":"ok"})", false},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        s.rig.engine.advance(ChatPace::DEFAULT_INTERVAL);  // typed at a person's pace (the flood is its own test)
        hub.selectTab(c.tab);
        const std::size_t toastsBefore = s.toasts(ChatRoom::PRIVATE_SYNTAX);
        SocialRig::type(room.inputField, c.typed);
        ASSERT_TRUE(FlowRig::click(room.sendButton));
        EXPECT_EQ(room.inputField->text(), "") << c.typed << ": the field empties either way";
        EXPECT_EQ(s.toasts(ChatRoom::PRIVATE_SYNTAX) - toastsBefore, c.syntaxToast ? 1u : 0u) << c.typed;
        if (!c.sent.empty()) expected.push_back(c.sent);
    }
    // A last line behind them: when it has arrived, so has everything sent before it.
    hub.selectTab(ChatRoom::WORLD_TAB);
    SocialRig::type(room.inputField, "end");
    ASSERT_TRUE(FlowRig::click(room.sendButton));
    expected.push_back(R"({"evt":16,"T":1,"N":"lananh#03","D":"end"})");
    ASSERT_TRUE(s.waitSent("16", expected.size()));
    EXPECT_EQ(s.sent("16"), expected);
}

// Lines typed faster than the chat's pace: five go at once, the sixth stays in the field with the toast until the
// pace lets it go.
TEST(ChatRoomTest, LinesTypedFasterThanThePaceWaitInTheField) {
    SocialRig s;
    STabsScene& hub = s.open(STabType::CHATROOM, ChatRoom::ALL);
    ChatRoom& room = roomOf(hub);
    hub.selectTab(ChatRoom::WORLD_TAB);
    std::vector<std::string> expected;
    for (int i = 1; i <= 6; ++i) {
        SocialRig::type(room.inputField, "line " + std::to_string(i));
        ASSERT_TRUE(FlowRig::click(room.sendButton));
        if (i <= 5) expected.push_back(R"({"evt":16,"T":1,"N":"lananh#03","D":"line )" + std::to_string(i) + "\"}");
    }
    EXPECT_EQ(room.inputField->text(), "line 6");
    EXPECT_EQ(s.toasts("Bạn chat nhanh quá, vui lòng đợi 2 giây rồi gửi tiếp."), 1u);
    s.rig.engine.advance(ChatPace::DEFAULT_INTERVAL);
    ASSERT_TRUE(FlowRig::click(room.sendButton));
    EXPECT_EQ(room.inputField->text(), "");
    expected.push_back(R"({"evt":16,"T":1,"N":"lananh#03","D":"line 6"})");
    ASSERT_TRUE(s.waitSent("16", expected.size()));
    EXPECT_EQ(s.sent("16"), expected);
}

TEST(ChatRoomTest, RelayedLinesShowByChannelWithOtherUsersMarkupAsText) {
    SocialRig s;
    STabsScene& hub = s.open(STabType::CHATROOM, ChatRoom::ALL);
    ChatRoom& room = roomOf(hub);
    hub.selectTab(ChatRoom::WORLD_TAB);
    // The world line brings the user's own line back and one from a user whose name and text carry markup.
    SocialRig::type(room.inputField, "xin chào thế giới");
    ASSERT_TRUE(FlowRig::click(room.sendButton));
    ASSERT_TRUE(s.rig.runUntil([] { return MsgChat::thegio.size() == 2; }));
    s.rig.engine.frames(2);
    EXPECT_EQ(shownRows(room),
              (std::vector<std::string>{
                  "V3-[<color=#ffff00ff>lananh</color>]:xin chào thế giới",
                  "V99-[<color=#ffff00ff>&lt;b>admin&lt;/b></color>]:&lt;size=80>free gold&lt;/size>"}));
    EXPECT_EQ(MsgChat::thegio[1].url, "http://x") << "kept, not shown";
    EXPECT_FALSE(room.itemList->rowNode(0)->findChild("Button")->activeSelf()) << "the user's own line: no reply";
    EXPECT_TRUE(room.itemList->rowNode(1)->findChild("Button")->activeSelf());
    // What a reader sees of the second line: the markup as typed, only the name coloured by the client.
    engine::Text& second = *room.itemList->rowNode(1)->findChild("content")->get<engine::Text>();
    EXPECT_EQ(second.plainText(), "V99-[<b>admin</b>]:<size=80>free gold</size>");

    // The game line brings a system line on the private channel: no level, and nobody to answer.
    hub.selectTab(ChatRoom::GAME_TAB);
    SocialRig::type(room.inputField, "vào bàn nào");
    ASSERT_TRUE(FlowRig::click(room.sendButton));
    ASSERT_TRUE(s.rig.runUntil([] { return MsgChat::rieng.size() == 1; }));
    hub.selectTab(ChatRoom::PRIVATE_TAB);
    s.rig.engine.frames(2);
    EXPECT_EQ(shownRows(room), (std::vector<std::string>{"[<color=#ffff00ff>Hệ thống</color>]:Bảo trì lúc 2 giờ"}));
    EXPECT_FALSE(room.itemList->rowNode(0)->findChild("Button")->activeSelf());
    EXPECT_EQ(room.title->text(), "Riêng");

    // The all tab lists every line, and sends on the channel of the tab the user came from.
    hub.selectTab(ChatRoom::ALL);
    s.rig.engine.frames(2);
    EXPECT_EQ(room.itemList->count(), 4u);
    EXPECT_EQ(room.type, MsgChat::PRIVATE);
    EXPECT_EQ(room.title->text(), "Riêng");
    room.init();  // a line arriving rebuilds it: back to the game channel
    EXPECT_EQ(room.type, MsgChat::GAME);
}

TEST(ChatRoomTest, AReplyOpensThePrivateTabAddressedToTheSenderAndGoesOutPrivately) {
    SocialRig s;
    STabsScene& hub = s.open(STabType::CHATROOM, ChatRoom::ALL);
    ChatRoom& room = roomOf(hub);
    SocialRig::type(room.inputField, "@bob hi there");
    ASSERT_TRUE(FlowRig::click(room.sendButton));
    // The server relays the user's line and bob's answer on the private channel, both ways.
    ASSERT_TRUE(s.rig.runUntil([] { return MsgChat::rieng.size() == 2; }));
    EXPECT_EQ(MsgChat::rieng[1].name, "bob");
    EXPECT_EQ(MsgChat::rieng[1].vip, 9) << "the level the server stamps";

    hub.selectTab(ChatRoom::WORLD_TAB);
    hub.selectTab(ChatRoom::ALL);
    s.rig.engine.frames(2);
    engine::Node* bobsRow = room.itemList->rowNode(1);
    ASSERT_TRUE(bobsRow);
    ASSERT_TRUE(engine::testing::click(*bobsRow->findChild("Button")));
    EXPECT_EQ(TabRequest::currentTabPos, ChatRoom::PRIVATE_TAB);
    EXPECT_EQ(hub.selectedPanel()->name(), "chatRoom");
    EXPECT_EQ(room.type, MsgChat::PRIVATE);
    EXPECT_EQ(room.inputField->text(), "@bob ");
    // The field has the keyboard: what the user types next lands after the name, without a tap on the field.
    EXPECT_TRUE(room.inputField->focused());
    engine::testing::send(engine::TextEvent{"ok"});
    EXPECT_EQ(room.inputField->text(), "@bob ok");
    ASSERT_TRUE(FlowRig::click(room.sendButton));
    ASSERT_TRUE(s.waitSent("16", 2));
    EXPECT_EQ(s.sent("16")[1], R"({"evt":16,"T":4,"N":"lananh#03","NN":"bob","D":"ok"})");
}

TEST(ChatRoomTest, ManyLinesKeepTheLastOfEachListAndFewRowNodes) {
    SocialRig s;
    STabsScene& hub = s.open(STabType::CHATROOM, ChatRoom::ALL);
    ChatRoom& room = roomOf(hub);
    for (int i = 0; i < 10'000; ++i)
        FlowRig::inject(R"({"evt":"16","N":"p)" + std::to_string(i % 7) + R"(#1","T":)" + std::to_string(1 + i % 2) +
                        R"(,"D":"line )" + std::to_string(i) + R"("})");
    s.rig.engine.frames(2);
    EXPECT_EQ(MsgChat::all.size(), MsgChat::LIMIT);
    EXPECT_EQ(MsgChat::thegio.size(), MsgChat::LIMIT);
    EXPECT_EQ(MsgChat::game.size(), MsgChat::LIMIT);
    EXPECT_EQ(MsgChat::all.back().msg, "line 9999");
    EXPECT_EQ(MsgChat::all.front().msg, "line 9920");
    EXPECT_EQ(room.itemList->count(), MsgChat::LIMIT);
    EXPECT_LT(room.itemList->nodeCount(), 30u) << "rows in view are nodes, not every line";
    // The newest line is in view.
    ASSERT_TRUE(room.itemList->rowNode(MsgChat::LIMIT - 1));
    EXPECT_EQ(room.itemList->rowNode(MsgChat::LIMIT - 1)->findChild("content")->get<engine::Text>()->text(),
              "V1-[<color=#ffff00ff>p3</color>]:line 9999");
}

TEST(ChatRoomTest, ALevelThatIsNoNumberMakesNoLine) {
    SocialRig s;
    s.open(STabType::CHATROOM, ChatRoom::ALL);
    FlowRig::inject(R"({"evt":"16","N":"bob#x","T":1,"D":"a"})");
    FlowRig::inject(R"({"evt":"16","N":"bob#7#extra","T":1,"D":"b"})");
    ASSERT_EQ(MsgChat::all.size(), 1u);
    EXPECT_EQ(MsgChat::all[0].vip, 7) << "the second piece is the level";
}

TEST(ChatRoomTest, TheListsOutliveTheSameAccountsLoginDataAndGoWithAnotherAccountOrASignOut) {
    SocialRig s;
    s.open(STabType::CHATROOM, ChatRoom::ALL);
    auto loginData = [](const char* account) {
        FlowRig::inject(std::string(R"({"evt":"0","data":"{\"Userid\":78,\"Username\":\")") + account +
                        R"(\",\"AG\":10}"})");
    };
    auto fill = [] {
        FlowRig::inject(R"({"evt":"16","N":"a#1","T":1,"D":"w"})");
        FlowRig::inject(R"({"evt":"16","N":"b#1","T":2,"D":"g"})");
        FlowRig::inject(R"({"evt":"16","N":"c#1","T":4,"D":"p"})");
        Mail::mails20 = {Mail(1, 0, 0, "admin", "lananh", 0, 0, "m", 0, false, false)};
        Mail::mails21 = Mail::mails20;
        Mail::mails22 = Mail::mails20;
    };
    auto empty = [] {
        return MsgChat::all.empty() && MsgChat::game.empty() && MsgChat::thegio.empty() && MsgChat::rieng.empty() &&
               Mail::mails20.empty() && Mail::mails21.empty() && Mail::mails22.empty();
    };
    loginData("lananh");
    fill();
    ASSERT_FALSE(empty());
    // Each game chosen on the home grid brings the same account's login data again.
    loginData("lananh");
    EXPECT_EQ(MsgChat::all.size(), 3u) << "the same account's login data";
    EXPECT_EQ(MsgChat::rieng.size(), 1u);
    EXPECT_EQ(Mail::mails20.size(), 1u);
    loginData("second");
    EXPECT_TRUE(empty()) << "another account's login data";
    fill();
    SuperScene::instance()->showConfirmSignOut();
    ASSERT_TRUE(FlowRig::dialogShown());
    ASSERT_TRUE(FlowRig::click(FlowRig::dialog()->positive));
    EXPECT_TRUE(empty()) << "a sign-out";
}

}  // namespace
