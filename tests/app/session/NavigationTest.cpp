// The scene base's navigation and prompts: each tab of the tab hub opens on its tab and position after its check,
// the hub goes back where it came from, the unread-mail prompts show once per kind, the top-up screen opens on the
// payment configuration it fetched (or says the network failed), and the social-network suggestion asks the
// operator's services once and shows only after the tab hub.
#include <gtest/gtest.h>

#include "FlowRig.h"
#include "app/SoundManager.h"
#include "app/scene/TransitionScene.h"
#include "base/BaseUtils.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "hub/STabsScene.h"
#include "session/GameType.h"

namespace {

using namespace flowtest;

// The tests build their FlowRig in their own bodies rather than sharing a fixture member, because
// two of them first start a devserver whose settings the rig takes in its constructor. In those
// two the server stands before the rig, so the rig is destroyed first and waits for its worker
// threads while the server still exists.
class NavigationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameApplication::setConnection(connection);
        GameApplication::user().loginInfo = LoginInfo{"lan", "secret-pw", 502, "127.0.0.1", 8005};
    }
    // Held as a member so that a test can change its gameId later, which decides whose lobby the
    // next opened lobby scene is.
    std::shared_ptr<ServerClient> connection = FlowRig::standInConnection();
};

// Runs ten entry points from a freshly opened home scene and checks in two stages: right after the
// call what was written to TabRequest, and two frames later the hub that opened from it.
TEST_F(NavigationTest, EachTabOpensOnItsTabAndPositionWithItsAppEvent) {
    FlowRig rig;
    struct Case {
        // A pointer to a SuperScene method, so that one loop can call the different entry points
        // on whichever controller is current.
        void (SuperScene::*go)();
        STabType tab;
        int position;
        const char* event;  // none: no app event
    };
    // The feedback row alone expects position 1. The rows with nullptr check that no event is
    // sent, not that events are ignored.
    const std::vector<Case> cases = {
        {&SuperScene::gotoMailScreen, STabType::MAIL, 0, "LumoEmailClick"},
        {&SuperScene::gotoPersonalScreen, STabType::PERSONAL, 0, nullptr},
        {&SuperScene::gotoLeaderBoardScreen, STabType::LEADERBOARD, 0, nullptr},
        {&SuperScene::gotoHeroBoardScreen, STabType::HEROBOARD, 0, "LumoThanbaiClick"},
        {&SuperScene::gotoLeaderBoardScreen_game, STabType::LEADERBOARD_GAME, 0, nullptr},
        {&SuperScene::gotoNewsScreen, STabType::NEWS, 0, "LumoEventClick"},
        {&SuperScene::gotoBankScreen, STabType::BANK, 0, "LumoBankClick"},
        {&SuperScene::gotoHelpScreen, STabType::HELP, 0, "LumoRuleClick"},
        {&SuperScene::gotoFeedBackScreen, STabType::FEEDBACK, 1, "LumoFeedbackClick"},
        {&SuperScene::gotoCashout, STabType::CASHOUT, 0, "LumoCashOutClick"},
    };
    // Sound has to be on for the click to be played and counted. FlowRig's resetState does not
    // cover this hook, so the test sets it back to nullptr at its end.
    SoundManager::soundOn = [] { return true; };
    for (const Case& c : cases) {
        // The case before left the tab hub open. Starting from the home scene again is what makes
        // HOMESCENE the expected previousScene for each row.
        rig.open(GameApplication::HOMESCENE);
        // Looked up on each pass, since the scene just loaded may have left no instance. An
        // existing one is reused, so one press is not heard twice.
        if (!SoundManager::instance) engine::Node::create("SoundManager").add<SoundManager>();
        // Drops what opening the scene and the earlier rows recorded, so that the event list can
        // be compared whole.
        rig.social->events.clear();
        engine::HeadlessAudio& audio = rig.engine.headless()->headlessAudio();
        // Taken after the home scene has started, so that sounds from loading it are not counted
        // as the click.
        const std::size_t playedBefore = audio.played().size();
        (SuperScene::instance()->*c.go)();
        const char* name = TabRequest::nameOf(c.tab);
        EXPECT_EQ(audio.played().size() - playedBefore, 1u) << name << ": one press, one click";
        // The request as the entry writes it; the hub then applies its own position rule.
        EXPECT_EQ(TabRequest::tabsType, c.tab) << name;
        EXPECT_EQ(TabRequest::currentTabPos, c.position) << name;
        // The hub's controller starts within these two frames, the same number FlowRig::open runs.
        // Its title and its type can be read only after them.
        rig.engine.frames(2);
        EXPECT_EQ(engine::Scenes::current(), GameApplication::STABSSCENE) << name;
        EXPECT_EQ(SuperScene::previousScene, GameApplication::HOMESCENE) << name;
        // With no event in the row an empty list is expected, so an extra event on the personal
        // tab, for example, fails the test.
        EXPECT_EQ(rig.appEvents(), c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{}) << name;
        // The cast gives null when another scene's controller is current, and the assertion then
        // stops the test before the title is read through it.
        auto* hub = dynamic_cast<STabsScene*>(SuperScene::instance());
        ASSERT_TRUE(hub) << name;
        EXPECT_EQ(hub->node().findChild("Title")->get<engine::Text>()->text(), STabsScene::tabTitle(c.tab));
    }

    // Back to the screen it came from; the hub's own name is then the scene to come back from.
    TabRequest::tabsType = STabType::MAIL;
    // The lobby is used instead of the home scene of the loop, so that going back to the
    // remembered scene can be told from going to a fixed one, whatever backToHome is called.
    rig.open(GameApplication::LOBBYSCENE);
    SuperScene::instance()->gotoMailScreen();
    rig.engine.frames(2);
    dynamic_cast<STabsScene*>(SuperScene::instance())->backToHome();
    rig.engine.frames(2);
    EXPECT_EQ(engine::Scenes::current(), GameApplication::LOBBYSCENE);
    EXPECT_EQ(SuperScene::previousScene, GameApplication::STABSSCENE);
    // The search covers the whole log of this test, so a count of one also means that none of the
    // earlier tab openings asked for the balance.
    EXPECT_EQ(rig.lines(R"(send: {"evt":"uag"})").size(), 1u) << "the balance is asked for on the way back";
    SoundManager::soundOn = nullptr;
}

