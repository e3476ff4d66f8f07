// The service commands through the service router, as replay and the tests inject them: what each writes, shows
// and answers, in the scene each needs, and what a message that does not fit changes (nothing it cannot finish).
// Replies are read from the traffic log of a connection that was never connected.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "FlowRig.h"
#include "app/scene/TransitionScene.h"
#include "commerce/cashout/GetListCashOut.h"
#include "commerce/chat/ChatRoom.h"
#include "engine/services/PushService.h"
#include "hub/NotAvailablePanel.h"
#include "hub/STabsScene.h"
#include "lobby/rooms/LobbyScene.h"
#include "table/GameScene.h"
#include "ui/ListView.h"

namespace {

using namespace flowtest;

// A table scene that records what the shell asks of it.
class RecordingTableScene : public SuperScene {
  public:
    // This is what makes the shell treat the scene as a table. The overrides below write one text
    // per call, a word for the hook and then its arguments.
    bool isTableScene() const override { return true; }
    // The players are written back as channel text, which puts spaces inside the brackets: one
    // player bob gives invite [ {"N":"bob"} ].
    void showInviteBox(const JSONNode& players) override { calls.push_back("invite " + players.toChannelText()); }
    void showGameSettingPanel() override { calls.push_back("settings"); }
    void showNotificationAutoDismiss(const std::string& text) override { calls.push_back("notice " + text); }
    void updateThisPlayerVip(int vip, std::int64_t ag) override {
        calls.push_back("vip " + std::to_string(vip) + " " + std::to_string(ag));
    }
    void updateMoneyJackpot(std::int64_t amount) override { calls.push_back("jackpot " + std::to_string(amount)); }
    void updateJackPotWin(const std::string& name, std::int64_t amount) override {
        calls.push_back("win " + name + " " + std::to_string(amount));
    }
    // In the order of the calls. The tests compare the whole list, so a call too many fails as
    // well as one that is absent.
    std::vector<std::string> calls;
};

// Opens the scene a command needs, injects the message as the server would send it and reads the
// result from the session state, the dialogs, the table's recorded calls or the log.
class ServiceCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        connection->gameId = 8005;
        GameApplication::setConnection(connection);
        // Written after the rig has cleared the user. The tests rely on these values later: 502
        // comes back as the "gameport" push tag and "secret-pw" is the password a refused change
        // must keep.
        GameApplication::user().loginInfo = LoginInfo{"lan", "secret-pw", 502, "127.0.0.1", 8005};
    }
    // openTable puts a recording scene under the table scene's name. Registering the real one
    // again keeps later tests from opening the recorder.
    void TearDown() override { GameScene::registerScene(); }

    void open(const std::string& name) { rig.open(name); }
    // The table scene, under the table scene's name, with a controller that records.
    RecordingTableScene& openTable(int gameId = 8005) {
        // Set before the scene opens. The id decides which game the table belongs to, as the
        // jackpot commands need it.
        connection->gameId = gameId;
        // Adding under the same name takes the place of the real table scene. The function runs at
        // each load, so each opened table has a new recorder with an empty list.
        engine::Scenes::add(GameApplication::GAMESCENE, [] {
            engine::Node& root = engine::Node::create("TableCanvas");
            root.setTag(SuperScene::MAIN_CANVAS_TAG);
            root.add<engine::Canvas>();
            root.add<RecordingTableScene>();
        });
        open(GameApplication::GAMESCENE);
        // The reference belongs to the scene just opened. After another openTable or open, use the
        // new scene's controller and not this one.
        return *dynamic_cast<RecordingTableScene*>(SuperScene::instance());
    }
    // The service messages the client sent since the test began, as the traffic log shows them.
    std::vector<std::string> sent() const {
        // The marker " send: " is seven characters long, so the part kept begins at the opening
        // brace of the message.
        std::vector<std::string> out;
        for (const auto& line : rig.lines(" send: {")) out.push_back(line.substr(line.find(" send: ") + 7));
        return out;
    }
    // Gives an empty text both when the scene has no notice bar and when the bar has no content,
    // so a test can compare it without checking first.
    std::string shownNotice() const {
        auto* bar = SuperScene::instance()->notificationCenter.get();
        return bar && bar->content ? bar->content->text() : std::string();
    }

    // Declared before the connection, so it is built first and destroyed last: its constructor
    // clears the session state, and SetUp fills it afterwards.
    FlowRig rig;
    std::shared_ptr<ServerClient> connection = FlowRig::standInConnection();
};

// Login data arrives as a JSON document inside a string, not as a nested object. The fields are
// therefore wrapped in braces as text, and toChannelText escapes the quotes when it writes the
// outer message.
std::string loginData(const std::string& fields) {
    JSONNode doc = JSONNode::object().add("evt", "0").add("data", "{" + fields + "}");
    return doc.toChannelText();
}

