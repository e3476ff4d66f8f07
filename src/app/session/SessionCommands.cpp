/*
 * Applies the answers about login, rooms, reconnection and the account to the shared user and
 * lists, then updates or changes the open scene. A login data message fills the user and sends two
 * replies; a room list chooses the next scene from the one open now. The two meet reconnection in
 * GameApplication::onReconnect: reconnect sets it, and the next room list that parses clears it
 * and stays on the scene. Nested documents are parsed before state changes, so a malformed one
 * leaves the lists and the user as they were.
 */
#include "app/session/SessionCommands.h"

#include <fmt/format.h>

#include <utility>

#include "app/AppSends.h"
#include "app/DB.h"
#include "app/GameApplication.h"
#include "app/Utils.h"
#include "app/dialogs/NotificationCenter.h"
#include "app/records/GamesLogs.h"
#include "app/records/Mail.h"
#include "app/records/MsgChat.h"
#include "app/records/PaymentManager.h"
#include "app/records/ScreenState.h"
#include "app/scene/IHomeScreen.h"
#include "app/scene/ILobbyScreen.h"
#include "app/scene/ITabsScreen.h"
#include "app/scene/IUpdateUserInfo.h"
#include "app/scene/LevelManager.h"
#include "app/session/CommandSupport.h"
#include "app/tracking/Tracking.h"
#include "base/Debug.h"
#include "base/Gold.h"
#include "base/GoldRead.h"
#include "engine/Scenes.h"
#include "engine/services/Services.h"
#include "engine/widgets/Markup.h"
#include "session/OperatorGame.h"
#include "session/RoomGame.h"
#include "session/ServerClient.h"
#include "session/TableGame.h"
#include "session/User.h"
#include "session/cmsg.h"
#include "texts/Strings.h"

using namespace commands;

namespace {

// The id alone marks a room as free in roomList; no field of the entry says so.
constexpr int FREE_ROOM = 5;

// The connection the router read when the message came in; replies go out on it.
const std::shared_ptr<ServerClient>& connection() {
    return GameApplication::connection();
}

// Without a connection the message is dropped, and the log names its evt but not its values.
template <class Message, class... Values>
void send(const Message& message, const Values&... values) {
    if (const auto& c = connection())
        c->send(message, values...);
    else
        Debug::LogWarning(std::string("no connection to answer on: ") + message.evt());
}

// Loads a scene and reports the change to Tracking. Calls that go straight to engine::Scenes::load
// skip that report.
void loadDirectly(const std::string& sceneName) {
    engine::Scenes::load(sceneName);
    Tracking::changeScene(sceneName, false);
}

}  // namespace

void SessionCommands::changepass(JSONNode& message) {
    Debug::Log("changepass error: " + message.getString("error"));
    // The new password is held for this one answer, whatever it says.
    const std::string newPass = std::exchange(ScreenState::newPass, std::string());
    // In this answer 1 means success and everything else failure, unlike avatarChanged and
    // profileSaved, where 0 is the good code.
    if (message.getInt("error") != 1) {
        showInfo(PASSWORD_NOT_CHANGED);
        return;
    }
    if (SuperScene* current = scene())
        current->showInfoDialogWithAction(PASSWORD_CHANGED, [] { engine::Scenes::load(GameApplication::STABSSCENE); });
    // With no password held there is nothing to record, though the user has still been told of the
    // change.
    if (newPass.empty()) return;
    LoginInfo& record = GameApplication::user().loginInfo;
    record.password = newPass;
    // The remembered record of this account takes it at once: the next start signs in with the new one.
    DB& db = DB::getInstance();
    // The stored record may belong to another account; its password is replaced only when the
    // names match.
    if (std::optional<LoginInfo> stored = db.getStoredUserLoginInfo(); stored && stored->name == record.name) {
        stored->password = newPass;
        db.storeUserLoginInfo(stored);
    }
}

