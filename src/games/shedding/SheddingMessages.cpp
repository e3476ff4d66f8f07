/*
 * Server messages become calls on the table model and its seats. rowsOf pairs each message name
 * with a handler, and the wrappers around a handler decide on which model and in which phase it
 * runs. A handler reads the JSON, bounds the card codes by the hand size, finds seats by login
 * name and passes the work on to SheddingGame or the seat. The two games share these handlers, and
 * a Flavour value passed along picks what differs, so a handler keeps no state of its own between
 * messages.
 */
#include "games/shedding/SheddingMessages.h"

#include <memory>
#include <string>

#include "app/GameApplication.h"
#include "app/SoundManager.h"
#include "app/Utils.h"
#include "app/tracking/Tracking.h"
#include "base/Debug.h"
#include "base/GoldRead.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "games/shedding/GameSam.h"
#include "games/shedding/GameSceneSam.h"
#include "games/shedding/SheddingGame.h"
#include "games/shedding/SheddingSeat.h"
#include "json/JSONNode.h"
#include "session/ServerClient.h"
#include "table/GameScene.h"
#include "table/cards/CardCodes.h"
#include "table/model/TableGate.h"
#include "table/routing/TableRecords.h"
#include "table/routing/TableRows.h"
#include "table/seats/OtherPlayer.h"
#include "table/seats/ThisPlayer.h"
#include "texts/Strings.h"

