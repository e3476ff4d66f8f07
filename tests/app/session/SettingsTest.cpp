// The settings menu of the home and lobby screens and the in-game panel: the menu built from its groups, its
// switches stored at once, its links run on the current scene, the three detail pages sliding in and out, and the
// in-game sound switch and forced reconnection.
#include <gtest/gtest.h>

#include "FlowRig.h"
#include "app/WebPageHosts.h"
#include "app/settings/GSetting.h"
#include "app/settings/RowSettingControl.h"
#include "app/settings/SettingControl.h"
#include "engine/services/Device.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ScrollView.h"

namespace {

using namespace flowtest;

// Fixture shared by the settings tests. The members are built first, then SetUp fills the static
// application state, then each test opens a scene through rig before it asks for the menu.
class SettingsTest : public ::testing::Test {
  protected:
    // The id is read back as "1001" on the player detail page, and loginInfo is what the tests
    // store before they check that switching off or signing out forgets it.
    void SetUp() override {
        GameApplication::setConnection(FlowRig::standInConnection());
        GameApplication::user().id = 1001;
        GameApplication::user().loginInfo = LoginInfo{"lan", "secret-pw", 502, "127.0.0.1", 8005};
    }
    // The quit request is static and outlives the fixture. Without the reset, the quit confirmed
    // in the links test would still be set for whichever test runs next in the same process.
    void TearDown() override { engine::Device::reset(); }

    // The instance is looked up at each call and not kept, because a test may open a second scene.
    // EXPECT_TRUE is used since the ASSERT macros return void and cannot stand in a function with
    // a return value; call this only once a scene with the menu is open.
    SettingControl& menu() {
        SettingControl* m = SettingControl::instance();
        EXPECT_TRUE(m);
        return *m;
    }
    // The rows of the menu in order, as "header:<text>", "row:<title>" or "divider".
    std::vector<std::string> shape() {
        std::vector<std::string> out;
        // The order of the checks matters: an entry with a RowSettingControl is a row, then the
        // name "Divider" decides, and whatever is left counts as a header, which must have a text
        // below it. Empty entries are skipped.
        for (const auto& made : menu().listObjSetting) {
            if (!made) continue;
            if (auto* row = made->get<RowSettingControl>())
                out.push_back("row:" + row->title->text());
            else if (made->name() == "Divider")
                out.push_back("divider");
            else
                out.push_back("header:" + made->getInChildren<engine::Text>(true)->text());
        }
        return out;
    }
    // Gives the first row whose title text matches exactly, or null. The pointer belongs to the
    // current menu, so ask again after the menu is rebuilt or another scene is opened.
    RowSettingControl* row(const std::string& title) {
        for (const auto& made : menu().listObjSetting)
            if (auto* r = made ? made->get<RowSettingControl>() : nullptr; r && r->title->text() == title) return r;
        return nullptr;
    }
    // Uses a row as the user does: scrolled into the view first.
    bool use(RowSettingControl* r) {
        // Null is answered with false, so ASSERT_TRUE(use(row(...))) reports an absent title as a
        // test failure and does not crash.
        if (!r) return false;
        engine::ScrollView& view = *menu().SettingScrollView;
        // Rows further down have a more negative y, so the sign is turned round. A row at y = -300
        // gives 300 - ACTION_HEIGHT, which starts the view one row height before it. The frame
        // that follows comes between the scrolling and the click.
        float top = -r->node().transform().anchoredPosition().y - RowSettingControl::ACTION_HEIGHT;
        view.setOffset(top);
        rig.engine.frames(1);
        return FlowRig::click(r->button);
    }
    void openMenu() {
        // The toggle would close a panel that is already open, so it is used only when the panel
        // is hidden. That makes the helper usable in either state.
        if (!menu().settingPanel->activeSelf()) menu().toggleMenuSetting();
        rig.engine.frames(1);
    }

