/*
 * Holds the state of one table: its seats, host, terms and the phase of the hand, and brings the
 * scene's views in line with them. addPlayer and removePlayer change the seat list, and the seat
 * tables turn a place in that list into a place on the screen, counted from the user's own seat.
 * Each model has a serial number, and delayed steps or dialog answers run only while that same
 * model is the application's current game. The model can exist without a game scene, so calls into
 * the scene are guarded. Leaving empties the model before another scene loads.
 */
#include "table/model/Game.h"

#include <fmt/compile.h>
#include <fmt/format.h>

#include <algorithm>

#include "app/GameApplication.h"
#include "app/Utils.h"
#include "app/dialogs/DialogInfo.h"
#include "app/dialogs/SDialog.h"
#include "app/tracking/KWOFBEvent.h"
#include "app/tracking/Tracking.h"
#include "base/Debug.h"
#include "base/Gold.h"
#include "base/StateReset.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "json/JSONNode.h"
#include "session/GameType.h"
#include "session/ServerClient.h"
#include "session/User.h"
#include "table/GameScene.h"
#include "table/TableSends.h"
#include "table/control/GameSceneControl.h"
#include "table/decor/BGControl.h"
#include "table/model/TableTimer.h"
#include "table/scene/GameNotification.h"
#include "table/scene/InvitePlayerBoxControl.h"
#include "table/seats/OtherPlayer.h"
#include "table/seats/SeatFactory.h"
#include "table/seats/ThisPlayer.h"
#include "texts/Strings.h"

namespace {

Game::Serial lastSerial = 0;  // main thread only, as every model is made there

}  // namespace

// The counter is raised before use, so the first model gets 1 and a later one never repeats an
// earlier serial.
Game::Game(int gameId) : gameId_(gameId), serial_(++lastSerial) {}

Game::~Game() = default;

namespace {

// What the table core keeps between tables: the calls still waiting, the screens to open after a leave.
const bool stateReset = StateReset::add("table", [] {
    TableTimer::dropAll();
    Game::showInviteFriendOnStart = Game::showBuyGoldOnStart = false;
});

}  // namespace

// Null when the application holds no game, and also when the game it holds is not a Game.
std::shared_ptr<Game> Game::current() {
    return std::dynamic_pointer_cast<Game>(GameApplication::game());
}

// Tells a late callback whether its model is still in use: once model 5 has given way to model 6,
// asking for 5 gives null, even if both stand for the same table.
std::shared_ptr<Game> Game::currentIf(Serial serial) {
    auto model = current();
    return model && model->serial_ == serial ? model : nullptr;
}

const GameInfo& Game::info() const {
    return GameCatalogue::of(gameId_);
}

bool Game::isAutoReadyGame() const {
    return info().autoReady;
}

int Game::maxSeatsOf(int gameId) {
    const GameInfo* info = GameCatalogue::find(gameId);
    // A game the catalogue lacks counts as one of four seats.
    return info ? info->seats : 4;
}

// True tells the caller to drop the message. Just VIEWING is refused, so a deal passes both
// between hands and during the user's own hand.
bool Game::ignoresWhileWatching(std::string_view evt) const {
    if (_state != State::VIEWING) return false;
    Debug::LogWarning(fmt::format("{}: a deal while the user watches the hand, ignored", evt));
    return true;
}

bool Game::ignoresOutsideAHand(std::string_view evt) const {
    // A watched hand also passes, so its moves can be shown to a user who is not playing.
    if (_state != State::WAITING) return false;
    Debug::LogWarning(fmt::format("{}: a move while no hand runs, ignored", evt));
    return true;
}

void Game::setHostPlayer(std::shared_ptr<Player> player) {
    // The old host is taken out first and the new one is set before either seat redraws, so both
    // redraws read the new host. Null leaves the table without a host, and naming the same host
    // again redraws that seat once.
    auto previous = std::move(_hostPlayer);
    if (previous) previous->showHostIcon(false);
    _hostPlayer = std::move(player);
    if (_hostPlayer) _hostPlayer->showHostIcon(true);
    // The crown stands for the host's readiness: both seats redraw their ready marks.
    if (previous && previous != _hostPlayer) previous->updateView();
    if (_hostPlayer) _hostPlayer->updateView();
}

