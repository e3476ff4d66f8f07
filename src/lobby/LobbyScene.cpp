/*
 * Shows one game's lobby and turns taps into requests on the shared connection. The builder lays
 * out named nodes with empty containers, and start() binds them by path, attaches handlers and
 * fills in rooms and stakes from session data. Choosing a room or a table puts up a loading sign
 * and sends a message; the overridden methods let other code refresh the stakes, open the option
 * panel or hide the sign afterwards. Nodes that are not found are skipped, so names and paths must
 * change together.
 */
#include "lobby/LobbyScene.h"

#include <fmt/format.h>

#include "app/GameApplication.h"
#include "app/SoundManager.h"
#include "app/tracking/Tracking.h"
#include "base/BaseUtils.h"
#include "base/Debug.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Markup.h"
#include "engine/widgets/Text.h"
#include "lobby/GameCatalog.h"
#include "lobby/ScreenList.h"
#include "protocol/packets/SessionPackets.h"
#include "session/OperatorGame.h"
#include "session/ServerClient.h"
#include "session/TableGame.h"
#include "session/User.h"
#include "texts/Strings.h"
#include "ui/Build.h"

using engine::TextAlign;

namespace {

// An invitation shows once the lobby has been up this long.
constexpr double INVITE_AFTER = 1.0;

}  // namespace

void LobbyScene::registerScene() {
    engine::Scenes::add(GameApplication::LOBBYSCENE, [] {
        engine::Node& root = ScreenChrome::root("LobbyCanvas");
        // The title starts blank because the game is not looked up until start().
        ScreenChrome::title(root, "");
        const Strings& t = *Strings::instance();
        ui::node(root, "Stakes", {.anchor = {0.5f, 1}, .position = {0, -176}, .size = {1180, 64}});
        ui::node(root, "Rooms", {.anchor = {0, 0.5f}, .position = {170, -80}, .size = {280, 420}});

        engine::Node& tables =
            ui::panel(root, "Tables", {.anchor = {1, 0.5f}, .position = {-430, -90}, .size = {800, 440}}, "panel_info")
                .node();
        const auto head = ui::type::CAPTION.withColour(ui::palette::DIM);
        ui::label(tables, "HeadNumber", {.anchor = {0, 1}, .position = {130, -30}, .size = {200, 30}},
                  t.lobby_tablelist_id(), head.withAlign(TextAlign::Left));
        ui::label(tables, "HeadStake", {.anchor = {0.5f, 1}, .position = {0, -30}, .size = {200, 30}},
                  t.lobby_tablelist_stake(), head);
        ui::label(tables, "HeadPlayers", {.anchor = {1, 1}, .position = {-110, -30}, .size = {160, 30}},
                  t.lobby_tablelist_load(), head);
        engine::Node& list =
            ui::node(tables, "TableList", {.anchor = {0.5f, 0.5f}, .position = {0, -24}, .size = {760, 370}});
        list.add<ScreenList>();
        ui::label(tables, "Loading", {.anchor = {0.5f, 0.5f}, .position = {0, -20}, .size = {600, 40}},
                  t.common_waitingdialog_loading(), ui::type::BODY.withColour(ui::palette::DIM))
            .node()
            .setActive(false);

        engine::Node& options = ui::panel(root, "NewTableOptions", {.size = {560, 380}}, "dialog_frame").node();
        ui::label(options, "Title", {.anchor = {0.5f, 1}, .position = {0, -40}, .size = {440, 44}},
                  t.common_tableoptions_title(), ui::type::HEADING.withColour(ui::palette::GOLD));
        ui::label(options, "Stakes", {.position = {0, 10}, .size = {480, 200}}, "", ui::type::BODY.wrapped());
        ui::button(options, "Close", {.anchor = {1, 1}, .position = {-38, -40}, .size = {54, 54}}, "btn_close", "");
        options.setActive(false);

        ui::button(root, "Bank", {.anchor = {1, 1}, .position = {-200, -54}, .size = {200, 60}}, "btn_green",
                   "Chuyển Gold", {}, ui::type::BUTTON.withSize(22));
        ScreenChrome::settingsMenu(root);
        root.add<LobbyScene>();
        ScreenChrome::noticeBar(root);
    });
}

void LobbyScene::start() {
    SuperScene::start();
    if (!ScreenChrome::signedIn()) return;
    user_ = ScreenChrome::backAndUser(*this, [this] { backToHome(); });
    if (auto title = bind<engine::Text>("Title")) {
        const GameCatalog* game = GameCatalog::of(GameApplication::connectionGameId());
        title->setText(game ? game->name : GameApplication::gameName);
    }
    if (auto bank = bind<engine::Button>("Bank")) {
        bank->node().setActive(!OperatorGame::isDisabled(BANK_FEATURE));
        own(bank->onClick([this] { gotoBankScreen(); }));
    }
    if (auto close = bind<engine::Button>("NewTableOptions/Close"))
        own(close->onClick([this] { dismissNewTableOption(); }));
    if (auto list = bind<ScreenList>("Tables/TableList"))
        list->onChoose = [this](const TableGame& t) { chooseTable(t); };
    showRooms();
    updateRoomSB();
    updateInfo();
    checkMail();
}

void LobbyScene::updateInfo() {
    user_.show(GameApplication::user());
}