// Sends one full login message in the login scene and follows it through the user, the mail
// counters, the push tags, the two replies and the stored record.
TEST_F(ServiceCommandsTest, TheLoginDataFillsTheUserCountersTagsAndRecord) {
    open(GameApplication::LOGINSCENE);
    FlowRig::inject(loginData(R"("Userid":1001,"Username":"lan","AG":500000,"OV":3,"VIP":2,"Tinyurl":"u7",)"
                              R"("PD":4,"OD":5,"M":"0901","CMsg":6,"NM":305,"MVip":40,"KM":true,"MT":9,"A":2)"));
    const User& user = GameApplication::user();
    EXPECT_EQ(user.id, 1001);
    EXPECT_EQ(user.name, "lan");
    EXPECT_EQ(user.ag, 500000);
    EXPECT_EQ(user.ov, 3);
    EXPECT_EQ(user.vip, 2);
    EXPECT_EQ(User::pd, 4);
    EXPECT_EQ(User::od, 5);
    EXPECT_EQ(User::mobile, "0901");
    EXPECT_EQ(User::cmsg, 6);
    // "NM" carries both counters in one number: 305 is 3 bank mails in the hundreds and 5 other
    // mails in the last two digits.
    EXPECT_EQ(cmsg::unreadbankmail, 3);
    EXPECT_EQ(cmsg::unreadmail, 5);
    EXPECT_EQ(ScreenState::expValue, 40);
    EXPECT_TRUE(PaymentManager::discount);
    EXPECT_EQ(GameApplication::notify_MT, 9) << "read in the login scene";
    EXPECT_FALSE(GameApplication::showRegName);

    auto* push = dynamic_cast<engine::RecordingPushService*>(engine::Services::current().push.get());
    ASSERT_TRUE(push);
    // The whole map is compared, so a tag too many fails too. Numbers are sent as text, and the
    // port is taken from the login info while the user's values come from the message just read.
    EXPECT_EQ(push->tags, (std::map<std::string, std::string>{{"deviceid", GameApplication::getUniqueIdentifier()},
                                                              {"version", GameApplication::versionname},
                                                              {"publisher", GameApplication::referrer()},
                                                              {"gameport", "502"},
                                                              {"username", "lan"},
                                                              {"uservip", "2"},
                                                              {"userid", "1001"},
                                                              {"usergold", "500000"}}));
    auto replies = sent();
    // An assertion and not an expectation, since the next lines index the list. The order of the
    // replies is part of the check.
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0], R"({"evt":"ref", "data":"", "email":"", "version":2.2})");
    EXPECT_EQ(replies[1], R"({"evt":7})");
    // Login status and record are written by the login data itself. The room list sets the status
    // back to 0 later.
    EXPECT_EQ(DB::getInstance().getLoginStatus(), 1);
    EXPECT_EQ(DB::getInstance().getStoredUserLoginInfo(), GameApplication::user().loginInfo);
}

TEST_F(ServiceCommandsTest, LoginDataCases) {
    open(GameApplication::HOMESCENE);
    struct Case {
        const char* fields;
        int bank, mail;
        bool discount;
    };
    // A field that is absent resets its value: the row after 305 has no "NM" and expects 0 and 0.
    // For "KM", false and the text "false" mean no discount, while the number 0 counts as present
    // and gives one. Division truncates toward zero, so -105 becomes -1 and -5.
    for (const Case& c : {Case{R"("NM":7)", 0, 7, false}, Case{R"("NM":305,"KM":0)", 3, 5, true},
                          Case{R"("KM":1)", 0, 0, true}, Case{R"("KM":false)", 0, 0, false},
                          Case{R"("KM":"false")", 0, 0, false}, Case{R"("NM":-105)", -1, -5, false}}) {
        FlowRig::inject(loginData(c.fields));
        EXPECT_EQ(cmsg::unreadbankmail, c.bank) << c.fields;
        EXPECT_EQ(cmsg::unreadmail, c.mail) << c.fields;
        EXPECT_EQ(PaymentManager::discount, c.discount) << c.fields;
    }

    // A social-network sign-in ("1") without a name of its own is asked for one.
    GameApplication::user().loginInfo.name = "1";
    FlowRig::inject(loginData(R"("UsernameOV":"")"));
    EXPECT_TRUE(GameApplication::showRegName);
    // The flag is worked out again from each message, so a name that is not empty takes it back.
    FlowRig::inject(loginData(R"("UsernameOV":"lan")"));
    EXPECT_FALSE(GameApplication::showRegName);

    // Accounts below the minimum VIP level or gold lose the by-user games, unless DEBUG_ON.
    GameApplication::boot.minVip = 1;
    GameApplication::boot.minGold = 1000;
    // The list is text with semicolons between the ids. It is copied into disableGames, as 8008
    // and 8013, when the account is below a minimum.
    OperatorGame::disablesgamesbyuser = "8008;8013";
    FlowRig::inject(loginData(R"("VIP":1,"AG":1000)"));
    EXPECT_TRUE(OperatorGame::disableGames.empty()) << "exactly the minimum";
    GameApplication::DEBUG_ON = true;
    FlowRig::inject(loginData(R"("VIP":0,"AG":5000)"));
    EXPECT_TRUE(OperatorGame::disableGames.empty());
    GameApplication::DEBUG_ON = false;
    // One shortfall is enough: the gold, 5000, is well above the minimum of 1000, but VIP 0 is
    // below 1. The same message left the list empty while DEBUG_ON was set.
    FlowRig::inject(loginData(R"("VIP":0,"AG":5000)"));
    EXPECT_EQ(OperatorGame::disableGames, (std::vector<int>{8008, 8013}));

    // A document that is not an object changes nothing.
    const int id = GameApplication::user().id;
    FlowRig::inject(R"({"evt":"0","data":"not json"})");
    EXPECT_EQ(GameApplication::user().id, id);
    EXPECT_EQ(rig.lines("\"data\" is not a JSON object; skipped").size(), 1u);
}

