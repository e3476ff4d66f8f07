/*
 * Runs the home screen: start binds the layout's widgets by path, fills them from the signed-in
 * user, builds the game grid and wires the buttons. A tile click arrives in loginToGame, which
 * opens another screen or enters a game over the present or a new server connection, and holds
 * back further clicks until the waiting overlay closes. The gift strip, the wheel and the friend
 * list are made under the main canvas when first needed. The user and the connection are shared
 * through GameApplication, so the waiting dialogs' callbacks fetch them again when they run.
 */
#include "lobby/home/HomeScene.h"

#include "commerce/bonus/DailyBonusNew.h"
#include "commerce/bonus/ShowDailyBonus.h"
#include "commerce/friends/FBFriends.h"
#include "commerce/profile/RegFBUserName.h"

#include <fmt/format.h>

#include "app/DB.h"
#include "app/GameApplication.h"
#include "app/SoundManager.h"
#include "app/dialogs/WaitingDialog.h"
#include "app/records/SceneControl.h"
#include "app/records/TabRequest.h"
#include "app/scene/LevelManager.h"
#include "app/tracking/KWOFBEvent.h"
#include "app/tracking/Tracking.h"
#include "base/BaseUtils.h"
#include "base/Debug.h"
#include "commerce/profile/RegFBUserName.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/services/Prefs.h"
#include "engine/services/Services.h"
#include "engine/services/SocialNetwork.h"
#include "engine/services/SpriteImage.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/LayoutElement.h"
#include "engine/widgets/Markup.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "hub/ScreenChrome.h"
#include "hub/UserBar.h"
#include "json/JSONNode.h"
#include "lobby/LobbySends.h"
#include "lobby/home/GameListControl.h"
#include "session/GameType.h"
#include "session/GetIPConfig.h"
#include "session/OperatorGame.h"
#include "session/ServerClient.h"
#include "session/User.h"
#include "texts/Strings.h"
#include "ui/Style.h"

namespace {

// Callers test isInitialised() and not a null pointer, so the services must hold a social object
// even where no network answers.
engine::SocialNetwork& social() {
    return *engine::Services::current().social;
}

}  // namespace

void HomeScene::start() {
    // Without a signed-in user the scene stops before binding anything, so the widget references
    // stay empty; the methods that use them test for that.
    if (!ScreenChrome::signedIn()) return;
    SuperScene::start();
    const UserBar bar = UserBar::bind(*this, "TopBar", "UserName");
    username = bar.name;
    balance = bar.balance;
    vip = bar.vip;
    avatar = bar.avatar;
    // The scroll view and the grid control are two components of the same node.
    scrollbar = bind<engine::ScrollView>("GameScroll");
    gameListControl = bind<GameListControl>("GameScroll");
    doithuongButton = bind<engine::Node>("BottomBar/Row/Cashout");
    nganhangButton = bind<engine::Node>("BottomBar/Row/Bank");
    if (engine::Node* top = node().findChild("TopPannel")) topPannel = top;
    if (engine::Node* chooser = node().findChild("ChannelChosser")) ChannelChosser = chooser;

    if (scrollbar) scrollbar->setHorizontalNormalizedPosition(0);
    GameApplication::setGame(nullptr);
    updateInfo();
    updateAvatar();
    checkForChangeName(GameApplication::showRegName);
    buildGrid();
    if (GameApplication::gameApp == GameApp::GNX && doithuongButton) doithuongButton->setActive(true);
    if (OperatorGame::isDisabled(GameType::DUNGSI))
        if (engine::Node* hero = node().findChild("Hero")) hero->setActive(false);
    if ((OperatorGame::isDisabled(GameType::GAME_DOITHUONG) || OperatorGame::isDisabled(GameType::BANK_FUNCTION)) &&
        topPannel)
        topPannel->setActive(false);
    if (SceneControl::showInviteFriendOnStart) {
        // The flag is a one-time request: it is cleared before the list opens, so the next visit
        // to the home screen does not open it again.
        SceneControl::showInviteFriendOnStart = false;
        showInviteFBFriends();
    }
    if (social().isSignedIn() && GameApplication::user().loginInfo.name == "1") {
        getFBRequestIds();
        checkFBRequest();
    }
    engine::Prefs& prefs = DB::getInstance().prefs();
    prefs.setInt(DB::K_CheckLoadConfig, GameApplication::isClicklogin ? 1 : 0);
    prefs.save();
    bindButtons();
}

