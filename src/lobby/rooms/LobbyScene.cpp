/*
 * Runs the lobby screen: it binds the scene's nodes, fills them from the signed-in user and the
 * server connection, and turns clicks into requests or scene changes. start() binds first and then
 * fills, because the other methods work on the bound references and skip the ones that are null.
 * The centre shows either stake buttons or a room's tables, and showStakes, showTables and
 * chooseRoomTab switch between them by node visibility alone. Quick join and new table put up a
 * waiting dialog after sending, and the update methods and showNewTableOption take it down.
 * Invitations arriving too soon after the scene loads are held back by a coroutine.
 */
#include "lobby/rooms/LobbyScene.h"

#include <fmt/format.h>

#include "app/DB.h"
#include "app/GameApplication.h"
#include "app/SoundManager.h"
#include "app/Utils.h"
#include "app/dialogs/DialogInfo.h"
#include "app/dialogs/SDialog.h"
#include "app/records/SceneControl.h"
#include "app/records/TabRequest.h"
#include "app/tracking/KWOFBEvent.h"
#include "app/tracking/Tracking.h"
#include "base/BaseUtils.h"
#include "base/Debug.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/services/SpriteImage.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Markup.h"
#include "engine/widgets/Text.h"
#include "hub/ScreenChrome.h"
#include "hub/UserBar.h"
#include "json/JSONNode.h"
#include "lobby/LobbySends.h"
#include "lobby/rooms/ButtonStake.h"
#include "lobby/rooms/JoinTableDialog.h"
#include "lobby/rooms/ListWaiting.h"
#include "lobby/rooms/NewTableOptions.h"
#include "lobby/rooms/RoomLists.h"
#include "protocol/packets/SessionPackets.h"
#include "session/GameType.h"
#include "session/OperatorGame.h"
#include "session/ServerClient.h"
#include "session/TableGame.h"
#include "session/User.h"
#include "table/TableSends.h"
#include "texts/Strings.h"

// A catalogue entry with a title key gets its text from Strings, so it follows the language table;
// without a key the entry's fixed title is used. An unknown id gives an empty string, not an
// error.
std::string LobbyScene::titleOf(int gameId) {
    const GameInfo* info = GameCatalogue::find(gameId);
    if (!info) return {};
    if (info->lobbyTitleKey) return Strings::instance()->text(*info->lobbyTitleKey);
    return std::string(info->lobbyTitle);
}

// An unknown id and an entry without a logo both fall back to the same picture, so the result is
// never empty and can go straight to setSprite.
std::string LobbyScene::logoOf(int gameId) {
    const GameInfo* info = GameCatalogue::find(gameId);
    return info && !info->logo.empty() ? std::string(info->logo) : std::string("logo_tienlen");
}

// Two rows of four, 300 apart: i = 0 gives (-450, 105), i = 3 gives (450, 105), and i = 5 starts
// over in the lower row at (-150, -130). An index past 7 would run off to the right of the lower
// row, so MAX_STAKE_BUTTONS must stay within 8 unless a row is added here.
engine::Vec2 LobbyScene::stakePosition(int i) {
    return i < 4 ? engine::Vec2{-450.0f + 300.0f * i, 105} : engine::Vec2{-450.0f + 300.0f * (i - 4), -130};
}