TEST_F(NavigationTest, SwitchedOffFeaturesAnswerInsteadOfOpeningATab) {
    FlowRig rig;
    rig.open(GameApplication::HOMESCENE);
    const Strings& t = *Strings::instance();
    // All three ids stay off through the loop. The list is emptied before the lobby part, so that
    // the refusal there comes from the game id alone.
    OperatorGame::disableGames = {1001, 1007, 1112};
    struct Case {
        void (SuperScene::*go)();
        std::string dialog;  // empty: none
    };
    for (const Case& c : {Case{&SuperScene::gotoHeroBoardScreen, "Chưa có bảng xếp hạng!"},
                          Case{&SuperScene::gotoNewsScreen, t.common_comming_soon()},
                          Case{&SuperScene::gotoBankScreen, t.common_comming_soon()},
                          Case{&SuperScene::gotoCashout, t.common_comming_soon()}}) {
        // Three of the four rows expect the same text. A dialog left over from the row before
        // would let the next one pass without an answer of its own.
        if (FlowRig::dialogShown()) FlowRig::dialog()->dismiss();
        (SuperScene::instance()->*c.go)();
        rig.engine.frames(2);
        // Read after two frames, by which time a tab that had been opened by mistake would be the
        // current scene.
        EXPECT_EQ(engine::Scenes::current(), GameApplication::HOMESCENE) << c.dialog;
        EXPECT_EQ(FlowRig::dialogText(), c.dialog);
    }

    // The Xoc Dia lobby has no leaderboard.
    OperatorGame::disableGames.clear();
    connection->gameId = 8013;
    rig.open(GameApplication::LOBBYSCENE);
    SuperScene::instance()->gotoLeaderBoardScreen();
    rig.engine.frames(2);
    EXPECT_EQ(engine::Scenes::current(), GameApplication::LOBBYSCENE);
    EXPECT_EQ(FlowRig::dialogText(), "Game xóc đĩa không có chức năng này.");
    // The lobby of every table whose row gives it boards opens the leaderboard.
    for (int id : GameCatalogue::TABLE_IDS) {
        // Tables whose row gives no boards are passed over here. The refusal itself is checked for
        // 8013 alone, above.
        if (!GameCatalogue::of(id).lobbyBoards) continue;
        connection->gameId = id;
        rig.open(GameApplication::LOBBYSCENE);
        SuperScene::instance()->gotoLeaderBoardScreen();
        rig.engine.frames(2);
        EXPECT_EQ(engine::Scenes::current(), GameApplication::STABSSCENE) << id;
    }
}

