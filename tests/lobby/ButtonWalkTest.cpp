// Every product button a signed-in player can press on the home screen, in the lobby and in the settings menu,
// against devserver's demo: each leads to a registered scene, a tab of the hub, a dialog or a toast that says what
// happened (a clear "coming soon" among them), a panel of its screen, the web browser, or a waiting overlay while a
// request is under way. None leads nowhere, and no waiting overlay is left open with nothing asked. The walk's
// table (button -> where it led) is printed for the reader.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/dialogs/SDialog.h"
#include "app/dialogs/Toast.h"
#include "app/dialogs/WaitingDialog.h"
#include "app/session/FlowRig.h"
#include "app/settings/RowSettingControl.h"
#include "app/settings/SettingControl.h"
#include "engine/services/UrlOpener.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Toggle.h"
#include "lobby/home/GameListControl.h"
#include "lobby/login/LoginScene.h"
#include "session/GameType.h"

namespace {

using namespace flowtest;

// What a press led to, in words, or "NOTHING" / "STUCK" for a dead end.
struct Outcome {
    std::string where;
    bool deadEnd() const { return where.rfind("NOTHING", 0) == 0 || where.rfind("STUCK", 0) == 0; }
};

// The lobby's panels a press may show or hide.
const std::vector<std::string> LOBBY_PANELS = {"NewTableOptions", "JoinTableDialog", "SettingMenu/Panel",
                                               "Tables/TableList"};

class ButtonWalkTest : public ::testing::Test {
  protected:
    test_support::DevServer server{"demo.json", "demo"};
    FlowRig rig{&server};
    std::shared_ptr<engine::RecordingUrlOpener> browser = std::make_shared<engine::RecordingUrlOpener>();
    std::vector<std::pair<std::string, std::string>> table;

    void SetUp() override {
        engine::Services::current().urlOpener = browser;
        // This platform's social network: the stand-in that answers "not available".
        engine::Services::current().social = std::make_shared<engine::RecordingSocialNetwork>();
        rig.open(GameApplication::LOGINSCENE);
        auto* login = dynamic_cast<LoginScene*>(SuperScene::instance());
        ASSERT_TRUE(login);
        ASSERT_TRUE(rig.runUntil([&] { return !server.httpRecordLines().empty() && !FlowRig::overlayShown(); }));
        engine::testing::typeText(login->text_acc->node(), "demo01", false);
        engine::testing::typeText(login->text_pass->node(), "secret-pw", true);
        ASSERT_TRUE(rig.runUntil([] { return SuperScene::instance() && SuperScene::instance()->isHomeScene(); }));
    }
    void TearDown() override {
        std::printf("%-34s -> %s\n", "button", "where it led");
        for (const auto& [button, where] : table) std::printf("%-34s -> %s\n", button.c_str(), where.c_str());
    }

    // The number of lines that say a request went out: a service message, a web request, a sign-in.
    std::size_t requestsSent() const {
        std::size_t n = 0;
        for (const char* part : {"send: ", "requesting: ", "posting: ", "login host: ", "sign-in: "})
            n += rig.lines(part).size();
        return n;
    }

    // Opens the screen afresh, with nothing on it.
    void openFresh(const std::string& scene) {
        if (SuperScene* s = SuperScene::instance()) {
            s->dismissDialog();
            s->dismissWaittingDialog();
        }
        rig.open(scene);
        ASSERT_TRUE(rig.runUntil([&] { return engine::Scenes::current() == scene && SuperScene::instance(); }));
        rig.engine.frames(2);
        if (SuperScene* s = SuperScene::instance()) s->dismissDialog();  // the unread-mail prompt of the demo
        rig.engine.frames(1);
    }

