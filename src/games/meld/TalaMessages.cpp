/*
 * Turns the table messages of Ta La into calls on the table model and its seats. The rows pair
 * each event name with a handler, which run adapts to receive the table as a GameTaLa. A deal
 * starts a hand, and the moves after it are passed to the seat they name or to the model. A watch
 * or rejoin snapshot goes through rebuild instead, which restores each listed seat and works out
 * the stock from the cards counted there. A rejoin then also restores the turn, which depends on
 * the seats having been rebuilt first.
 */
#include "games/meld/TalaMessages.h"

#include <string>

#include "app/tracking/Tracking.h"
#include "base/Debug.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "games/meld/GameSceneTaLa.h"
#include "games/meld/GameTaLa.h"
#include "games/meld/MeldMessages.h"
#include "games/meld/MeldSeat.h"
#include "json/JSONNode.h"
#include "table/cards/CardCodes.h"
#include "table/model/TableGate.h"
#include "table/routing/TableRecords.h"
#include "table/routing/TableRows.h"
#include "table/seats/OtherPlayer.h"
#include "table/seats/ThisPlayer.h"

namespace {

template <class Handler>
MessageRow::Handler run(Handler handler) {
    return TableRows::onModel<GameTaLa>("Ta La", std::move(handler));
}

// Null when the table has no scene or one of another type, so callers test the result.
GameSceneTaLa* sceneOf(const GameTaLa& game) {
    return dynamic_cast<GameSceneTaLa*>(game.gameScene.get());
}

Card cardOf(const JSONNode& message) {
    return Card::decode_tala(MeldMessages::intOf(message, "C"));
}

// Serves both deal events: newRows is true for "lc", which sends every meld seat back to its first
// row, and false for "db", which keeps the rows. The first player's turn starts last, once
// startGame has been given the hand.
void dealt(bool newRows, GameTaLa& game, JSONNode& message) {
    game.setState(Game::State::PLAYING);
    game.clearLastGameCards();
    for (const auto& seat : game.players) {
        seat->isReady = true;
        if (MeldSeating* meld = MeldSeats::of(seat.get()); meld && newRows) meld->phomIndex = 0;
    }
    game.updateReadyStatus();
    const JSONNode* codes = message.getArray("Arr");
    // A message without "Arr" starts the hand with an empty list of codes.
    game.startGame(CardCodes::bounded(codes ? *codes : JSONNode::array(), game.handCards(), "deal"));
    if (auto first = TableRecords::seatNamed(game, message, "NName", "lc"))
        first->onTurnTaLa(TalaMessages::TURN_SECONDS);
}

// One seat of a snapshot: its eaten cards face up beside it (for another seat), its discards and laid melds, and
// what it holds of the deck.
int rebuildSeat(GameTaLa& game, Player& seat, const JSONNode& record) {
    // Stands for a list the record leaves out, so a missing "Arr", "ArrD" or "ArrH" counts as no
    // cards.
    static const JSONNode none = JSONNode::array();
    const JSONNode* handCodes = record.getArray("Arr");
    const JSONNode hand = CardCodes::bounded(handCodes ? *handCodes : none, game.handCards(), "rebuilt hand");
    const JSONNode* discardCodes = record.getArray("ArrD");
    const JSONNode discards = CardCodes::bounded(discardCodes ? *discardCodes : none, CardCodes::DECK, "discards");
    const JSONNode* meldCodes = record.getArray("ArrH");
    const JSONNode melds = CardCodes::boundedGroups(meldCodes ? *meldCodes : none, CardCodes::DECK, "laid melds");
    // The melds are drawn from the first row whatever the rows of the hand before.
    if (MeldSeating* meld = MeldSeats::of(&seat)) meld->phomIndex = 0;
    int laid = 0;
    if (auto* other = dynamic_cast<MeldOther*>(&seat)) {
        GameScene* scene = game.gameScene.get();
        if (scene && scene->cardLayer)
            if (engine::Node* stack = engine::Templates::instantiate(scene->TransformCard, scene->cardLayer.get())) {
                stack->transform().setSize(
                    {static_cast<float>(CardView::WIDTH()), static_cast<float>(CardView::HEIGHT())});
                other->setCardTransform(*stack);
            }
        // The count takes in the hidden cards (code 0) too, while the loop below shows just the
        // codes above 0.
        other->setCards(static_cast<Gold::Amount>(hand.size()));
        for (const JSONNode& code : hand.items()) {
            if (code.asInt() <= 0) continue;
            // An eaten card may come marked or plain: 105 and 5 both decode as card 5.
            const Card eaten = Card::decode_tala(
                code.asInt() > TalaMessages::EATEN_CODE ? code.asInt() - TalaMessages::EATEN_CODE : code.asInt());
            // Without a card layer, or when no view can be made on it, a card is still made and
            // stored, so the list of eaten cards stays complete and the places of later ones do
            // not shift.
            auto view = scene && scene->cardLayer ? CardView::makeWithView(eaten, *scene->cardLayer) : nullptr;
            if (!view) view = CardView::make(eaten);
            other->baidaan_tala.push_back(view);
            // The card has just been added, so its index is the size less one: the first eaten
            // card asks for place 0, the second for place 1.
            const engine::Vec2 at = other->getVitriBaiAnTaLa(static_cast<int>(other->baidaan_tala.size()) - 1);
            if (const auto& node = view->rectTransform()) {
                node->transform().setLocalPosition({at.x, at.y, 0});
                node->transform().setLocalScale({1, 1, 1});
            }
        }
        other->hienbaidadanh_tala(discards);
        laid = other->hienbaidaha_tala(melds);
    } else if (auto* me = dynamic_cast<MeldUser*>(&seat)) {
        me->hienbaitrentay_tala(hand);
        me->rebuildDiscards(discards);
        laid = me->rebuildMelds(melds);
    }
    // The laid count comes from the seat, because melds holds groups and its size would count
    // groups, not cards. A hand of 6, 2 discards and one laid meld of 3 give 11 cards taken from
    // the deck.
    return laid + static_cast<int>(hand.size() + discards.size());
}

// Rebuilds every listed seat; the stock starts at 13 for each of `playing` seats.
void rebuild(GameTaLa& game, JSONNode& data, int playing, bool watching) {
    // Four playing seats start the count at 52; if each accounts for 9 cards in hand and 2
    // discards, 52 - 44 leaves a stock of 8. A record that is skipped takes nothing off.
    int stock = GameTaLa::DECK_PER_SEAT * playing;
    if (const JSONNode* seats = data.getArray("ArrP")) {
        for (const JSONNode& record : seats->items()) {
            auto seat = TableRecords::seatNamed(game, record, "N", watching ? "vtable" : "rjtable");
            if (!seat) continue;
            if (watching && seat == game.thisPlayer) {
                Debug::LogWarning("vtable: a record for the watching user, skipped");
                continue;
            }
            stock -= rebuildSeat(game, *seat, record);
        }
    }
    // The model takes the new stock before the scene is shown its count, so the order matters.
    game.setStock(stock);
    game.effect_color_baidadanh(false);
    if (GameSceneTaLa* scene = sceneOf(game)) scene->showBobai(true, game.sobai);
}

void watched(GameTaLa& game, JSONNode& message) {
    auto data = MeldMessages::dataObject(message);
    if (!data) return;
    // The seat list holds the watching user too.
    const int playing = static_cast<int>(game.players.size()) - 1;
    // Five listed seats, the watcher among them, make four playing. An empty list would give -1
    // and a negative stock, so the number is held at 0 or more.
    rebuild(game, *data, std::max(playing, 0), true);
}

// Whether the user has drawn or eaten in this turn, as far as the rejoin tells: before its draw, outside the lay
// phase, a seat holds exactly a hand (laid melds counted); any other count is a turn already under way.
bool userHasTaken(const GameTaLa& game) {
    // With no user seat to count, or in the lay phase, where the count of nine no longer tells,
    // the turn is taken as under way.
    const MeldUser* me = MeldSeats::user(game);
    if (!me || game.giaidoanhabai()) return true;
    // Six cards in hand and a laid meld of three make 9: not drawn yet. Seven and the same meld
    // make 10: already drawn or eaten.
    std::size_t held = me->cards.size();
    for (const auto& meld : me->listphomha) held += meld.size();
    return held != TalaMessages::HAND_CARDS;
}

// The last discard of the seat before the user, with the marks over it and the stock, and its tap to eat.
void offerLastDiscard(GameTaLa& game) {
    auto previous = game.thisPlayer ? game.thisPlayer->getPreviousPlayer() : nullptr;
    MeldSeating* discarder = MeldSeats::of(previous.get());
    // Nothing is offered when there is no seat before the user's, when it is not a meld seat, or
    // when it has not discarded.
    if (!discarder || discarder->baidadanh_tala.empty()) return;
    const int n = static_cast<int>(discarder->baidadanh_tala.size());
    // The place depends on how many discards are in the row as well as on the index: with three
    // discards the last is index 2 of 3.
    game.offerEat(discarder->getVitriBaiDanhTaLa(n - 1, n));
    const auto& card = discarder->baidadanh_tala.back();
    const int code = card->card.encode_tala();
    // The tap holds the table weakly, so the card does not keep it alive and a tap after the table
    // has gone does nothing. The user's seat is looked up at the tap, not kept from now.
    std::weak_ptr<Game> table = Game::current();
    card->setTapAction([table, code] {
        if (auto t = table.lock())
            if (MeldUser* me = MeldSeats::user(*t)) me->send_anbaitala(code);
    });
}

// Seats and stock are rebuilt first, since the lay phase and the user's turn are both judged from
// them. With four seats a stock of 3 starts the lay phase, a stock of 4 does not. Without a seat
// on turn the table is left as rebuilt.
void rejoined(GameTaLa& game, JSONNode& message) {
    auto data = MeldMessages::dataObject(message);
    if (!data) return;
    rebuild(game, *data, static_cast<int>(game.players.size()), false);
    // A stock already smaller than the table is the lay phase.
    if (game.sobai < static_cast<int>(game.players.size())) game.checkHaBai();
    auto turn = TableRecords::seatNamed(game, *data, "CN", "rjtable");
    if (!turn) return;
    const int left = data->getInt("CT");
    // The seat may go during the delay, so it is held weakly and checked again when the step runs.
    std::weak_ptr<Player> held = turn;
    game.laterAs<GameTaLa>(TalaMessages::REJOIN_TURN_DELAY, [held, left](GameTaLa& g) {
        auto seat = held.lock();
        if (!seat) return;
        if (seat == g.thisPlayer) {
            // The user's turn as it stood: before its draw, the discard it may eat is offered as the discard
            // itself offers it; after, the turn's buttons show.
            if (userHasTaken(g))
                seat->onTurnTaLa(left);
            else
                offerLastDiscard(g);
        }
        // Runs for whichever seat is on turn, the user's included, and after the user's turn is
        // set up, so the clock shows the seconds left and not a full turn.
        seat->countDownWithRemaining(left);
    });
}

void discarded(GameTaLa& game, JSONNode& message) {
    if (auto seat = TableRecords::seatNamed(game, message, "N", "dc"))
        seat->danhTaLa(cardOf(message), message.getString("NN"), MeldMessages::intOf(message, "A"));
}

void eaten(GameTaLa& game, JSONNode& message) {
    // The seat gets the bare code here, while a discard or a drawn card is decoded first.
    if (auto seat = TableRecords::seatNamed(game, message, "N", "ac"))
        seat->anbaiTaLa(MeldMessages::intOf(message, "C"));
    // The eat marks are cleared even if the named seat was not found, since the chance to eat that
    // discard is over.
    game.effect_color_baidadanh(false);
}

void passed(GameTaLa& game, JSONNode& message) {
    // Two seats take part in a pass, so both names go to the model instead of one seat being
    // looked up here.
    game.chuyenbaiTaLa(message.getString("N"), message.getString("NN"), MeldMessages::intOf(message, "C"));
    game.effect_color_baidadanh(false);
}

void drawn(GameTaLa& game, JSONNode& message) {
    if (auto seat = TableRecords::seatNamed(game, message, "N", "bc")) seat->bocbaiTaLa(cardOf(message));
    game.effect_color_baidadanh(false);
}

void laid(GameTaLa& game, JSONNode& message) {
    if (auto seat = TableRecords::seatNamed(game, message, "N", "hc"))
        seat->habaiTaLa(MeldMessages::cardsOf(message.getArray("Arr"), &Card::decode_tala, game.handCards(), "meld"));
}

void sent(GameTaLa& game, JSONNode& message) {
    auto sender = TableRecords::seatNamed(game, message, "N", "gc");
    const JSONNode* sends = message.getArray("Arr");
    if (!sender || !sends) return;
    // One send a receiving seat at most, each of no more than a hand: what the sender holds.
    std::size_t sendsLeft = game.players.size();
    for (const JSONNode& send : sends->items()) {
        // The test comes before the count drops: with four seats, four sends are handled and a
        // fifth is logged and ends the loop. The unsigned count wraps at that point but is not
        // read again.
        if (sendsLeft-- == 0) {
            Debug::LogWarning("gc: more sends than seats, the rest left out");
            break;
        }
        // Each send gets a list of its own, which is moved to the sender's seat along with the
        // receiver's name.
        CardList cards;
        for (const Card& card :
             MeldMessages::cardsOf(send.getArray("Arr"), &Card::decode_tala, game.handCards(), "send"))
            cards.push_back(CardView::make(card));
        sender->guibaiTaLa(send.getString("N"), std::move(cards));
    }
}

void finished(GameTaLa& game, JSONNode& message) {
    const JSONNode results = MeldMessages::dataArray(message);
    Tracking::sendInfoFinish(results);
    game.finishThisGame(results);
    // The gate and the ready refresh use the same 3 seconds, so the results stay on view before
    // the seats' ready status changes.
    TableGate::hold(TalaMessages::FINISH_GATE_SECONDS);
    game.laterAs<GameTaLa>(TalaMessages::FINISH_GATE_SECONDS, [](GameTaLa& g) { g.updateReadyStatus(); });
}

}  // namespace