void LobbyScene::start() {
    // Without a signed-in user nothing is bound or wired, so every reference stays null. That is
    // one reason the methods below test their references before use.
    if (!ScreenChrome::signedIn()) return;
    SuperScene::start();
    // The header shows the game's title where the home screen shows the user's name.
    const UserBar bar = UserBar::bind(*this, "Header", "Title");
    username = bar.name;
    balance = bar.balance;
    vip = bar.vip;
    avatar = bar.avatar;
    gamelogo = bind<engine::Image>("Header/GameLogo");
    textquickjoin = bind<engine::Text>("Footer/QuickJoin/Text");
    textnewtable = bind<engine::Text>("Footer/NewTable/Text");
    textjointable = bind<engine::Text>("Footer/JoinTable/Text");
    roomListSB = bind<RoomListSB>("Tabs/listRoom");
    doithuongButton = bind<engine::Node>("Footer/Cashout");
    nganhangButton = bind<engine::Node>("Footer/Bank");
    chatButton = bind<engine::Node>("Footer/Chat");
    rankButton = bind<engine::Node>("Footer/Rank");
    cashButton = bind<engine::Node>("Header/NapGold");
    settingButton = bind<engine::Node>("SettingsButton");
    newTableOption = bind<NewTableOptions>("NewTableOptions");
    joinTableDialog = bind<JoinTableDialog>("JoinTableDialog");
    tableListWaitingDialog = bind<ListWaiting>("Tables/Waiting");
    // The callback compares the current scene instance with this one, so a room chosen while
    // another scene is current does not open this lobby's waiting dialog.
    own(ServerClient::onRoomChosen([this] {
        if (SuperScene::instance() == this) showTableListWaitingDialog();
    }));
    bindButtons();
    setCaptions();
    if (gamelogo) gamelogo->setSprite(logoOf(connection() ? connection()->gameId.load() : 0));

    // Each app variant has its own room widgets, so only the matching update method runs. A
    // variant not listed gets neither the user's info nor a room list from here.
    switch (GameApplication::gameApp) {
        case GameApp::Sablon:
            updateInfo();
            updateRoomSB();
            showRoomTabs();
            // Comes last of the four so that the screen opens on the stakes, with the tables
            // hidden and no room tab lit, whatever the scene's nodes had active.
            showStakes();
            break;
        case GameApp::GKR:
        case GameApp::GNX:
            updateInfo();
            updateRoomKR();
            break;
        case GameApp::GWispa:
            updateInfo();
            updateRoomWP();
            break;
        default:
            break;
    }
    checkMail();
    if (SceneControl::showBuyGoldOnStart) {
        gotoPaymentScreen();
        // The request is good for one start: without this reset each later entry to the lobby
        // would open the payment screen again.
        SceneControl::showBuyGoldOnStart = false;
    }
    const bool gkr = GameApplication::gameApp == GameApp::GKR;
    if (OperatorGame::isDisabled(CASHOUT_FEATURE)) {
        if (doithuongButton) doithuongButton->setActive(false);
        // Only the GKR layout resizes the chat button when cash-out is hidden. Its image is
        // switched off here and comes back with the sprite in the delayed call below.
        if (gkr && chatButton) {
            chatButton->transform().setSize({340, 80});
            chatButton->transform().setAnchoredPosition({-353, 0});
            if (auto* image = chatButton->get<engine::Image>()) {
                image->setEnabled(false);
                image->setSprite(s_chat_button);
            }
            // The callback runs 0.1 s later, so it captures its own copies of the reference and
            // the sprite name instead of the scene, and tests the reference again before touching
            // the button.
            engine::Tween::delayedCall(node(), 0.1f, [button = chatButton, sprite = s_chat_button] {
                if (!button) return;
                if (auto* image = button->get<engine::Image>()) {
                    image->setSprite(sprite);
                    image->setEnabled(true);
                }
            });
        }
    }
    // The bank feature controls two entrances, the footer's bank button and the header's gold
    // button, so both disappear together.
    if (OperatorGame::isDisabled(BANK_FEATURE)) {
        if (nganhangButton) nganhangButton->setActive(false);
        if (cashButton) cashButton->setActive(false);
        // Rank and settings are rearranged as a pair, so nothing moves unless both exist. Rank
        // gets its sprite at once; settings is also resized, so its image stays off until the
        // delayed call sets the sprite.
        if (gkr && rankButton && settingButton) {
            rankButton->transform().setAnchoredPosition({-118, 0});
            if (auto* image = rankButton->get<engine::Image>()) image->setSprite(s_rank_button);
            settingButton->transform().setAnchoredPosition({58, 0});
            settingButton->transform().setSize({228, 80});
            if (auto* image = settingButton->get<engine::Image>()) image->setEnabled(false);
            engine::Tween::delayedCall(node(), 0.1f, [button = settingButton, sprite = s_setting_button] {
                if (!button) return;
                if (auto* image = button->get<engine::Image>()) {
                    image->setSprite(sprite);
                    image->setEnabled(true);
                }
            });
        }
    }
    // Must follow the feature checks above: hidden buttons take no place in the row, so laying out
    // earlier would leave gaps where they stood.
    layoutFooter();
    KWOFBEvent::LogAppEvent(KWOFBEvent::LumoGameLoadSuccess, 1, KWOFBEvent::defaultParams());
}