    // Must stay declared before t: members are initialised in order, so the rig exists before
    // Strings::instance() is dereferenced, and it is destroyed after t.
    FlowRig rig;
    const Strings& t = *Strings::instance();
};

TEST_F(SettingsTest, TheMenuHasItsThreeGroupsWithAHeaderEachAndDividersBetweenRows) {
    rig.open(GameApplication::HOMESCENE);
    // The whole list is compared, so a wrong order or an extra entry fails too. The groups have 3,
    // 3 and 4 items: 3 headers, 10 rows and 2 + 2 + 3 dividers, 20 entries, with no divider
    // between a group's last row and the next header.
    EXPECT_EQ(shape(), (std::vector<std::string>{"header:" + t.common_setting_account(),
                                                 "row:" + t.common_setting_rememberaccount(),
                                                 "divider",
                                                 "row:" + t.common_setting_signout(),
                                                 "divider",
                                                 "row:" + t.common_setting_exit(),
                                                 "header:" + t.common_setting_help(),
                                                 "row:" + t.common_setting_game_rules(),
                                                 "divider",
                                                 "row:" + t.common_setting_fanpage(),
                                                 "divider",
                                                 "row:" + t.common_setting_feedback(),
                                                 "header:" + t.common_setting_gameoptions(),
                                                 "row:" + t.common_setting_invite(),
                                                 "divider",
                                                 "row:" + t.common_setting_sound(),
                                                 "divider",
                                                 "row:" + t.common_setting_vibrate(),
                                                 "divider",
                                                 "row:" + t.common_setting_notification()}));
    // Rebuilt from other groups, the old rows go: a group of n items gives 1 header, n rows, n - 1 dividers.
    DataSetting one{"A", {SettingItem(SettingItem::Type::action, "x")}};
    // The item types are mixed on purpose: link and onoff items must give the same row and divider
    // pattern.
    DataSetting three{"B",
                      {SettingItem(SettingItem::Type::link, "y"), SettingItem(SettingItem::Type::link, "z"),
                       SettingItem(SettingItem::Type::onoff, "w")}};
    menu().createSettingMenu({one, three});
    EXPECT_EQ(shape(), (std::vector<std::string>{"header:A", "row:x", "header:B", "row:y", "divider", "row:z",
                                                 "divider", "row:w"}));
    // The list is compared right after the rebuild, the child nodes only after a frame. Group A
    // gives 1 + 1 nodes and group B 1 + 3 + 2, so 8 in all; leftover nodes of the old menu would
    // raise the count.
    rig.engine.frames(1);
    EXPECT_EQ(menu().menu->childCount(), 8u);
    // Only this edition's close button shows.
    EXPECT_TRUE(menu().close_btn_sablon->node().activeSelf());
    EXPECT_FALSE(menu().close_btn_kr->node().activeSelf());
    EXPECT_FALSE(menu().close_btn_wp->node().activeSelf());
}

TEST_F(SettingsTest, TheMenuButtonShowsAndHidesThePanelAndLogsOneEventPerOpening) {
    rig.open(GameApplication::LOBBYSCENE);
    ASSERT_FALSE(menu().settingPanel->activeSelf());
    ASSERT_TRUE(FlowRig::click(*FlowRig::button("SettingsButton")));
    EXPECT_TRUE(menu().settingPanel->activeSelf());
    ASSERT_TRUE(FlowRig::click(menu().close_btn_sablon));
    EXPECT_FALSE(menu().settingPanel->activeSelf());
    // Comparing the full event list also shows that closing logs nothing: the panel was opened
    // once and closed once, and there is one LumoSettingClick.
    EXPECT_EQ(rig.appEvents(), (std::vector<std::string>{"LumoGameLoadSuccess", "LumoSettingClick"}));
}

TEST_F(SettingsTest, SwitchesStartFromThePreferencesAndStoreAtOnce) {
    // The preferences are written before the scene opens, so the rows are built from them. The two
    // keys run opposite ways: 1 means off for the invitations but on for the sound. Remember,
    // vibrate and notification are not set here, so their checks cover the starting values.
    rig.prefs->setInt(DB::K_invite, 1);
    rig.prefs->setInt(DB::K_SettingSound, 1);
    rig.open(GameApplication::HOMESCENE);
    openMenu();
    RowSettingControl* invite = row(t.common_setting_invite());
    RowSettingControl* sound = row(t.common_setting_sound());
    RowSettingControl* remember = row(t.common_setting_rememberaccount());
    ASSERT_TRUE(invite && sound && remember);
    EXPECT_FALSE(invite->switchedOn()) << "K_invite 1: invitations off";
    EXPECT_TRUE(sound->switchedOn());
    EXPECT_TRUE(remember->switchedOn());
    EXPECT_FALSE(row(t.common_setting_vibrate())->switchedOn());
    EXPECT_TRUE(row(t.common_setting_notification())->switchedOn());

    ASSERT_TRUE(use(invite));
    EXPECT_TRUE(invite->switchedOn());
    EXPECT_EQ(DB::getInstance().getInviteLobby(), 0);
    ASSERT_TRUE(use(sound));
    EXPECT_FALSE(sound->switchedOn());
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(rig.prefs->getInt(DB::K_SettingSound, -1), 0);
    EXPECT_FALSE(DB::getInstance().getSettingSoundOn()) << "the next sound reads the switch and stays silent";

    // Login data is stored first so that switching off has something to forget; otherwise the
    // check for no stored login would pass without proving anything.
    DB::getInstance().storeUserLoginInfo(GameApplication::user().loginInfo);
    ASSERT_TRUE(use(remember));
    EXPECT_FALSE(DB::getInstance().getRememberAccount());
    EXPECT_FALSE(DB::getInstance().getStoredUserLoginInfo());
    ASSERT_TRUE(use(remember));
    EXPECT_TRUE(DB::getInstance().getRememberAccount());
    // The four uses above turn two switches on (invite, then remember again) and two off (sound,
    // remember), which gives two lines of each kind, one line per use.
    EXPECT_EQ(rig.lines("NOOOOOOOOOOO").size(), 2u);
    EXPECT_EQ(rig.lines("YESSSSSSSSSS").size(), 2u);
}

TEST_F(SettingsTest, LinksRunOnTheCurrentScene) {
    // The deployment names its fan page's host among the page hosts.
    engine::Settings::Sources sources;
    // This test creates no such folder, and the environment lookup below answers nothing for any
    // name, so the machine's own configuration cannot change the result. The page host comes from
    // the override alone, and it has to match the host in fanpageURL.
    sources.configDir = rig.cache / "no-config";
    sources.env = [](const std::string&) { return std::optional<std::string>(); };
    sources.overrides = {std::string(WebPageHosts::SETTING) + "=fanpage.example"};
    GameApplication::loadSettings(engine::Settings::load(sources));
    GameApplication::boot.fanpageURL = "https://fanpage.example/ferro";
    rig.open(GameApplication::HOMESCENE);
    openMenu();
    auto* opener = dynamic_cast<engine::RecordingUrlOpener*>(engine::Services::current().urlOpener.get());
    ASSERT_TRUE(opener);
    opener->opened.clear();  // the recorder is shared: what an earlier test opened is not this test's
    ASSERT_TRUE(use(row(t.common_setting_fanpage())));
    EXPECT_EQ(opener->opened, (std::vector<std::string>{"https://fanpage.example/ferro"}));
    // The boot data is static, so the address is taken out again before later tests run.
    GameApplication::boot.fanpageURL.clear();

    // Exit asks first; its yes quits.
    ASSERT_TRUE(use(row(t.common_setting_exit())));
    EXPECT_EQ(FlowRig::dialogText(), t.common_confirm_quit_app());
    // Declining must leave the quit request unset. The row is then used a second time to bring up
    // a new dialog for the yes.
    ASSERT_TRUE(FlowRig::click(FlowRig::dialog()->negative));
    EXPECT_FALSE(engine::Device::quitRequested());
    ASSERT_TRUE(use(row(t.common_setting_exit())));
    ASSERT_TRUE(FlowRig::click(FlowRig::dialog()->positive));
    EXPECT_TRUE(engine::Device::quitRequested());
}

TEST_F(SettingsTest, FeedbackOpensItsTabAndSignOutForgetsTheAccount) {
    rig.open(GameApplication::HOMESCENE);
    openMenu();
    ASSERT_TRUE(use(row(t.common_setting_feedback())));
    EXPECT_EQ(TabRequest::tabsType, STabType::FEEDBACK);
    // This has to be read before any frame runs: the click leaves position 1, and two frames later
    // the started hub has changed it to 0.
    EXPECT_EQ(TabRequest::currentTabPos, 1) << "the request, before the hub starts";
    rig.engine.frames(2);
    EXPECT_EQ(engine::Scenes::current(), GameApplication::STABSSCENE);
    EXPECT_EQ(TabRequest::currentTabPos, 0) << "this edition's feedback hub opens on its admin tab";
    EXPECT_EQ(SuperScene::previousScene, GameApplication::HOMESCENE);

    rig.open(GameApplication::LOBBYSCENE);
    openMenu();
    // Login data, a sovandachoi of 4 and a social sign-in are put in place first, so each check
    // after the sign-out sees a real change and not a value that was empty all along.
    DB::getInstance().storeUserLoginInfo(GameApplication::user().loginInfo);
    GameApplication::user().setSovandachoi(4);
    rig.social->signInWithReadPermissions({}, nullptr);
    ASSERT_TRUE(use(row(t.common_setting_signout())));
    EXPECT_EQ(FlowRig::dialogText(), t.common_confirm_signout_msg());
    ASSERT_TRUE(FlowRig::click(FlowRig::dialog()->positive));
    EXPECT_FALSE(DB::getInstance().getStoredUserLoginInfo());
    EXPECT_EQ(GameApplication::user().sovandachoi(), 0);
    EXPECT_FALSE(rig.social->isSignedIn());
    EXPECT_EQ(rig.lines(R"(send: {"evt":"logout"})").size(), 1u) << "the connection is closed after the change";
    // The clearing and the logout message are checked straight after the click; the login scene is
    // current only once a frame has run.
    rig.engine.frames(1);
    EXPECT_EQ(engine::Scenes::current(), GameApplication::LOGINSCENE);
}

TEST_F(SettingsTest, DetailPagesSlideInAndTheBackButtonBringsTheMenu) {
    rig.open(GameApplication::HOMESCENE);
    openMenu();
    SettingControl& m = menu();
    m.showDetailPanel(SettingControl::detail_player_info);
    // The scroll view changes its content before the slide has moved, so it is compared before
    // time is advanced.
    EXPECT_EQ(&m.SettingScrollView->content(), m.DetailPanel.get()) << "at once";
    rig.engine.advance(0.35);
    engine::Node* page = m.DetailPanel->findChild("PlayerDetail");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->findChild("TextAccID")->get<engine::Text>()->text(), "1001");
    EXPECT_EQ(page->findChild("TextDevID")->get<engine::Text>()->text(), GameApplication::getUniqueIdentifier());
    EXPECT_EQ(page->findChild("LabelFunction")->get<engine::Text>()->text(), t.common_setting_accinfo_title());
    // The two steps of 0.35 make 0.7 in all. The page is already filled after the first; after the
    // second both panels are at rest, the detail panel at 0 and the menu at SLIDE.
    rig.engine.advance(0.35);
    EXPECT_NEAR(m.DetailPanel->transform().anchoredPosition().x, 0, 1e-3);
    EXPECT_NEAR(m.menu->transform().anchoredPosition().x, SettingControl::SLIDE, 1e-3);