void SessionCommands::loginData(JSONNode& message) {
    std::optional<JSONNode> parsed = nestedObject(message, "0");
    if (!parsed) return;
    JSONNode& doc = *parsed;
    // The bonus data held from before this login is dropped; a document that failed to parse has
    // already returned and leaves it in place.
    ScreenState::dailyBonusData.reset();
    User& user = GameApplication::user();
    user.id = Gold::id(doc, "Userid");
    user.name = doc.getString("Username");
    // A login data follows every game chosen: the same account keeps its chat lines and mail, another account
    // sees none of the one before.
    if (user.name != MsgChat::account) {
        MsgChat::clearAll();
        Mail::clearAll();
        MsgChat::account = user.name;
    }
    user.ag = Gold::amount(doc, "AG");
    user.ov = Gold::amount(doc, "OV");
    user.vip = doc.getInt("VIP");
    user.tinyURL = doc.getString("Tinyurl");
    User::pd = doc.getInt("PD");
    User::od = doc.getInt("OD");
    User::mobile = doc.getString("M");
    User::cmsg = doc.getInt("CMsg");
    // One number carries two counts, bank mail in the hundreds and other mail below: 305 gives 3
    // and 5.
    const int unread = doc.getInt("NM");
    cmsg::unreadbankmail = unread / 100;
    cmsg::unreadmail = unread % 100;
    ScreenState::expValue = doc.getInt("MVip");
    PaymentManager::discount = doc.getBool("KM");

    // The tags read the user fields set above, so they must be sent after those assignments. The
    // push service is used without a test and has to be in place before a login data arrives.
    auto& push = *engine::Services::current().push;
    push.sendTag("deviceid", GameApplication::getUniqueIdentifier());
    push.sendTag("version", GameApplication::versionname);
    push.sendTag("publisher", GameApplication::referrer());
    push.sendTag("gameport", std::to_string(GameApplication::operatorID));
    push.sendTag("username", user.name);
    push.sendTag("uservip", std::to_string(user.vip));
    push.sendTag("userid", std::to_string(user.id));
    push.sendTag("usergold", std::to_string(user.ag));

    // Falling short on either limit is enough: a user with plenty of gold but a VIP level below
    // minVip still has the games disabled, unless DEBUG_ON is set.
    if ((user.vip < GameApplication::boot.minVip || user.ag < GameApplication::boot.minGold) &&
        !GameApplication::DEBUG_ON)
        OperatorGame::setDisableGames(OperatorGame::disablesgamesbyuser);
    // Built from the tinyURL stored a few steps earlier, together with the avatar number in "A".
    user.setAvatarUrl(Utils::buildAvatar(user.tinyURL, doc.getInt("A")));
    // "MT" is taken only on the login and home scenes; elsewhere the value held before stays.
    if (SuperScene* current = scene(); current && (current->isLoginScene() || current->isHomeScene()))
        GameApplication::notify_MT = doc.getInt("MT");
    // A social-network sign-in ("1") without a name of its own is asked for one on the home screen.
    GameApplication::showRegName = user.loginInfo.name == "1" && doc.getString("UsernameOV").empty();

    // Both replies go out on the connection in use; if there is none, each is logged and the login
    // data still counts.
    send(AppSends::referrer, GameApplication::referrer(), user.email, GameApplication::versionname);
    send(AppSends::afterLogin);

    DB::getInstance().rememberUserLoginInfo(user.loginInfo);
    // Status 1 holds until roomList leaves the login scene, where it is set back to 0.
    DB::getInstance().storeLoginStatus(1);
}