void HomeScene::update() {
    // The entry ends with its overlay: closed by the lobby's room list, by its time limit or by a refusal.
    if (entering_ && !(waittingDialog && waittingDialog->isShown())) entering_ = false;
}

void HomeScene::buildGrid() {
    if (!gameListControl) return;
    gameListControl->clearAll();
    // This edition shows the catalogue's fixed list and does not consult the operator's list or
    // its disabled games. The other editions follow the operator's order and leave out what is
    // disabled. In both cases addGameItem drops ids that do not belong on the grid.
    if (GameApplication::gameApp == GameApp::GNX) {
        for (int id : GameCatalogue::GRID_IDS_NX) gameListControl->addGameItem(id);
        if (engine::Node* image = node().findChild("Image")) image->setActive(true);
        return;
    }
    for (int id : OperatorGame::games) {
        if (OperatorGame::isDisabled(id)) {
            Debug::LogWarning("disable game: " + std::to_string(id));
            continue;
        }
        gameListControl->addGameItem(id);
    }
}

void HomeScene::bindButtons() {
    auto wire = [this](const char* path, std::function<void()> action) {
        ScreenChrome::wire(*this, path, std::move(action));
    };
    wire("TopBar/NapGold", [this] { gotoPaymentScreen(); });
    wire("BottomBar/Row/FreeGold", [this] {
        SoundManager::playButtonClicked();
        showInviteFBFriends();
    });
    // Greyed, as the social sign-in is, while no social network answers on this platform: the icon by the
    // button's look, the caption with it.
    if (auto freeGold = bind<engine::Button>("BottomBar/Row/FreeGold")) {
        const bool available = social().isInitialised();
        freeGold->setInteractable(available);
        if (engine::Node* caption = freeGold->node().findChild("Text"))
            if (auto* text = caption->get<engine::Text>())
                text->setColour(ui::palette::CREAM.withAlpha(available ? 1 : BAR_DISABLED_TINT.a));
    }
    wire("BottomBar/Row/Mail", [this] { gotoMailScreen(); });
    wire("BottomBar/Row/Bank", [this] { gotoBankScreen(); });
    wire("BottomBar/Row/Cashout", [this] { gotoCashout(); });
    wire("BottomBar/Row/Fanpage", [this] { gotoFanpage(); });
    wire("BottomBar/Row/Group", [this] { gotoFBGroup(); });
    wire("BottomBar/Row/Exit", [this] { exit(); });
    wire("TopPannel/Button", [this] { gotoLeaderBoardScreen(); });
    wire("TopPannel/Hero", [this] { gotoHeroBoardScreen(); });
    wire("BottomBar/Row/News", [this] { gotoNewsScreen(); });
    wire("TopBar/Avatar", [this] { gotoPersonalScreen(); });
    wire("TopBar/Daily", [this] {
        SoundManager::playButtonClicked();
        showLoginGift();
    });
}

void HomeScene::updateInfo() {
    const User& user = GameApplication::user();
    // The display name is free text, so it is escaped to keep markup characters in it from being
    // read as formatting.
    if (username) username->setText(engine::Markup::escape(user.displayName()));
    if (GameApplication::gameApp == GameApp::Sablon) {
        if (balance) balance->setText(BaseUtils::formatNumber(user.ag) + " Gold");
        if (vip) vip->setText("VIP" + std::to_string(user.vip));
    } else {
        if (vip) vip->setText("VIP" + std::to_string(user.vip));
        if (balance) balance->setText(BaseUtils::formatNumber(user.ag));
    }
    // A refresh also dismisses the waiting dialog. With the overlay gone, update() drops
    // entering_, so calling this during a game entry makes the tiles clickable again.
    dismissWaittingDialog();
}