    // Presses the button and reads where it led, once its answer (if any) is in.
    Outcome press(engine::Node& node, const std::vector<std::string>& panels = {}) {
        const std::string before = engine::Scenes::current();
        const std::size_t sent = requestsSent(), opened = browser->opened.size();
        std::vector<bool> panelsBefore;
        for (const auto& path : panels) {
            engine::Node* p = SuperScene::instance()->node().findChild(path);
            panelsBefore.push_back(p && p->activeInHierarchy());
        }
        if (!node.activeInHierarchy()) return {"hidden on this screen (nothing to press)"};
        auto* toggle = node.get<engine::Toggle>();
        const bool toggleBefore = toggle && toggle->isOn();
        if (auto* button = node.get<engine::Button>(); button && !button->interactable())
            return {"greyed (not available on this platform)"};
        if (!engine::testing::click(node)) return {"NOTHING (the press did not reach the button)"};
        // The answer of a request may take a few frames: wait until something other than an overlay shows.
        rig.runUntil(
            [&] {
                return engine::Scenes::current() != before || FlowRig::dialogShown() || toastShown() ||
                       browser->opened.size() > opened;
            },
            1500);
        rig.engine.frames(3);
        const std::string now = engine::Scenes::current();
        if (now != before) {
            if (!engine::Scenes::has(now)) return {"STUCK in an unregistered scene " + now};
            if (now == GameApplication::STABSSCENE)
                return {std::string("hub tab ") + TabRequest::nameOf(TabRequest::tabsType)};
            return {"scene " + now};
        }
        if (FlowRig::dialogShown()) return {"dialog \"" + FlowRig::dialogText() + "\""};
        if (toastShown()) return {"toast \"" + SuperScene::instance()->toastInstance->text->text() + "\""};
        if (browser->opened.size() > opened) return {"web browser " + browser->opened.back()};
        for (std::size_t i = 0; i < panels.size(); ++i) {
            engine::Node* p = SuperScene::instance()->node().findChild(panels[i]);
            if (p && p->activeInHierarchy() != panelsBefore[i])
                return {"panel " + panels[i] + (p->activeInHierarchy() ? " shown" : " hidden")};
        }
        if (FlowRig::overlayShown())
            return requestsSent() > sent ? Outcome{"waiting overlay while its request is under way"}
                                         : Outcome{"STUCK on a waiting overlay with nothing asked"};
        if (toggle && toggle->isOn() != toggleBefore) return {std::string("switch ") + (toggle->isOn() ? "on" : "off")};
        return {"NOTHING"};
    }

    static bool toastShown() {
        SuperScene* s = SuperScene::instance();
        return s && s->toastInstance && s->toastInstance->isShown();
    }

