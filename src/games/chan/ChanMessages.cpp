/*
 * Turns the server's Chan messages into calls on the model, the seats, the scene and the action
 * panel. run wraps each handler: it looks up the open Chan table anew for every message and hands
 * over a Table. Handlers change the model at once and put steps that must wait for something on
 * screen into game.later, while TableGate::hold is set for the length of a deal or a result. Those
 * later steps hold a seat weakly or find it again by name, since it may have left by then. rows,
 * at the end, ties message names to handlers and to the conditions under which they run.
 */
#include "games/chan/ChanMessages.h"

#include <fmt/format.h>

#include "app/GameApplication.h"
#include "base/Debug.h"
#include "engine/Node.h"
#include "games/chan/CardChanView.h"
#include "games/chan/ChanFunction.h"
#include "games/chan/ChanSeat.h"
#include "games/chan/GameChan.h"
#include "games/chan/GameSceneChan.h"
#include "json/JSONNode.h"
#include "table/cards/CardCodes.h"
#include "table/model/TableGate.h"
#include "table/routing/TableRecords.h"
#include "table/routing/TableRows.h"
#include "table/seats/ThisPlayer.h"

namespace {

// Made for one handler call. The game is there for that call, but scene and panel may be null, and
// without a scene there is no panel. Later steps must not capture it, because its reference to the
// game is only kept alive by run.
struct Table {
    GameChan& game;
    GameSceneChan* scene;
    ChanFunction* panel;
};

using Handler = void (*)(Table& t, JSONNode& message);

// Gives null for an unknown name, after a warning that carries `what`, so callers have to check
// the result.
std::shared_ptr<Player> seatNamed(const Table& t, const std::string& name, const char* what) {
    auto seat = t.game.getPlayer(name);
    if (!seat) Debug::LogWarning(fmt::format("Chan {}: no seat of that name; skipped", what));
    return seat;
}

// The Chan part of a seat (every seat of the table has one), or none.
ChanSeating* chanOf(const std::shared_ptr<Player>& seat) {
    return seat ? ChanSeats::of(seat.get()) : nullptr;
}

void showPanel(const Table& t, int type) {
    if (t.panel) t.panel->showChanFuntionsOnTurn(type);
}

std::vector<int> codesOf(const JSONNode* array, std::size_t most, const char* what) {
    std::vector<int> codes;
    // A missing array reads as an empty one, so callers need no check of their own.
    if (!array) return codes;
    const JSONNode bounded = CardCodes::bounded(*array, most, what);
    for (const auto& code : bounded.items()) codes.push_back(code.asInt());
    return codes;
}

void configure(Table& t, JSONNode& data) {
    t.game.setGameConfigChan(data.getInt("G"), data.getInt("F"));
}

void tableOptions(Table& t, JSONNode& message) {
    if (auto data = TableRecords::data(message); data && data->isObject()) configure(t, *data);
}

// A seat's row and eaten pairs of a snapshot, laid at once.
void layRows(Table& t, Player& seat, JSONNode& entry) {
    ChanSeating* chan = ChanSeats::of(&seat);
    if (!chan) return;
    for (int code : codesOf(entry.getArray("ArrD"), ChanMessages::ROW_CARDS, "row")) {
        auto card = t.game.newCard(code);
        // Added before its position is asked for, so the size less one is this card's own index:
        // the first card gets 0.
        chan->chan_cards2.push_back(card);
        if (card->rectTransform())
            card->rectTransform()->transform().setAnchoredPosition(
                t.game.getCard2Pos(seat, static_cast<int>(chan->chan_cards2.size()) - 1));
    }
    const std::vector<int> pairs = codesOf(entry.getArray("ArrH"), ChanMessages::ROW_CARDS, "eaten pairs");
    if (pairs.size() % 2 != 0) Debug::LogWarning("Chan snapshot: an eaten pair lacks its second card; skipped");
    // Stops before an unpaired last code: five codes lay two pairs and leave the fifth out.
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2)
        for (int code : {pairs[i], pairs[i + 1]}) {
            auto card = t.game.newCard(code);
            chan->chan_cards1.push_back(card);
            if (card->rectTransform())
                card->rectTransform()->transform().setAnchoredPosition(
                    t.game.getCard1Pos(seat, static_cast<int>(chan->chan_cards1.size()) - 1));
        }
}

