/*
 * Keeps the state of a Ta La hand: the seats' lists, the stock count and the lay phase. startGame
 * empties the lists, fills the user's hand and only then lets the scene deal; during play the
 * seats report draws and eats here, and the model changes its own state before telling the scene.
 * finishThisGame hands each seat its result and sends the chips across. The scene is reached
 * through talaScene, which may give null, so the model's state also works without a view.
 */
#include "games/meld/GameTaLa.h"

#include <algorithm>
#include <utility>

#include "base/Debug.h"
#include "base/GoldRead.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "games/meld/MeldSeat.h"
#include "json/JSONNode.h"
#include "session/GameType.h"
#include "table/GameScene.h"
#include "table/cards/CardCodes.h"
#include "table/routing/TableRecords.h"
#include "table/rules/CardUtils.h"
#include "table/seats/CharacterScript.h"
#include "table/seats/SeatFactory.h"
#include "table/seats/ThisPlayer.h"

namespace {

// The vertical scale of the seat places. Without a running engine the height falls back to
// Game::HEIGHT and the scale is 1.
float k() {
    const float height =
        engine::Engine::currentOrNull() ? engine::Engine::screenSize().y : static_cast<float>(Game::HEIGHT);
    return height / static_cast<float>(Game::HEIGHT);
}

// Where a seat's chips leave from and land: its place raised by its gold label's offset in the view.
engine::Vec2 chipPlace(const Player& seat) {
    const engine::Vec2 at = seat.seatPosition();
    const float y =
        seat.viewControl && seat.viewControl->ag ? seat.viewControl->ag->node().transform().anchoredPosition().y : 0;
    return {at.x, at.y + y};
}

}  // namespace

GameTaLa::GameTaLa() : MeldGame(GameType::TALA) {}

const SeatFactory& GameTaLa::seatFactory() const {
    return FamilySeats<MeldSeat>::factory();
}

// The places start at the bottom centre, go up the right side, across the top and down the left.
// Places i and 9 - i mirror each other, as (280, -210) at 1 and (-280, -210) at 8, so a change to
// one needs the same change to its partner.
Game::Positions GameTaLa::StaticPos9() {
    return {{0, -235},   {280, -210}, {500, -110},  {500, 120},  {300, 265},
            {-300, 265}, {-500, 120}, {-500, -110}, {-280, -210}};
}

Game::Positions GameTaLa::POS2() const {
    const float s = k();
    return {{0, -265 * s}, {0, 265 * s}};
}

// Only the heights are scaled; the side seats keep x = 540 and -540. With s = 1.2 the top seat
// stands at y = 318 and the side seats at y = 36.
Game::Positions GameTaLa::POS4() const {
    const float s = k();
    return {{0, -265 * s}, {540, 30 * s}, {0, 265 * s}, {-540, 30 * s}};
}

// A cross-cast from the common scene to the Ta La interface: null when there is no scene or when
// it is not a TaLaTableView. Callers test for null.
TaLaTableView* GameTaLa::talaScene() const {
    return dynamic_cast<TaLaTableView*>(scene());
}

// The order matters: the lists are emptied and the hand is filled and sorted before startDealing,
// which reads thisPlayer->cards to create the nodes and also sets the stock count.
void GameTaLa::startGame(const JSONNode& jcards) {
    Game::startGame(jcards);
    layPhase_ = false;
    lastPlayer.reset();
    for (const auto& seat : players)
        if (MeldSeating* meld = MeldSeats::of(seat.get())) {
            meld->baidadanh_tala.clear();
            meld->baidaan_tala.clear();
            meld->listphomha.clear();
        }
    cardsort1 = true;
    if (thisPlayer) {
        std::vector<Card> hand = ThisPlayer::cardsFromCodes(jcards, {&Card::isFaceCode, &Card::decode_tala}, "deal");
        // The comparison must be strict, so equal cards give false; stable_sort then leaves them
        // in the order they were dealt.
        std::stable_sort(hand.begin(), hand.end(),
                         [](const Card& a, const Card& b) { return CardUtils::ComparisionTala1(a, b) < 0; });
        thisPlayer->cards.clear();
        for (const Card& card : hand) thisPlayer->cards.push_back(CardView::make(card));
        thisPlayer->setOnPlayingPosition();
    }
    if (GameScene* s = scene()) {
        s->disableLeaveGameButton();
        s->startDealing();
    }
}

