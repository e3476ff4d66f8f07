/*
 * Builds and runs the tab hub, one scene that serves each kind of hub by the value of tabsType.
 * The registered builder makes the fixed frame and the panels, all inactive; start binds the
 * frame's nodes and calls init, which takes a layout from TabTable and fills btnList and rtList,
 * two lists matched by index. selectTab then swaps the visible panel and calls loadTab, which asks
 * for the data some kinds need. Later news reaches a panel by its name, through small forwarding
 * methods that do nothing when the panel is not there.
 */
#include "hub/STabsScene.h"

#include <fmt/format.h>

#include <array>
#include <cmath>

#include "app/GameApplication.h"
#include "app/SoundManager.h"
#include "app/tracking/Tracking.h"
#include "base/Debug.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/Templates.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/HorizontalLayout.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/LayoutElement.h"
#include "engine/widgets/Text.h"
#include "hub/HubPanel.h"
#include "hub/ScreenChrome.h"
#include "session/GameType.h"
#include "session/ServerClient.h"
#include "texts/Strings.h"
#include "ui/Build.h"

namespace {

// The monthly board of each game tab, in tab order (the catalogue's board tabs).
constexpr const auto& BOARD_GAMES = GameCatalogue::BOARD_IDS;

// The configured address of a board followed by the game id; nothing when the address is not configured, so
// that an unconfigured board loads nothing rather than the bare id.
std::string boardOf(const std::string& configured, int gameId) {
    return configured.empty() ? std::string() : configured + std::to_string(gameId);
}

// Gives null for a button without a "Text" child, so callers test the result.
engine::Text* captionOf(engine::Button& button) {
    engine::Node* text = button.node().findChild("Text");
    return text ? text->get<engine::Text>() : nullptr;
}

// A caption wider than its tab ("Đổi mật khẩu" at the tabs' size) is drawn smaller, so that it stands whole
// inside the tab.
void fitCaption(engine::Button& button) {
    engine::Text* caption = captionOf(button);
    if (!caption) return;
    const float room = button.node().transform().size().x - 2 * STabsScene::TAB_CAPTION_MARGIN;
    const float width = caption->preferredWidth();
    // The size shrinks in proportion to the room: at size 28, a caption 240 wide with room for 180
    // gets 28 x 180 / 240 = 21. Rounding down keeps it from coming out too wide, and the test for
    // a positive width prevents a division by zero when the margins leave no room.
    if (width > room && width > 0) caption->setSize(std::floor(caption->size() * room / width));
}

}  // namespace

void STabsScene::registerScene() {
    engine::Templates::add(TAB_TEMPLATE, [](engine::Node& root) {
        root.transform().setSize(TAB_SIZE);
        root.add<engine::Image>().setSprite("bg_btn_normal");
        root.add<engine::Button>();
        // The child must be called "Text", the name captionOf searches for; the caption itself is
        // set by createButton.
        ui::label(root, "Text", ui::Place::fill(), "", ui::type::BUTTON.withSize(TAB_CAPTION));
    });
    engine::Scenes::add(GameApplication::STABSSCENE, [] {
        engine::Node& root = ScreenChrome::root("TabsCanvas");
        ScreenChrome::title(root, "");
        // start binds this node and stabsContentsParent by these names, so a rename has to be made
        // in both places.
        engine::Node& row =
            ui::node(root, "stabsBtnsParent", {.anchor = {0.5f, 1}, .position = {0, -128}, .size = {0, 70}});
        auto& layout = row.add<engine::HorizontalLayout>();
        layout.spacing = 6;
        layout.stretchHeight = false;
        ui::image(root, "image_line", {.anchor = {0.5f, 1}, .position = {0, -165}, .size = {1200, 8}}, "tab_line");
        engine::Node& contents =
            ui::node(root, "stabsContentsParent",
                     {.anchor = {0, 0}, .position = {0, -92}, .size = {-60, -200}, .stretchTo = engine::Vec2{1, 1}});
        // Makes the panels of all the names in the table, not just those of the kind being opened;
        // init later picks the ones its tabs show.
        for (const auto& name : TabTable::panelNames()) HubPanel::make(contents, name);
        // Added last, so the nodes it binds already exist.
        root.add<STabsScene>();
    });
}