// Rows marked alone replace the common row of the same event; "vtable", "rjtable" and "finish" are
// not marked, as their handlers build on what the common row did. Deals are wrapped to pass over a
// watching user, and the six moves to count only during a hand.
std::vector<GameRow> TalaMessages::rows() {
    constexpr auto alone = CommonRow::Skipped;
    return {
        {"lc", TableRows::unlessWatching(run([](GameTaLa& g, JSONNode& m) { dealt(true, g, m); })), ANY_STATE, alone},
        {"vtable", run(&watched)},
        {"rjtable", run(&rejoined)},
        {"db", TableRows::unlessWatching(run([](GameTaLa& g, JSONNode& m) { dealt(false, g, m); })), ANY_STATE, alone},
        {"dc", TableRows::duringAHand(run(&discarded)), ANY_STATE, alone},
        {"ac", TableRows::duringAHand(run(&eaten)), ANY_STATE, alone},
        {"cc", TableRows::duringAHand(run(&passed)), ANY_STATE, alone},
        {"bc", TableRows::duringAHand(run(&drawn)), ANY_STATE, alone},
        {"hc", TableRows::duringAHand(run(&laid)), ANY_STATE, alone},
        {"gc", TableRows::duringAHand(run(&sent)), ANY_STATE, alone},
        {"finish", run(&finished)},
    };
}
