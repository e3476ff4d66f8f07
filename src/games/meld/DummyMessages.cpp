/*
 * Connects the Dummy table's server messages to the table model. rows() pairs each message name
 * with a handler; run() wraps the handler so that it receives the GameDummy and its scene, which
 * may be null. The handlers read fields, bound the lists of codes, decode cards and pass the
 * result to the model. lc and db share deal, vtable and rjtable share rebuild, and some handlers
 * also hold TableGate for a fixed time afterwards.
 */
#include "games/meld/DummyMessages.h"

#include <memory>

#include "app/tracking/Tracking.h"
#include "base/Debug.h"
#include "games/meld/GameDummy.h"
#include "games/meld/GameSceneDummy.h"
#include "games/meld/MeldMessages.h"
#include "games/meld/MeldSeat.h"
#include "json/JSONNode.h"
#include "table/cards/CardCodes.h"
#include "table/model/TableGate.h"
#include "table/routing/TableRecords.h"
#include "table/routing/TableRows.h"
#include "table/seats/ThisPlayer.h"

namespace {

using Handler = void (*)(GameDummy& game, GameSceneDummy* scene, JSONNode& message);

// The value of "A" in a draw message that sets the last argument of drew.
constexpr int KNOCK_HINT = 3;

std::vector<Card> decoded(const JSONNode* codes, std::string_view step) {
    return MeldMessages::cardsOf(codes, &Card::decode_dummy, CardCodes::DECK, step);
}

// A list of codes of the message, bounded: a hand by the hand's size, the row by the deck.
JSONNode codesAt(JSONNode& message, const char* key, std::size_t most) {
    // A missing list becomes an empty array, so callers can count or pass on the result without a
    // null check.
    const JSONNode* arr = message.getArray(key);
    return CardCodes::bounded(arr ? *arr : JSONNode::array(), most, key);
}

// Starts a hand for both deal messages. Only lc clears the laid melds; db passes false, so the
// seats keep theirs. The index and the list are reset together to stay in step.
void deal(GameDummy& game, JSONNode& message, bool resetMelds) {
    game.setState(Game::State::PLAYING);
    game.clearLastGameCards();
    for (const auto& seat : game.players) {
        seat->isReady = true;
        if (MeldSeating* laid = MeldSeats::of(seat.get()); laid && resetMelds) {
            laid->phomIndex = 0;
            laid->listphomha.clear();
        }
    }
    game.updateReadyStatus();
    game.startGame(codesAt(message, "Arr", game.handCards()));
}

void lc(GameDummy& game, GameSceneDummy*, JSONNode& message) {
    deal(game, message, true);
    // May be null when the name matches no seat; the hand then starts without a countdown.
    game.firstPlayer = game.getPlayer(message.getString("NName"));
    if (game.firstPlayer) game.firstPlayer->onTurnDummy(DummyMessages::TURN_SECONDS);
}

void db(GameDummy& game, GameSceneDummy*, JSONNode& message) {
    deal(game, message, false);
}

// The pile is the deck less one card and less every hand, each taken to be as large as the user's,
// so the user's hand must be dealt first. With a deck of 52, four seats and 7 cards each: 52 - 1 -
// 28 = 23.
void fc(GameDummy& game, GameSceneDummy* scene, JSONNode& message) {
    if (!scene) return;
    scene->baitrenban = {};
    const int hand = game.thisPlayer ? static_cast<int>(game.thisPlayer->cards.size()) : 0;
    scene->showBobai(true, DummyMessages::DECK - 1 - static_cast<int>(game.players.size()) * hand,
                     MeldMessages::intOf(message, "C"));
}

void dc(GameDummy& game, GameSceneDummy*, JSONNode& message) {
    if (auto seat = TableRecords::seatNamed(game, message, "N", "dc"))
        game.discarded(*seat, Card::decode_dummy(MeldMessages::intOf(message, "C")), message.getString("NN"),
                       message.getInt("M"));
    // Held even when the seat was not found, so the wait after a discard does not depend on the
    // lookup.
    TableGate::hold(DummyMessages::PLAY_GATE_SECONDS);
}

void bc(GameDummy& game, GameSceneDummy*, JSONNode& message) {
    if (auto seat = TableRecords::seatNamed(game, message, "N", "bc"))
        game.drew(*seat, Card::decode_dummy(MeldMessages::intOf(message, "C")), message.getInt("A") == KNOCK_HINT);
    TableGate::hold(DummyMessages::PLAY_GATE_SECONDS);
}

void hc(GameDummy& game, GameSceneDummy*, JSONNode& message) {
    if (auto seat = TableRecords::seatNamed(game, message, "N", "hc"))
        game.laid(*seat, decoded(message.getArray("Arr"), "hc"), message.getInt("CM"), message.getInt("AT"),
                  message.getString("NN"), message.getInt("NNCM"));
}

// Two names arrive: the outer "N" is the seat that sends the card, the one inside "Arr" the seat
// whose meld receives it. Without the inner object the model gets an empty name and the decoder a
// null list.
void gc(GameDummy& game, GameSceneDummy*, JSONNode& message) {
    auto seat = TableRecords::seatNamed(game, message, "N", "gc");
    if (!seat) return;
    const JSONNode* inner = message.getObject("Arr");
    game.sent(*seat, inner ? inner->getString("N") : "", Card::decode_dummy(MeldMessages::intOf(message, "C")),
              decoded(inner ? inner->getArray("Arr") : nullptr, "gc"), message.getInt("CM"), message.getInt("NNCM"));
}

void nothing(GameDummy&, GameSceneDummy*, JSONNode&) {}

// Hands, laid melds and the row of a rebuild; the pile shows what is nowhere on the table.
void rebuild(GameDummy& game, GameSceneDummy* scene, JSONNode& data, bool rejoin) {
    // Counts the cards in hands, melds and row; what remains of the deck is the pile. Two hands of
    // 7, 3 laid cards and a row of 5 make 22, leaving 30 of 52.
    int away = 0;
    if (JSONNode* seats = data.getArray("ArrP"))
        for (JSONNode& entry : seats->items()) {
            auto seat = TableRecords::seatNamed(game, entry, "N", rejoin ? "rjtable" : "vtable");
            // An unknown seat is skipped whole, so its cards are not counted as away either.
            if (!seat) continue;
            JSONNode hand = codesAt(entry, "Arr", game.handCards());
            const JSONNode* meldCodes = entry.getArray("ArrH");
            const JSONNode melds =
                CardCodes::boundedGroups(meldCodes ? *meldCodes : JSONNode::array(), CardCodes::DECK, "laid melds");
            if (seat->isThisPlayer()) {
                // The user's own cards are rebuilt only on a rejoin, while other seats need just a
                // number of cards. The hand is counted below in both cases.
                if (rejoin) game.rebuildOwnHand(hand);
            } else {
                game.rebuildOtherHand(*seat, static_cast<int>(hand.size()));
            }
            away += static_cast<int>(hand.size());
            away += game.rebuildMelds(*seat, melds);
        }
    const JSONNode row = codesAt(data, "ArrD", CardCodes::DECK);
    game.rebuildRow(row, rejoin);
    away += static_cast<int>(row.size());
    if (scene) scene->showBobai(true, DummyMessages::DECK - away, 0);
}

void vtable(GameDummy& game, GameSceneDummy* scene, JSONNode& message) {
    if (auto data = MeldMessages::dataObject(message)) rebuild(game, scene, *data, false);
}

void rjtable(GameDummy& game, GameSceneDummy* scene, JSONNode& message) {
    auto data = MeldMessages::dataObject(message);
    if (!data) return;
    rebuild(game, scene, *data, true);
    const std::string onTurn = data->getString("CN");
    const int left = data->getInt("CT");
    // The name and the seconds are captured by value because `data` ends with this function. The
    // seat is looked up when the delay is over, since it may have left by then.
    game.laterAs<GameDummy>(DummyMessages::REJOIN_TURN_DELAY, [onTurn, left](GameDummy& g) {
        if (auto seat = g.getPlayer(onTurn)) seat->countDownWithRemaining(left);
    });
    // Back on turn: the buttons of a turn not yet begun (the row's lays and the draw).
    if (game.thisPlayer && game.thisPlayer->name == onTurn) game.kiemtrahaguiDummy(false, false);
}

void finish(GameDummy& game, GameSceneDummy*, JSONNode& message) {
    const JSONNode results = MeldMessages::dataArray(message);
    Tracking::sendInfoFinish(results);
    game.finishThisGame(results);
    TableGate::hold(DummyMessages::FINISH_GATE_SECONDS);
    // Runs after the same delay as the gate's hold, so the ready marks are refreshed once the
    // result has had its time.
    game.laterAs<GameDummy>(DummyMessages::FINISH_GATE_SECONDS, [](GameDummy& g) { g.updateReadyStatus(); });
}

// The scene is cast anew for each message and may come out null: fc then does nothing, and a
// rebuild leaves out only the pile.
MessageRow::Handler run(Handler handler) {
    return TableRows::onModel<GameDummy>("Dummy", [handler](GameDummy& game, JSONNode& message) {
        handler(game, dynamic_cast<GameSceneDummy*>(game.gameScene.get()), message);
    });
}

}  // namespace

// A new message needs a handler and a row here. The deals are wrapped in unlessWatching and the
// plays in duringAHand; the rebuilds and the finish have no such wrapper. ac and cc are listed
// with a handler that does nothing.
std::vector<GameRow> DummyMessages::rows() {
    return {
        {"lc", TableRows::unlessWatching(run(&lc))},
        {"vtable", run(&vtable)},
        {"rjtable", run(&rjtable)},
        {"fc", TableRows::duringAHand(run(&fc))},
        {"db", TableRows::unlessWatching(run(&db)), ANY_STATE, CommonRow::Skipped},
        {"dc", TableRows::duringAHand(run(&dc))},
        {"ac", run(&nothing), ANY_STATE, CommonRow::Skipped},
        {"cc", run(&nothing), ANY_STATE, CommonRow::Skipped},
        {"bc", TableRows::duringAHand(run(&bc))},
        {"hc", TableRows::duringAHand(run(&hc))},
        {"gc", TableRows::duringAHand(run(&gc))},
        {"finish", run(&finish)},
    };
}