TEST_F(ServiceCommandsTest, WithRememberAccountOffTheLoginDataKeepsNoRecord) {
    open(GameApplication::LOGINSCENE);
    // Stored first so that there is a record for the switch to delete.
    DB::getInstance().storeUserLoginInfo(GameApplication::user().loginInfo);
    DB::getInstance().setRememberAccount(false);
    EXPECT_FALSE(DB::getInstance().getStoredUserLoginInfo()) << "switching it off deletes the record at once";
    FlowRig::inject(loginData(R"("Userid":1001)"));
    EXPECT_FALSE(DB::getInstance().getStoredUserLoginInfo());
    // The default of -1 tells a stored 0 from a preference that was not written.
    EXPECT_EQ(rig.prefs->getInt(DB::K_RememberAccount, -1), 0);
    // With the switch on again the same message stores the record, so it was the switch alone that
    // held it back.
    DB::getInstance().setRememberAccount(true);
    FlowRig::inject(loginData(R"("Userid":1001)"));
    EXPECT_TRUE(DB::getInstance().getStoredUserLoginInfo());
}

// Sends one and the same room list in four situations. Where the client goes depends on the active
// scene, and for the home scene on whether it is checking its connection.
TEST_F(ServiceCommandsTest, TheRoomListRoutesByTheActiveScene) {
    const std::string rooms = R"({"evt":"2","data":"[{\"Id\":5,\"Name\":\"Free\"},{\"Id\":2,\"Name\":\"B\"}]"})";
    // The login scene: the home scene, login status back to 0.
    open(GameApplication::LOGINSCENE);
    // Stored as 1 so that the 0 read afterwards is known to come from the room list.
    DB::getInstance().storeLoginStatus(1);
    FlowRig::inject(rooms);
    EXPECT_EQ(engine::Scenes::current(), GameApplication::HOMESCENE);
    EXPECT_EQ(DB::getInstance().getLoginStatus(), 0);
    ASSERT_EQ(connection->roomList.size(), 2u);
    EXPECT_TRUE(connection->roomList[0].isFree);
    EXPECT_FALSE(connection->roomList[1].isFree);

    // The home scene reconnecting: the home scene again.
    rig.engine.frames(2);
    // The flag belongs to the controller, so it is set after the frames in which the new home
    // scene has started.
    SuperScene::instance()->setOnCheckingConnection(true);
    FlowRig::inject(rooms);
    EXPECT_EQ(rig.lines("step 3").size(), 1u);
    // Lets the reloaded home scene start. Its controller is a new one without the checking flag,
    // so the next list leads on to the lobby.
    rig.engine.frames(2);
    EXPECT_EQ(engine::Scenes::current(), GameApplication::HOMESCENE);
    // Otherwise the lobby.
    FlowRig::inject(rooms);
    EXPECT_EQ(engine::Scenes::current(), GameApplication::LOBBYSCENE);

    // The table scene: the game goes back to the lobby and is dropped.
    openTable();
    auto game = std::make_shared<RecordingGame>();
    // A weak pointer watches the game without keeping it alive. Once the test has dropped its own
    // pointer, the application's is the one left, so expired means that the application let go of
    // it.
    std::weak_ptr<RecordingGame> held = game;
    GameApplication::setGame(game);
    game.reset();
    FlowRig::inject(rooms);
    EXPECT_TRUE(held.expired());
    EXPECT_EQ(GameApplication::gameScene(), nullptr);
    EXPECT_EQ(engine::Scenes::current(), GameApplication::LOBBYSCENE);

    // A list that is not an array changes nothing.
    FlowRig::inject(R"({"evt":"getLR","data":"{}"})");
    // The list stays at the two rooms read before. An object in place of the array does not empty
    // it.
    EXPECT_EQ(connection->roomList.size(), 2u);
}