    // Another page replaces it; an unknown option leaves only the back button.
    m.showDetailPanel(99);
    rig.engine.advance(0.7);
    // A count of 1 also proves that the player page is gone. The back button is child 0, which the
    // language test relies on when it starts its loop at 1.
    ASSERT_EQ(m.DetailPanel->childCount(), 1u);
    EXPECT_EQ(m.DetailPanel->childAt(0).name(), "Back");

    ASSERT_TRUE(engine::testing::click(*m.DetailPanel->findChild("Back")));
    rig.engine.advance(1.0);
    EXPECT_EQ(&m.SettingScrollView->content(), m.menu.get());
    EXPECT_NEAR(m.menu->transform().anchoredPosition().x, 0, 1e-3);
}

TEST_F(SettingsTest, ALanguageRowChoosesTheLanguageAndItsOkDrawsTheSceneAgain) {
    rig.open(GameApplication::HOMESCENE);
    openMenu();
    menu().showDetailPanel(SettingControl::detail_language);
    rig.engine.advance(0.7);
    std::vector<std::pair<std::string, std::string>> rows;
    engine::Node* english = nullptr;
    // Child 0 is the back button, so the languages are children 1 to 3, and i == 2 is the second
    // of them, the USA-Flag row clicked below.
    for (std::size_t i = 1; i < menu().DetailPanel->childCount(); ++i) {
        engine::Node& r = menu().DetailPanel->childAt(i);
        rows.emplace_back(r.findChild("Image")->get<engine::Image>()->sprite(),
                          r.findChild("Text")->get<engine::Text>()->text());
        if (i == 2) english = &r;
    }
    EXPECT_EQ(rows, (std::vector<std::pair<std::string, std::string>>{{"flag_vn", t.common_language_vn},
                                                                      {"USA-Flag", t.common_language_en_AU},
                                                                      {"flag_th", t.common_language_th}}));
    ASSERT_TRUE(english);
    ASSERT_TRUE(engine::testing::click(*english));
    // The choice is in force and stored as soon as the row is clicked, before the dialog is
    // answered; its OK only reloads the scene.
    EXPECT_EQ(Strings::currentLanguage(), "EN");
    EXPECT_EQ(DB::getInstance().getLanguageInString(), "EN");
    EXPECT_EQ(FlowRig::dialogText(), t.common_change_language());
    // Opening the scene has already logged such a line, so the count is taken before the OK and
    // the reload must add exactly one.
    const std::size_t loads = rig.lines(" scene: " + GameApplication::HOMESCENE).size();
    ASSERT_TRUE(FlowRig::click(FlowRig::dialog()->positive));
    rig.engine.frames(2);
    EXPECT_EQ(rig.lines(" scene: " + GameApplication::HOMESCENE).size(), loads + 1);
    // The current language is static and outlives the fixture; without this a later test could
    // start in EN.
    Strings::setCurrentLanguage("VI");
}