void HomeScene::updateAvatar() {
    UserBar::showAvatar(*this, avatar.get());
}

bool HomeScene::showDailyBonusAnswer() {
    Debug::Log("check show login");
    return false;
}

// The form is created only when it is first asked for; a call with false hides an existing form
// and creates none. The daily bonus and mail checks run in either case, so this is more than a
// switch for the form.
void HomeScene::checkForChangeName(bool show) {
    if (show && !regFBUserName && mainCanvas) regFBUserName = &RegFBUserName::make(mainCanvas->node());
    if (regFBUserName) regFBUserName->node().setActive(show);
    showDailyBonus();
    checkMail();
}

void HomeScene::showLoginGift() {
    if (!mainCanvas) return;
    // The wheel button is wired together with the creation of the strip. Wired on each opening, it
    // would gather handlers and one click would run several times.
    if (!loginGift) {
        loginGift = &ShowDailyBonus::make(mainCanvas->node());
        ScreenChrome::wire(*loginGift, "Box/Wheel", [this] {
            SoundManager::playButtonClicked();
            showDailyWheel();
        });
    }
    loginGift->node().setActive(true);
}

// Swaps the gift strip for the wheel. It relies on dailyWheel reading as empty once the wheel has
// removed itself, so that the next call makes a new one.
void HomeScene::showDailyWheel() {
    if (!mainCanvas) return;
    if (loginGift) loginGift->node().setActive(false);
    // The wheel removes itself when it closes.
    if (!dailyWheel) dailyWheel = &DailyBonusNew::make(mainCanvas->node());
    dailyWheel->node().setActive(true);
}

// The form is kept after it is hidden, so its existence is not enough: it counts as open only
// while its node and its parents are active.
bool HomeScene::regFBUserNameOpen() const {
    return regFBUserName && regFBUserName->node().activeInHierarchy();
}

void HomeScene::setRegFBUserNameResult(const std::string& text) {
    if (regFBUserName) regFBUserName->setResult(text);
}

void HomeScene::dismissRegFBUserName() {
    if (regFBUserName) regFBUserName->dismiss();
}

// Sorts a tile click in stages: a click during an entry is ignored, then come ids with a scene of
// their own, then ids that open tabs, the bank or a notice. What is left is a real game and goes
// to the server. The early returns leave the login record, the connection and entering_ untouched.
void HomeScene::loginToGame(int gameID) {
    Debug::Log("Click Game Icon: " + std::to_string(gameID));
    if (entering_) {
        Debug::LogWarning("a game entry is under way: the click is ignored");
        return;
    }
    if (const std::string* scene = ownSceneOf(gameID)) {
        // A screen this build does not register is not there yet: the tile says so and the home screen stays.
        if (!engine::Scenes::has(*scene)) {
            showInfoDialog(Strings::instance()->common_comming_soon());
            return;
        }
        // The current scene is noted before the load, while it is still this one.
        previousScene = engine::Scenes::current();
        LevelManager::Load(*scene);
        return;
    }
    switch (gameID) {
        case GameType::BONGDA:
            // The tab request is filled in before the scene change, so it is already in place when
            // the tabs scene starts. BONGDA asks for position 0 and XOSO for position 1.
            TabRequest::tabsType = STabType::BONGDA;
            TabRequest::currentTabPos = 0;
            gotoStabsScene(STabType::BONGDA);
            Tracking::changeScene("BONGDA", true);
            return;
        case GameType::XOSO:
            TabRequest::tabsType = STabType::XOSO;
            TabRequest::currentTabPos = 1;
            gotoStabsScene(STabType::XOSO);
            Tracking::changeScene("XOSO", true);
            return;
        case GameType::BANK_SABLON:
            gotoBankScreen();
            return;
        case GameType::SLOTS:
            showInfoDialog(Strings::instance()->common_comming_soon());
            return;
        default:
            break;
    }
    // This is a reference into the shared user, so the game id and host written here are what the
    // callbacks below log in with later.
    LoginInfo& record = GameApplication::user().loginInfo;
    record.gameID = gameID;
    // A game the server list does not name is played on the default server.
    ipByGameId = GetIPConfig::getIpByGameId(gameID).value_or(ServerClient::HOST);
    const std::string& loading = Strings::instance()->common_waitingdialog_loading();
    // A live connection to the same host is kept and only told which game is selected. A different
    // host, or a lost connection, needs a new client and a full login.
    if (record.host == ipByGameId && connection() && connection()->isConnected()) {
        connection()->gameId = gameID;
        connection()->sendSelectGame();
        // The callback does not try the selection again: it drops the connection and logs in
        // afresh, with the game id already stored in the shared record.
        showWaittingDialog(
            loading,
            [this] {
                if (connection()) connection()->disconnect();
                setConnection(ServerClient::create());
                connection()->loginInBackground(GameApplication::user().loginInfo, 0);
            },
            nullptr);
    } else {
        // Storing the host is also what lets the next click on a game of the same server take the
        // shorter branch above.
        record.host = ipByGameId;
        // The old connection is closed before it is replaced, as afterwards connection() would
        // name the new one.
        if (connection()) connection()->disconnect();
        setConnection(ServerClient::create());
        connection()->loginChangeGame(record);
        showWaittingDialog(
            loading,
            [this] {
                if (connection()) connection()->disconnect();
                setConnection(ServerClient::create());
                connection()->loginChangeGame(GameApplication::user().loginInfo);
            },
            nullptr);
    }
    // The overlay is already up at this point, so update() keeps the flag until the overlay goes.
    entering_ = true;
    KWOFBEvent::LogAppEvent(KWOFBEvent::LumoGameClick, 1, KWOFBEvent::defaultParams());
}