std::string STabsScene::tabTitle(STabType type) {
    return TabTable::titleOf(type, GameApplication::gameApp);
}

void STabsScene::start() {
    SuperScene::start();
    // Without a signed-in user the hub stays unbound and without tabs, which is why the methods
    // below test stabsContentsParent before using it.
    if (!ScreenChrome::signedIn()) return;
    if (mainCanvas) ScreenChrome::backButton(mainCanvas->node(), [this] { backToHome(); });
    stabsBtnsParent = bind<engine::Node>("stabsBtnsParent");
    stabsContentsParent = bind<engine::Node>("stabsContentsParent");
    init();
}

engine::Node* STabsScene::object(const std::string& name) const {
    return node().findChild(name);
}

HubPanel* STabsScene::panel(const std::string& name) const {
    if (!stabsContentsParent) return nullptr;
    // Searches the panels by name whether or not a tab shows them, so a hidden panel can be
    // reached too.
    engine::Node* n = stabsContentsParent->findChild(name);
    return n ? n->get<HubPanel>() : nullptr;
}

engine::Node* STabsScene::selectedPanel() const {
    // selected_ is -1 until a tab has been chosen. The result is also null when the chosen tab's
    // panel was not found.
    if (selected_ < 0 || selected_ >= static_cast<int>(rtList.size())) return nullptr;
    return rtList[static_cast<std::size_t>(selected_)].get();
}

// Can run again on the same scene: it first removes the old buttons, hides the panels and forgets
// the selection, then lays out the hub for the current tabsType. The panels themselves are kept
// and reused.
void STabsScene::init() {
    const bool sablon = GameApplication::gameApp == GameApp::Sablon;
    if (stabsBtnsParent) stabsBtnsParent->destroyChildren();
    if (stabsContentsParent)
        for (std::size_t i = 0; i < stabsContentsParent->childCount(); ++i)
            stabsContentsParent->childAt(i).setActive(false);
    btnList.clear();
    rtList.clear();
    selected_ = -1;
    if (sablon && tabsType != STabType::MAIL)
        if (engine::Node* compose = object("BtnComposeMail")) compose->setActive(false);

    layout_ = TabTable::of(tabsType, currentTabPos, GameApplication::gameApp, HubSwitches::current());
    for (const HubTab& tab : layout_.tabs) {
        btnList.emplace_back(&createButton(tab.caption));
        engine::Node* content = stabsContentsParent ? stabsContentsParent->findChild(tab.panel) : nullptr;
        // A panel that is not found still takes its place as null, so that button i and panel i
        // stay a pair.
        rtList.emplace_back(content);
    }
    if (auto title = bind<engine::Text>("Title")) title->setText(layout_.title);
    if (layout_.captionSize)
        for (auto& button : btnList)
            if (engine::Text* caption = button ? captionOf(*button) : nullptr) caption->setSize(*layout_.captionSize);
    if (engine::Node* inbox = stabsContentsParent ? stabsContentsParent->findChild(TabTable::INBOX) : nullptr) {
        if (layout_.inboxOffsets) {
            // Edge offsets from the panel's anchors, which span the content area.
            inbox->transform().setAnchors({0, 0}, {1, 1});
            inbox->transform().setPivot({0.5f, 0.5f});
            const PanelOffsets& o = *layout_.inboxOffsets;
            // With the anchors at the parent's corners and the pivot in the middle, the size is
            // the difference of the offsets and the position their midpoint. Offsets min {10, 20}
            // and max {-10, -40} give a size delta of {-20, -60} and a position of {0, -10}: 20
            // narrower and 60 lower than the content area, and shifted 10 down.
            inbox->transform().setSizeDelta(o.max - o.min);
            inbox->transform().setAnchoredPosition((o.min + o.max) * 0.5f);
        }
        if (layout_.hideInboxCompose)
            if (HubPanel* mail = inbox->get<HubPanel>()) mail->showComposePart(false);
    }
    if (layout_.adminCompose)
        if (HubPanel* admin = panel(TabTable::INBOX_ADMIN)) {
            admin->showComposePart(true);
            admin->setReceiver(GameApplication::admin_account);
        }

    // Comes before fitCaption because it may change the size of both tab and caption, and the fit
    // has to measure the final ones.
    bindBtnsWithContents(btnList, rtList);
    for (auto& button : btnList)
        if (button) fitCaption(*button);
    // A single tab leaves nothing to choose, so its button and the line go; its panel is still
    // selected below.
    if (sablon && btnList.size() == 1) {
        if (btnList.front()) btnList.front()->node().setActive(false);
        if (engine::Node* line = object("image_line")) line->setActive(false);
    }
    // The layout decides the opening tab, so its position replaces the one that was asked for.
    currentTabPos = layout_.position;
    selectTab(currentTabPos);
    // Has to follow selectTab, because it may move on to another tab, which the first selection
    // would otherwise undo.
    if (tabsType == STabType::FEEDBACK) changeToComposeMailTab(GameApplication::admin_account);
}