// --- seat tables -----------------------------------------------------------------------------------------------

Game::Positions Game::defaultSeats(int count) {
    // The vertical places follow the screen's height: k = screen height x 1280 / screen width / 720. The user's
    // place (index 0) is the same in every table, so a seat table that changes as seats fill leaves it where it is.
    const float k = engine::Engine::currentOrNull() ? engine::Engine::screenSize().y / HEIGHT : 1.0f;
    // Just the vertical part is scaled: with k = 1.2, a place at (530, 20) moves to (530, 24).
    auto at = [k](float x, float y) { return engine::Vec2{x, y * k}; };
    const engine::Vec2 user = at(-470, -262);
    switch (count) {
        case 2:
            return {user, at(0, 262)};
        case 4:
            return {user, at(530, 20), at(0, 262), at(-530, 20)};
        case 5:
            return {user, at(530, -20), at(330, 262), at(-330, 262), at(-530, -20)};
        default:
            // Nine round the table from the user, the right side first: the bottom, the right, the top, the left.
            return {user,         at(0, -270),   at(470, -262), at(560, -40), at(490, 180),
                    at(160, 262), at(-160, 262), at(-490, 180), at(-560, -40)};
    }
}

// Picks the seat table for n seats. A game with room for more moves to the bigger table one seat
// early, which leaves a free place: in a game of nine, three seats use POS4, four use POS5 and
// five use POS9. In a game of four, three and four seats both use POS4.
Game::Positions Game::seatTable(std::size_t n, bool layout) const {
    if (info().fourPlaces) return POS4();
    const std::size_t a = static_cast<std::size_t>(maxSeatsOf(gameId_));
    if (n > 5 || (a > 5 && n == 5)) return POS9();
    if (n > 4 || (a > 4 && n == 4)) return POS5();
    // Two seats are positioned by POS2, facing each other, but laid out on POS4, so that invite
    // buttons can stand at the remaining places. A single seat gets POS2 either way.
    if (n >= 3 || (layout && n >= 2)) return POS4();
    return POS2();
}

Game::Positions Game::positionTable() const {
    return seatTable(players.size(), false);
}

Game::Positions Game::layoutTable() const {
    return seatTable(players.size(), true);
}

// Compares the objects, not the names, so a seat already taken off the list has no index even if
// its player has sat down again.
std::optional<std::size_t> Game::indexOf(const Player& player) const {
    for (std::size_t i = 0; i < players.size(); ++i)
        if (players[i].get() == &player) return i;
    return std::nullopt;
}

std::optional<int> Game::viewIndexIn(const Player& player, std::size_t tableLength) const {
    auto index = indexOf(player);
    if (!index || tableLength == 0) return std::nullopt;
    std::size_t view = *index;
    // Without a user at the table the seat's place in the list is its view index.
    if (thisPlayer) {
        auto own = indexOf(*thisPlayer);
        // Turns the circle so that the user is at 0. With four places and the user at index 2,
        // index 3 becomes (4 + 3 - 2) % 4 = 1 and index 1 becomes 3. Adding the length first keeps
        // the unsigned sum from going below zero.
        if (own) view = (tableLength + *index - *own % tableLength) % tableLength;
    }
    // More seats than places (a server past the game's size) leave the extra seats without a place.
    if (view >= tableLength) return std::nullopt;
    return static_cast<int>(view);
}

std::optional<engine::Vec2> Game::getViewPositionOfPlayer(const Player& player) const {
    return positionIn(player, positionTable());
}

// This index belongs to the layout table, not to the one getViewPositionOfPlayer takes its place
// from; with two seats the tables differ.
std::optional<int> Game::getViewIndexOfPlayer(const Player& player) const {
    return layoutIndexIn(player, layoutTable().size());
}