// Clears what the earlier hand left after the common step has run. The stock stays at 0 until the
// rebuild counts it from the snapshot.
void GameTaLa::onReconnection() {
    MeldGame::onReconnection();
    MeldSeats::clearAll(*this);
    layPhase_ = false;
    setStock(0);
    removeEatMarks();
    hideTaLaOnTurnFuntions(false);
}

void GameTaLa::finishThisGame(const JSONNode& finishArray) {
    Game::finishThisGame(finishArray);
    GameScene* s = scene();
    if (s) s->enableLeaveGameButton(LEAVE_AFTER_FINISH);
    hideTaLaOnTurnFuntions(true);
    removeEatMarks();
    std::vector<std::shared_ptr<Player>> losers;
    std::shared_ptr<Player> winner;
    // Stands in for a missing ArrCard, so that such a seat is finished with no shown cards; being
    // static, it can be bound by reference like the record's own array.
    static const JSONNode none = JSONNode::array();
    if (finishArray.isArray()) {
        for (const JSONNode& record : finishArray.items()) {
            auto seat = TableRecords::seatNamed(*this, record, "N", "finish");
            if (!seat) continue;
            seat->hideStatus();
            const JSONNode* m = record.find("M");
            const Gold::Amount won = Gold::changeOf(m);
            const JSONNode* shownCodes = record.getArray("ArrCard");
            const JSONNode shown = CardCodes::bounded(shownCodes ? *shownCodes : none, handCards(), "shown hand");
            // A record without AG leaves the seat's gold as it is: the current seat->ag is passed
            // back in.
            const JSONNode* ag = record.find("AG");
            seat->finishTala(record.find("V") ? record.find("V")->asInt() : 0, ag ? Gold::amountOf(ag) : seat->ag,
                             record.find("D") ? record.find("D")->asInt() : 0, won, shown);
            // A seat with a change of 0 is neither loser nor winner. Changes of -300, 0, -200 and
            // 500 send two chips, from the first and third seats to the fourth.
            if (won < 0) losers.push_back(seat);
            if (won >= 1) winner = seat;  // a later winner takes the chips
        }
    }
    effect_color_baidadanh(true);
    // Without a winner the losers' chips have nowhere to go: none are made.
    if (!winner || !s || !s->playerLayer) return;
    const engine::Vec2 to = chipPlace(*winner);
    for (const auto& loser : losers) {
        engine::Node* chip = engine::Templates::instantiate(s->Chip, s->playerLayer.get());
        if (!chip) return;
        chip->transform().setAnchoredPosition(chipPlace(*loser));
        // The chip may be destroyed with its layer before the flight ends, so the callback holds a
        // Ref and tests it.
        engine::Ref<engine::Node> held = *chip;
        engine::Tween::moveLocal(*chip, {to.x, to.y, 0}, CHIP_SECONDS).ease(engine::Ease::OutQuart).onComplete([held] {
            if (held) held->destroy();
        });
    }
}

void GameTaLa::effect_color_baidadanh(bool forced) {
    for (const auto& seat : players) {
        const MeldSeating* meld = MeldSeats::of(seat.get());
        if (!meld) continue;
        // The colour is chosen for the whole pile, not card by card: three discards are all white,
        // and the fourth turns all four grey.
        const engine::Colour colour = forced || meld->baidadanh_tala.size() > FRESH_DISCARDS ? GREY : WHITE;
        for (const auto& card : meld->baidadanh_tala)
            if (card && card->image) card->image->setColour(colour);
    }
}