// Works in three steps: the list is stored on the connection, an open lobby is redrawn from it,
// and then the open scene decides where to go. Login leads to home, home to the lobby, and a table
// back to the lobby.
void SessionCommands::roomList(JSONNode& message) {
    std::optional<JSONNode> rooms = nestedArray(message, "2");
    if (!rooms) return;
    Debug::Log(fmt::format("list rooms size : {}", rooms->size()));
    std::vector<RoomGame> list;
    for (JSONNode& entry : rooms->items()) {
        if (!entry.isObject()) {
            Debug::LogWarning("room list: an entry that is not an object, skipped");
            continue;
        }
        RoomGame room;
        // Room ids and stakes travel in the packets' 32-bit fields.
        room.id = Gold::clamp(Gold::id(entry, "Id"));
        room.name = entry.getString("Name");
        room.maxTable = entry.getInt("MaxTable");
        room.curPlay = entry.getInt("CurPlay");
        room.maxPlay = entry.getInt("MaxPlay");
        room.curTable = entry.getInt("CurTable");
        room.isFree = room.id == FREE_ROOM;
        list.push_back(std::move(room));
    }
    // The new list replaces the old one whole, so rooms absent from this message disappear. The
    // move comes before the lobby update, which therefore finds the list already in place.
    if (const auto& c = connection()) c->roomList = std::move(list);

    if (ILobbyScreen* screen = lobby()) {
        switch (GameApplication::gameApp) {
            case GameApp::Sablon:
                break;  // this lobby follows the stake list ("ltv")
            case GameApp::GKR:
            case GameApp::GNX:
                screen->updateRoomKR();
                break;
            case GameApp::GWispa:
                screen->updateRoomWP();
                break;
            default:
                Debug::LogError("GameApplication.gameApp = " + std::string(Edition::keyOf(GameApplication::gameApp)));
                Debug::LogError("Chua ton tai ham update");
                break;
        }
    }
    dismissWaiting();

    // The flag covers one room list only: it is cleared here, and the list after this one changes
    // scenes again.
    if (GameApplication::onReconnect) {
        GameApplication::onReconnect = false;  // the open scene stays
        return;
    }
    const std::string& active = engine::Scenes::current();
    if (active == GameApplication::LOGINSCENE) {
        Debug::Log("step 1");
        DB::getInstance().storeLoginStatus(0);
        loadDirectly(GameApplication::HOMESCENE);
    } else if (active == GameApplication::HOMESCENE) {
        Debug::Log("step 2");
        SuperScene* current = scene();
        // On the home scene the same message has two meanings. During a connection check it ends
        // the check and reloads home; otherwise it takes the user on to the lobby.
        if (current && current->onCheckingConnection()) {
            Debug::Log("step 3");
            current->setOnCheckingConnection(false);
            engine::Scenes::load(GameApplication::HOMESCENE);
        } else {
            Debug::Log("step 4");
            loadDirectly(GameApplication::LOBBYSCENE);
        }
    } else if (active == GameApplication::GAMESCENE) {
        Debug::Log("step 5");
        // The local pointer keeps the model alive while backToLobby runs, whatever that call does
        // to the shared one.
        if (std::shared_ptr<GameModel> game = GameApplication::game()) {
            game->backToLobby();
        } else {
            Debug::LogWarning("room list at a table without a table game: back to the lobby");
            loadDirectly(GameApplication::LOBBYSCENE);
        }
        // Cleared only after the model has had its call; game() would give nothing to call if this
        // came first.
        GameApplication::setGame(nullptr);
        GameApplication::setGameScene(nullptr);
    } else {
        Debug::Log("step 6");
        loadDirectly(GameApplication::LOBBYSCENE);
    }
}

void SessionCommands::roomSelected(JSONNode&) {
    // The wait ends even when no room was chosen, so the warning path below does not leave the
    // table list blocked.
    if (ILobbyScreen* screen = lobby()) screen->dismissTablelistWaitingDialog();
    const auto& c = connection();
    if (!c || !c->currentRoom) {
        Debug::LogWarning("room selected, but no room was chosen: nothing to subscribe to");
        return;
    }
    c->subcribeRoom(*c->currentRoom);
}

void SessionCommands::inGameName(JSONNode& message) {
    GameApplication::user().setInGameName(message.getString("data"));
}

void SessionCommands::stakeList(JSONNode& message) {
    std::optional<JSONNode> entries = nestedArray(message, "ltv");
    if (!entries) return;
    // The three lists are emptied and filled together, and a skipped entry adds to none of them,
    // so one index means the same stake in each.
    RoomGame::visibleList.clear();
    GameApplication::stakeList.clear();
    GameApplication::ccusList.clear();
    for (JSONNode& entry : entries->items()) {
        if (!entry.isObject()) continue;
        // Stakes are kept as int, so the amount read is clamped to that range.
        const int stake = Gold::clamp(Gold::amount(entry, "mark"));
        RoomGame::visibleList.push_back(stake);
        GameApplication::stakeList.push_back(stake);
        GameApplication::ccusList.push_back(entry.getInt("currplay"));
    }
    // GKR, GNX and GWispa redraw their lobby from roomList; the other editions do it here, once
    // the stakes are in.
    const GameApp app = GameApplication::gameApp;
    if (app != GameApp::GKR && app != GameApp::GNX && app != GameApp::GWispa)
        if (ILobbyScreen* screen = lobby()) screen->updateRoomSB();
}