void HomeScene::showInviteFBFriends() {
    // Without a social network on this platform there is nobody to invite: the shell says so.
    if (!social().isInitialised() || !mainCanvas) {
        gotoFreeGoldScreen();
        return;
    }
    if (!inviteFriends) inviteFriends = &FBFriends::make(mainCanvas->node());
    inviteFriends->node().setActive(true);
    KWOFBEvent::log(KWOFBEvent::LumoFreeGoldClick);
}

// Handles at most one request per call: the first that belongs to this app and names an inviter is
// reported and deleted, and the loop ends. Further requests wait for a later call. An answer that
// is not a JSON object, or has no data array, ends the work quietly.
void HomeScene::getFBRequestIds() {
    social().graphQuery("/me/apprequests", [this](const engine::SocialResult& result) {
        if (!result.ok) {
            Debug::Log("Problem with /me/apprequests " + result.error);
            return;
        }
        JSONParseResult parsed = JSONNode::parse(result.body);
        if (!parsed || !parsed.node().isObject()) return;
        const JSONNode* data = parsed.node().getArray("data");
        if (!data) return;
        const std::string appId = social().appId();
        for (const JSONNode& item : data->items()) {
            const JSONNode* application = item.getObject("application");
            // The list can hold requests of other apps, which must be neither reported nor
            // deleted.
            if (!application || application->getString("id") != appId) continue;
            const std::string raw = item.getString("data");
            JSONParseResult inner = JSONNode::parse(raw);
            // The inviter comes either inside an object or as bare text: {"from":"123"} gives 123,
            // and a plain 123, which is no object, is taken as it stands.
            std::string inviter = inner && inner.node().isObject() ? inner.node().getString("from") : raw;
            if (inviter.empty()) continue;
            sendInvitesToServer(inviter);
            // Deleting the request keeps the same invitation from being reported again at the next
            // start.
            deleteTheRequest(item.getString("id"));
            return;
        }
    });
}

void HomeScene::checkFBRequest() {
    // Nothing in this client receives a request id from the social network's launch; there is none to check.
}

void HomeScene::sendInvitesToServer(const std::string& invites) {
    if (connection()) connection()->send(LobbySends::invitedFriends, invites);
}

void HomeScene::getRequestData(const std::string& requestId) {
    social().graphQuery("/" + requestId, [requestId](const engine::SocialResult& result) {
        if (!result.ok) Debug::Log("Problem with getRequestData " + requestId);
    });
}

