/*
 * Turns session packets into changes of the connection, the user and the current scene. A good
 * sign-in stores the connection and the user id and asks for the game; a good join closes the
 * processing gate before it loads the table scene; a leave is handed to the game itself. The table
 * list is filtered, sorted and kept on the connection, then given to the view. The current scene
 * can be null during a scene change, so the handlers that use it check it first.
 */
#include "app/session/SessionPacketHandlers.h"

#include <fmt/format.h>

#include <algorithm>
#include <tuple>

#include "app/AppSends.h"
#include "app/GameApplication.h"
#include "app/dialogs/SDialog.h"
#include "app/records/GamesLogs.h"
#include "app/scene/ILobbyScreen.h"
#include "app/scene/ITableListView.h"
#include "app/scene/LevelManager.h"
#include "app/scene/SuperScene.h"
#include "app/tracking/KWOFBEvent.h"
#include "app/tracking/Tracking.h"
#include "base/Debug.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/Tween.h"
#include "engine/services/Services.h"
#include "engine/widgets/Markup.h"
#include "json/JSONNode.h"
#include "protocol/packets/SessionPackets.h"
#include "session/ServerClient.h"
#include "session/User.h"
#include "texts/Strings.h"

namespace proto = game::io::protocol;

namespace {

// The create-table refusal's code for a stake the user's gold or VIP level does not reach.
constexpr int CREATE_TABLE_NOT_ENOUGH_GOLD = -1;

// The scene whose dialogs a handler uses; none between scenes (logged by the caller's step).
SuperScene* scene(const char* what) {
    SuperScene* current = SuperScene::instance();
    if (!current) Debug::LogWarning(std::string(what) + ": no scene to show it in");
    return current;
}

}  // namespace

std::vector<PacketRow> SessionPacketHandlers::rows() {
    return {
        PacketRouter::on<proto::LoginResponsePacket>(handleLoginResponsePacket),
        PacketRouter::on<proto::ForcedLogoutPacket>(handleForcedLogoutPacket),
        PacketRouter::on<proto::JoinResponsePacket>(handleJoinResponsePacket),
        PacketRouter::on<proto::LeaveResponsePacket>(handleLeaveResponsePacket),
        PacketRouter::on<proto::CreateTableResponsePacket>(handleCreateTableResponsePacket),
        PacketRouter::on<proto::TableSnapshotListPacket>(handleTableSnapshotListPacket),
    };
}

std::string SessionPacketHandlers::loginErrorText(int code, const std::string& message) {
    // The server's message wins even when the code has a text of its own: code -3 with a message
    // shows the message, code -3 without one shows common_login_error_3. Codes outside -1 to -6,
    // such as 0 or -7, end at the default.
    if (!message.empty()) return message;
    const Strings& texts = *Strings::instance();
    switch (code) {
        case -1:
            return texts.common_login_error_1();
        case -2:
            return texts.common_login_error_2();
        case -3:
            return texts.common_login_error_3();
        case -4:
            return texts.common_login_error_4();
        case -5:
            return texts.common_login_error_5();
        case -6:
            return texts.common_login_error_6();
        default:
            return texts.common_sign_error();
    }
}

void SessionPacketHandlers::handleLoginResponsePacket(ServerClient& connection, proto::LoginResponsePacket& packet) {
    // The session's own row has already ended the sign-in wait (onConnecting).
    if (packet.status == proto::Enums::ResponseStatus::OK && packet.pid >= 1) {
        // Reached only with a pid of 1 or more; an OK answer with pid 0 takes the refusal path
        // below. The application becomes a co-owner here, so the connection must already be held
        // by a shared_ptr, or shared_from_this fails.
        GameApplication::setConnection(connection.shared_from_this());
        GameApplication::user().id = packet.pid;
        // The waiting overlay stays: the room list that follows the login data closes it.
        connection.sendSelectGame();
        return;
    }
    // Comes before the scene check, so the social account is signed out even when there is no
    // scene for the dialog.
    auto& social = *engine::Services::current().social;
    if (social.isInitialised() && social.isSignedIn()) social.signOut();
    SuperScene* current = scene("refused sign-in");
    if (!current) return;
    // After a refusal no room list follows to close the overlay, so it is closed here.
    current->dismissWaittingDialog();
    // The server's message is shown as text, never as markup.
    SDialog* dialog = current->showInfoDialog(engine::Markup::escape(loginErrorText(packet.code, packet.message)));
    if (!dialog) return;
    // The connection stays open: the login scene may sign in on it again.
    dialog->setOnDismiss([] {
        // The scene is looked up again because it may have changed while the dialog was open. The
        // login scene stays as it is; from any other scene, or from none, the login scene is
        // loaded.
        SuperScene* now = SuperScene::instance();
        if (now && now->isLoginScene()) return;
        engine::Scenes::load(GameApplication::LOGINSCENE);
    });
}

void SessionPacketHandlers::handleForcedLogoutPacket(ServerClient&, proto::ForcedLogoutPacket& packet) {
    if (SuperScene* current = scene("forced logout")) current->forcedReconnect(packet.message);
}