std::optional<engine::Vec2> Game::positionIn(const Player& player, const Positions& table) const {
    auto view = viewIndexIn(player, table.size());
    if (!view) return std::nullopt;
    return table[static_cast<std::size_t>(*view)];
}

std::optional<int> Game::layoutIndexIn(const Player& player, std::size_t layoutPlaces) const {
    auto view = viewIndexIn(player, layoutPlaces);
    // With two seats the opponent's index in a layout of four is 1 or 3, depending on who sat down
    // first, yet the seat is drawn at the top, as in POS2. In the default tables the top is index
    // 2 of the four places, so both cases become 2 and the invite button there gives way. Games
    // with fourPlaces draw from POS4 itself and keep the index.
    if (view && *view != 0 && players.size() == 2 && !info().fourPlaces) return 2;
    return view;
}

// --- seats ---------------------------------------------------------------------------------------------------------

std::shared_ptr<Player> Game::getPlayer(const std::string& playerName) const {
    for (const auto& p : players)
        if (p->name == playerName) return p;
    return nullptr;
}

const SeatFactory& Game::seatFactory() const {
    return SeatFactory::plain();
}

std::shared_ptr<Player> Game::addPlayer(const std::string& playerName, std::int64_t ag, std::int64_t ov, int vip,
                                        bool isReady, int ik, const std::string& avatar, const std::string& sIP) {
    // A name already seated gets its seat back as it is; the gold, vip and readiness given with
    // this call are not taken over.
    if (auto existing = getPlayer(playerName)) return existing;
    const SeatRecord record{playerName, ag, ov, vip, isReady, ik, avatar, sIP};
    std::shared_ptr<Player> seat;
    if (playerName == GameApplication::user().inGameName()) {
        // Set before the scene is told of the new seat, because the view indices are counted from
        // thisPlayer.
        thisPlayer = seatFactory().user(record);
        seat = thisPlayer;
    } else {
        seat = seatFactory().other(record);
    }
    // The seat belongs to this model, whichever model the application held while it was made.
    seat->owner_ = serial_;
    // The seat joins the list before the scene sets up its views, so the newcomer is in the list
    // by then.
    players.push_back(seat);
    if (GameScene* s = scene()) s->initializeViewOfPlayers();
    return seat;
}

void Game::removePlayer(const std::string& playerName) {
    auto seat = getPlayer(playerName);
    // The user's own seat cannot be taken off this way; it goes with the whole table in
    // clearTable.
    if (!seat || seat.get() == thisPlayer.get()) return;
    if (auto* other = dynamic_cast<OtherPlayer*>(seat.get())) other->removeAllComponentsView();
    // The local pointer keeps the seat alive past the erase and the resets, so its node can still
    // be reached below.
    std::erase(players, seat);
    if (seat == _hostPlayer) _hostPlayer.reset();
    if (seat == lastPlayer) lastPlayer.reset();
    if (seat->rectTransform) {
        // A running move is stopped before its node goes, so that no tween is left working on a
        // destroyed node.
        engine::Tween::cancel(*seat->rectTransform);
        seat->rectTransform->destroy();
    }
}