// Sets the counters, the shown flags and the bank switch for each row, calls checkMail once and
// compares the prompt. At most one prompt comes from a call, and admin mail goes before bank mail.
TEST_F(NavigationTest, TheMailPromptsShowOncePerKind) {
    FlowRig rig;
    rig.open(GameApplication::HOMESCENE);
    const Strings& t = *Strings::instance();
    struct Case {
        int admin, bank;
        bool shownAdmin, shownBank, bankOff;
        std::string prompt;  // empty: none
    };
    // Rows two to four use the same counts, 2 admin and 1 bank: with neither flag set the admin
    // prompt shows, with the admin flag set the bank prompt, with both set nothing.
    const std::vector<Case> cases = {
        {0, 0, false, false, false, ""},
        {2, 1, false, false, false, t.dialog_common_notify_mail_admin()},
        {2, 1, true, false, false, t.dialog_common_notify_mail_transfer_gold()},
        {2, 1, true, true, false, ""},
        {0, 1, false, false, false, t.dialog_common_notify_mail_transfer_gold()},
        {0, 1, false, false, true, ""},
        // Admin mail already prompted: bank mail is prompted even with the bank switched off.
        {1, 1, true, false, true, t.dialog_common_notify_mail_transfer_gold()},
    };
    for (const Case& c : cases) {
        // Without this a row that expects no prompt would still read the text of the one before
        // it.
        if (FlowRig::dialogShown()) FlowRig::dialog()->dismiss();
        // checkMail sets the flags itself, so counters and flags are all written again for each
        // row. That keeps the rows independent of their order.
        cmsg::unreadmail = c.admin, cmsg::unreadbankmail = c.bank;
        cmsg::hasShowMail = c.shownAdmin, cmsg::hasShowBankMail = c.shownBank;
        // The id 1112 in the list is what switches the bank off. An empty list switches it on
        // again for the next row.
        OperatorGame::disableGames = c.bankOff ? std::vector<int>{1112} : std::vector<int>{};
        SuperScene::instance()->checkMail();
        EXPECT_EQ(FlowRig::dialogText(), c.prompt) << c.admin << c.bank << c.shownAdmin << c.shownBank << c.bankOff;
    }
    // The admin prompt's OK opens the mail tab.
    FlowRig::dialog()->dismiss();
    // The last row left the admin flag set, which would hold the prompt back. Its one bank mail is
    // still counted, so this also shows that the admin prompt goes first.
    cmsg::hasShowMail = false;
    cmsg::unreadmail = 1;
    SuperScene::instance()->checkMail();
    // The flag is set by showing the prompt, before the user has answered it.
    EXPECT_TRUE(cmsg::hasShowMail);
    ASSERT_TRUE(FlowRig::click(FlowRig::dialog()->positive));
    rig.engine.frames(2);
    EXPECT_EQ(TabRequest::tabsType, STabType::MAIL);
    EXPECT_EQ(engine::Scenes::current(), GameApplication::STABSSCENE);
}

