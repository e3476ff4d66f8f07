/*
 * Applies the table events that games share to the open Game model. A constant table pairs event
 * names with steps; install gives the pairs to the router as rows, generalHandle looks a step up
 * itself, and both run it through runOnTable, which drops the message when no game is open. A step
 * typically reads its record through TableRecords, changes seats, state or host, and then has
 * positions, readiness and the scene follow. The scene is reached through small helpers that do
 * nothing when it is absent, so the model changes even with nothing on screen.
 */
#include "table/routing/GameTransportPacketProcessor.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "app/DB.h"
#include "app/GameApplication.h"
#include "app/SoundManager.h"
#include "app/tracking/KWOFBEvent.h"
#include "app/tracking/Tracking.h"
#include "base/Debug.h"
#include "base/GoldRead.h"
#include "base/MessageLog.h"
#include "json/JSONNode.h"
#include "protocol/packets/SessionPackets.h"
#include "session/GameType.h"
#include "session/ServerClient.h"
#include "session/User.h"
#include "session/routing/TableMessageRouter.h"
#include "table/GameScene.h"
#include "table/control/GameSceneControl.h"
#include "table/model/Game.h"
#include "table/routing/TableRecords.h"
#include "table/scene/GameNotification.h"
#include "table/seats/Player.h"
#include "table/seats/ThisPlayer.h"
#include "texts/Strings.h"