// Places everything anew: an invite button is made at each place of the layout, then each seat
// that is placed removes the button under it, so the buttons left over mark the free places.
// withEffect counts only between hands.
void Game::updateAllPlayersViewPosition(bool withEffect) {
    for (auto& button : inviteBtns)
        if (button) button->destroy();
    inviteBtns.clear();

    GameScene* s = scene();
    engine::Node* layer = s ? s->playerLayer.get() : nullptr;
    BGControl* art = s && s->controllerControl ? s->controllerControl->bgControl.get() : nullptr;
    if (layer) {
        const std::string path = art ? art->pf_invite : BGControl::INVITE_TEMPLATE;
        const std::string sprite =
            info().invitePicture == 2 ? (art ? art->invite_2 : "invite_2") : (art ? art->invite_1 : "invite_1");
        for (const engine::Vec2& place : layoutTable()) {
            engine::Node* button = engine::Templates::instantiate(path, layer);
            // Stops instead of skipping, because the list is read by place index further down and
            // a gap would shift the later buttons onto wrong places.
            if (!button) break;
            button->transform().setLocalScale({0.87f, 0.87f, 1});
            button->transform().setAnchoredPosition(place);
            if (auto* image = button->get<engine::Image>()) image->setSprite(sprite);
            if (auto* tap = button->get<engine::Button>()) {
                // The tap can come after the scene has gone, so it holds a Ref and tests each step
                // on the way to the invite box.
                engine::Ref<GameScene> owner = *s;
                // The button holds its own tap: it goes with the button when the seats are placed again.
                tap->own(tap->onClick([owner] {
                    if (owner && owner->controllerControl && owner->controllerControl->inviteBoxControl)
                        owner->controllerControl->inviteBoxControl->show();
                }));
            }
            inviteBtns.push_back(*button);
        }
    }

    // Every seat's place goes into one line: a join lays out all seats, and a line per seat made most of its log.
    // The seat tables are the same for every seat (moving a seat's view changes no seat).
    std::string placed;
    // The two tables do different work here: positionTable says where the seat is drawn,
    // layoutTable which invite button it covers.
    const Positions places = positionTable();
    const std::size_t layoutPlaces = layoutTable().size();
    for (const auto& seat : players) {
        auto position = positionIn(*seat, places);
        auto view = layoutIndexIn(*seat, layoutPlaces);
        if (!position || !view) {
            Debug::LogWarning("a seat past the table's places has no place: " + seat->name);
            continue;
        }
        fmt::format_to(std::back_inserter(placed), FMT_COMPILE("{}{} at ({}, {}) occupiedPos {}"),
                       placed.empty() ? "" : "; ", seat->name, position->x, position->y, *view);
        const auto at = static_cast<std::size_t>(*view);
        // The list can be shorter than the layout, or empty when there is no player layer, so the
        // index is tested first.
        if (at < inviteBtns.size() && inviteBtns[at]) inviteBtns[at]->destroy();

        const bool isUser = seat.get() == thisPlayer.get();
        // During a hand the user's seat goes to its playing place in games with userSeatMoves.
        // Between hands the user's seat is left where it is and the others may glide. In the
        // remaining cases the seat jumps straight to its place.
        if (_state == State::PLAYING && isUser && info().userSeatMoves) {
            thisPlayer->setOnPlayingPosition();
        } else if (_state == State::WAITING) {
            if (!isUser) seat->updatePostion(*position, withEffect);
        } else {
            seat->updatePostion(*position, false);
        }
    }
    if (!placed.empty()) Debug::Log("seats placed: " + placed);
}

// --- kick ------------------------------------------------------------------------------------------------------------

Game::Kick Game::requestKick(const std::string& target, bool betweenHandsOnly) {
    if (betweenHandsOnly && _state != State::WAITING) return Kick::NotBetweenHands;
    auto seat = getPlayer(target);
    if (!seat || !thisPlayer || seat == thisPlayer) return Kick::NoSuchSeat;
    // The answers are shown on whatever scene is current when there is no game scene; without
    // either, the caller still gets the result.
    SuperScene* shown = scene() ? static_cast<SuperScene*>(scene()) : SuperScene::instance();
    if (_hostPlayer != thisPlayer) {
        if (shown) shown->showInfoDialog("Bạn phải là người chủ bàn mới được kick người chơi cùng.");
        return Kick::NotHost;
    }
    // A lower vip can be kicked whatever the gold, a higher one not at all. At equal vip the host
    // needs at least twice the target's gold: against 100,000 a host with 200,000 may kick and one
    // with 199,999 may not. The doubling is done in 64 bits, so large amounts do not overflow.
    const bool allowed = seat->vip < thisPlayer->vip ||
                         (seat->vip == thisPlayer->vip &&
                          static_cast<std::int64_t>(thisPlayer->ag) >= 2 * static_cast<std::int64_t>(seat->ag));
    if (!allowed) {
        if (shown) shown->showInfoDialog(Strings::instance()->ingame_common_deny_kick());
        return Kick::Denied;
    }
    // This only sends the request; the seat stays in the list.
    if (const auto& connection = GameApplication::connection()) connection->sendKickPlayer(target);
    return Kick::Asked;
}