namespace {

// What differs between the two games' messages.
struct Flavour {
    bool sam;
    // The table a message dropped without it names.
    const char* table;
};

constexpr Flavour TIEN_LEN{false, "Tien Len"};
constexpr Flavour SAM{true, "Sam"};

// A new face-down stack for another seat, holding `count` cards.
void giveStack(Game& game, Player& seat, int count) {
    auto* other = dynamic_cast<OtherPlayer*>(&seat);
    GameScene* scene = game.gameScene.get();
    if (!other || !scene || !scene->cardLayer) return;
    // A stack the seat still has goes first, so a second table record for the same seat does not
    // leave two piles.
    if (other->cardTransform) other->cardTransform->destroy();
    if (engine::Node* stack =
            engine::Templates::instantiate(scene->TransformCardBackWithNumber, scene->cardLayer.get())) {
        stack->transform().setSize({static_cast<float>(CardView::WIDTH()), static_cast<float>(CardView::HEIGHT())});
        other->setCardTransform(*stack);
    }
    // The count is set even when no stack view could be made; a later play by this seat subtracts
    // its cards from cardsInHand.
    other->setCards(count);
}

GameSceneSam* samScene(Game& game) {
    return dynamic_cast<GameSceneSam*>(game.gameScene.get());
}

void dealt(Flavour flavour, SheddingGame& game, JSONNode& message) {
    const JSONNode* codes = message.getArray("Arr");
    const std::string first = message.getString("NName");
    game.setState(Game::State::PLAYING);
    game.clearLastGameCards();
    for (const auto& seat : game.players) seat->isReady = true;
    game.updateReadyStatus();
    // The deal comes before the first turn: startGame fills the hand and empties lastCards, and
    // onTurnTienLen reads both. In the other order the first player would be asked to beat the
    // last hand's play.
    game.startGame(CardCodes::bounded(codes ? *codes : JSONNode::array(), game.handCards(), "deal"));
    if (flavour.sam) {
        // Everyone declares first; nobody has the playing turn yet.
        for (const auto& seat : game.players) seat->onTurnSam();
    } else if (auto seat = game.getPlayer(first)) {
        seat->onTurnTienLen();
    }
}

// Every seat of a table record's "ArrP" that sits at the table, with its hand's codes.
template <class F>
void eachSeatHand(Game& game, JSONNode& data, F&& f) {
    // A name that is not at this table is skipped. A seat without an "Arr" still gets its call,
    // with an empty hand, so its stack shows 0 cards.
    JSONNode* seats = data.getArray("ArrP");
    if (!seats) return;
    static const JSONNode none = JSONNode::array();
    for (JSONNode& record : seats->items()) {
        auto seat = game.getPlayer(record.getString("N"));
        const JSONNode* hand = record.getArray("Arr");
        if (seat) f(seat, hand ? CardCodes::bounded(*hand, game.handCards(), "rejoin hand") : none);
    }
}

void watched(SheddingGame& game, JSONNode& message) {
    auto data = TableRecords::data(message);
    if (!data) return;
    eachSeatHand(game, *data, [&](const std::shared_ptr<Player>& seat, const JSONNode& hand) {
        if (seat != game.thisPlayer) giveStack(game, *seat, static_cast<int>(hand.size()));
    });
}

void rejoined(SheddingGame& game, JSONNode& message) {
    auto data = TableRecords::data(message);
    if (!data) return;
    eachSeatHand(game, *data, [&](const std::shared_ptr<Player>& seat, const JSONNode& hand) {
        seat->showCardsInHandByReconnectionTienLen(hand);
        if (seat != game.thisPlayer) giveStack(game, *seat, static_cast<int>(hand.size()));
    });
    const JSONNode* onTable = data->getArray("LC");
    // Laid before the turn is given, because the user's onTurnTienLen suggests cards against
    // lastCards and hides the pass button when it is empty.
    game.showLastCardsByReconnetion(
        CardCodes::bounded(onTable ? *onTable : JSONNode::array(), game.handCards(), "rejoin play"));
    auto turn = game.getPlayer(data->getString("CN"));
    if (!turn) return;
    const int left = data->getInt("CT");
    std::weak_ptr<Player> held = turn;
    // The seat is held weakly across the delay, so a player who has left by then is skipped. A
    // seat other than the user's gets only its ring here.
    game.laterAs<SheddingGame>(SheddingMessages::REJOIN_TURN_DELAY, [held, left](SheddingGame& g) {
        auto seat = held.lock();
        if (!seat) return;
        // The user's own turn starts whole (buttons, suggestion, the automatic pass), its ring at what is left.
        if (seat == g.thisPlayer) seat->onTurnTienLen();
        seat->countDownWithRemaining(left);
    });
}

void played(Flavour flavour, SheddingGame& game, JSONNode& message) {
    std::vector<Card> cards;
    if (const JSONNode* codes = message.getArray("Arr")) {
        const JSONNode bounded = CardCodes::bounded(*codes, game.handCards(), "play");
        for (const JSONNode& code : bounded.items()) cards.push_back(Card::decode_tienlen(code.asInt()));
    }
    // The sound follows the count: a single card with N 15 has its own, two or more cards share
    // another, and any other single card or an empty list takes the last branch. It plays even
    // when the player's name is not found.
    if (cards.size() == 1 && cards[0].N == 15) {
        SoundManager::playHaiNeAudio();
        if (!flavour.sam) Debug::Log("Play HaineAudio");
    } else if (cards.size() >= 2) {
        SoundManager::playListAudio();
    } else {
        SoundManager::playDanhbai();
    }
    if (auto seat = game.getPlayer(message.getString("N")))
        seat->danhbaiTienlen(cards, message.getInt("MC"), message.getString("NN"));
}

void finished(Flavour flavour, SheddingGame& game, JSONNode& message) {
    auto parsed = TableRecords::data(message);
    // Data that is missing or not an array becomes an empty result list, so the hand still ends,
    // with no seat given a result.
    const JSONNode results = parsed && parsed->isArray() ? std::move(*parsed) : JSONNode::array();
    if (!flavour.sam) {
        for (const JSONNode& entry : results.items()) {
            auto seat = game.getPlayer(entry.getString("N"));
            if (!seat) continue;
            if (seat == game.thisPlayer) {
                const JSONNode* m = entry.find("M");
                // The user's change must be at least 1 for the winning sound; a change of 0 plays
                // the losing one.
                if (Gold::changeOf(m) >= 1)
                    SoundManager::playNhatAudio();
                else
                    SoundManager::playBetAudio();
            }
            seat->hideStatus();
        }
    }
    Tracking::sendInfoFinish(results);
    game.finishThisGame(results);
    if (!GameApplication::connection()) return;
    TableGate::hold(SheddingMessages::FINISH_GATE_SECONDS);
    // The ready marks are refreshed after the same 3 s as the gate is held. Without a connection
    // neither step happens.
    game.laterAs<SheddingGame>(SheddingMessages::FINISH_GATE_SECONDS, [](SheddingGame& g) { g.updateReadyStatus(); });
}

// An answer ends the ring of the seat that gave it, and the panel closes only when that seat is
// the user's. A "sam" other than 1 or 2 does both but shows no chat.
void answered(SheddingGame& game, JSONNode& message) {
    const std::string name = message.getString("N");
    auto seat = !name.empty() ? game.getPlayer(name) : nullptr;
    if (!seat) return;
    seat->stopCountDown();
    if (seat == game.thisPlayer)
        if (GameSceneSam* scene = samScene(game)) scene->hideBaoSam();
    const int sam = message.getInt("sam");
    const Strings& t = *Strings::instance();
    if (sam == 2)
        seat->chat(t.strXinSam(), "", "", "", false);
    else if (sam == 1)
        seat->chat(t.strKhongSam(), "", "", "", false);
}

void declared(GameSam& game, JSONNode& message) {
    if (GameSceneSam* scene = samScene(game)) scene->hideBaoSam();
    auto seat = game.getPlayer(message.getString("N"));
    // The flag is written before the seat is checked, so it is right even when the name is not at
    // this table. The panel has closed by then for every player, whoever declared.
    game.sam = message.getInt("sam") == 1;
    if (!seat) return;
    if (game.sam)
        if (SheddingSeating* shedding = SheddingSeats::of(seat.get())) shedding->bao_sam();
    seat->countDown(Player::TURN_SECONDS);
    // The named seat gets its ring in any case; the user's seat also needs the buttons and the
    // suggested cards, which onTurnTienLen sets up.
    if (seat == game.thisPlayer) seat->onTurnTienLen();
}

void oneCardLeft(SheddingGame& game, JSONNode& message) {
    if (SheddingSeating* seat = SheddingSeats::of(game.getPlayer(message.getString("N")).get())) seat->bao_mot();
}

std::vector<GameRow> rowsOf(Flavour flavour) {
    const auto run = [flavour](auto handler) { return TableRows::onModel<SheddingGame>(flavour.table, handler); };
    // Binds a handler of three arguments to the two a row passes. The flavour is captured by value
    // because the rows outlive this call.
    const auto flavoured = [flavour](void (*handler)(Flavour, SheddingGame&, JSONNode&)) {
        return TableRows::onModel<SheddingGame>(
            flavour.table, [flavour, handler](SheddingGame& game, JSONNode& m) { handler(flavour, game, m); });
    };
    std::vector<GameRow> rows = {
        {"lc", TableRows::unlessWatching(flavoured(&dealt))},
        {"vtable", run(&watched)},
        {"rjtable", run(&rejoined)},
        {"dc", TableRows::duringAHand(flavoured(&played)), ANY_STATE, CommonRow::Skipped},
        {"finish", flavoured(&finished)},
    };
    if (flavour.sam) {
        rows.push_back({"asam", TableRows::duringAHand(run(&answered)), ANY_STATE, CommonRow::Skipped});
        // Bound to GameSam and not to SheddingGame, since declared writes the sam flag of that
        // class.
        rows.push_back({"sdc", TableRows::duringAHand(TableRows::onModel<GameSam>(flavour.table, &declared)), ANY_STATE,
                        CommonRow::Skipped});
        rows.push_back({"bao", TableRows::duringAHand(run(&oneCardLeft)), ANY_STATE, CommonRow::Skipped});
    }
    return rows;
}

}  // namespace

std::vector<GameRow> SheddingMessages::tienLenRows() {
    return rowsOf(TIEN_LEN);
}

std::vector<GameRow> SheddingMessages::samRows() {
    return rowsOf(SAM);
}