TEST_F(ServiceCommandsTest, AnUnknownEvtIsIgnoredWithOneLogLineAndTheQuietKeysChangeNothing) {
    open(GameApplication::LOBBYSCENE);
    // A copy, not a reference, so that later changes to the user would show in the comparison.
    const User before = GameApplication::user();
    // Keys are matched whole and by case: "UAG" and "uagx" are not "uag", and "Slot" is not
    // "slot".
    for (const char* evt : {"UAG", "uagx", "Slot"}) {
        FlowRig::inject(std::string(R"({"evt":")") + evt + R"(","ag":5})");
        EXPECT_EQ(rig.lines(std::string("no row for evt \"") + evt + "\"").size(), 1u) << evt;
    }
    // These keys have a row, so they leave no log line, but the gold they carry is not applied.
    for (const char* evt : {"slotmini", "firstlogin", "siamdaily", "dp"}) {
        FlowRig::inject(std::string(R"({"evt":")") + evt + R"(","ag":5})");
        EXPECT_TRUE(rig.lines(std::string("no row for evt \"") + evt + "\"").empty()) << evt;
    }
    EXPECT_EQ(GameApplication::user().ag, before.ag);
    // Valid JSON that is not an object is turned away before a key is looked for.
    FlowRig::inject("[1,2]");
    EXPECT_EQ(rig.lines("ServiceTransportPacket: not a JSON object").size(), 1u);
}

TEST_F(ServiceCommandsTest, StakeListsAndTableOptions) {
    open(GameApplication::LOBBYSCENE);
    FlowRig::inject(R"({"evt":"ltv","data":"[{\"mark\":100,\"currplay\":12},{\"mark\":500,\"currplay\":4}]"})");
    // The marks go into both stake lists. The player counts go into ccusList at the same
    // positions, so 12 players belong to stake 100 and 4 to stake 500.
    EXPECT_EQ(RoomGame::visibleList, (std::vector<int>{100, 500}));
    EXPECT_EQ(GameApplication::stakeList, (std::vector<int>{100, 500}));
    EXPECT_EQ(GameApplication::ccusList, (std::vector<int>{12, 4}));
    EXPECT_EQ(SuperScene::instance()->node().findChild("Center")->childCount(), 2u) << "the lobby's stake buttons";

    FlowRig::inject(
        R"({"evt":"pctable","data":"[{\"M\":1,\"D\":0},{\"M\":2,\"D\":1},{\"M\":3,\"D\":2},{\"M\":4,\"D\":3}]"})");
    ASSERT_EQ(TableGame::tableOptionList.size(), 4u);
    // What "D" means, in order from 0 to 3: 0 is off, 1 is enabled, 2 is enabled and suggested,
    // and 3 is off again like 0.
    const std::pair<bool, bool> flags[] = {{false, false}, {true, false}, {true, true}, {false, false}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(TableGame::tableOptionList[i].stakevalue, static_cast<int>(i + 1));
        EXPECT_EQ(TableGame::tableOptionList[i].ennable, flags[i].first) << i;
        EXPECT_EQ(TableGame::tableOptionList[i].suggest, flags[i].second) << i;
    }
    EXPECT_TRUE(SuperScene::instance()->node().findChild("NewTableOptions")->activeSelf());

    auto& table = openTable();
    // At a table the same command opens the settings panel instead of the lobby's options for a
    // new table.
    FlowRig::inject(R"({"evt":"pctable","data":"[{\"M\":1,\"D\":1}]"})");
    EXPECT_EQ(table.calls, (std::vector<std::string>{"settings"}));
}

TEST_F(ServiceCommandsTest, ServerTextsAndNotices) {
    open(GameApplication::LOBBYSCENE);
    // "10": every "AG" is the coin word; the text is shown as text.
    FlowRig::inject(R"({"evt":"10","Cmd":"Bạn nhận 5 AG. AG <b>x</b>"})");
    EXPECT_EQ(FlowRig::dialogText(), "Bạn nhận 5 Gold. Gold &lt;b>x&lt;/b>");
    // "13": unchanged but for its language section; "data" when "Cmd" is empty.
    FlowRig::inject(R"({"evt":"13","Cmd":"","data":"<vi>Xin chào AG</vi><en>Hello</en>"})");
    EXPECT_EQ(FlowRig::dialogText(), "Xin chào AG");

    // Notices keep their markup out of the bar; "salert" falls back to "data".
    FlowRig::inject(R"({"evt":"salert","Cmd":"","data":"Bảo trì lúc <b>22:00</b>"})");
    EXPECT_EQ(shownNotice(), "Bảo trì lúc 22:00");
    FlowRig::inject(R"({"evt":"100","Cmd":"Giải đấu mới"})");
    EXPECT_EQ(shownNotice(), "Giải đấu mới");

    // "SAON" only while game notices are on.
    FlowRig::inject(R"({"evt":"SAON","Cmd":"Khuyến mãi thẻ cào 100%"})");
    EXPECT_TRUE(NotificationCenter::staticMessage.empty());
    EXPECT_FALSE(PaymentManager::discount);
    PaymentManager::gamenotification = true;
    PaymentManager::card_enable = true;
    FlowRig::inject(R"({"evt":"SAON","Cmd":"Khuyến mãi thẻ cào 100%"})");
    EXPECT_EQ(NotificationCenter::staticMessage, "Khuyến mãi thẻ cào 100%");
    EXPECT_TRUE(PaymentManager::discount);
    EXPECT_EQ(PaymentManager::kmMessage, "Khuyến mãi thẻ cào 100%");

    auto& table = openTable();
    // At a table the text goes to the notice that closes by itself, without a dialog.
    FlowRig::inject(R"({"evt":"autoExit","data":"Bàn sẽ đóng"})");
    EXPECT_EQ(table.calls, (std::vector<std::string>{"notice Bàn sẽ đóng"}));
}

TEST_F(ServiceCommandsTest, AccountCommands) {
    open(GameApplication::LOBBYSCENE);
    User& user = GameApplication::user();
    FlowRig::inject(R"({"evt":"uag","ag":1500,"ov":2,"vip":3})");
    // The three values replace the old ones; "uag" carries the balance and not a difference.
    EXPECT_EQ(std::make_tuple(user.ag, user.ov, user.vip), std::make_tuple(std::int64_t{1500}, 2, 3));
    EXPECT_EQ(SuperScene::instance()->node().findChild("Header/Balance")->get<engine::Text>()->text(), "1,500")
        << "the lobby shows it";

    FlowRig::inject(R"({"evt":"ca","data":"Lan99"})");
    EXPECT_EQ(user.inGameName(), "Lan99");

    // The new password is held here from the request until its answer. It takes the place of the
    // old one in the login info only when the server agrees.
    ScreenState::newPass = "new-pass-1";
    FlowRig::inject(R"({"evt":"changepass","error":0})");
    EXPECT_EQ(FlowRig::dialogText(), "Đổi mật khẩu không thành công, vui lòng kiểm tra lại!");
    EXPECT_EQ(user.loginInfo.password, "secret-pw");
    EXPECT_TRUE(ScreenState::newPass.empty()) << "the held password goes with its answer, whatever it says";
    // Set again because the refused attempt above has already cleared it.
    ScreenState::newPass = "new-pass-1";
    // For this command 1 is success and 0 a refusal, the reverse of what one would expect from a
    // field named error.
    FlowRig::inject(R"({"evt":"changepass","error":1})");
    EXPECT_EQ(FlowRig::dialogText(), "Chúc mừng bạn đã đổi mật khẩu thành công!");
    EXPECT_EQ(user.loginInfo.password, "new-pass-1");

    // Here 0 is the success, unlike for the password, and the other two codes have a text of their
    // own.
    const std::vector<std::pair<int, std::string>> avatars = {{0, Strings::instance()->updateInfo()},
                                                              {1, "Chưa hỗ trợ đổi avatar cho user facebook."},
                                                              {2, "Bạn đang dùng avatar này."}};
    for (const auto& [error, text] : avatars) {
        FlowRig::inject(R"({"evt":"changea","error":)" + std::to_string(error) + "}");
        EXPECT_EQ(FlowRig::dialogText(), text) << error;
    }

    // Reaching VIP level 1 at a table shows it on the user's seat.
    auto& table = openTable();
    // Set after the table is open. Its player is seated by default, so the user has a seat to show
    // the level on.
    GameApplication::setGame(std::make_shared<RecordingGame>());
    user.ag = 100;
    // "AG" is added here, 100 and 50 making 150, where "uag" sets the balance. The level is set to
    // 1 and not counted up: the earlier "uag" had put it at 3.
    FlowRig::inject(R"({"evt":"uvip","AG":50})");
    EXPECT_EQ(user.ag, 150);
    EXPECT_EQ(user.vip, 1);
    EXPECT_EQ(table.calls, (std::vector<std::string>{"vip 1 150"}));
    EXPECT_EQ(FlowRig::dialogText(), Strings::instance()->common_uplevel());
}

TEST_F(ServiceCommandsTest, InvitationsReachTheTableOrTheLobby) {
    auto& table = openTable();
    FlowRig::inject(R"({"evt":"ivp","data":"[{\"N\":\"bob\"}]"})");
    // An empty list of players does not open a second invite box; the table's list below still
    // holds one call.
    FlowRig::inject(R"({"evt":"ivp","data":""})");
    EXPECT_EQ(table.calls, (std::vector<std::string>{R"(invite [ {"N":"bob"} ])"}));

    open(GameApplication::LOBBYSCENE);
    rig.engine.advance(1.5);
    FlowRig::inject(R"({"evt":"ivp","N":"<b>bob</b>","AG":5000,"T":"","TID":31,"AGU":100})");
    // Compared from the start of the text only. "AGU" appears in it as the stake, 100, and the
    // markup in the name is escaped.
    EXPECT_EQ(FlowRig::dialogText().rfind("&lt;b>bob&lt;/b> ($100)", 0), 0u) << "the inviter's name as text";
    // Closed first, so that a dialog seen after the next invitation could only be its own.
    FlowRig::dialog()->dismiss();
    // The value 1 switches lobby invitations off, not on.
    DB::getInstance().setInviteLobby(1);
    FlowRig::inject(R"({"evt":"ivp","N":"bob","TID":32})");
    EXPECT_FALSE(FlowRig::dialogShown()) << "invitations switched off";
}

TEST_F(ServiceCommandsTest, TheSlotResultFillsTheReelsMatrixAndTheWinningLines) {
    open(GameApplication::LOBBYSCENE);
    // The fifteen symbols are read five at a time, the first five into row 2 and the last five
    // into row 0. The semicolon at the end of each list adds no entry, so "3;7;" is two lines and
    // soduong is 2.
    FlowRig::inject(R"({"evt":"slot","R":"9;1;4;2;2;3;4;0;2;7;8;4;3;1;2;","RW":"3;7;","NPR":"4;5;","Total":900})");
    EXPECT_EQ(SlotResult::resultsMatrix[2], (std::array<int, 5>{9, 1, 4, 2, 2}));
    EXPECT_EQ(SlotResult::resultsMatrix[1], (std::array<int, 5>{3, 4, 0, 2, 7}));
    EXPECT_EQ(SlotResult::resultsMatrix[0], (std::array<int, 5>{8, 4, 3, 1, 2}));
    EXPECT_EQ(SlotResult::soduong, 2);
    EXPECT_EQ(SlotResult::numberLine, (std::vector<int>{3, 7}));
    EXPECT_EQ(SlotResult::soluong, (std::vector<int>{4, 5}));
    EXPECT_EQ(SlotResult::totalWin, 900);
    EXPECT_TRUE(SlotResult::checkRun && SlotResult::checkAuto);

    // The next spin's count is its own (the last one's is not added to), and ids above 9 read whole.
    FlowRig::inject(R"({"evt":"slot","R":"10;11;12;1;1;1;1;1;1;1;1;1;1;1;14;","RW":"20;","NPR":"3;","Total":5})");
    EXPECT_EQ(SlotResult::soduong, 1);
    EXPECT_EQ(SlotResult::resultsMatrix[2][0], 10);
    EXPECT_EQ(SlotResult::resultsMatrix[2][2], 12);
    EXPECT_EQ(SlotResult::resultsMatrix[0][4], 14);
    EXPECT_EQ(SlotResult::numberLine, (std::vector<int>{20}));

    // No winning lines: two empty lists.
    FlowRig::inject(R"({"evt":"slot","R":"1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;","Total":0})");
    EXPECT_EQ(SlotResult::soduong, 0);
    EXPECT_TRUE(SlotResult::numberLine.empty() && SlotResult::soluong.empty());

    // A result of the wrong size is skipped whole.
    SlotResult::checkRun = false;
    FlowRig::inject(R"({"evt":"slot","R":"1;2;3;","RW":"1;","Total":77})");
    EXPECT_FALSE(SlotResult::checkRun);
    // The 0 is the total of the message before; the 77 was not taken over.
    EXPECT_EQ(SlotResult::totalWin, 0);
}

TEST_F(ServiceCommandsTest, RouletteAndLotteryAndFootball) {
    open(GameApplication::LOBBYSCENE);
    User& user = GameApplication::user();
    // Nobody listens for spins yet. The balance in "OV" is applied all the same, and the log says
    // that there was no table to spin.
    FlowRig::inject(R"({"evt":"rl","N":17,"id":3,"OV":900})");
    EXPECT_EQ(user.ag, 900);
    EXPECT_EQ(rig.lines("rl: no roulette table to spin").size(), 1u);
    // Declared before the two subscriptions, so it outlives the handlers that write to it by
    // reference.
    std::vector<std::string> spins;
    engine::Subscription spin = Roulette::EventSink::onSpin.add([&](int n, int id, int gold) {
        spins.push_back(std::to_string(n) + "/" + std::to_string(id) + "/" + std::to_string(gold));
    });
    engine::Subscription gift =
        Roulette::EventSink::onAMFinish.add([&](int gold) { spins.push_back("am " + std::to_string(gold)); });
    FlowRig::inject(R"({"evt":"rl","N":17,"id":3,"OV":800})");
    // The gift is added, 800 and 50 making 850. Its handler is subscribed but not called, because
    // the active scene is the lobby.
    FlowRig::inject(R"({"evt":"am","M":50})");
    EXPECT_EQ(user.ag, 850) << "outside the roulette scene only the balance grows";
    EXPECT_EQ(spins, (std::vector<std::string>{"17/3/800"}));

    FlowRig::inject(R"({"evt":"xs","AG":700})");
    EXPECT_EQ(user.ag, 700);
    EXPECT_EQ(FlowRig::dialogText(), Strings::instance()->gameplay_xoso_bet_success());

    // A football answer outside the tab hub still takes effect, and says what it could not close.
    SuperScene::instance()->showWaittingDialog("…");
    FlowRig::inject(R"({"evt":"fb","error":2})");
    EXPECT_TRUE(FlowRig::overlayShown()) << "an unknown error leaves the overlay";
    FlowRig::inject(R"({"evt":"fb","error":0,"AG":650})");
    EXPECT_EQ(user.ag, 650);
    EXPECT_FALSE(FlowRig::overlayShown());
    EXPECT_EQ(rig.lines("fb: the tab hub is not open").size(), 1u);
}

TEST_F(ServiceCommandsTest, TheMauBinhJackpotNeedsAMauBinhTable) {
    open(GameApplication::LOBBYSCENE);
    // The amount needs a table of that game to show on. The win below does not: outside a table it
    // becomes a notice for everyone in the scene.
    FlowRig::inject(R"({"evt":"jackpot","G":123})");
    EXPECT_EQ(rig.lines("jackpot: no Mau Binh table").size(), 1u);
    FlowRig::inject(R"({"evt":"jackpotwin","N":"<i>bob</i>","M":25000})");
    EXPECT_EQ(shownNotice(), "&lt;i>bob&lt;/i> đã thắng hũ 25,000 Gold") << "the name as text";

    auto& tienLen = openTable(8005);
    // A table of another game gets nothing, neither the call nor an amount.
    FlowRig::inject(R"({"evt":"jackpotwin","N":"bob","M":1})");
    EXPECT_TRUE(tienLen.calls.empty());
    // The id 8004 is the Mau Binh table. The name is passed on as it came, and the table gets the
    // amount as a number where the notice groups its digits.
    auto& binh = openTable(8004);
    FlowRig::inject(R"({"evt":"jackpot","G":123})");
    FlowRig::inject(R"({"evt":"jackpotwin","N":"bob","M":25000})");
    EXPECT_EQ(binh.calls, (std::vector<std::string>{"jackpot 123", "win bob 25000"}));
}

TEST_F(ServiceCommandsTest, MailCommands) {
    open(GameApplication::LOBBYSCENE);
    // A mail of type 11 is not counted. The same message with type 10 raises both counters and
    // shows the prompt.
    FlowRig::inject(R"({"evt":"15","T":11})");
    EXPECT_EQ(cmsg::unreadmail, 0);
    FlowRig::inject(R"({"evt":"15","T":10})");
    EXPECT_EQ(cmsg::unreadmail, 1);
    EXPECT_EQ(User::cmsg, 1);
    EXPECT_EQ(FlowRig::dialogText(), "Bạn có thư mới!");

    // Put in by hand so that a command filling mails20 can be seen to leave its neighbour alone.
    Mail::mails21 = {Mail(9, 1, 0, "x", "y", 0, 0, "kept", 0, false, false)};
    FlowRig::inject(
        R"({"evt":"20","P":1,"data":"[{\"Id\":4,\"T\":10,\"Vip\":2,\"From\":\"admin\",\"To\":\"lan\",\"AG\":500,)"
        R"(\"I\":1,\"Msg\":\"Quà\",\"Time\":1700000000000,\"S\":true,\"D\":false}]"})");
    ASSERT_EQ(Mail::mails20.size(), 1u);
    // Compared as a whole record. The time is in the 1.7 trillion range, far past 32 bits, so it
    // also shows that this field is read as a 64-bit number.
    EXPECT_EQ(Mail::mails20[0], Mail(4, 10, 2, "admin", "lan", 500, 1, "Quà", 1700000000000LL, true, false));
    EXPECT_EQ(Mail::mails21.size(), 1u) << "other lists stay";

    GameApplication::user().ag = 100;
    // A difference and not a balance: 100 and 2,500 make 2,600, and the dialog names the amount
    // received.
    FlowRig::inject(R"({"evt":"31","AG":2500})");
    EXPECT_EQ(GameApplication::user().ag, 2600);
    EXPECT_NE(FlowRig::dialogText().find("2,500 Gold"), std::string::npos) << FlowRig::dialogText();

    // New mail at a table waits.
    openTable();
    FlowRig::inject(R"({"evt":"15","T":10})");
    // Still 1 from before: at a table the counter does not move either.
    EXPECT_EQ(cmsg::unreadmail, 1);
}

TEST_F(ServiceCommandsTest, TheTabHubHearsOfMailChatAndCashOut) {
    open(GameApplication::LOBBYSCENE);
    // Chosen before the hub opens, since it builds the panel for the tab it finds requested when
    // it starts.
    TabRequest::tabsType = STabType::CHATROOM;
    open(GameApplication::STABSSCENE);
    auto* hub = dynamic_cast<STabsScene*>(SuperScene::instance());
    ASSERT_TRUE(hub);
    // Both fields are split at the hash sign: "N" into name and VIP level, "D" into text and link.
    // Without one the level is -1, as for the second line.
    FlowRig::inject(R"({"evt":"16","N":"<b>bob</b>#3","T":1,"D":"xin chào#http://a"})");
    FlowRig::inject(R"({"evt":"16","N":"an","T":3,"D":"ba"})");
    FlowRig::inject(R"({"evt":"16","N":"cu","T":4,"D":"bốn"})");
    ASSERT_EQ(MsgChat::all.size(), 3u);
    EXPECT_EQ(MsgChat::thegio.size(), 1u);
    EXPECT_EQ(MsgChat::rieng.size(), 1u);
    EXPECT_TRUE(MsgChat::game.empty()) << "type 3 lands only in the list of all";
    EXPECT_EQ(MsgChat::all[0].name, "<b>bob</b>");
    EXPECT_EQ(MsgChat::all[0].vip, 3);
    EXPECT_EQ(MsgChat::all[0].url, "http://a");
    EXPECT_EQ(MsgChat::all[1].vip, -1);
    // The chat panel rebuilds for the world and private lines (types 1 and 4): its list of all shows the type 3
    // line that came before the private one, but not one of type 3 after it.
    auto* chat = dynamic_cast<ChatRoom*>(hub->panel("chatRoom"));
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->itemList->count(), 3u);
    FlowRig::inject(R"({"evt":"16","N":"an","T":3,"D":"ba"})");
    // The line is stored although the panel does not show it yet; it would appear with the next
    // rebuild.
    EXPECT_EQ(MsgChat::all.size(), 4u);
    EXPECT_EQ(chat->itemList->count(), 3u) << "a line of type 3 rebuilds nothing";

    // The history panel gets the whole message and reads its records from "data" (an entry that is no record is
    // passed over).
    FlowRig::inject(R"({"evt":"getListCashOut","data":"[1, {\"ID\":4,\"Telco\":\"MOBIFONE\"}]"})");
    auto* history = dynamic_cast<GetListCashOut*>(hub->panel("cashout_vatpham"));
    ASSERT_TRUE(history);
    // The first entry, the number 1, is no record and is dropped, so the list has one row and not
    // two.
    ASSERT_EQ(history->itemList->count(), 1u);
    EXPECT_EQ(history->itemList->data()[0].telco, "MOBIFONE");

    SuperScene::instance()->showWaittingDialog("…");
    FlowRig::inject(R"({"evt":"deleteCardByID","status":1})");
    EXPECT_FALSE(FlowRig::overlayShown());
    // A status of 0 starts a new request for the history, which puts the overlay up again. Status
    // 1 before it only took the overlay down.
    FlowRig::inject(R"({"evt":"deleteCardByID","status":0})");
    EXPECT_TRUE(FlowRig::overlayShown()) << "the history is asked for again";
    EXPECT_EQ(sent().back(), R"({"evt":"getListCashOut"})");
}

TEST_F(ServiceCommandsTest, GiftsPurchasesAndCashOuts) {
    open(GameApplication::LOBBYSCENE);
    User& user = GameApplication::user();
    user.ag = 100;
    FlowRig::inject(R"({"evt":"7","data":1000})");
    EXPECT_EQ(user.ag, 1100);
    // The expected text is built as the client builds it. Here "%1000%" is a fixed placeholder in
    // the template, which merely looks like the amount of this gift; it is replaced by the amount
    // with its digits grouped.
    std::string gift = Utils::replaceAll(Strings::instance()->common_gift_money(), "%Game%", GameApplication::gameName);
    gift = Utils::replaceAll(Utils::replaceAll(gift, "%1000%", "1,000"), "%Gold%", GameApplication::COIN);
    EXPECT_EQ(FlowRig::dialogText(), gift);
    // Closing it shows the balance of the scene then current.
    user.ag = 4200;
    FlowRig::dialog()->dismiss();
    EXPECT_EQ(SuperScene::instance()->node().findChild("Header/Balance")->get<engine::Text>()->text(), "4,200");

    // Any gold or level in a refused purchase is ignored, so the balance stays at 4,200.
    FlowRig::inject(R"({"evt":"iap_ios","status":1,"msg":"Lỗi","gold":9,"vip":9})");
    EXPECT_EQ(user.ag, 4200);
    // Status 0 is the success, and the gold is the new balance: 9,000, not 13,200.
    FlowRig::inject(R"({"evt":"iap_ios","status":0,"msg":"OK","gold":9000,"vip":2})");
    EXPECT_EQ(std::make_pair(user.ag, user.vip), std::make_pair(std::int64_t{9000}, 2));

    // The PIN and serial are the user's to read, never the log's.
    ScreenState::cashoutType = "Viettel";
    ScreenState::cashoutValue = "100.000";
    FlowRig::inject(R"({"evt":"cashout","C":"111122223333","S":"SERIAL-987"})");
    EXPECT_EQ(
        FlowRig::dialogText(),
        "Chúc mừng bạn đã đổi thành công thẻ Viettel mệnh giá 100.000\nMã PIN: 111122223333 Số Serial: SERIAL-987");
    EXPECT_TRUE(rig.lines("111122223333").empty());
    EXPECT_TRUE(rig.lines("SERIAL-987").empty());
    // The message is still logged under its key, so the two empty searches above do not pass
    // merely because nothing was written.
    EXPECT_EQ(rig.lines("ServiceTransportPacket: {\"evt\":\"cashout\"").size(), 1u);
    EXPECT_EQ(rig.appEvents().back(), "LumoCashOutSuccess");
}

}  // namespace

// The user's gold is a 64-bit amount: what the server credits past 2,147,483,647 is kept whole, and a credit past
// the 64-bit end stops there instead of wrapping round.
TEST_F(ServiceCommandsTest, TheUsersGoldIsKeptPast32Bits) {
    open(GameApplication::LOBBYSCENE);
    User& user = GameApplication::user();
    struct Case {
        std::int64_t before;
        const char* message;
        std::int64_t after;
    };
    // The upper end for a credit. The row starting at 10 would pass it by 10 and must stop exactly
    // here.
    constexpr std::int64_t MAX = std::numeric_limits<std::int64_t>::max();
    // Five commands add to the balance while "xs" sets it, which is why 5 becomes 5,000,000,000
    // and not five more. The gift of 2,147,483,648 is one past what 32 bits hold, so there the
    // message's own number is tested and not the sum.
    for (const Case& c : {Case{2'000'000'000, R"({"evt":"7","data":2000000000})", 4'000'000'000},
                          Case{1'500'000'000, R"({"evt":"frl","AG":3000000000})", 4'500'000'000},
                          Case{0, R"({"evt":"am","M":2147483648})", 2'147'483'648},
                          Case{1, R"({"evt":"31","AG":2500000000})", 2'500'000'001},
                          Case{3'000'000'000, R"({"evt":"uvip","AG":1})", 3'000'000'001},
                          Case{10, R"({"evt":"am","M":9223372036854775807})", MAX},
                          Case{5, R"({"evt":"xs","AG":5000000000})", 5'000'000'000}}) {
        // Written before each message, so a row does not build on the result of the one before.
        user.ag = c.before;
        FlowRig::inject(c.message);
        EXPECT_EQ(user.ag, c.after) << c.message;
    }
}