engine::Button& STabsScene::createButton(const std::string& caption) {
    engine::Node* made = engine::Templates::instantiate(TAB_TEMPLATE, stabsBtnsParent.get());
    // A plain node stands in when the template gives none, so the caller gets a button in either
    // case; the code that sets images and captions tests for their absence.
    if (!made) made = &ui::node(stabsBtnsParent ? *stabsBtnsParent : node(), "Tab", {.size = TAB_SIZE});
    made->setName("Tab " + caption);
    engine::Button* button = made->get<engine::Button>();
    if (!button) button = &made->add<engine::Button>();
    if (engine::Text* text = captionOf(*button)) text->setText(caption);
    return *button;
}

// Pairs buttons and panels by index, up to the end of the shorter list, and leaves the panels
// hidden until selectTab shows one. With more than five tabs, so from the sixth on, the Sablon
// edition uses the smaller tab and caption sizes.
void STabsScene::bindBtnsWithContents(const std::vector<engine::Ref<engine::Button>>& buttons,
                                      const std::vector<engine::Ref<engine::Node>>& panels) {
    const std::size_t n = std::min(buttons.size(), panels.size());
    const bool many = n > 5;
    for (std::size_t i = 0; i < n; ++i) {
        engine::Button* button = buttons[i].get();
        if (!button) continue;
        if (many && GameApplication::gameApp == GameApp::Sablon) {
            auto* element = button->node().get<engine::LayoutElement>();
            (element ? *element : button->node().add<engine::LayoutElement>()).setPreferredSize(TAB_SIZE_MANY);
            button->node().transform().setSize(TAB_SIZE_MANY);
            if (engine::Text* caption = captionOf(*button)) caption->setSize(TAB_CAPTION_MANY);
        }
        const int pos = static_cast<int>(i);
        // The click carries the tab's index, not its panel, so a press takes the same path as a
        // selection made in code, range check included.
        own(button->onClick([this, pos] {
            SoundManager::playButtonClicked();
            selectTab(pos);
        }));
        button->node().setActive(true);
        if (panels[i]) panels[i]->setActive(false);
    }
}