void LobbyScene::bindButtons() {
    // Shortens the calls below to a path and an action. The action is moved on, since the wrapper
    // has no further use for it.
    auto wire = [this](const std::string& path, std::function<void()> action) {
        ScreenChrome::wire(*this, path, std::move(action));
    };
    wire("Header/BackButton", [this] { backToHomeScreen(); });
    wire("Header/NapGold", [this] { gotoPaymentScreen(); });
    wire("Footer/QuickJoin", [this] { sendQuickJoin(); });
    wire("Footer/NewTable", [this] { newTableRequest(); });
    wire("Footer/JoinTable", [this] { showJoinTableDialog(); });
    wire("Footer/Chat", [this] { showChatBox(); });
    wire("Footer/Mail", [this] { gotoMailScreen(); });
    wire("Footer/Rank", [this] { gotoLeaderBoardScreen(); });
    wire("Footer/Bank", [this] { gotoBankScreen(); });
    wire("Footer/Cashout", [this] { gotoCashout(); });
    // The click sound is played here and not in showStakes, because start and chooseRoomTab also
    // call that method without a click on this tab.
    wire("Tabs/Quick", [this] {
        SoundManager::playButtonClicked();
        showStakes();
    });
    // k is captured by value so that each tab keeps its own number; a reference would point at a
    // loop variable that is gone by the time of the click.
    for (int k = 0; k < RoomLists::TABS; ++k)
        wire(fmt::format("Tabs/listRoom/Room{}", k), [this, k] { chooseRoomTab(k); });
    // The stepper handlers use newTableOption without a test of their own, so they are wired only
    // when the panel was bound.
    if (newTableOption) {
        wire("NewTableOptions/Close", [this] { dismissNewTableOption(); });
        wire("NewTableOptions/Stake/Minus", [this] { newTableOption->minus(); });
        wire("NewTableOptions/Stake/Plus", [this] { newTableOption->plus(); });
        wire("NewTableOptions/Players/Minus", [this] { newTableOption->minusCapacity(); });
        wire("NewTableOptions/Players/Plus", [this] { newTableOption->plusCapacity(); });
    }
}

// The footer's buttons that are shown, spread evenly from the left edge of its right part.
void LobbyScene::layoutFooter() {
    engine::Node* footer = node().findChild("Footer");
    if (!footer) return;
    // Each visible button takes the next place, 112 further on. With all five shown they stand at
    // 110, 222, 334, 446 and 558; with Bank hidden, Cashout moves up to 446. The order of the
    // names is the order on screen.
    float x = 110;
    for (const char* name : {"Chat", "Mail", "Rank", "Bank", "Cashout"}) {
        engine::Node* button = footer->findChild(name);
        if (!button || !button->activeSelf()) continue;
        button->transform().setAnchoredPosition({x, 0});
        x += 112;
    }
}

// Can be called again whenever the user's figures change, since it rereads everything. Without a
// connection the title is looked up for game id 0.
void LobbyScene::updateInfo() {
    const User& user = GameApplication::user();
    if (balance) balance->setText(BaseUtils::formatNumber(user.ag));
    if (username) username->setText(titleOf(connection() ? connection()->gameId.load() : 0));
    if (vip) vip->setText(std::to_string(user.vip));
}

void LobbyScene::updateAvatar() {
    UserBar::showAvatar(*this, avatar.get());
}

// --- the middle: stakes or tables ----------------------------------------------------------------------------

void LobbyScene::showStakes() {
    // Switches the centre, the tables and the tab highlights together. The room highlights are
    // cleared here so that the quick tab and a room tab are not lit at the same time.
    if (auto center = bind<engine::Node>(STAKE_PARENT)) center->setActive(true);
    if (auto tables = bind<engine::Node>("Tables")) tables->setActive(false);
    if (auto quick = bind<engine::Node>("Tabs/Quick/On")) quick->setActive(true);
    if (roomListSB)
        for (auto& highlight : roomListSB->img_room)
            if (highlight) highlight->node().setActive(false);
}

void LobbyScene::showTables() {
    // Puts out the quick tab but lights no room tab, because it does not know which room was
    // chosen; chooseRoomTab passes that on to the room list.
    if (auto center = bind<engine::Node>(STAKE_PARENT)) center->setActive(false);
    if (auto tables = bind<engine::Node>("Tables")) tables->setActive(true);
    if (auto quick = bind<engine::Node>("Tabs/Quick/On")) quick->setActive(false);
}