TEST_F(SettingsTest, TheInGamePanelSwitchesTheSoundAndReconnectsOnRequest) {
    rig.open(GameApplication::GAMESCENE);
    auto* panel = SuperScene::instance()->node().findChild("GSetting")->get<GSetting>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->sound_img->sprite(), panel->scheck_yes);
    panel->toogleSound();
    EXPECT_EQ(panel->sound_img->sprite(), panel->scheck_no);
    EXPECT_FALSE(DB::getInstance().getSettingSoundOn());
    panel->toogleSound();
    EXPECT_EQ(panel->sound_img->sprite(), panel->scheck_yes);
    EXPECT_TRUE(DB::getInstance().getSettingSoundOn());

    ASSERT_TRUE(FlowRig::click(*FlowRig::button("ControlLayer/SettingButton")));
    // The panel is compared with its end positions after 0.25, in both directions, with a small
    // tolerance for floating-point movement.
    rig.engine.advance(0.25);
    EXPECT_NEAR(panel->node().transform().localPosition().x, GSetting::SHOWN_X, 1e-3);
    panel->showGSetting(false);
    rig.engine.advance(0.25);
    EXPECT_NEAR(panel->node().transform().localPosition().x, GSetting::HIDDEN_X, 1e-3);

    // "Cancel" only closes; "Reconnect" drops the table and signs in again from the login scene.
    auto game = std::make_shared<RecordingGame>();
    // The weak pointer watches the game without keeping it alive, and the move below gives up the
    // test's own reference. A strong copy kept here would stop held from ever expiring.
    std::weak_ptr<RecordingGame> held = game;
    GameApplication::setGame(std::move(game));
    panel->forcedLogout();
    EXPECT_EQ(FlowRig::dialog()->positiveText->text(), "Kết nối lại");
    ASSERT_TRUE(FlowRig::click(FlowRig::dialog()->negative));
    // The game still being alive shows that the negative answer left it with the application.
    // After the positive answer and one frame, nobody owns it any longer.
    EXPECT_FALSE(held.expired());
    panel->forcedLogout();
    ASSERT_TRUE(FlowRig::click(FlowRig::dialog()->positive));
    rig.engine.frames(1);
    EXPECT_TRUE(held.expired());
    EXPECT_EQ(engine::Scenes::current(), GameApplication::LOGINSCENE);
}

}  // namespace