void SessionCommands::tableOptions(JSONNode& message) {
    std::optional<JSONNode> entries = nestedArray(message, "pctable");
    if (!entries) return;
    TableGame::tableOptionList.clear();
    for (JSONNode& entry : entries->items()) {
        if (!entry.isObject()) continue;
        // "D" packs two flags: 0 gives false and false, 1 gives true and false, 2 gives true and
        // true.
        const int d = entry.getInt("D");
        TableGame::tableOptionList.emplace_back(Gold::clamp(Gold::amount(entry, "M")), d == 1 || d == 2, d == 2);
    }
    // Either place may be waiting for the options, the lobby or a table's setting panel, so both
    // are tried.
    if (ILobbyScreen* screen = lobby()) screen->showNewTableOption();
    if (inTableScene()) scene()->showGameSettingPanel();
}

void SessionCommands::serverNotice(JSONNode& message) {
    if (SuperScene* current = scene()) current->showServerNotification(message.getString("Cmd"), 1, 30);
}

void SessionCommands::vipReached(JSONNode& message) {
    User& user = GameApplication::user();
    user.ag = Gold::sum(user.ag, Gold::change(message, "AG"));
    // The level becomes 1 whatever the message holds; only the gold is read from it, as a
    // difference to add.
    user.vip = 1;
    if (inTableScene()) {
        std::shared_ptr<GameModel> game = GameApplication::game();
        // The table shows this player only when the model has one. The balance passed on already
        // includes the gold just added.
        if (game && game->hasThisPlayer()) scene()->updateThisPlayerVip(1, user.ag);
    }
    showInfo(texts().common_uplevel());
}

// These are full values that replace the old ones, so applying the same message twice does no
// harm.
void SessionCommands::balances(JSONNode& message) {
    User& user = GameApplication::user();
    user.ag = Gold::amount(message, "ag");
    user.ov = Gold::amount(message, "ov");
    user.vip = message.getInt("vip");
    refreshUserInfo();
}

void SessionCommands::promotionOn(JSONNode& message) {
    // With game notifications off the message is dropped whole: no text is kept and the discount
    // stays as it was.
    if (!PaymentManager::gamenotification) return;
    const std::string text = message.getString("Cmd");
    NotificationCenter::staticMessage = text;
    // The offer is recognised from its wording alone, by a plain search, so "150%" matches through
    // the "50%" inside it.
    if (text.find("thẻ cào") != std::string::npos || text.find("100%") != std::string::npos ||
        text.find("50%") != std::string::npos) {
        // Takes the value of card_enable, so a matching text turns the discount off when card
        // payment is disabled.
        PaymentManager::discount = PaymentManager::card_enable;
        Debug::Log(fmt::format("PaymentManager.card_enable: {}", PaymentManager::card_enable));
        Debug::Log(fmt::format("PaymentManager.discount: {}", PaymentManager::discount));
        PaymentManager::kmMessage = text;
    }
    if (SuperScene* current = scene()) current->showServerNotification(text, 100, 300);
}

// Only the notice goes; the discount, kmMessage and staticMessage set by promotionOn stay.
void SessionCommands::promotionOff(JSONNode&) {
    if (SuperScene* current = scene()) current->dismissServerNotification();
}

void SessionCommands::alert(JSONNode& message) {
    if (SuperScene* current = scene())
        current->showServerNotification(NotificationCenter::Type::red, cmdOrData(message), 1, 30);
}

void SessionCommands::autoExit(JSONNode& message) {
    if (inTableScene()) scene()->showNotificationAutoDismiss(message.getString("data"));
}

void SessionCommands::serverTextWithCoin(JSONNode& message) {
    // The order matters: the coin name goes in first, so the text table is searched with it in
    // place, and escaping comes last so that a text found there is escaped too.
    std::string text = Utils::replaceAll(cmdOrData(message), "AG", GameApplication::COIN);
    text = engine::Markup::escape(texts().getLocalString(text));
    dismissWaiting();
    if (IHomeScreen* screen = home(); screen && screen->regFBUserNameOpen()) {
        // The gold transfer request shares the key "10": while the registration panel is open, its answer
        // lands there.
        GameApplication::showRegName = false;
        screen->setRegFBUserNameResult(text);
        return;
    }
    showInfo(text);
}

void SessionCommands::serverText(JSONNode& message) {
    std::string text = engine::Markup::escape(texts().getLocalString(cmdOrData(message)));
    dismissWaiting();
    showInfo(text);
}