void LobbyScene::showRooms() {
    auto rooms = bind<engine::Node>("Rooms");
    if (!rooms || !connection()) return;
    // Old buttons go first, so calling this again replaces the list and does not stack a second
    // one over it.
    rooms->destroyChildren();
    float y = -40;
    for (const RoomGame& room : connection()->roomList) {
        // Buttons 70 high step down by 84, which leaves gaps of 14: y is -40, -124, -208. The name
        // is escaped so that markup characters in it show as text. The handler captures its own
        // copy of the room, so a later change to roomList cannot leave it with a dangling
        // reference.
        ui::button(
            *rooms, "Room" + std::to_string(room.id), {.anchor = {0.5f, 1}, .position = {0, y}, .size = {260, 70}},
            room.isFree ? "btn_amber" : "btn_blue",
            fmt::format("{}\n{}/{}", engine::Markup::escape(room.name), room.curPlay, room.maxPlay),
            [this, room] { chooseRoom(room); }, ui::type::BUTTON.withSize(20));
        y -= 84;
    }
}

void LobbyScene::updateRoomSB() {
    auto stakes = bind<engine::Node>("Stakes");
    if (!stakes) return;
    stakes->destroyChildren();
    const auto& marks = GameApplication::stakeList;
    const auto& players = GameApplication::ccusList;
    const std::size_t n = std::min<std::size_t>(marks.size(), MAX_STAKE_BUTTONS);
    for (std::size_t i = 0; i < n; ++i) {
        // Centres the chips around 0 whatever their number: four stand at -219, -73, 73 and 219,
        // and eight reach from -511 to 511, which still fits the 1180-wide strip. With no stakes n
        // - 1 would wrap around, but the loop body is then not entered.
        float x = (static_cast<float>(i) - static_cast<float>(n - 1) / 2) * 146;
        engine::Node& chip =
            ui::image(*stakes, "Stake" + std::to_string(i), {.position = {x, 0}, .size = {140, 60}}, "bg_btn_active")
                .node();
        ui::label(chip, "Mark", {.anchor = {0.5f, 1}, .position = {0, -20}, .size = {130, 28}},
                  BaseUtils::formatCurrency(marks[i]), ui::type::HEADING.withColour(ui::palette::GOLD).withSize(22));
        // Counts are matched to stakes by index; a stake beyond the end of ccusList shows 0.
        ui::label(chip, "Players", {.anchor = {0.5f, 0}, .position = {0, 14}, .size = {130, 22}},
                  fmt::format("{} người", i < players.size() ? players[i] : 0), ui::type::CAPTION);
    }
}

void LobbyScene::showTableListWaitingDialog() {
    if (auto loading = bind<engine::Node>("Tables/Loading")) loading->setActive(true);
}

void LobbyScene::dismissTablelistWaitingDialog() {
    if (auto loading = bind<engine::Node>("Tables/Loading")) loading->setActive(false);
}

void LobbyScene::showNewTableOption() {
    // The waiting dialog is closed first, even if the panel turns out to be missing, so the user
    // is not left behind it.
    dismissWaittingDialog();
    auto panel = bind<engine::Node>("NewTableOptions");
    if (!panel) return;
    std::string lines;
    // Options that are not ennable are dropped and a suggested one gets a star: three options with
    // the second switched off give two lines. The text is rebuilt from scratch on each call.
    for (const TableOptionItem& option : TableGame::tableOptionList) {
        if (!option.ennable) continue;
        lines += BaseUtils::formatNumber(option.stakevalue) + (option.suggest ? "  ★" : "") + "\n";
    }
    if (auto text = bind<engine::Text>("NewTableOptions/Stakes")) text->setText(lines);
    panel->setActive(true);
}

void LobbyScene::dismissNewTableOption() {
    if (auto panel = bind<engine::Node>("NewTableOptions")) panel->setActive(false);
}

void LobbyScene::regShowInviteBox(const std::string& n, int, const std::string&, int tid, int agu) {
    // The inviter's name is a player's text: shown literally.
    std::string text =
        fmt::format("{} mời bạn vào bàn {} (cược {})", engine::Markup::escape(n), tid, BaseUtils::formatCurrency(agu));
    // Exactly one second still counts as early. The delayed path waits a full second from the
    // call, not the remainder: an invitation at 0.4 s shows at about 1.4 s.
    if (engine::Time::timeSinceLevelLoad() > INVITE_AFTER)
        showToast(text);
    else
        startRoutine(inviteLater(std::move(text)));
}

// The text is taken by value because the coroutine outlives the call that starts it; a reference
// could dangle after the wait.
engine::Routine LobbyScene::inviteLater(std::string text) {
    co_await engine::seconds(static_cast<float>(INVITE_AFTER));
    showToast(text);
}

void LobbyScene::chooseRoom(const RoomGame& room) {
    if (!connection()) return;
    SoundManager::playButtonClicked();
    // The choice is recorded on the connection before the request goes out. The loading sign then
    // stays until dismissTablelistWaitingDialog() is called.
    connection()->currentRoom = room;
    showTableListWaitingDialog();
    connection()->sendSelectR(room);
}

void LobbyScene::chooseTable(const TableGame& table) {
    if (!connection()) return;
    // A disabled table is refused before the waiting dialog opens, and no join is sent.
    if (table.disable) {
        showToast(Strings::instance()->error1());
        return;
    }
    showWaittingDialog(Strings::instance()->common_waitingdialog_loading());
    connection()->sendJoinTable(table.id);
}

void LobbyScene::sendjoinTable(int tableId) {
    Debug::Log(" +++++ send sendjoinTable()");
    if (!connection()) return;
    // Makes up a successful answer and feeds it in directly, so the table number is not checked
    // against the list and no join is requested here.
    game::io::protocol::JoinResponsePacket answer(tableId, 0, game::io::protocol::Enums::JoinResponseStatus::OK, 0);
    connection()->handleJoinResponsePacket(answer);
}

void LobbyScene::backToHome() {
    SoundManager::playButtonClicked();
    // The connection is not closed here, so the home screen can carry on with the same session.
    engine::Scenes::load(GameApplication::HOMESCENE);
    Tracking::changeScene(GameApplication::HOMESCENE, false);
}