void STabsScene::selectTab(int pos) {
    // Tested before anything changes, so a bad position leaves the current tab as it was.
    if (pos < 0 || pos >= static_cast<int>(btnList.size())) {
        Debug::LogWarning(fmt::format("tab hub: no tab {} of {}", pos, btnList.size()));
        return;
    }
    const bool sablon = GameApplication::gameApp == GameApp::Sablon;
    for (std::size_t i = 0; i < btnList.size(); ++i) {
        if (engine::Button* button = btnList[i].get()) {
            if (auto* image = button->node().get<engine::Image>()) image->setSprite(bg_btn_normal);
            if (engine::Text* caption = captionOf(*button); caption && sablon)
                caption->setColour(engine::Colour::white());
        }
        // The panels are all hidden before the chosen one is shown, because tabs can share a
        // panel, as the chat tabs do; hiding and showing in one pass could switch the shared panel
        // off again.
        if (i < rtList.size() && rtList[i]) rtList[i]->setActive(false);
    }
    const auto at = static_cast<std::size_t>(pos);
    if (engine::Button* button = btnList[at].get())
        if (auto* image = button->node().get<engine::Image>()) image->setSprite(bg_btn_active);
    if (at < rtList.size() && rtList[at]) {
        engine::Node& shown = *rtList[at];
        shown.setActive(true);
        // Only x goes back to 0; y is kept, so the vertical shift init gave the inbox survives.
        shown.transform().setAnchoredPosition({0, shown.transform().anchoredPosition().y});
    }
    selected_ = pos;
    currentTabPos = pos;
    // Runs on each selection, so pressing the open tab again asks for its data again.
    loadTab(pos);
}

void STabsScene::leaderBoardLoad(const std::string& url) {
    if (HubPanel* board = panel(TabTable::LEADERBOARD)) board->getLeaderBoard(url);
}

void STabsScene::loadTab(int pos) {
    // The game of the live connection comes first, with the application's stored id as a
    // substitute when there is none. Only the LEADERBOARD case uses it.
    const int gameId = connection() ? connection()->gameId.load() : GameApplication::connectionGameId();
    switch (tabsType) {
        case STabType::CASHOUT:
            // Of the cash-out tabs only the second needs the server. The waiting dialog depends on
            // the connection as well, so it does not open for a request that was not sent.
            if (pos == 1 && connection()) {
                connection()->getLogCashOut();
                showWaittingDialog(Strings::instance()->common_waitingdialog_loading());
            }
            return;
        case STabType::LEADERBOARD: {
            if (!panel(TabTable::LEADERBOARD)) return;
            Debug::Log("tabsType == STabType.LEADERBOARD && leaderBoard != null");
            // The order here is the order of the tabs: position 0 loads the first address, 4 the
            // last. A change to the tabs' order has to be made here too.
            const std::array<const std::string*, 5> boards = {
                &GameApplication::boot.url_caothu_ngay, &GameApplication::boot.url_caothu_tuan,
                &GameApplication::boot.url_caothu_thang, &GameApplication::boot.url_caothu_homqua,
                &GameApplication::boot.url_caothu_giaithuong};
            if (pos < 0 || pos >= static_cast<int>(boards.size())) {
                Debug::Log("Tab no support");
                return;
            }
            leaderBoardLoad(boardOf(*boards[static_cast<std::size_t>(pos)], gameId));
            return;
        }
        case STabType::HEROBOARD: {
            if (!panel(TabTable::LEADERBOARD)) return;
            Debug::Log("tabsType == STabType.HEROBOARD && leaderBoard != null");
            // Each caption loads the board it names: "Hiện tại" the running week, "Hôm qua" yesterday, "Tháng
            // trước" the month; the other editions' five captions name their boards in order.
            std::vector<const std::string*> boards;
            if (GameApplication::gameApp == GameApp::Sablon)
                boards = {&GameApplication::boot.url_dungsi_tuan, &GameApplication::boot.url_dungsi_homqua,
                          &GameApplication::boot.url_dungsi_thang};
            else
                boards = {&GameApplication::boot.url_dungsi_homqua, &GameApplication::boot.url_dungsi_tuan,
                          &GameApplication::boot.url_dungsi_thang, &GameApplication::boot.url_dungsi_giaituan,
                          &GameApplication::boot.url_dungsi_giaithang};
            if (pos < 0 || pos >= static_cast<int>(boards.size())) {
                Debug::Log("Tab no support");
                return;
            }
            // These addresses are used as they are, without a game id, so the board is the same
            // whichever game is open.
            leaderBoardLoad(*boards[static_cast<std::size_t>(pos)]);
            return;
        }
        case STabType::LEADERBOARD_GAME:
            if (!panel(TabTable::LEADERBOARD)) return;
            Debug::Log("tabsType == STabType.LEADERBOARD_GAME && leaderBoard != null");
            if (pos < 0 || pos >= static_cast<int>(BOARD_GAMES.size())) {
                Debug::Log("Tab no support");
                return;
            }
            // The address is the same for each tab; the game id comes from the tab's place in the
            // catalogue and not from the connection.
            leaderBoardLoad(
                boardOf(GameApplication::boot.url_caothu_thang, BOARD_GAMES[static_cast<std::size_t>(pos)]));
            return;
        case STabType::CHATROOM:
            if (HubPanel* chat = panel(TabTable::CHATROOM)) chat->init();
            return;
        default:
            return;
    }
}