void SessionCommands::invitation(JSONNode& message) {
    if (inTableScene()) {
        // The players are read from "data" as well; "ivp" is only the name for the log. An empty
        // text ends here without the warning nestedArray would write.
        if (message.getString("data").empty()) return;
        if (std::optional<JSONNode> players = nestedArray(message, "ivp")) scene()->showInviteBox(*players);
        return;
    }
    // Outside a table the box opens only in the lobby, and only while the stored invite setting is
    // 0.
    if (ILobbyScreen* screen = lobby(); screen && DB::getInstance().getInviteLobby() == 0)
        screen->regShowInviteBox(message.getString("N"), Gold::amount(message, "AG"), message.getString("T"),
                                 Gold::clamp(Gold::id(message, "TID")), Gold::amount(message, "AGU"));
}

void SessionCommands::userNameRegistered(JSONNode& message) {
    GameApplication::user().name = message.getString("U");
    GameApplication::showRegName = false;
    if (IHomeScreen* screen = home()) {
        // home() gave a screen, so scene() cannot be null here. The name is already set, which
        // lets the refresh show the new one.
        scene()->showToast(texts().home_dialog_reg_success());
        refreshUserInfo();
        screen->dismissRegFBUserName();
    }
}

void SessionCommands::reconnect(JSONNode& message) {
    // The answer names the table as a whole number; without one there is nothing to answer.
    std::optional<int> tableId = wholeNumber(message, "Cmd");
    if (!tableId) {
        Debug::LogWarning("reconnect: \"Cmd\" is not a table id (\"" + message.getString("Cmd") + "\"); skipped");
        return;
    }
    GameApplication::onReconnect = true;  // the next room list leaves the scene alone
    if (engine::Scenes::current() == GameApplication::GAMESCENE) {
        // Held locally so that the model outlives setGame(nullptr) below, until this block ends.
        std::shared_ptr<GameModel> game = GameApplication::game();
        if (!game) {
            Debug::LogWarning("reconnect at a table without a table game: nothing to rebuild");
        } else if (game->startsAnewOnReconnection()) {
            // These tables start anew: the scene is loaded again on a new model.
            GamesLogs::newLog();
            LevelManager::Load(GameApplication::GAMESCENE);
            GameApplication::setGameScene(nullptr);
            GameApplication::setGame(nullptr);
        } else {
            game->onReconnection();
        }
    }
    const auto& c = connection();
    // The reply goes out whatever the open scene is, even when a table had nothing to rebuild. The
    // 0 only fills the argument when there is no connection, and send then just logs.
    send(AppSends::reconnect, *tableId, c ? c->gameId.load() : 0);
}

void SessionCommands::profileSaved(JSONNode& message) {
    // The answer is the confirmation; only one that carries an error code says the profile was not saved.
    if (message.has("error") && message.getInt("error") != 0)
        showInfo(PROFILE_NOT_SAVED);
    else
        showInfo(texts().updateInfo());
}

void SessionCommands::avatarChanged(JSONNode& message) {
    switch (message.getInt("error")) {
        case 0: {
            showInfo(texts().updateInfo());
            User& user = GameApplication::user();
            // The answer does not say which avatar was accepted; the number is the one held in
            // inChangingAvatar, so it must not change while the request is under way.
            const int chosen = GameApplication::inChangingAvatar;
            // Number 0 is the account's social picture; the others are the numbered avatars.
            std::string address = chosen > 0 ? Utils::buildAvatar(chosen) : Utils::socialAvatarOf(user.tinyURL);
            // An empty address leaves both the old URL and the old sprite, so the user keeps a
            // picture.
            if (!address.empty()) {
                user.setAvatarUrl(std::move(address));
                user.setAvatarSprite(nullptr);  // the picture is fetched again
            }
            // A scene may be a hub, show user data, or both, so each interface is tried on its
            // own.
            if (ITabsScreen* hub = tabs()) hub->userChanged();
            if (auto* screen = dynamic_cast<IUpdateUserInfo*>(scene())) screen->updateAvatar();
            break;
        }
        case 1:
            showInfo("Chưa hỗ trợ đổi avatar cho user facebook.");
            break;
        default:
            showInfo("Bạn đang dùng avatar này.");
            break;
    }
}

void SessionCommands::quickJoinFailed(JSONNode& message) {
    std::string text = message.getString("data");
    // A refusal without a text shows no dialog, but the overlay is still closed below.
    if (!text.empty()) showInfo(engine::Markup::escape(text));
    dismissWaiting();
}