TEST_F(NavigationTest, TheTopUpScreenOpensOnThePaymentConfigurationItFetched) {
    test_support::DevServer server(scenario("web.json"));
    FlowRig rig(&server);
    rig.open(GameApplication::HOMESCENE);
    // Set after the rig is built, because the rig's constructor empties boot through resetState.
    GameApplication::boot.url_paymentconfig = server.webHost() + "/payment/config";
    // The other ways of paying were switched off by resetState, so card payment is the single
    // switch on. That is why PO_Card is expected to be active and PO_SMS not.
    PaymentManager::card_enable = true;
    SuperScene::instance()->gotoPaymentScreen();
    // The overlay covers the scene from the call on, while the request is still out.
    EXPECT_TRUE(FlowRig::overlayShown());
    EXPECT_EQ(rig.appEvents(), (std::vector<std::string>{"LumoPurchaseClick"}));
    // The answer comes over HTTP after an unknown number of frames, so the test waits for the
    // scene instead of counting frames.
    ASSERT_TRUE(rig.runUntil([] { return engine::Scenes::current() == GameApplication::PAYMENTSCENE; }));
    rig.engine.frames(2);
    EXPECT_EQ(
        ScreenState::paymentRawData,
        R"({"iap_items":[],"sms_items":[],"card_items":[{"op":"VIETTEL","items":[{"cost":"10K","old":"10.000","p":""}]}]})");
    // The transition scene lies between the two but is not remembered as the scene to go back to.
    EXPECT_EQ(SuperScene::previousScene, GameApplication::HOMESCENE);
    EXPECT_EQ(rig.lines(" scene: " + std::string(TransitionScene::SCENE)).size(), 1u) << "through the transition";
    // The ways of paying the switches turn on, from that configuration.
    engine::Node& ways = *SuperScene::instance()->node().findChild("Options/Ways");
    EXPECT_TRUE(ways.findChild("PO_Card")->activeSelf());
    EXPECT_FALSE(ways.findChild("PO_SMS")->activeSelf());

    // A failed request: the network-error toast, and the screen stays.
    GameApplication::boot.url_paymentconfig = server.webHost() + "/broken";
    SuperScene::instance()->gotoPaymentScreen();
    ASSERT_TRUE(
        rig.runUntil([&] { return !rig.lines("Toast: " + Strings::instance()->common_network_error()).empty(); }));
    // Read once the toast is in the log, that is after the failure has been handled, so a late
    // scene change is not missed.
    EXPECT_EQ(engine::Scenes::current(), GameApplication::PAYMENTSCENE);
    GameApplication::boot.url_paymentconfig.clear();
}