// In the Sablon edition the compose part sits inside the inboxes, so they get the receiver and the
// tab does not change. In the others writing has a tab of its own, the second, which is opened
// before the receiver is set.
void STabsScene::changeToComposeMailTab(const std::string& receiver) {
    if (GameApplication::gameApp == GameApp::Sablon) {
        for (const char* inbox : {TabTable::INBOX, TabTable::INBOX_ADMIN})
            if (HubPanel* mail = panel(inbox)) mail->setReceiver(receiver);
        return;
    }
    selectTab(1);
    if (HubPanel* compose = panel(TabTable::COMPOSE)) compose->setReceiver(receiver);
}

void STabsScene::refreshMail() {
    // Only an inbox that is on screen is redrawn, unlike updateListMailWhenGetGoldOK, which
    // reaches a hidden one as well.
    for (const char* inbox : {TabTable::INBOX, TabTable::INBOX_ADMIN})
        if (HubPanel* mail = panel(inbox); mail && mail->node().activeInHierarchy()) mail->refreshMail();
}

void STabsScene::refreshChat(int type) {
    // 1 the world list, 4 private, 2 the game list; the chat tabs all show the one chat panel.
    if (type != 1 && type != 4 && type != 2) return;
    if (HubPanel* chat = panel(TabTable::CHATROOM)) chat->init();
}

void STabsScene::updateListMailWhenGetGoldOK() {
    // A gold mail shows in both inboxes of this edition: the one that asked for the gold drops it.
    for (const char* inbox : {TabTable::INBOX, TabTable::INBOX_ADMIN})
        if (HubPanel* mail = panel(inbox)) mail->updateViewDeleteReadingMail();
}

void STabsScene::showIAPItems() {
    if (HubPanel* store = panel("payment_IAP")) store->showItems();
}

void STabsScene::closeDialogDatcuocbongda() {
    if (HubPanel* live = panel("bongda_live")) live->closeBetDialog();
}

void STabsScene::updateListCarshOut(const std::string& text) {
    // The text goes on unparsed; reading it is the panel's business.
    if (HubPanel* history = panel("cashout_vatpham")) history->updateData(text);
}

void STabsScene::updateBetHistory() {
    if (HubPanel* bets = panel("xs_Bet")) bets->updateHistory();
}

void STabsScene::userChanged() {
    if (!stabsContentsParent) return;
    // Goes through hidden panels too, so one opened later does not show the old picture.
    for (std::size_t i = 0; i < stabsContentsParent->childCount(); ++i)
        if (HubPanel* p = stabsContentsParent->childAt(i).get<HubPanel>()) p->userChanged();
}

void STabsScene::backToHome() {
    if (const auto& c = connection()) c->sendUAG();
    SoundManager::playButtonClicked();
    const std::string& self = GameApplication::STABSSCENE;
    std::string target;
    // The hub itself does not count as a place to go back to, since that would only open it again.
    if (previousScene && *previousScene != self)
        target = *previousScene;
    else
        target = previousScene == std::string("TabsSceneWP") ? GameApplication::LOBBYSCENE : GameApplication::HOMESCENE;
    engine::Scenes::load(target);
    Tracking::changeScene(target, false);
    // Set after the target has been worked out from the old value; the next scene then sees the
    // hub as the one before it.
    previousScene = self;
}