void GameTaLa::chuyenbaiTaLa(const std::string& name, const std::string& nname, int code) {
    MeldSeating* to = MeldSeats::of(getPlayer(nname).get());
    MeldSeating* from = MeldSeats::of(getPlayer(name).get());
    // Tested before the giver's pile is touched, so an unknown receiver does not cost the giver a
    // card. An unknown giver is allowed: the card is then made new.
    if (!to) {
        Debug::LogWarning("cc: no seat named \"" + nname + "\" to receive, skipped");
        return;
    }
    std::shared_ptr<CardView> card;
    if (from) {
        auto& pile = from->baidadanh_tala;
        // Searched from the end, so if the code occurs twice the latest discard is the one that
        // moves.
        for (auto it = pile.rbegin(); it != pile.rend(); ++it)
            if (*it && (*it)->card.encode_tala() == code) {
                card = *it;
                // A reverse iterator's base() lies one past its element, so next(it).base() is the
                // element itself: with `it` on the last of three cards, base() is end() and this
                // erases index 2. `card` already shares ownership, and the loop must stop here
                // because the erase invalidates `it`.
                pile.erase(std::next(it).base());
                break;
            }
    }
    GameScene* s = scene();
    // With a card layer the new card gets a view there; otherwise a card without one still keeps
    // the receiver's list right.
    if (!card) {
        card = s && s->cardLayer ? CardView::makeWithView(Card::decode_tala(code), *s->cardLayer) : nullptr;
        if (!card) card = CardView::make(Card::decode_tala(code));
    }
    // Counted before the push: a pile of two asks for place 2 in a row of 3, the place the card is
    // about to take.
    const int n = static_cast<int>(to->baidadanh_tala.size());
    const engine::Vec2 at = to->getVitriBaiDanhTaLa(n, n + 1);
    to->baidadanh_tala.push_back(card);
    if (const auto& view = card->rectTransform())
        engine::Tween::moveLocal(*view, {at.x, at.y, 0}, MOVE_SECONDS).ease(engine::Ease::OutQuart);
    to->xepbaidadanh_tala(false);
    if (from) from->xepbaidadanh_tala(true);
}

void GameTaLa::printAllCards() const {
    std::string line;
    if (thisPlayer)
        for (const auto& card : thisPlayer->cards)
            if (card) line += card->getResourceName() + "; ";
    Debug::Log(line);
}

// --- the stock and the seats' table steps ---------------------------------------------------------------------------

void GameTaLa::setStock(int count) {
    // Held at 0 or above, so a draw reported on an empty stock leaves it at 0. The pile's label is
    // not touched here; stockDrawn does that.
    sobai = std::max(count, 0);
}

// Lowers the count first, then shows it: from 2 the label reads 1, from 1 the pile is hidden. The
// eat marks go in both cases.
void GameTaLa::stockDrawn() {
    setStock(sobai - 1);
    if (TaLaTableView* s = talaScene()) {
        if (sobai < 1)
            s->hideBobai();
        else
            s->writeStock(sobai);
    }
    removeEatMarks();
}

// More than a test: a true result also starts the lay phase, which lasts until startGame or
// onReconnection clears it. The count is taken as it stands, so a draw has to go through
// stockDrawn first. With four seats a stock of 4 gives false and 3 gives true.
bool GameTaLa::checkHaBai() {
    if (sobai >= static_cast<int>(players.size())) return false;
    layPhase_ = true;
    return true;
}

void GameTaLa::offerEat(engine::Vec2 discard) {
    if (TaLaTableView* s = talaScene()) s->showEatMarks(discard);
}

void GameTaLa::removeEatMarks() {
    if (TaLaTableView* s = talaScene()) s->removeEatMarks();
}

void GameTaLa::showTaLaFuntionsOnTurn(int type) {
    if (TaLaTableView* s = talaScene()) s->showTaLaFuntionsOnTurn(type);
}

void GameTaLa::hideTaLaOnTurnFuntions(bool onFinish) {
    if (TaLaTableView* s = talaScene()) s->hideTaLaOnTurnFuntions(onFinish);
}

// --- the drag --------------------------------------------------------------------------------------------------------

engine::Vec2 GameTaLa::getCardPosRange(const CardView& card) const {
    // The result holds the lower x limit, then the upper. With a slot at 100 and a spacing of 60,
    // d is 40: a middle card gets {60, 140}, the first {0, 140} and the last {60, 0}. A card
    // outside the hand gets {0, 0}, and must leave here before its slot is asked for.
    const int at = handIndex(card);
    if (at < 0) return {0, 0};
    const float x = thisPlayer->getInHandCardsPos(card);
    const float d = 2 * thisPlayer->getMarginCard() / 3;
    const int last = static_cast<int>(thisPlayer->cards.size()) - 1;
    if (at == 0) return {0, x + d};
    if (at == last) return {x - d, 0};
    return {x - d, x + d};
}