// The node's own active flag is the only record of the current view, so there is no second flag to
// keep in step. A missing node counts as not showing tables.
bool LobbyScene::showingTables() const {
    engine::Node* tables = node().findChild("Tables");
    return tables && tables->activeSelf();
}

void LobbyScene::chooseRoomTab(int pos) {
    if (!roomListSB) return;
    // The table view must be on screen before the room's list arrives: a list without its view is dropped.
    const bool wasTables = showingTables();
    showTables();
    // A refused choice returns to the stakes only if they were showing before the click, which is
    // why wasTables is read before showTables changes the answer. If another room's tables were
    // already up, they stay.
    if (!roomListSB->choseRoom(pos) && !wasTables) showStakes();
}

void LobbyScene::showRoomTabs() {
    engine::Node* tabs = node().findChild("Tabs/listRoom");
    if (!tabs || !connection()) return;
    const auto& rooms = connection()->roomList;
    const int last = RoomLists::lastChoosable(static_cast<int>(rooms.size()), connection()->gameId);
    const Strings& t = *Strings::instance();
    const std::string fallback[] = {t.lobby_room1(), t.lobby_room2(), t.lobby_room3(), t.lobby_room4()};
    for (int k = 0; k < RoomLists::TABS; ++k) {
        engine::Node* tab = tabs->findChild(fmt::format("Room{}", k));
        if (!tab) continue;
        // Tabs up to and including last are shown, the rest hidden: with last = 1, Room0 and Room1
        // remain. The skip on the next line keeps rooms from being indexed for a hidden tab.
        tab->setActive(k <= last);
        if (k > last) continue;
        const RoomGame& room = rooms[static_cast<std::size_t>(k)];
        std::string name = Strings::instance()->getLocalString(room.name);
        // A room without a localized name takes the caption for its position, with line breaks
        // turned into spaces.
        if (name.empty()) name = Utils::replaceAll(fallback[k], "\n", " ");
        if (engine::Node* text = tab->findChild("Text"))
            if (auto* label = text->get<engine::Text>()) label->setText(engine::Markup::escape(name));
        if (engine::Node* count = tab->findChild("Players"))
            if (auto* label = count->get<engine::Text>()) label->setText(fmt::format("{} người", room.curPlay));
    }
}

void LobbyScene::updateRoomSB() {
    engine::Node* center = mainCanvas ? mainCanvas->node().findChild(STAKE_PARENT) : nullptr;
    if (!center) return;
    // A new ladder replaces the buttons of the last one. Outside a frame a node goes at once, out of the list of
    // children being walked: the buttons are gathered first.
    std::vector<engine::Node*> old;
    for (const auto& child : center->children())
        if (child->get<ButtonStake>()) old.push_back(child.get());
    for (engine::Node* button : old) button->destroy();
    // Caps the ladder at the places stakePosition provides: 12 stakes give 8 buttons and the last
    // four are left out, while an empty list gives none.
    const int n = std::min<int>(static_cast<int>(GameApplication::stakeList.size()), MAX_STAKE_BUTTONS);
    for (int i = 0; i < n; ++i) {
        engine::Node* made = engine::Templates::instantiate(ButtonStake::TEMPLATE, center);
        if (!made) break;
        made->setName(fmt::format("Stake{}", i));
        // The player counts and pictures come in lists of their own that may be shorter than the
        // stakes. A missing count becomes 0 and a missing picture "stake_0", so neither list is
        // read past its end.
        const int ccus =
            static_cast<std::size_t>(i) < GameApplication::ccusList.size() ? GameApplication::ccusList[i] : 0;
        const std::string picture =
            static_cast<std::size_t>(i) < stakeLogo.size() ? stakeLogo[static_cast<std::size_t>(i)] : "stake_0";
        if (auto* button = made->get<ButtonStake>()) button->setData(GameApplication::stakeList[i], ccus, picture);
        made->transform().setAnchoredPosition(stakePosition(i));
    }
    dismissWaittingDialog();
}