void vtable(Table& t, JSONNode& message) {
    auto data = TableRecords::data(message);
    if (!data || !data->isObject()) return;
    configure(t, *data);
    if (JSONNode* seats = data->getArray("ArrP"))
        for (auto& entry : seats->items())
            if (auto seat = seatNamed(t, entry.getString("N"), "snapshot")) layRows(t, *seat, entry);
}

void rjtable(Table& t, JSONNode& message) {
    auto data = TableRecords::data(message);
    if (!data || !data->isObject()) return;
    configure(t, *data);
    if (t.scene) t.scene->layStock();
    if (JSONNode* seats = data->getArray("ArrP"))
        for (auto& entry : seats->items()) {
            auto seat = seatNamed(t, entry.getString("N"), "rejoin");
            if (!seat) continue;
            layRows(t, *seat, entry);
            ChanSeating* chan = chanOf(seat);
            // From here on only the user's own seat is handled; the others get just their rows and
            // pairs.
            if (seat != t.game.thisPlayer || !t.scene || !chan) continue;
            for (int code : codesOf(entry.getArray("Arr"), GameChan::MAX_HAND, "rejoin hand"))
                chan->chan_cards.push_back(t.scene->newOwnCard(code));
            // Sorted before the angles are given, since a card's angle depends on its index in the
            // finished hand.
            t.scene->sortOnHandCards();
            const int n = static_cast<int>(chan->chan_cards.size());
            for (int i = 0; i < n; ++i)
                if (const auto& view = chan->chan_cards[static_cast<std::size_t>(i)]->rectTransform()) {
                    // Making each card the last sibling in turn brings the node order in line with
                    // the order of the hand.
                    view->setAsLastSibling();
                    view->transform().setLocalEulerAngles({0, 0, GameSceneChan::getRPos(i, n)});
                }
        }
    auto onTurn = t.game.getPlayer(data->getString("CN"));
    // With no known seat on turn, the table is restored without buttons or a ring.
    if (!onTurn) return;
    const int left = data->getInt("CT");
    if (onTurn == t.game.thisPlayer) {
        int type = data->getInt("CA");
        // Maps the message's value to a panel type: 0 becomes 3 (eat and pass), 3 becomes 4 (the
        // chíu pair), 4 becomes 0 (no button), and 1 and 2 stay. It has to be one chained
        // expression: as separate steps, a 0 turned into 3 would go on to 4 and then back to 0.
        type = type == 0 ? 3 : type == 3 ? 4 : type == 4 ? 0 : type;
        if (type == 4) {
            // A chíu offered to the user: the rejoin lacks the offer the claim sends back, so it can only be refused.
            if (ChanSeating* chan = chanOf(onTurn)) chan->rejoinChiuOffer(left);
            // Skips the panel and the ring below; the remaining time has gone to rejoinChiuOffer
            // instead.
            return;
        }
        showPanel(t, type);
    }
    std::weak_ptr<Player> held = onTurn;
    t.game.later(ChanMessages::RING_AFTER_REJOIN, [held, left](Game&) {
        if (auto seat = held.lock()) seat->countDownWithRemaining(left);
    });
}