// --- ready and start -----------------------------------------------------------------------------------------------

void Game::updateReadyStatus() {
    if (!info().readyButtons) return;
    Debug::Log("**** update Ready Status ****");
    GameScene* s = scene();
    // Cleared first, so that a button from an earlier state does not stay when none of the cases
    // below applies.
    if (s) s->hideGButton();
    if (thisPlayer && !thisPlayer->isReady && _state == State::WAITING && s) s->showReadyButton();
    bool everyoneReady = true;
    for (const auto& seat : players) {
        // Written into the seat before it is counted, so the host's own flag cannot hold up the
        // start.
        if (seat == _hostPlayer) seat->isReady = true;  // the host always counts as ready
        everyoneReady = everyoneReady && seat->isReady;
    }
    // The start button needs the user as host, no hand running, every seat ready and at least two
    // seats; a host alone is always ready but gets no button.
    if (everyoneReady && _hostPlayer && _hostPlayer == thisPlayer && _state == State::WAITING && players.size() >= 2 &&
        s)
        s->showStartButton();
    if ((_state == State::PLAYING || _state == State::VIEWING) && s) s->hideGButton();
}

// --- configuration ---------------------------------------------------------------------------------------------------

void Game::setGameConfig(const std::string& tableName, int tableStake, int tableId, int tableType, int agx,
                         int minVip) {
    name = tableName;
    stake = tableStake;
    id = tableId;
    type = tableType;
    // agx is a multiple of the stake: stake 10 and agx 10 ask for 100 gold. changeTableProperty is
    // given the minimum itself instead.
    ag_min = Gold::clamp(Gold::product(tableStake, agx));
    v_min = minVip;
    if (GameScene* s = scene()) s->updateGameConfig(false);
}

void Game::changeTableProperty(int newStake, int minVip, int minGold) {
    stake = newStake;
    ag_min = minGold;
    v_min = minVip;
    Debug::Log(fmt::format("{} {} {}", name, stake, id));
    if (SuperScene* current = SuperScene::instance())
        current->showToast(Strings::instance()->gamescene_msg_change_setting());
    GameScene* s = scene();
    if (s) s->updateGameConfig(true);
    // The others have to agree to the new terms, so their readiness is withdrawn; the host keeps
    // it.
    for (const auto& seat : players) {
        if (seat == _hostPlayer) continue;
        seat->isReady = false;
        seat->updateView();
    }
    // Has to follow the loop, as it reads the flags just cleared to choose the button.
    updateReadyStatus();
    if (s && s->controllerControl) s->controllerControl->hideGameSettingPanel();
}

std::string Game::gameInfoToString() const {
    const Strings& texts = *Strings::instance();
    const std::string separator(info().infoSeparator);
    return texts.gamescene_gameinfo_table() + ": " + std::to_string(id) + separator + texts.gamescene_gameinfo_stake() +
           ": " + Utils::formatCurrency(stake);
}

// Codes 1 to 9 rise from a single card to a straight flush; any other code gives an empty text.
std::string Game::convertResult(int code) const {
    const Strings& t = *Strings::instance();
    switch (code) {
        case 1:
            return t.gameplay_group_card_type_single();
        case 2:
            return t.gameplay_group_card_type_pair();
        case 3:
            return t.gameplay_group_card_type_twopair();
        case 4:
            // A game can have its own words for three of a kind; without an entry in the catalogue
            // the common text is used.
            return t.text(
                GameCatalogue::of(gameId()).threeOfAKindText.value_or(TextKey::gameplay_group_card_type_threeofakind));
        case 5:
            return t.gameplay_group_card_type_fivestraight();
        case 6:
            return t.gameplay_group_card_type_fiveflush();
        case 7:
            return t.gameplay_group_card_type_fullhouse();
        case 8:
            return t.gameplay_group_card_type_fourofakind();
        case 9:
            return t.gameplay_group_card_type_fiveflushstraight();
        default:
            return {};
    }
}