// Serves both GKR and GNX. The two use different widget types on the same "listRoom" node, so the
// app variant decides which reference is filled. The first open room is then chosen without
// waiting for a click.
void LobbyScene::updateRoomKR() {
    if (!connection()) return;
    const int pos = RoomLists::firstOpenRoom(connection()->roomList);
    if (engine::Node* list = engine::Node::find("listRoom")) {
        if (GameApplication::gameApp == GameApp::GNX) {
            roomListNX = list->get<RoomListNX>();
            if (roomListNX) roomListNX->choseRoom(pos);
        } else {
            roomListKR = list->get<RoomListKR>();
            if (roomListKR) roomListKR->choseRoom(pos);
        }
    }
    dismissWaittingDialog();
}

// Works like updateRoomKR with the WP widget, except that a missing connection is logged and the
// waiting dialog is still taken down, so the user is not left behind it.
void LobbyScene::updateRoomWP() {
    if (!connection()) {
        Debug::LogError("sth null");
        dismissWaittingDialog();
        return;
    }
    const int pos = RoomLists::firstOpenRoom(connection()->roomList);
    if (engine::Node* list = engine::Node::find("listRoom")) {
        roomListWP = list->get<RoomListWP>();
        if (roomListWP) roomListWP->choseRoom(pos);
    }
    dismissWaittingDialog();
}

void LobbyScene::updateRoom() {
    if (!roomListControl || !connection()) return;
    const auto& rooms = connection()->roomList;
    roomListControl->rooms.replace(rooms);
    const int pos = RoomLists::firstOpenRoom(rooms);
    roomListControl->viewEffectSelectRoomButton(pos);
    if (!rooms.empty()) {
        connection()->currentRoom = rooms[static_cast<std::size_t>(pos)];
        connection()->sendSelectR(rooms[static_cast<std::size_t>(pos)]);
    }
    dismissWaittingDialog();
}

void LobbyScene::showTableListWaitingDialog() {
    // This wait belongs to the table list and is separate from the general waiting dialog. The
    // room-chosen callback opens it and dismissTablelistWaitingDialog closes it.
    if (tableListWaitingDialog) tableListWaitingDialog->show(Strings::instance()->common_waitingdialog_loading());
}

void LobbyScene::dismissTablelistWaitingDialog() {
    if (tableListWaitingDialog) tableListWaitingDialog->dismiss();
}

// --- quick join, new table, join by number -------------------------------------------------------------------

void LobbyScene::sendQuickJoin() {
    SoundManager::playButtonClicked();
    // Returning before the dialog is shown matters: with no request sent, no answer could come to
    // take it down again.
    if (!connection()) return;
    connection()->send(LobbySends::quickJoin, connection()->gameId.load());
    showWaittingDialog(Strings::instance()->common_waitingdialog_loading());
    KWOFBEvent::LogAppEvent(KWOFBEvent::LumoGamePlaynowCLick, 1, KWOFBEvent::defaultParams());
}

void LobbyScene::newTableRequest() {
    SoundManager::playButtonClicked();
    if (!connection()) return;
    // Only asks for the stake options. The panel is opened separately by showNewTableOption, so a
    // click alone does not show it.
    connection()->send(TableSends::stakeOptions);
    showWaittingDialog(Strings::instance()->common_waitingdialog_loading());
    KWOFBEvent::LogAppEvent(KWOFBEvent::LumoGameCreatetableClick, 1, KWOFBEvent::defaultParams());
}

void LobbyScene::showNewTableOption() {
    dismissWaittingDialog();
    if (!newTableOption) return;
    // The values come from the shared TableGame list, which must be filled before this call. They
    // are set before show() so that the panel does not appear with the previous options.
    newTableOption->setValues(TableGame::tableOptionList);
    newTableOption->show();
}

void LobbyScene::dismissNewTableOption() {
    if (newTableOption && newTableOption->node().activeSelf()) newTableOption->dismiss();
}

void LobbyScene::showJoinTableDialog() {
    SoundManager::playButtonClicked();
    if (joinTableDialog) joinTableDialog->show();
}

// --- invitations ---------------------------------------------------------------------------------------------