void SessionPacketHandlers::handleJoinResponsePacket(ServerClient& connection, proto::JoinResponsePacket& packet) {
    // Looked up without the warning of scene(), because a missing scene stops nothing here: a
    // search is still repeated and a good join still loads the table.
    SuperScene* current = SuperScene::instance();
    if (packet.status != proto::Enums::JoinResponseStatus::OK) {
        if (current) current->dismissWaittingDialog();
        // Code -2 searches again and opens a new wait in place of the one just closed; code -1
        // shows a toast; other codes only end the wait. The failure event is logged in each case,
        // a repeated search included.
        if (packet.code == -2) {
            connection.send(AppSends::searchAgain);
            if (current) current->showWaittingDialog(Strings::instance()->common_waitingdialog_loading());
        } else if (packet.code == -1) {
            if (current) current->showToast(Strings::instance()->error2());
        }
        KWOFBEvent::log(KWOFBEvent::LumoJoinTableFailed);
        return;
    }
    // Must stand before the lock. A second join at the table loads no scene, so no start step
    // would follow to open the gate again.
    if (engine::Scenes::current() == GameApplication::GAMESCENE) return;  // already at a table
    // Table messages that arrive during the scene change wait in the queue: the table scene's start step opens
    // the gate again.
    connection.lockProcessing();
    if (current) {
        current->dismissWaittingDialog();
        // Only a scene that implements ILobbyScreen has the new-table option to close; on other
        // scenes the cast gives null and the step is skipped.
        if (auto* lobby = dynamic_cast<ILobbyScreen*>(current)) lobby->dismissNewTableOption();
    }
    GamesLogs::newLog();
    LevelManager::Load(GameApplication::GAMESCENE);
    KWOFBEvent::log(KWOFBEvent::LumoJoinTableSuccess);
    Tracking::sendJoinTable(packet.tableid);
    Tracking::changeScene(GameApplication::GAMESCENE, false);
}

void SessionPacketHandlers::handleLeaveResponsePacket(ServerClient&, proto::LeaveResponsePacket& packet) {
    SuperScene* current = SuperScene::instance();
    // An answer that comes when the user is no longer on a table scene is dropped, so a repeated
    // one does nothing there.
    if (packet.status != proto::Enums::ResponseStatus::OK || !current || !current->isTableScene()) return;
    // The local shared_ptr keeps the game alive until this handler returns, even if the
    // application lets go of it during leaveTable.
    std::shared_ptr<GameModel> game = GameApplication::game();
    if (!game) {
        Debug::LogWarning("leave response: no table game to leave");
        return;
    }
    // Running animations are stopped first, and the stake is read for tracking while the game is
    // still at the table; leaveTable comes last.
    engine::Tween::cancelAll();
    const User& user = GameApplication::user();
    Tracking::sendLeaveTable(user.ag, user.dm, game->currentStake());
    game->leaveTable();
}

void SessionPacketHandlers::handleCreateTableResponsePacket(ServerClient&, proto::CreateTableResponsePacket& packet) {
    SuperScene* current = SuperScene::instance();
    if (current) current->dismissWaittingDialog();
    if (packet.status != proto::Enums::ResponseStatus::OK) {
        Debug::LogWarning(fmt::format("create table refused: {} code {}", proto::enumName(packet.status), packet.code));
        // Only the server's own not-enough-gold code may say so; any other refusal is a general one.
        const Strings& t = *Strings::instance();
        // Without a scene the refusal is left to the log line above.
        if (current)
            current->showInfoDialog(packet.code == CREATE_TABLE_NOT_ENOUGH_GOLD
                                        ? t.dialog_common_tableoptions_error_not_enough_gold()
                                        : t.error1());
        return;
    }
    // No scene is loaded from here; the table scene opens in the join handler.
    KWOFBEvent::log(KWOFBEvent::LumoGameCreatetableSuccess);
}

void SessionPacketHandlers::sortTables(std::vector<TableGame>& tables, int userVip) {
    // Equal marks compare equal, so the order among them is open.
    auto key = [userVip](const TableGame& t) { return std::make_tuple(t.disable, userVip != 0 ? -t.mark : t.mark); };
    // false sorts before true, so disabled tables go last, and the negated mark turns the stake
    // order round. With enabled stakes 100 and 500 and a disabled 1000, VIP 2 gives the keys
    // (false, -100), (false, -500), (true, -1000) and so 500, 100, 1000; VIP 0 gives 100, 500,
    // 1000.
    std::sort(tables.begin(), tables.end(), [&](const TableGame& a, const TableGame& b) { return key(a) < key(b); });
}

void SessionPacketHandlers::handleTableSnapshotListPacket(ServerClient& connection,
                                                          proto::TableSnapshotListPacket& packet) {
    // One list comes per subscription.
    connection.unsubcribeRoom(connection.currentRoom);
    // Cleared before the node is looked up, so when the list is not on screen the connection keeps
    // an empty list and not the tables of an earlier one.
    connection.tableList.clear();
    engine::Node* listNode = engine::Node::find(ITableListView::OBJECT_NAME);
    if (!listNode) return;
    Debug::Log(fmt::format("Get {} tables", packet.snapshots.size()));
    for (const proto::TableSnapshotPacket& snapshot : packet.snapshots) {
        TableGame table(snapshot);
        // A table without seats is dropped. A negative stake passes only in debug mode: capacity 5
        // with mark -1 is hidden from a normal user.
        if (table.capacity > 0 && (table.mark >= 0 || GameApplication::DEBUG_ON))
            connection.tableList.push_back(std::move(table));
    }
    sortTables(connection.tableList, GameApplication::user().vip);
    // The connection's list is already complete at this point, so a node without the view costs
    // only the display.
    auto* view = listNode->get<ITableListView>();
    if (!view) {
        Debug::LogWarning("TableList has no table-list view");
        return;
    }
    view->revListTable(connection.tableList);
}