// --- a hand ----------------------------------------------------------------------------------------------------------

void Game::startGame(const JSONNode&) {
    if (GameScene* s = scene()) s->leaveRequestLapses();
    for (const auto& seat : players) {
        // The last hand's badges and amounts go as the new deal comes in.
        seat->clearResult();
        seat->updateView();
    }
}

// Seats that are not an OtherPlayer are passed over. The step must not add or remove seats,
// because the list is being walked.
void Game::forEachOther(const std::function<void(OtherPlayer&)>& step) const {
    for (const auto& seat : players)
        if (auto* other = dynamic_cast<OtherPlayer*>(seat.get())) step(*other);
}

// Takes away the cards, turn marks and countdowns of the hand so far, so that it can be built up
// again. The seats, the host and the state of the table stay as they are.
void Game::onReconnection() {
    lastCards.clear();
    lastTurnCards.clear();
    lastPlayer.reset();
    for (const auto& seat : players) seat->stopCountDown();
    forEachOther([](OtherPlayer& other) { other.clearHand(); });
    if (thisPlayer) {
        // Some tables hold the user's cards beside the card layer (on the seat, in a layer of their own).
        for (const auto& card : thisPlayer->cards)
            if (card && card->rectTransform()) card->rectTransform()->destroy();
        // Emptied after the loop, since the list is what leads to the card nodes that are to be
        // destroyed.
        thisPlayer->cards.clear();
    }
    if (GameScene* s = scene(); s && s->cardLayer) s->cardLayer->destroyChildren();
}

void Game::finishThisGame(const JSONNode&) {
    User& user = GameApplication::user();
    // Tested before the state goes back to WAITING, which would hide that the user was only
    // watching; a watched hand does not count as played.
    if (_state != State::VIEWING) {
        user.setSovandachoi(user.sovandachoi() + 1);
        const auto& connection = GameApplication::connection();
        // The count has just been raised, so the first hand (0 to 1) sends nothing, and from the
        // second on vipUp goes out after each hand while the user's vip is 0.
        if (user.sovandachoi() > 1 && user.vip == 0 && connection) connection->send(TableSends::vipUp);
    }
    _state = State::WAITING;
    lastCards.clear();
    lastTurnCards.clear();
    if (thisPlayer) thisPlayer->becomeNormal();
    // These games keep everyone's readiness, so the reset, the delayed redraw and the countdown
    // below are not for them.
    if (isAutoReadyGame()) return;
    for (const auto& seat : players)
        if (seat != _hostPlayer) seat->isReady = false;
    if (scene()) {
        // The flags are already cleared, but the seats redraw a second later, which leaves the
        // finished hand in view for a moment. The step uses the model it is given, not this one,
        // as the table may have changed by then.
        later(1.0f, [](Game& g) {
            for (const auto& seat : g.players) seat->updateView();
        });
    }
    // The host counts as ready without asking, so no countdown runs for a user who is host.
    if (thisPlayer && thisPlayer != _hostPlayer) thisPlayer->countDownReady();
}

void Game::clearLastGameCards() {
    if (GameScene* s = scene()) s->clearCardLayer();
}

// --- leaving ---------------------------------------------------------------------------------------------------------

