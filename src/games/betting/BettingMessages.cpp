/*
 * Turns the server's messages about a betting hand into calls on the BettingGame model and the
 * member's scene. rowsOf pairs event names with handlers, and one set of handlers serves all four
 * games, with a Member tag where they differ. A bet or fold updates its seat and then passes the
 * turn. Steps that deal cards or finish the hand can also hold the TableGate, so that the messages
 * behind them wait for what is being shown. rejoined rebuilds a running hand in one go: totals
 * first, then the scene, then the turn.
 */
#include "games/betting/BettingMessages.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "app/GameApplication.h"
#include "app/tracking/Tracking.h"
#include "base/Debug.h"
#include "base/GoldRead.h"
#include "games/betting/BettingSeat.h"
#include "games/betting/BettingTables.h"
#include "games/betting/ChipBetControl.h"
#include "games/betting/GameSceneLieng.h"
#include "games/betting/GameScenePoker.h"
#include "games/betting/GameSceneXiTo.h"
#include "json/JSONNode.h"
#include "session/GameType.h"
#include "table/cards/CardCodes.h"
#include "table/model/TableGate.h"
#include "table/routing/TableRecords.h"
#include "table/routing/TableRows.h"
#include "table/seats/OtherPlayer.h"
#include "table/seats/ThisPlayer.h"