void lc(Table& t, JSONNode& message) {
    t.game.setState(Game::State::PLAYING);
    t.game.clearLastGameCards();
    t.game.lastCardChan.reset();
    for (const auto& seat : t.game.players) seat->isReady = true;
    const JSONNode* given = message.getArray("Arr");
    // A deal without "Arr" goes on with an empty hand.
    const JSONNode hand = CardCodes::bounded(given ? *given : JSONNode::array(), GameChan::MAX_HAND, "deal");
    t.game.startGame(hand);
    // A declaration still open from the last hand is closed and the cards in the card layer go
    // with it; if the panel is already closed, the layer is left as it is.
    if (t.panel && t.panel->xuongu_panel && t.panel->xuongu_panel->activeSelf()) {
        t.panel->xuongu_panel->setActive(false);
        if (t.scene && t.scene->cardLayer) t.scene->cardLayer->destroyChildren();
    }
    auto faceUpSeat = t.game.getPlayer(message.getString("N"));
    auto first = t.game.getPlayer(message.getString("NN"));
    if (!faceUpSeat || !first)
        Debug::LogWarning("Chan deal: a seat it names is not at the table; the user's seat stands in");
    if (!faceUpSeat) faceUpSeat = t.game.thisPlayer;
    if (!first) first = t.game.thisPlayer;
    if (t.scene && faceUpSeat && first) t.scene->virtualDealing(*faceUpSeat, message.getInt("C"), *first, hand);
    // The hold follows the number of cards really dealt, plus a margin.
    TableGate::hold(GameSceneChan::dealSeconds(static_cast<int>(hand.size())) + ChanMessages::GATE_MARGIN);
    t.game.updateReadyStatus();
}

void dc(Table& t, JSONNode& message) {
    if (auto seat = seatNamed(t, message.getString("N"), "discard"))
        seat->danhBaiChan(message.getInt("T"), message.getInt("C"), message.getInt("CA"), message.getString("NN"),
                          message.getString("ND"));
}

void ac(Table& t, JSONNode& message) {
    auto seat = seatNamed(t, message.getString("N"), "eat");
    const JSONNode* pair = message.getArray("Arr");
    if (!seat) return;
    if (!pair || pair->size() < 2) {
        Debug::LogWarning("Chan eat: the pair lacks a card; skipped");
        return;
    }
    // Only the first two codes count, and their order is kept: the demo sends the drawn card, then
    // the held one, as in 46, 47.
    seat->anbaiChan(pair->at(0)->asInt(), pair->at(1)->asInt(), "");
}

void bc(Table& t, JSONNode& message) {
    auto seat = seatNamed(t, message.getString("N"), "draw");
    if (ChanSeating* chan = chanOf(seat)) {
        chan->bocbaiChan(message.getInt("C"), message.getInt("CA"));
        // The draw does not end the turn: the same seat still has to eat or pass, so its ring
        // starts afresh.
        seat->countDown(ChanSeating::CHAN_TURN_SECONDS);
    }
}

void np(Table& t, JSONNode& message) {
    if (auto seat = seatNamed(t, message.getString("N"), "pass"))
        seat->duoibaiChan(message.getString("NN"), message.getInt("CA"));
}

// The claiming seat is in "NN" here and "N" is passed on to it, the other way round from ac and
// bc, where "N" is the seat that acts.
void kc(Table& t, JSONNode& message) {
    if (ChanSeating* chan = chanOf(seatNamed(t, message.getString("NN"), "chíu claim")))
        chan->chiu(message.getInt("CI"), message.getString("N"));
}

void nt(Table& t, JSONNode& message) {
    const int turn = message.getInt("T");
    if (t.scene) t.scene->showToast("Hủy chíu");
    showPanel(t, 0);
    // Every ring stops first, so that only the seat the turn returns to has one. If that seat is
    // unknown, no ring and no button is left.
    for (const auto& seat : t.game.players) seat->stopCountDown();
    auto seat = t.game.getPlayer(message.getString("N"));
    if (!seat) return;
    // The turn goes on where the refused chíu left it, with its ring.
    seat->countDown(ChanSeating::CHAN_TURN_SECONDS);
    if (seat != t.game.thisPlayer) return;
    // Other values of "T" leave the buttons hidden by the showPanel(t, 0) above.
    if (turn == 25) showPanel(t, 1);
    if (turn == 24) showPanel(t, 3);
}