void HomeScene::deleteTheRequest(const std::string& requestId) {
    // The verb travels inside the query text: for the id 55 the query is "DELETE /55".
    social().graphQuery("DELETE /" + requestId, [](const engine::SocialResult& result) {
        if (!result.ok) Debug::Log("Problem with deleteTheRequest " + result.error);
    });
}

void HomeScene::exit() {
    SoundManager::playButtonClicked();
    // Only the scene in charge may log out. A click that arrives after another scene has taken
    // over plays its sound and leaves the connection alone.
    if (SuperScene::instance() != this) return;
    if (GameApplication::connection()) GameApplication::connection()->disconnect();
    // Clearing the shared connection after closing it makes later checks of connection() see none,
    // instead of a closed client.
    GameApplication::setConnection(nullptr);
    previousScene = engine::Scenes::current();
    engine::Scenes::load(GameApplication::LOGINSCENE);
}

void HomeScene::gotoRo() {
    // Takes the same way as a tile click, so the entry lock and the check for a registered scene
    // apply here too.
    loginToGame(GameType::ROULETTE);
}

// Returns null for an id without a screen of its own. The pointer leads into a static table, so
// callers may keep it without owning it.
const std::string* HomeScene::ownSceneOf(int gameID) {
    // The tiles that open a screen of their own in place of a game's lobby.
    static const std::vector<std::pair<int, std::string>> scenes = {
        {GameType::ROULETTE, GameApplication::ROULETTE},
    };
    for (const auto& [id, scene] : scenes)
        if (id == gameID) return &scene;
    return nullptr;
}

void HomeScene::checkFBisLoggedIn() {
    showInfoDialog(GameApplication::user().avatarUrl() + "\n" +
                   (social().isSignedIn() ? "FB is logged in" : "FB is not logged in"));
}

// Fills the chooser with one clickable item per channel. onFinish runs only when the balancer
// accepts the chosen channel; a refused choice just closes the chooser.
void HomeScene::showChannelChooser(const std::vector<IPConfig>& availableList, int gameID,
                                   std::function<void(bool)> onFinish) {
    if (!ChannelChosser) return;
    ChannelChosser->setActive(true);
    engine::Node* content = ChannelChosser->findChild("ScrollView/Content");
    if (!content) return;
    // Items of an earlier opening go first, or the old channels would stand among the new ones.
    content->destroyChildren();
    // Centres the row at a pitch of 270: three channels start at -2 * 135 = -270 and stand at
    // -270, 0 and 270.
    float x = -static_cast<float>(availableList.size() - 1) * 135;
    for (const IPConfig& channel : availableList) {
        engine::Node& item = content->addChild("ChannelItem");
        item.transform().setAnchoredPosition({x, 0});
        item.transform().setSize({250, 220});
        x += 270;
        std::string lower = channel.name;
        // The name is compared in lower case, so "VIP" and "Vip" get the same picture. The cast to
        // unsigned char is needed because tolower is undefined for negative values, which bytes of
        // accented letters can be.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        item.add<engine::Image>()
            .setSprite(lower == "vip" ? sprite_channel_vip : sprite_channel_public)
            .setRaycastTarget(true);
        auto& element = item.add<engine::LayoutElement>();
        element.preferredWidth = 250;
        element.preferredHeight = 220;
        auto& button = item.add<engine::Button>();
        // The channel and onFinish are captured by value, because the click comes after this call
        // has returned and the caller's list may be gone.
        button.own(button.onClick([this, channel, onFinish] {
            LoadBalancer::Refusal refusal;
            auto balancer = LoadBalancer::instance;
            if (balancer && balancer->checkConditionLogin(channel, GameApplication::user().ag, &refusal)) {
                // The host and the VIP mark are stored before onFinish runs, so a login started
                // from it already uses the chosen channel.
                GameApplication::user().loginInfo.host = channel.ip;
                LoadBalancer::inVIPChannel = channel.isVIP;
                if (onFinish) onFinish(false);
            }
            if (ChannelChosser) ChannelChosser->setActive(false);
        }));
    }
}