namespace {

using Step = void (*)(Game& game, JSONNode& message);

// --- what the steps share ------------------------------------------------------------------------------------------

GameScene* sceneOf(Game& game) {
    // Borrowed from the game and null when it has no scene; callers test it on the spot and do not
    // keep it.
    return game.gameScene.get();
}

// Null both without a scene and with a scene that has no control, so a caller needs a single test.
GameSceneControl* controlOf(Game& game) {
    GameScene* scene = sceneOf(game);
    return scene ? scene->controllerControl.get() : nullptr;
}

void tableChanged(Game& game, GameScene::TableChange change) {
    if (GameScene* scene = sceneOf(game)) scene->tableChanged(change);
}

void enableLeave(Game& game, float delay) {
    if (GameScene* scene = sceneOf(game)) scene->enableLeaveGameButton(delay);
}

// Without a banner the text is dropped here; serverNotice and schat write theirs to the message
// log as well, so those can still be read.
void notice(Game& game, const std::string& text, bool autoDismiss) {
    GameSceneControl* control = controlOf(game);
    GameNotification* banner = control ? control->gameNotification.get() : nullptr;
    if (!banner) return;
    if (autoDismiss)
        banner->showNotificationAutoDismiss(text);
    else
        banner->showNotification(text);
}

// The mark is a stored 1 or 0: a hand's start and a rejoin set it, a hand's finish clears it.
void markPlaying(bool playing) {
    DB::getInstance().storeOnPlayingGame(playing ? 1 : 0);
}

// The seat records of a table record's "ArrP", in order (absent: none), as many as the table has seats: the user's
// wherever it stands, the others in their order until the table is full (those past it are logged and left out).
// A user who watches takes no seat of the table's.
template <class F>
void eachSeat(Game& game, JSONNode& table, F&& f) {
    JSONNode* seats = table.getArray("ArrP");
    if (!seats) return;
    const std::string user = GameApplication::user().inGameName();
    // A seated user counts as listed even when the records leave the name out, so a place stays
    // reserved; a watcher counts only when a record names them. The state is read here, so a step
    // has to set it before it calls eachSeat.
    bool userListed = game.thisPlayer != nullptr && game.state() != Game::State::VIEWING;
    for (const JSONNode& record : seats->items()) userListed = userListed || record.getString("N") == user;
    const auto most = static_cast<std::size_t>(Game::maxSeatsOf(game.gameId()));
    // On a table of four with the user listed, room is 3: of the records A, B, C, D and the user,
    // the first three and the user reach f, and D is counted in past. The test of most keeps the
    // unsigned subtraction from wrapping below zero.
    const std::size_t room = most - (userListed && most > 0 ? 1 : 0);
    std::vector<std::string> others;
    std::size_t past = 0;
    for (JSONNode& record : seats->items()) {
        const std::string name = record.getString("N");
        // Only a new name uses up room. A name accepted before passes again, so f can get the same
        // seat twice; steps that build a list go through listOnce for that reason.
        if (name != user && std::find(others.begin(), others.end(), name) == others.end()) {
            if (others.size() >= room) {
                ++past;
                continue;
            }
            others.push_back(name);
        }
        f(record);
    }
    if (past) Debug::LogWarning(fmt::format("table record: {} seats past the table's {} left out", past, most));
}

// A seat joins the list unless it stands there already (a record that names a seat twice).
void listOnce(std::vector<std::shared_ptr<Player>>& seats, const std::shared_ptr<Player>& seat) {
    if (seat && std::find(seats.begin(), seats.end(), seat) == seats.end()) seats.push_back(seat);
}

// The seat list becomes `seats`, in their order: a seat it no longer lists leaves with its view.
void seatsBecome(Game& game, std::vector<std::shared_ptr<Player>> seats) {
    // The loop walks a copy, because removePlayer takes seats out of the game's own list and would
    // disturb an iteration over it.
    const std::vector<std::shared_ptr<Player>> before = game.players;
    for (const auto& old : before) {
        if (std::find(seats.begin(), seats.end(), old) != seats.end()) continue;
        // The user's seat is also held by thisPlayer, so its view is destroyed and that pointer
        // cleared here, without removePlayer.
        if (old == game.thisPlayer) {
            if (old->rectTransform) old->rectTransform->destroy();
            game.thisPlayer.reset();
        } else {
            game.removePlayer(old->name);
        }
    }
    // Assigned last, so the order of the new list replaces whatever order the removals left.
    game.players = std::move(seats);
}

// --- the steps, in the order the router of the original compared them ------------------------------------------

void ctable(Game& game, JSONNode& message) {
    // The state changes before the data is parsed, so a message whose data cannot be read still
    // leaves the table waiting.
    game.setState(Game::State::WAITING);
    auto table = TableRecords::data(message);
    if (!table) return;
    TableRecords::configure(game, *table);
    // Has to follow configure, which passes the record's id and stake to the game.
    Tracking::sendCtable(game.id, game.stake);
    JSONNode* seats = table->getArray("ArrP");
    // Only the first record is seated, and that seat becomes the host; without any record the host
    // stays as it was.
    if (seats && seats->size() > 0) game.setHostPlayer(TableRecords::addSeat(game, *seats->at(0)));
    game.updateAllPlayersViewPosition(true);
    enableLeave(game, 1);
    tableChanged(game, GameScene::TableChange::Table);
}

void stable(Game& game, JSONNode& message) {
    game.setState(Game::State::WAITING);
    auto table = TableRecords::data(message);
    if (!table) return;
    TableRecords::configure(game, *table);
    // Where seatsJoinReady is set, every seat of the snapshot is added as ready whatever its
    // record says; otherwise the nullopt below lets the record's isStart decide.
    const bool allReady = game.info().seatsJoinReady;
    std::vector<std::shared_ptr<Player>> seats;
    eachSeat(game, *table, [&](JSONNode& record) {
        auto seat = TableRecords::addSeat(game, record, allReady ? std::optional<bool>(true) : std::nullopt);
        seat->D = record.getInt("D");
        // A seat the table holds already (the snapshot of a table rejoined) shows the snapshot's figures.
        TableRecords::refreshSeat(*seat, record);
        listOnce(seats, seat);
    });
    Debug::Log(fmt::format("stable, plist size: {}", seats.size()));
    // Seats the snapshot does not name leave here. The host is chosen only afterwards, because it
    // is the front of the new list, or none when that list is empty.
    seatsBecome(game, std::move(seats));
    game.updateAllPlayersViewPosition(false);
    game.setHostPlayer(game.players.empty() ? nullptr : game.players.front());
    enableLeave(game, 1);
    game.updateReadyStatus();
    tableChanged(game, GameScene::TableChange::Table);
}

void jtable(Game& game, JSONNode& message) {
    auto seat = TableRecords::data(message);
    if (!seat || !seat->isObject()) return;
    // A full table has no place for a newcomer: its seat would stand over another's.
    const auto seats = static_cast<std::size_t>(Game::maxSeatsOf(game.gameId()));
    // A watching user stands in players without taking a seat. On a table of four with the watcher
    // and four others, 5 - 1 = 4 reaches the limit and a newcomer is refused. A name that is
    // already seated is let through to addSeat even at a full table.
    const bool watching = game.thisPlayer && game.state() == Game::State::VIEWING;
    if (!game.getPlayer(seat->getString("N")) && game.players.size() - (watching ? 1 : 0) >= seats) {
        Debug::LogWarning(
            fmt::format("jtable: the table holds its {} seats already; the newcomer is not seated", seats));
        return;
    }
    TableRecords::addSeat(game, *seat);
    game.updateAllPlayersViewPosition(true);
    game.updateReadyStatus();
    tableChanged(game, GameScene::TableChange::Seats);
    // Counted after the seat is added, so the knock sounds when the join leaves exactly two
    // players.
    if (game.players.size() == 2) SoundManager::playKnock();
}

void vtable(Game& game, JSONNode& message) {
    // VIEWING has to be set before eachSeat runs; in another state the user's seat added below
    // would make it reserve one of the table's places.
    game.setState(Game::State::VIEWING);
    auto table = TableRecords::data(message);
    if (!table) return;
    TableRecords::configure(game, *table);
    const User& user = GameApplication::user();
    // The user watches from the bottom seat; the address is no one's.
    auto own = game.addPlayer(user.inGameName(), user.ag, user.ov, user.vip, false, 0, user.avatarUrl(), "0.0.0.0");
    own->setDisplayName(user.displayName());
    eachSeat(game, *table, [&](JSONNode& record) { TableRecords::addSeat(game, record); });
    // Index 0 is taken to be the watcher's own seat, added before the others, so the host is the
    // first seat after it. A watcher alone sets no host.
    if (game.players.size() > 1) game.setHostPlayer(game.players[1]);
    game.updateAllPlayersViewPosition(true);
    enableLeave(game, 1);
    notice(game, Strings::instance()->gamescene_msg_vtable(), true);
}

void rjtable(Game& game, JSONNode& message) {
    // The rejoin is the whole table: nothing of the hand before it (or of an earlier rejoin) stays.
    game.onReconnection();
    // Set before the seats are read, because eachSeat keeps a place for the user in any state but
    // VIEWING.
    game.setState(Game::State::PLAYING);
    if (GameScene* scene = sceneOf(game)) scene->disableLeaveGameButton();
    auto table = TableRecords::data(message);
    if (!table) return;
    TableRecords::configure(game, *table);
    std::vector<std::shared_ptr<Player>> seats;
    eachSeat(game, *table, [&](JSONNode& record) {
        // Every seat of a running hand plays it.
        auto seat = TableRecords::addSeat(game, record, true);
        seat->isReady = true;
        // A seat kept from before the drop shows the server's figures, not what it counted meanwhile.
        TableRecords::refreshSeat(*seat, record);
        listOnce(seats, seat);
    });
    // The user comes back to the table whatever the list says; the others are the ones it names.
    if (game.thisPlayer && std::find(seats.begin(), seats.end(), game.thisPlayer) == seats.end())
        seats.insert(seats.begin(), game.thisPlayer);
    seatsBecome(game, std::move(seats));
    if (!game.players.empty()) game.setHostPlayer(game.players.front());
    game.updateAllPlayersViewPosition(true);
    // Reached only when the data could be read; otherwise the stored mark stays as it was.
    markPlaying(true);
    KWOFBEvent::log(KWOFBEvent::LumoPlayStart);
}

void ltable(Game& game, JSONNode& message) {
    const std::string name = message.getString("Name");
    User& user = GameApplication::user();
    // With a single player in the list the model is left alone and only the scene is told.
    // Otherwise the user's own departure clears the in-game name and keeps the seat list, while
    // another player's departure removes the seat and updates positions and readiness.
    if (game.players.size() != 1) {
        if (name == user.inGameName()) {
            user.setInGameName("");
        } else {
            game.removePlayer(name);
            game.updateAllPlayersViewPosition(true);
            game.updateReadyStatus();
        }
    }
    tableChanged(game, GameScene::TableChange::Seats);
}

void rtable(Game& game, JSONNode& message) {
    auto seat = game.getPlayer(message.getString("Name"));
    if (!seat) return;
    // The flag and the countdown change before updateView and updateReadyStatus, so both work from
    // the new state.
    seat->isReady = true;
    seat->stopCountDown();
    seat->updateView();
    game.updateReadyStatus();
}

void cctable(Game& game, JSONNode& message) {
    auto seat = game.getPlayer(message.getString("Name"));
    if (!seat) return;
    // Taken before setHostPlayer replaces it, so that the old host's view can be redrawn too. When
    // the host stays the same, the seat is redrawn once.
    auto previous = game.hostPlayer();
    game.setHostPlayer(seat);
    seat->isReady = true;
    game.updateReadyStatus();
    if (previous && previous != seat) previous->updateView();
    seat->updateView();
}

// For events that have a row but no common work; such a message leaves the model as it is.
void nothingHere(Game&, JSONNode&) {}

void cc(Game& game, JSONNode& message) {
    // Asked before the seat is looked up, so a message that comes outside a hand has no effect,
    // whichever seat it names.
    if (game.ignoresOutsideAHand("cc")) return;
    if (auto seat = game.getPlayer(message.getString("N"))) seat->boluot(message.getString("NN"));
}

void chattable(Game& game, JSONNode& message) {
    // The server relays the message for the seat "Name": that seat speaks or throws, whoever wrote the text.
    const std::string name = message.getString("Name");
    auto seat = game.getPlayer(name);
    if (!seat) return;
    // The seat writes a line of text into the chat log under its display name; emoticons and thrown items
    // write none.
    const std::string data = message.getString("Data");
    // Text wins: when Data is filled, the type is not read and no sound plays.
    if (!data.empty()) {
        seat->chat(data, "", "", "", true);
        return;
    }
    const std::string type = message.getString("T");
    seat->chat(data, type, message.getString("NName"), name, false);
    // Built once, on the first message that gets this far. The whole type has to match: "*f2"
    // plays playNemBom, and a type outside these six plays nothing.
    static const std::array<std::pair<const char*, void (*)()>, 6> sounds = {{{"*f0", &SoundManager::playTangBia},
                                                                              {"*f1", &SoundManager::playNemTrung},
                                                                              {"*f2", &SoundManager::playNemBom},
                                                                              {"*f3", &SoundManager::playGoBua},
                                                                              {"*f4", &SoundManager::playTatDep},
                                                                              {"*f5", &SoundManager::playNemCaChua}}};
    for (const auto& [code, play] : sounds)
        if (type == code) play();
}

void serverNotice(Game& game, JSONNode& message) {
    std::string text = message.getString("Cmd");
    // Cmd takes precedence, and data is read only when Cmd is empty. The localized line is built
    // once, so the banner and the log show the same text.
    if (text.empty()) text = message.getString("data");
    const std::string line = " ^ " + Strings::instance()->getLocalString(text);
    notice(game, line, true);
    MessageLog::instance().putDebugLog(line);
}

void schat(Game& game, JSONNode& message) {
    auto chat = TableRecords::data(message);
    // TableRecords::data also lets arrays through, so the object test is needed before fields are
    // read by name.
    if (!chat || !chat->isObject()) return;
    notice(game, chat->getString("Data"), true);
    MessageLog::instance().putDebugLog(" * " + chat->getString("Name") + ": " + chat->getString("Data"));
}

void staticNotice(Game& game, JSONNode& message) {
    // Here data is plain text and is not parsed as a document; false picks the banner call without
    // auto-dismiss.
    notice(game, message.getString("data"), false);
}

void am(Game& game, JSONNode& message) {
    if (auto seat = game.getPlayer(message.getString("N"))) seat->nhanAGtuServer(Gold::change(message, "M"));
}

void setting(Game& game, JSONNode& message) {
    auto change = TableRecords::data(message);
    if (!change || !change->isObject()) return;
    const int stake = Gold::clamp(Gold::amount(*change, "M"));
    // A stake has to be at least 1, so 0 is how a refusal arrives. V and AG are not read in that
    // case, and the table keeps its properties.
    if (stake < 1) {
        // Refused: the panel stays open with the server's reason.
        if (SuperScene* scene = SuperScene::instance()) scene->showToast(change->getString("A"));
        return;
    }
    game.changeTableProperty(stake, change->getInt("V"), Gold::clamp(Gold::amount(*change, "AG")));
}

// Serves both "lc" and "startgame". It sets the stored mark and logs the event, but leaves the
// model's seats and state to others.
void handStarts(Game&, JSONNode&) {
    markPlaying(true);
    KWOFBEvent::log(KWOFBEvent::LumoPlayStart);
}

void handEnds(Game& game, JSONNode&) {
    markPlaying(false);
    if (!game.isAutoReadyGame()) {
        // All seats lose their readiness first and the host gets it back afterwards; in the other
        // order the loop would clear the host's flag as well. Games that ready themselves keep
        // their flags.
        for (const auto& seat : game.players) seat->isReady = false;
        if (game.hostPlayer()) game.hostPlayer()->isReady = true;
    }
    KWOFBEvent::log(KWOFBEvent::LumoPlayFinish);
}

struct CommonStep {
    const char* evt;
    Step step;
};

// The size has to equal the number of entries: a larger one would add rows with a null evt and a
// null step, and both stepOf and install walk the whole array. An event is found by its first
// match, so a second row of the same name would be out of stepOf's reach.
constexpr std::array<CommonStep, 22> COMMON_STEPS = {{
    {"ctable", &ctable},
    {"stable", &stable},
    {"jtable", &jtable},
    {"vtable", &vtable},
    {"rjtable", &rjtable},
    {"ltable", &ltable},
    {"rtable", &rtable},
    {"cctable", &cctable},
    {"asam", &nothingHere},
    {"sdc", &nothingHere},
    {"cc", &cc},
    {"bao", &nothingHere},
    {"chattable", &chattable},
    {"100", &serverNotice},
    {"10", &serverNotice},
    {"schat", &schat},
    {"0", &staticNotice},
    {"am", &am},
    {"setting", &setting},
    {"lc", &handStarts},
    {"startgame", &handStarts},
    {"finish", &handEnds},
}};

// Compares the text, not the pointers, and gives null for an event without a common step. The
// result points into COMMON_STEPS and needs no owner.
const CommonStep* stepOf(std::string_view evt) {
    for (const auto& s : COMMON_STEPS)
        if (evt == s.evt) return &s;
    return nullptr;
}

// Runs a step on the open table, or drops the message when none is open.
void runOnTable(const CommonStep& s, JSONNode& message) {
    auto game = Game::current();
    if (!game) {
        Debug::Log(fmt::format("GameTransportPacket: no table is open, {} dropped", s.evt));
        return;
    }
    s.step(*game, message);
}

}  // namespace

engine::Subscription GameTransportPacketProcessor::install() {
    std::vector<MessageRow> rows;
    rows.reserve(COMMON_STEPS.size());
    // The lambda's reference is bound to the element of COMMON_STEPS, not to a loop copy, so it
    // stays valid after install returns. The game is looked up when a message comes, not when the
    // row is registered.
    for (const auto& s : COMMON_STEPS) rows.push_back({s.evt, [&s](JSONNode& message) { runOnTable(s, message); }});
    return TableMessageRouter::commonRows(std::move(rows));
}

void GameTransportPacketProcessor::handleGameTransportPacket(const game::io::protocol::GameTransportPacket& packet) {
    const auto& connection = GameApplication::connection();
    if (!connection) {
        Debug::Log("GameTransportPacket: no connection, the message is dropped");
        return;
    }
    TableMessageRouter::handleGameTransportPacket(*connection, packet);
}

void GameTransportPacketProcessor::generalHandle(JSONNode& message) {
    // An event without a common step is passed over with no log line, so a caller may hand in any
    // message of its game.
    if (const CommonStep* s = stepOf(message.getString("evt"))) runOnTable(*s, message);
}