TEST_F(NavigationTest, TheSocialNetworkSuggestionAsksOnceAndShowsOnlyAfterTheTabHub) {
    test_support::DevServer server(scenario("web.json"));
    FlowRig rig(&server);
    GameApplication::boot.checkUserJoinedFBURL = server.webHost() + "/fb/joined";
    GameApplication::boot.checkUserLikedFBURL = server.webHost() + "/fb/liked";
    GameApplication::boot.groupID = "g1";
    GameApplication::boot.fanpageID = "p1";
    GameApplication::boot.inviteJoinFBMsg = "Tham gia nhóm Ferro Club!";
    // The user's id goes into the joined check as "uid". Like the boot values it must follow the
    // rig's constructor, which replaces the user.
    GameApplication::user().fbid = "fb-7";

    // An account password: no query at all.
    rig.open(GameApplication::HOMESCENE);
    EXPECT_TRUE(rig.lines("FB likes step 1").empty());

    // An access token: both checks are posted, once.
    GameApplication::user().loginInfo.password = std::string(200, 't');
    // The checks are started by a scene's start, so the home scene is opened again with the token
    // in place.
    rig.open(GameApplication::HOMESCENE);
    ASSERT_TRUE(rig.runUntil([] { return GameApplication::hasCheckedFBService; }));
    // Waits for the second answer's log line as well, before the two result flags are read.
    ASSERT_TRUE(rig.runUntil([&] { return !rig.lines("checkUserLikedFBURL: ").empty(); }));
    EXPECT_FALSE(GameApplication::hasJoinedGroup);
    EXPECT_TRUE(GameApplication::hasLikedFanpage);
    EXPECT_FALSE(FlowRig::dialogShown()) << "the first start shows nothing: the answers come later";
    // The record is the devserver's own, so the test waits until it holds both posts before
    // reading it.
    ASSERT_TRUE(server.waitForHttpRecord([](const auto& lines) { return lines.size() >= 2; }));
    // The two go out together; either may come first.
    std::string posted;
    for (const auto& line : server.httpRecordLines()) posted += line + "\n";
    EXPECT_NE(posted.find(R"("form":{"uid":"fb-7","gid":"g1","ac":"ttt)"), std::string::npos) << posted;
    EXPECT_NE(posted.find(R"("form":{"pid":"p1","ac":"ttt)"), std::string::npos) << posted;
    // The run searched for is much shorter than the token, so a token cut short in the log would
    // be found too.
    EXPECT_TRUE(rig.lines("ttttttttttttttt").empty()) << "the access token never reaches the log";

    // Back from the tab hub, the group suggestion shows; "later" stamps the time.
    SuperScene::previousScene = GameApplication::STABSSCENE;
    rig.open(GameApplication::LOBBYSCENE);
    // The fan page is already liked and the group not joined, so the suggestion is the one for the
    // group.
    EXPECT_EQ(FlowRig::dialogText(), "Tham gia nhóm Ferro Club!");
    EXPECT_EQ(FlowRig::dialog()->positiveText->text(), "Group FB");
    ASSERT_TRUE(FlowRig::click(FlowRig::dialog()->negative));
    EXPECT_TRUE(rig.prefs->has(DB::K_JoinFBInviteShowTime));
    rig.engine.frames(2);
    // Two scenes have started with the token by now, the home scene and the lobby, and the group
    // check was still posted a single time.
    EXPECT_EQ(rig.lines("posting: " + GameApplication::boot.checkUserJoinedFBURL).size(), 1u) << "asked once";

    GameApplication::boot.checkUserJoinedFBURL.clear(), GameApplication::boot.checkUserLikedFBURL.clear();
    GameApplication::boot.groupID.clear(), GameApplication::boot.fanpageID.clear(),
        GameApplication::boot.inviteJoinFBMsg.clear();
    // These flags are not among those resetState clears. Left set, hasCheckedFBService would keep
    // a later test in the same process from asking.
    GameApplication::hasCheckedFBService = GameApplication::hasJoinedGroup = GameApplication::hasLikedFanpage = false;
}

}  // namespace

namespace {

using namespace flowtest;

TEST_F(NavigationTest, InvitationsTestHooksAndTheLoadBalancersEmptyAddress) {
    FlowRig rig;
    rig.open(GameApplication::HOMESCENE);
    // The id must be known before the invitation is sent, since it travels in the invitation's
    // data, as the JSON text "1001" and not as a number.
    GameApplication::user().id = 1001;
    SuperScene::instance()->gotoFreeGoldScreen();
    std::vector<std::string> requests;
    // Other calls to the network are recorded in the same list. The rfind at position 0 is a test
    // for the beginning of the string.
    for (const auto& call : rig.social->calls)
        if (call.rfind("appRequest", 0) == 0) requests.push_back(call);
    EXPECT_EQ(requests,
              (std::vector<std::string>{"appRequest Cùng chơi Ferro Club với mình nhé!: Ferro Club đánh bài "
                                        "đổi thưởng cực hấp dẫn, hot nhất hiện nay! ->  data {\"from\":\"1001\"}"}));
    EXPECT_EQ(rig.lines(R"(invitation data: {"from":"1001"})").size(), 1u);
    EXPECT_EQ(rig.appEvents(), (std::vector<std::string>{"LumoFreeGoldClick"}));

    // The test purchase sends its receipt only when the deployment gives one.
    SuperScene::instance()->sendTestIOSPayment();
    // The send is skipped when the setting is absent, and the single log line is all that tells of
    // it.
    EXPECT_TRUE(rig.lines(R"(send: {"evt":"iap_ios")").empty());
    EXPECT_EQ(rig.lines("sendTestIOSPayment: no test_store_receipt setting").size(), 1u);

    SuperScene::instance()->checkConnection();
    EXPECT_EQ(FlowRig::dialogText(), "not connected");

    // The optional tells a callback that was not called from one called with false: an empty value
    // does not equal false, so the check fails if no answer came. No frames run in between, so the
    // answer has to come within the call.
    std::optional<bool> answered;
    SuperScene::instance()->getIPToLogin(GameApplication::user().loginInfo, [&](bool same) { answered = same; });
    EXPECT_EQ(answered, false) << "no address to ask";
}

}  // namespace