void cc(Table& t, JSONNode& message) {
    const int ci = message.getInt("CI");
    const std::string offeredTo = message.getString("NN");
    auto seat = seatNamed(t, message.getString("N"), "chíu offer");
    ChanSeating* chan = chanOf(seat);
    if (!chan) return;
    // The card is shown before it is offered: with 25 as a draw by the seat in "N", otherwise as
    // that seat's discard towards the one it is offered to. The demo's "CI" 26 with "T" 25 becomes
    // bocbaiChan(26, 0).
    if (message.getInt("T") == 25)
        chan->bocbaiChan(ci, 0);
    else
        seat->danhBaiChan(0, ci, 0, offeredTo, seat->name);
    std::weak_ptr<Player> held = seat;
    // The whole message is copied, because the claim sends the offer back as it came and the
    // handler's own message is only a reference.
    t.game.later(ChanMessages::CHIU_OFFER_AFTER, [held, ci, offeredTo, offer = message](Game&) {
        if (ChanSeating* s = chanOf(held.lock())) s->requestChiu(ci, offeredTo, offer);
    });
}

void kg(Table& t, JSONNode& message) {
    auto data = TableRecords::data(message);
    if (!data || !data->isObject()) return;
    // An unknown winner skips only the showing of the result; the rings, the ready marks and the
    // return to waiting below still take place.
    if (auto winner = seatNamed(t, data->getString("N"), "result")) {
        const JSONNode* marks = data->getArray("ArrMark");
        winner->kg(data->getInt("M"), marks ? *marks : JSONNode::array(), data->getString("C"), data->getString("CE"),
                   data->getInt("G"));
    }
    for (const auto& seat : t.game.players) {
        seat->stopCountDown();
        // Clears every seat's ready mark except the user's own, and keeps that one only when the
        // user is the host.
        seat->isReady = seat == t.game.thisPlayer && seat == t.game.hostPlayer();
    }
    TableGate::hold(ChanMessages::KG_SECONDS + ChanMessages::GATE_MARGIN);
    // The state changes only once the result has had its time. The step uses the game it is
    // handed, since Table is gone by then.
    t.game.later(ChanMessages::KG_SECONDS, [](Game& g) {
        g.setState(Game::State::WAITING);
        if (g.gameScene) g.gameScene->enableLeaveGameButton(ChanMessages::LEAVE_RETURNS_AFTER);
        g.updateReadyStatus();
    });
}

void fbc(Table& t, JSONNode& message) {
    if (ChanSeating* chan = chanOf(seatNamed(t, message.getString("N"), "last draw")))
        chan->bocbaihoaco(message.getInt("C"));
    // Reached even when the seat is unknown, so the table still goes back to waiting.
    TableGate::hold(ChanMessages::FBC_SECONDS + ChanMessages::GATE_MARGIN);
    // A level hand is over too: the table waits for the next one, with its ready button.
    t.game.later(ChanMessages::FBC_SECONDS, [](Game& g) {
        g.setState(Game::State::WAITING);
        if (g.gameScene) g.gameScene->enableLeaveGameButton(ChanMessages::LEAVE_RETURNS_AFTER);
        g.updateReadyStatus();
    });
}

void error(Table& t, JSONNode& message) {
    // Here "data" is read as plain text, not as the record the other handlers take from it.
    if (t.scene) t.scene->showServerNotification(message.getString("data"));
}