void Game::leaveTable() {
    GameScene* s = scene();
    GameNotification* notice = s && s->controllerControl ? s->controllerControl->gameNotification.get() : nullptr;
    // A notice on the screen is left to finish first; leaveAfterNotice then takes over the way
    // out.
    if (notice && notice->isShowing()) {
        leaveAfterNotice();
        return;
    }
    // No question is asked of a user without a seat, or with at least the table's minimum gold:
    // with ag_min 100, a user holding 100 goes straight to the lobby.
    if (!thisPlayer || thisPlayer->ag >= ag_min) {
        backToLobby();
        return;
    }
    SuperScene* current = s ? static_cast<SuperScene*>(s) : SuperScene::instance();
    // With no scene to ask on, the leave still goes through; the same holds below when no dialog
    // comes up.
    if (!current) {
        backToLobby();
        return;
    }
    const Strings& texts = *Strings::instance();
    DialogInfo info = DialogInfo::ThreeChoicesDialog();
    info.content = texts.ingame_common_kick_not_enough_gold();
    info.negativeText = texts.ingame_common_force_leave_game_dialog_op1();
    info.neutralText = texts.ingame_common_force_leave_game_dialog_op2();
    info.positiveText = texts.ingame_common_force_leave_game_dialog_op3();
    // Every way out closes the dialog first, which goes to the lobby; an answer then adds to that.
    info.ePositive = [] { showBuyGoldOnStart = true; };
    SDialog* dialog = current->showDialog(info);
    if (!dialog) {
        backToLobby();
        return;
    }
    // Bound to this model by whileCurrent, so a dialog closed after the user has joined another
    // table does not take them away from it.
    dialog->setOnDismiss(whileCurrent([](Game& g) { g.backToLobby(); }));
    dialog->setNeutralAction(whileCurrent([](Game& g) {
        showInviteFriendOnStart = true;
        g.backToHome();
    }));
}

void Game::leaveAfterNotice() {
    GameScene* s = scene();
    // Relies on leaveTable having found the control and its notice; called without that check,
    // this would read through null.
    GameNotification& notice = *s->controllerControl->gameNotification;
    // The timer below can outlast the notice, so the callbacks hold a Ref and test it before
    // dismissing.
    engine::Ref<GameNotification> held = notice;
    notice.setOnDismiss(whileCurrent([held](Game& g) {
        Debug::Log("Call OnDismiss");
        engine::Tween::cancelAll();
        if (held) held->dismiss();
        g.backToLobby();
    }));
    // The leave was accepted: it goes through whatever the notice does meanwhile (it may go by itself, or give
    // way to another notice), or the user would stay at a table the server no longer seats them at.
    later(LEAVE_NOTICE_WAIT, [held](Game& g) {
        if (held) held->dismiss();
        g.backToLobby();
    });
}

// Runs a step after a delay, if this model is still current by then. With a scene the wait is a
// routine started there and its handle is returned. Without one TableTimer does the waiting and
// the handle is empty, so the caller has nothing to stop it by.
engine::RoutineHandle Game::later(float seconds, std::function<void(Game&)> step) {
    std::function<void()> run = whileCurrent(std::move(step));
    if (GameScene* s = scene()) return s->startRoutine(Utils::cr_runDelayed(seconds, std::move(run)));
    TableTimer::after(seconds, std::move(run));
    return {};
}

// Keeps the serial instead of a pointer to the model, which may be gone when the callback runs.
// The shared pointer from currentIf then holds the model for the length of the step, even if the
// step makes the application let go of it.
std::function<void()> Game::whileCurrent(std::function<void(Game&)> step) const {
    return [serial = serial_, step = std::move(step)] {
        if (auto model = currentIf(serial)) step(*model);
    };
}

void Game::clearTable() {
    thisPlayer.reset();
    // Goes through the setter, not a plain reset, so that the host icon is hidden and the old host
    // redraws while the seat still exists.
    setHostPlayer(nullptr);
    lastPlayer.reset();
    players.clear();
    lastCards.clear();
    lastTurnCards.clear();
}

void Game::toScene(const std::string& sceneName) {
    engine::Scenes::load(sceneName);
    Tracking::changeScene(sceneName, false);
}

void Game::backToLobby() {
    // A second call, for example from the timer after the notice was dismissed, finds another
    // scene and does nothing, so the table is not cleared and the lobby not loaded twice.
    if (engine::Scenes::current() != GameApplication::GAMESCENE) return;
    // The seats are let go before the load, so the next scene does not start with the players of
    // the table just left.
    clearTable();
    toScene(GameApplication::LOBBYSCENE);
}

void Game::backToHome() {
    if (engine::Scenes::current() != GameApplication::GAMESCENE) return;
    clearTable();
    toScene(GameApplication::HOMESCENE);
    // Reached only when the game scene was really left, so a repeated call is not logged.
    KWOFBEvent::log(KWOFBEvent::LumoPlayBackClick);
}