    void walk(const std::string& scene, const std::string& label, const std::string& path,
              const std::vector<std::string>& panels = {}, bool fresh = true) {
        if (fresh) openFresh(scene);
        engine::Node* node = SuperScene::instance()->node().findChild(path);
        Outcome outcome = node ? press(*node, panels) : Outcome{"NOTHING (no such button)"};
        table.emplace_back(label, outcome.where);
        EXPECT_FALSE(outcome.deadEnd()) << label << ": " << outcome.where;
    }
};

// The walk goes in parts, each signed in afresh on a connection of its own: a part waits on the demo's answers
// in real time, and the parts run side by side.
// The lobby of Tien Len, on the connection of the sign-in: its footer, then its tabs and header.
TEST_F(ButtonWalkTest, EveryLobbyFooterButtonLeadsSomewhere) {
    for (const char* path : {"Footer/QuickJoin", "Footer/NewTable", "Footer/JoinTable", "Footer/Chat", "Footer/Mail",
                             "Footer/Rank", "Footer/Bank", "Footer/Cashout"})
        walk(GameApplication::LOBBYSCENE, std::string("lobby ") + path, path, LOBBY_PANELS);
}

TEST_F(ButtonWalkTest, EveryLobbyTabAndHeaderButtonLeadsSomewhere) {
    // The quick-play tab is pressed after a room's tab, from which it leads back.
    for (const char* path :
         {"Tabs/listRoom/Room0", "Tabs/Quick", "Header/NapGold", "Header/BackButton", "SettingsButton"})
        walk(GameApplication::LOBBYSCENE, std::string("lobby ") + path, path, LOBBY_PANELS,
             std::string(path) != "Tabs/Quick");
}

TEST_F(ButtonWalkTest, EveryHomeButtonLeadsSomewhere) {
    const std::string home = GameApplication::HOMESCENE;
    for (const char* path :
         {"TopBar/NapGold", "TopPannel/Button", "BottomBar/Row/FreeGold", "BottomBar/Row/Mail", "BottomBar/Row/Bank",
          "BottomBar/Row/Cashout", "BottomBar/Row/Fanpage", "BottomBar/Row/Group", "SettingsButton", "TopBar/Avatar",
          "TopBar/Daily", "TopPannel/Hero", "BottomBar/Row/News"})
        walk(home, std::string("home ") + path, path, {"SettingMenu/Panel", "ShowDailyBonus"});
}

// The settings menu's rows in two parts (every second row from the part's own), side by side.
class ButtonWalkSettings : public ButtonWalkTest, public ::testing::WithParamInterface<int> {};
constexpr int SETTINGS_PARTS = 2;

TEST_P(ButtonWalkSettings, EverySettingsRowLeadsSomewhere) {
    // Every row of the settings menu, opened from the home screen.
    const std::string home = GameApplication::HOMESCENE;
    openFresh(home);
    SettingControl* menu = SettingControl::instance();
    ASSERT_TRUE(menu);
    std::vector<std::string> titles;
    for (const auto& made : menu->listObjSetting)
        if (auto* row = made ? made->get<RowSettingControl>() : nullptr) titles.push_back(row->title->text());
    ASSERT_GT(titles.size(), static_cast<std::size_t>(GetParam()));
    for (std::size_t i = GetParam(); i < titles.size(); i += SETTINGS_PARTS) {
        const std::string& title = titles[i];
        openFresh(home);
        menu = SettingControl::instance();
        if (!menu->settingPanel->activeSelf()) menu->toggleMenuSetting();
        rig.engine.frames(1);
        RowSettingControl* row = nullptr;
        for (const auto& made : menu->listObjSetting)
            if (auto* r = made ? made->get<RowSettingControl>() : nullptr; r && r->title->text() == title) row = r;
        ASSERT_TRUE(row) << title;
        // Scrolled into the view first, as the user does.
        menu->SettingScrollView->setOffset(-row->node().transform().anchoredPosition().y -
                                           RowSettingControl::ACTION_HEIGHT);
        rig.engine.frames(1);
        engine::Node* target = row->button ? &row->button->node() : &row->node();
        const bool wasOn = row->switchedOn();
        Outcome outcome = press(*target);
        if (outcome.where == "NOTHING" && row->switchedOn() != wasOn)
            outcome.where = std::string("switch ") + (row->switchedOn() ? "on" : "off");
        table.emplace_back("settings row " + title, outcome.where);
        EXPECT_FALSE(outcome.deadEnd()) << title << ": " << outcome.where;
    }
}

INSTANTIATE_TEST_SUITE_P(Parts, ButtonWalkSettings, ::testing::Range(0, SETTINGS_PARTS));

// The home grid's tiles in three parts (every third tile from the part's own), side by side: a tile whose game's
// entry waits on its answer takes a second and a half.
class ButtonWalkTiles : public ButtonWalkTest, public ::testing::WithParamInterface<int> {};
constexpr int TILE_PARTS = 3;

TEST_P(ButtonWalkTiles, EveryHomeTileLeadsSomewhere) {
    // The home grid with every tile this client knows: the demo's games and the screens of their own.
    const std::string home = GameApplication::HOMESCENE;
    OperatorGame::games = {8005,
                           8012,
                           8004,
                           8006,
                           8003,
                           8008,
                           8010,
                           8007,
                           8013,
                           8020,
                           GameType::ROULETTE,
                           GameType::BONGDA,
                           GameType::XOSO,
                           GameType::BANK_SABLON,
                           GameType::SLOTS};
    OperatorGame::disableGames.clear();
    openFresh(home);
    auto* grid = SuperScene::instance()->node().findChild("GameScroll")->get<GameListControl>();
    ASSERT_TRUE(grid);
    const std::vector<int> tiles = grid->shownGames();  // the home screen is opened afresh for each
    ASSERT_GT(tiles.size(), static_cast<std::size_t>(GetParam()));
    for (std::size_t i = GetParam(); i < tiles.size(); i += TILE_PARTS) {
        const std::string tile = "GameScroll/Content/Game" + std::to_string(tiles[i]);
        openFresh(home);
        // A tile past the grid's right edge is dragged into view first, as a person does.
        auto* view = SuperScene::instance()->node().findChild("GameScroll")->get<engine::ScrollView>();
        engine::Node* item = SuperScene::instance()->node().findChild(tile);
        ASSERT_TRUE(view && item);
        const engine::Rect shown = view->node().transform().screenRect(), at = item->transform().screenRect();
        if (at.x + at.w > shown.x + shown.w) {
            view->setOffset(std::min(view->maxOffset(), view->offset() + at.x + at.w - shown.x - shown.w));
            rig.engine.frames(1);
        }
        walk(home, "home tile " + std::to_string(tiles[i]), tile, {}, false);
    }
}

INSTANTIATE_TEST_SUITE_P(Parts, ButtonWalkTiles, ::testing::Range(0, TILE_PARTS));

TEST_F(ButtonWalkTest, TheHomeExitLeadsSomewhere) {
    // It signs out.
    walk(GameApplication::HOMESCENE, "home BottomBar/Row/Exit", "BottomBar/Row/Exit");
}

}  // namespace