void finish(Table& t, JSONNode& message) {
    auto data = TableRecords::data(message);
    if (!data || !data->isObject()) return;
    for (const auto& seat : t.game.players) seat->stopCountDown();
    const int chiuu = data->getInt("C");
    const int last = data->getInt("I");
    const std::string winner = data->getString("N");
    // The card that ended the hand, shown where it went; before anyone played there is none.
    std::shared_ptr<Player> previous = t.game.lastPlayer;
    // A last player who is no longer among the seats has no index either and ends in the same
    // branch as none at all.
    const auto at = previous ? t.game.indexOf(*previous) : std::nullopt;
    if (!at) {
        Debug::Log("Chan finish: no seat has played yet; no last card");
    } else if (chiuu == 0 || data->getInt("TC") == 25) {
        // A drawn last card belongs to the seat after the last player, wrapping round: of four
        // seats, index 3 is followed by 0. Otherwise the card is shown as the last player's own
        // discard towards the winner.
        if (ChanSeating* next = chanOf(t.game.players[(*at + 1) % t.game.players.size()])) next->bocbaiChan(last, 0);
    } else {
        previous->danhBaiChan(0, last, 0, winner, previous->name);
    }
    // The hand is over: the last card shown, no turn is left to play.
    showPanel(t, 0);
    // The limit is twice a dealt hand because a winning hand can hold more cards than were dealt:
    // the demo deals 18 and wins with 19.
    const std::vector<int> codes = codesOf(data->getArray("Arr"), GameChan::MAX_HAND * 2, "winning hand");
    const int n = static_cast<int>(codes.size());
    // The winning pair is the last two codes, so a hand ending in 25, 26 gives cc1 = 25 and cc2 =
    // 26. A single code becomes cc2 with cc1 at 0, and an empty hand leaves both at 0.
    const int cc1 = n >= 2 ? codes[static_cast<std::size_t>(n - 2)] : 0;
    const int cc2 = n >= 1 ? codes[static_cast<std::size_t>(n - 1)] : 0;
    if (n < 2) Debug::LogWarning("Chan finish: the winning hand holds fewer than two cards");
    JSONNode hand = JSONNode::array();
    for (int code : codes) hand.append(code);
    // Captures plain values and finds the winner again by name, as the seats may have changed
    // during the wait.
    t.game.later(ChanMessages::SHOWING_AFTER, [winner, hand, cc1, cc2, chiuu](Game& g) {
        if (auto seat = g.getPlayer(winner))
            seat->habaiuChan(hand, cc1, cc2, chiuu);
        else
            Debug::LogWarning("Chan finish: the winner is not at the table; nothing is shown");
    });
    TableGate::hold(ChanMessages::FINISH_GATE_SECONDS);
}

MessageRow::Handler run(Handler handler) {
    return [handler](JSONNode& message) {
        // Holding the game here keeps the model alive until the handler returns, even if the table
        // closes meanwhile.
        auto game = Game::currentAs<GameChan>();
        if (!game) {
            Debug::Log("Chan: no Chan table is open; " + message.getString("evt") + " dropped");
            return;
        }
        // A table without its Chan scene still gets the message, so the model stays up to date.
        auto* scene = dynamic_cast<GameSceneChan*>(game->gameScene.get());
        Table t{*game, scene, scene ? scene->panel() : nullptr};
        handler(t, message);
    };
}

}  // namespace

// A new message needs a row here to reach its handler. The deal is wrapped in unlessWatching, and
// the moves from "dc" to "cc" in duringAHand; "kg", "fbc" and "Error" have no such wrapper and run
// in any state. `alone` marks the messages whose common row is skipped, which leaves their whole
// effect to the handlers above.
std::vector<GameRow> ChanMessages::rows() {
    const auto alone = CommonRow::Skipped;
    return {
        {"ctable", run(&tableOptions)},
        {"stable", run(&tableOptions)},
        {"vtable", run(&vtable)},
        {"rjtable", run(&rjtable)},
        {"lc", TableRows::unlessWatching(run(&lc)), ANY_STATE, alone},
        {"dc", TableRows::duringAHand(run(&dc)), ANY_STATE, alone},
        {"ac", TableRows::duringAHand(run(&ac)), ANY_STATE, alone},
        {"bc", TableRows::duringAHand(run(&bc)), ANY_STATE, alone},
        {"np", TableRows::duringAHand(run(&np)), ANY_STATE, alone},
        {"kc", TableRows::duringAHand(run(&kc)), ANY_STATE, alone},
        {"nt", TableRows::duringAHand(run(&nt)), ANY_STATE, alone},
        {"cc", TableRows::duringAHand(run(&cc)), ANY_STATE, alone},
        {"kg", run(&kg), ANY_STATE, alone},
        {"fbc", run(&fbc), ANY_STATE, alone},
        {"Error", run(&error), ANY_STATE, alone},
        {"finish", run(&finish)},
    };
}