namespace {

enum class Member { Poker, Lieng, NineK, XiTo };

// Null when the table has no scene or one of another type, so callers test it and skip the
// drawing.
template <class S>
S* sceneOf(Game& game) {
    return dynamic_cast<S*>(game.gameScene.get());
}

// A list of codes given as an array or as the JSON text of one; empty (logged) otherwise.
JSONNode codesIn(const JSONNode& message, std::string_view key, std::size_t most) {
    if (const JSONNode* found = const_cast<JSONNode&>(message).getArray(key))
        return CardCodes::bounded(*found, most, "cards");
    const std::string text = message.getString(key);
    if (text.empty()) return JSONNode::array();
    auto parsed = JSONNode::parse(text);
    if (!parsed || !parsed.node().isArray()) {
        Debug::LogWarning(std::string("table message: its ") + std::string(key) + " is no list of cards");
        return JSONNode::array();
    }
    return CardCodes::bounded(parsed.node(), most, "cards");
}

void dealt(Member member, BettingGame& game, JSONNode& message) {
    const JSONNode codes =
        member == Member::XiTo ? codesIn(message, "data", game.handCards()) : codesIn(message, "Arr", game.handCards());
    const std::string dealer = message.getString("Dealer");
    game.setState(Game::State::PLAYING);
    game.clearLastGameCards();
    for (const auto& seat : game.players) {
        seat->isReady = true;
        // The fold flags of the last hand go before startGame and the first turn, since a seat
        // still marked would count as out of this one.
        if (BettingSeating* bets = BettingSeats::of(seat.get())) bets->isfold = false;
    }
    game.updateReadyStatus();
    game.startGame(codes);
    // Poker marks the dealer here and passes no turn. Lieng and 9K give the first turn to the
    // dealer, if it names a seat. Xi To waits for "sbm" to open the round.
    switch (member) {
        case Member::Poker:
            if (auto* poker = dynamic_cast<GamePoker*>(&game)) poker->setDealer(dealer);
            break;
        case Member::Lieng:
        case Member::NineK:
            TableGate::hold(BettingMessages::DEAL_GATE);
            if (TableRecords::seatNamed(game, message, "Dealer", "lc")) game.handOver(dealer);
            break;
        case Member::XiTo:
            TableGate::hold(BettingMessages::XITO_DEAL_GATE);
            break;
    }
}

// "AG" is the seat's new total for the hand, not the amount added: 300 from a seat at 100 puts in
// 200 more. The bet is applied before the turn passes, because the next seat's moves depend on the
// highest total. An unknown bettor does not stop the turn from passing.
void bet(BettingGame& game, JSONNode& message) {
    if (auto seat = TableRecords::seatNamed(game, message, "N", "bm"))
        game.applyBet(*seat, Gold::amount(message, "AG"));
    game.handOver(message.getString("NN"));
}

// The turn passes even when the folding seat is not found, so the hand does not stall on it.
void folded(BettingGame& game, JSONNode& message) {
    if (auto seat = TableRecords::seatNamed(game, message, "N", "bd")) {
        seat->stopCountDown();
        seat->fold();
    }
    game.handOver(message.getString("NN"));
}

// What was chosen ahead goes at once, while the chips and the board wait for the delay. The
// markers start for the pot before the cards are dealt; the board is copied into the step because
// the message may not last that long.
void street(BettingGame& game, JSONNode& message) {
    TableGate::hold(BettingMessages::STREET_GATE);
    game.streetOpens();
    const JSONNode board = codesIn(message, "data", 5);
    game.laterAs<GamePoker>(BettingMessages::STREET_DEAL_DELAY, [board](GamePoker& g) {
        g.gatherChipBetsIntoPot();
        if (auto* s = sceneOf<GameScenePoker>(g)) s->dealCommunityCards(board);
    });
}

void thirdCard(BettingGame& game, JSONNode& message) {
    // No seat has the turn while the card is dealt, so every countdown and turn request is taken
    // away first.
    for (const auto& seat : game.players) {
        seat->stopCountDown();
        if (BettingSeating* bets = BettingSeats::of(seat.get())) bets->removeOnTurnRequest();
    }
    game.streetOpens();
    if (auto* s = sceneOf<GameScene9K>(game)) s->deal9KCards(message.getInt("C"));
    TableGate::hold(BettingMessages::CARD_GATE);
}

void roundOpens(Member member, BettingGame& game, JSONNode& message) {
    auto seat = TableRecords::seatNamed(game, message, "Name", "sbm");
    if (!seat) return;
    seat->onTurnPoker();
    // In 9K only the user's own seat keeps the turn request; another seat's is taken back right
    // after its turn starts.
    if (member == Member::NineK && seat != game.thisPlayer)
        if (BettingSeating* bets = BettingSeats::of(seat.get())) bets->removeOnTurnRequest();
}

void faceUp(BettingGame& game, JSONNode& message) {
    if (auto seat = TableRecords::seatNamed(game, message, "N", "fc")) seat->showCardXiTo(message.getInt("C"));
}

void streetXiTo(BettingGame& game, JSONNode& message) {
    game.streetOpens();
    auto data = TableRecords::data(message);
    if (data && data->isArray())
        if (auto* s = sceneOf<GameSceneXiTo>(game)) s->dealXitoCards(*data);
    TableGate::hold(BettingMessages::CARD_GATE);
}

void watched(BettingGame& game, JSONNode& message) {
    auto data = TableRecords::data(message);
    if (data) game.showWatchedHand(*data);
}

// A hand running when the user comes back: every seat's total for the hand and the highest of them, the user's
// own cards, the other seats' cards face down, the board, and the turn with what is left of it. A bet after this
// is read against these totals.
void rejoined(Member member, BettingGame& game, JSONNode& message) {
    auto data = TableRecords::data(message);
    if (!data) return;
    // The leave button stands during a hand at every member but Xi To, whose deal puts it away.
    if (GameScene* s = game.gameScene.get(); s && member != Member::XiTo) s->enableLeaveGameButton(0);
    // Starts from 0 rather than the stake, so that the records alone decide: totals of 100, 300
    // and 200 leave 300 as the highest.
    game.setMaxTotalBetChipOfAPlayer(0);
    if (JSONNode* seats = data->getArray("ArrP")) {
        for (JSONNode& record : seats->items()) {
            auto seat = game.getPlayer(record.getString("N"));
            if (!seat) continue;
            seat->isReady = true;
            if (BettingSeating* bets = BettingSeats::of(seat.get())) {
                bets->isfold = record.has("A") && !record.find("A")->asBool();
                bets->totalBetChip = Gold::amount(record, "AGC");
                game.updateMaxTotalBetChipOfAPlayer(bets->totalBetChip);
            }
            if (seat == game.thisPlayer) {
                game.thisPlayer->cards.clear();
                const JSONNode own = codesIn(record, "Arr", game.handCards());
                for (const JSONNode& code : own.items())
                    game.thisPlayer->cards.push_back(CardView::make(game.decode(code.asInt())));
                if (BettingUser* user = BettingSeats::user(game)) user->initializePokerButtons();
            }
        }
    }
    // The seats' totals and fold flags are in place before the scene deals; fold() and the markers
    // follow in a second walk over the seats.
    if (auto* s = sceneOf<BettingScene>(game)) s->rejoinDeal(*data);
    for (const auto& seat : game.players) {
        BettingSeating* bets = BettingSeats::of(seat.get());
        if (!bets) continue;
        if (bets->totalBetChip > 0)
            if (ChipBetControl* marker = bets->getChipBetControl()) marker->updateValue("Call", bets->totalBetChip);
        if (bets->isfold) seat->fold();
    }
    if (auto* poker = sceneOf<GameScenePoker>(game)) poker->dealCommunityCards(codesIn(*data, "LC", 5));
    auto turn = game.getPlayer(data->getString("CN"));
    if (!turn) return;
    const int left = data->getInt("CT");
    // A weak pointer, because the seat may be left during the delay; the turn is then dropped.
    std::weak_ptr<Player> held = turn;
    game.later(BettingMessages::REJOIN_TURN_DELAY, [held, left](Game&) {
        auto seat = held.lock();
        if (!seat) return;
        // The turn is started first and its countdown then set to what was left.
        seat->onTurnPoker();
        seat->countDownWithRemaining(left);
    });
}

void finished(Member member, BettingGame& game, JSONNode& message) {
    auto parsed = TableRecords::data(message);
    const JSONNode results = parsed && parsed->isArray() ? std::move(*parsed) : JSONNode::array();
    Tracking::sendInfoFinish(results);
    game.finishThisGame(results);
    // Without a connection the results are still shown, but no gate is held and no follow-up is
    // set.
    if (!GameApplication::connection()) return;
    const float gate = member == Member::Poker ? BettingMessages::POKER_FINISH_GATE : BettingMessages::FINISH_GATE;
    TableGate::hold(gate);
    // The follow-up runs after the same time as the gate. Poker stops the countdowns then and Xi
    // To opens its ready step; Lieng and 9K have neither.
    if (member == Member::Poker)
        game.later(gate, [](Game& g) {
            for (const auto& seat : g.players) seat->stopCountDown();
        });
    else if (member == Member::XiTo)
        game.later(gate, [](Game& g) { g.updateReadyStatus(); });
}

// 9K names some events in "N" alone: only its own names are read so; any other is dropped.
void unnamed(JSONNode& message) {
    static constexpr std::array<std::string_view, 6> OWN = {"lc", "vtable", "bm", "bd", "bc", "sbm"};
    const std::string name = message.getString("N");
    if (std::find(OWN.begin(), OWN.end(), name) == OWN.end()) {
        Debug::LogWarning("9K: a message without an event, named " + name + ", dropped");
        return;
    }
    // The original stays unchanged; a copy gets the event name and goes through the router again.
    // The names in OWN each have a 9K row in rowsOf and none is empty, so the copy does not land
    // here a second time.
    JSONNode named = message;
    named.add("evt", name);
    TableMessageRouter::injectMessage(GameType::G9K, std::move(named));
}

// The member's name, as the line of a message its rows drop names it.
const char* tableOf(Member member) {
    switch (member) {
        case Member::Poker:
            return "Poker";
        case Member::Lieng:
            return "Lieng";
        case Member::NineK:
            return "9K";
        case Member::XiTo:
            return "Xi To";
    }
    return "betting";
}

std::vector<GameRow> rowsOf(Member member) {
    // Keeps the common table's handling of the same event from running as well.
    constexpr CommonRow ALONE = CommonRow::Skipped;
    const char* table = tableOf(member);
    // The lambdas capture by value since the rows outlive this call; `table` points to a string
    // literal, which lasts.
    const auto run = [table](void (*handler)(BettingGame&, JSONNode&)) {
        return TableRows::onModel<BettingGame>(table, handler);
    };
    const auto ofMember = [table, member](void (*handler)(Member, BettingGame&, JSONNode&)) {
        return TableRows::onModel<BettingGame>(
            table, [member, handler](BettingGame& game, JSONNode& m) { handler(member, game, m); });
    };
    std::vector<GameRow> rows = {
        {"lc", TableRows::unlessWatching(ofMember(&dealt))},
        {"bm", TableRows::duringAHand(run(&bet)), ANY_STATE, ALONE},
        {"bd", TableRows::duringAHand(run(&folded)), ANY_STATE, ALONE},
        {"rjtable", ofMember(&rejoined)},
        {"finish", ofMember(&finished)},
    };
    if (member != Member::Poker) rows.push_back({"vtable", run(&watched)});
    switch (member) {
        case Member::Poker:
            rows.push_back({"cc", TableRows::duringAHand(run(&street)), ANY_STATE, ALONE});
            break;
        case Member::NineK:
            rows.push_back({"bc", TableRows::duringAHand(run(&thirdCard)), ANY_STATE, ALONE});
            rows.push_back({"sbm", TableRows::duringAHand(ofMember(&roundOpens)), ANY_STATE, ALONE});
            // The empty event name catches 9K messages that carry no event of their own.
            rows.push_back({"", &unnamed, ANY_STATE, ALONE});
            break;
        case Member::XiTo:
            rows.push_back({"fc", TableRows::duringAHand(run(&faceUp)), ANY_STATE, ALONE});
            rows.push_back({"sbm", TableRows::duringAHand(ofMember(&roundOpens)), ANY_STATE, ALONE});
            rows.push_back({"dc", TableRows::duringAHand(run(&streetXiTo)), ANY_STATE, ALONE});
            break;
        case Member::Lieng:
            break;
    }
    return rows;
}

}  // namespace

// Takes no parameter, so that its address fits the row function that a TableGames entry holds.
std::vector<GameRow> BettingMessages::pokerRows() {
    return rowsOf(Member::Poker);
}

std::vector<GameRow> BettingMessages::liengRows() {
    return rowsOf(Member::Lieng);
}

std::vector<GameRow> BettingMessages::nineKRows() {
    return rowsOf(Member::NineK);
}

std::vector<GameRow> BettingMessages::xiToRows() {
    return rowsOf(Member::XiTo);
}