void LobbyScene::regShowInviteBox(const std::string& n, std::int64_t ag, const std::string& t, int tid,
                                  std::int64_t agu) {
    // A late invitation shows at once; an early one waits a full second from its arrival, not just
    // the remainder. One that comes 0.4 s after loading therefore shows at about 1.4 s.
    if (engine::Time::timeSinceLevelLoad() > INVITE_AFTER)
        showInviteBox(n, ag, t, tid, agu);
    else
        startRoutine(inviteLater(n, ag, t, tid, agu));
}

// The strings are taken by value because the coroutine resumes after its caller has returned;
// reference parameters would then point at strings that may no longer exist.
engine::Routine LobbyScene::inviteLater(std::string n, std::int64_t ag, std::string t, int tid, std::int64_t agu) {
    co_await engine::seconds(static_cast<float>(INVITE_AFTER));
    showInviteBox(n, ag, t, tid, agu);
}

void LobbyScene::showInviteBox(const std::string& n, std::int64_t ag, const std::string&, int tid, std::int64_t agu) {
    // The localized text holds three markers: %value1% for the inviter's name, %value2% for ag and
    // %value3% for agu. The unnamed string parameter is not used in the message.
    std::string content = Strings::instance()->common_message_invite_join_game();
    // The inviter's name is a player's text: shown literally.
    content = Utils::replaceAll(content, "%value1%", engine::Markup::escape(n));
    content = Utils::replaceAll(content, "%value2%", BaseUtils::formatCurrency(ag, true));
    content = Utils::replaceAll(content, "%value3%", "$" + BaseUtils::formatNumber(agu));
    DialogInfo info = DialogInfo::ThreeChoicesDialog();
    info.content = content;
    // Copies the table number into the action and asks for the connection at the moment of the
    // click, since it may have been lost while the dialog was open.
    info.ePositive = [this, tid] {
        if (connection()) connection()->sendJoinTable(tid);
    };
    if (SDialog* dialog = showDialog(info)) dialog->setNeutralAction([] { DB::getInstance().setInviteLobby(1); });
}

// --- leaving ---------------------------------------------------------------------------------------------------

void LobbyScene::backToHomeScreen() {
    SoundManager::playButtonClicked();
    // Recorded before the load so that it names the scene being left, not the home scene.
    previousScene = engine::Scenes::current();
    engine::Scenes::load(GameApplication::HOMESCENE);
    Tracking::changeScene(GameApplication::HOMESCENE, false);
}

void LobbyScene::showChatBox() {
    // The requested tab is written to shared state before the scene change, so that it is already
    // in place when the tab scene opens.
    TabRequest::tabsType = STabType::CHATROOM;
    TabRequest::currentTabPos = 0;
    gotoStabsScene(STabType::CHATROOM);
    Tracking::changeScene("CHAT_LOBBY", true);
    KWOFBEvent::LogAppEvent(KWOFBEvent::LumoGameChatClick, 1, KWOFBEvent::defaultParams());
}

void LobbyScene::sendQueryEmails() {
    SoundManager::playButtonClicked();
    if (connection()) connection()->sendQueryEmails();
}

void LobbyScene::sendjoinTable(int tableid) {
    Debug::Log(" +++++ send sendjoinTable()");
    if (!connection()) return;
    game::io::protocol::JoinResponsePacket answer(tableid, 0, game::io::protocol::Enums::JoinResponseStatus::OK, 0);
    connection()->handleJoinResponsePacket(answer);
}

void LobbyScene::testNotification(const std::string& content) {
    showServerNotification(content, 50, 0);
}

void LobbyScene::test() {
    Debug::LogError("test =================>");
}

// Rereads each caption from Strings on every call, so it can be run again to refresh them. A
// caption whose node was not bound is passed over.
void LobbyScene::setCaptions() {
    const Strings& t = *Strings::instance();
    if (textquickjoin) textquickjoin->setText(t.lobby_quickjoin());
    if (textnewtable) textnewtable->setText(t.lobby_newtable());
    if (textjointable) textjointable->setText(t.lobby_jointable());
}

void LobbyScene::init_sablon() {
    setCaptions();
    const GameInfo* info = GameCatalogue::find(connection() ? connection()->gameId.load() : 0);
    const std::string word = info ? std::string(info->key) : std::string();
    // No bundle of this client holds the lobby pictures of that family: the header shows the game's logo instead.
    const std::string name = word.empty() ? std::string() : "lb_" + word + "_sablon";
    Debug::LogError("khong tim thay sprite: " + name);
}
