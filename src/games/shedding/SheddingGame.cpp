#include "games/shedding/SheddingGame.h"

#include <fmt/format.h>

#include "base/Debug.h"
#include "base/GoldRead.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/widgets/Text.h"
#include "games/shedding/SheddingSeat.h"
#include "games/shedding/TienLenFunctions.h"
#include "json/JSONNode.h"
#include "table/GameScene.h"
#include "table/cards/CardCodes.h"
#include "table/cards/CardView.h"
#include "table/seats/CharacterScript.h"
#include "table/seats/SeatFactory.h"
#include "table/seats/ThisPlayer.h"

namespace {

// The anchored y of a seat's gold label inside its view (0 while it has none): chips leave from and land on it.
float goldLabelY(const Player& seat) {
    if (!seat.viewControl || !seat.viewControl->ag) return 0;
    return seat.viewControl->ag->node().transform().anchoredPosition().y;
}

int intOf(const JSONNode& record, std::string_view key) {
    const JSONNode* value = record.find(key);
    return value ? value->asInt() : 0;
}

engine::Vec2 chipPlace(const Player& seat) {
    const engine::Vec2 at = seat.seatPosition();
    return {at.x, at.y + goldLabelY(seat)};
}

}  // namespace

engine::Vec2 SheddingGame::scaled(float x, float y) {
    const float k = engine::Engine::currentOrNull() ? engine::Engine::screenSize().y : static_cast<float>(HEIGHT);
    return {x, y * k / static_cast<float>(HEIGHT)};
}

const Game::Positions& SheddingGame::StaticPos9() {
    static const Positions places = {{0, -235},   {280, -210}, {500, -110},  {500, 120},  {300, 265},
                                     {-300, 265}, {-500, 120}, {-500, -110}, {-280, -210}};
    return places;
}

void SheddingGame::startGame(const JSONNode& codes) {
    Game::startGame(codes);
    // Nobody has passed yet, and the rows the other seats showed at the last finish go.
    for (const auto& seat : players)
        if (SheddingSeating* shedding = SheddingSeats::of(seat.get())) shedding->boLuot = false;
    SheddingSeating::removeFinishCards();
    // Nothing of the last hand is a play to beat any more; its views went with the card layer.
    lastCards.clear();
    lastTurnCards.clear();
    lastPlayer.reset();
    // The user's own hand is dealt face up.
    if (thisPlayer) {
        thisPlayer->dealFromCodes(codes, {&Card::isFaceCode, &Card::decode_tienlen}, "deal");
    } else if (GameScene* s = scene()) {
        s->disableLeaveGameButton();
        s->startDealing();
    }
    afterDeal();
}

const SeatFactory& SheddingGame::seatFactory() const {
    return FamilySeats<SheddingSeat>::factory();
}

void SheddingGame::onReconnection() {
    Game::onReconnection();
    if (SheddingUser* me = SheddingSeats::user(*this)) {
        me->cancelAutoPass();
        me->stopTurnBlinking();
    }
    if (TienLenFunctions* panel = TienLenFunctions::of(scene())) panel->hideTienLenOnTurnFuntions(true);
}

void SheddingGame::showLastCardsByReconnetion(const JSONNode& codes) {
    std::vector<Card> cards;
    for (const JSONNode& code : codes.items()) cards.push_back(Card::decode_tienlen(code.asInt()));
    const SheddingSeating::PlayFan fan = SheddingSeating::drawPlayFan(static_cast<int>(cards.size()));
    // Whoever played them, they are the play to beat (none: the turn is a lead); who played them the rejoin does
    // not say.
    lastCards = cards;
    lastPlayer.reset();
    if (cards.empty()) return;
    GameScene* s = scene();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        auto card = s && s->cardLayer ? CardView::makeWithView(cards[i], *s->cardLayer) : CardView::make(cards[i]);
        if (!card) card = CardView::make(cards[i]);
        if (const auto& view = card->rectTransform()) {
            view->transform().setLocalPosition(fan.at(static_cast<int>(i)));
            view->transform().setLocalScale({1, 1, 1});
        }
        lastTurnCards.push_back(card);
    }
}

void SheddingGame::finishThisGame(const JSONNode& results) {
    // The cards of the last trick stay on the table a little after the common step forgets them.
    const CardList onTable = lastTurnCards;
    Game::finishThisGame(results);
    GameScene* s = scene();
    if (s) s->enableLeaveGameButton(LEAVE_AFTER_FINISH);
    if (TienLenFunctions* panel = TienLenFunctions::of(s)) panel->hideTienLenOnTurnFuntions(finishHidesDeselect());

    std::vector<std::shared_ptr<Player>> losers;
    std::shared_ptr<Player> winner;
    if (results.isArray()) {
        for (const JSONNode& entry : results.items()) {
            auto seat = getPlayer(entry.getString("N"));
            if (!seat) continue;  // a name not at this table
            const Gold::Amount m = Gold::change(entry, "M");
            const JSONNode* left = entry.getArray("ArrCard");
            seat->finishTienLen(seatResultCode(intOf(entry, "V")), Gold::amount(entry, "AG"), m, intOf(entry, "D"),
                                CardCodes::bounded(left ? *left : JSONNode::array(), handCards(), "cards left"));
            if (m < 0) losers.push_back(seat);
            if (m >= 1) winner = seat;  // the last winner of the list takes the chips
        }
    }
    // Without a winner the losers' chips would have nowhere to go: none are made.
    if (!winner) return;
    payWinner(losers, *winner);
    const bool logged = logsTableCardRemoval();
    for (const auto& card : onTable) {
        std::weak_ptr<CardView> held = card;
        engine::Tween::delayedCall(TABLE_CARDS_SECONDS, [held, table = serial(), logged] {
            if (logged) Debug::Log("Call delete cards on table");
            auto gone = held.lock();
            if (!gone) return;
            if (auto current = Game::currentIf(table)) std::erase(current->lastTurnCards, gone);
            if (gone->rectTransform()) gone->rectTransform()->destroy();
        });
    }
}

void SheddingGame::payWinner(const std::vector<std::shared_ptr<Player>>& losers, const Player& winner) {
    GameScene* s = scene();
    if (!s || !s->playerLayer) return;
    const engine::Vec2 target = chipPlace(winner);
    for (const auto& loser : losers) {
        engine::Node* chip = engine::Templates::instantiate(s->Chip, s->playerLayer.get());
        if (!chip) return;
        chip->transform().setAnchoredPosition(chipPlace(*loser));
        engine::Ref<engine::Node> held = *chip;
        engine::Tween::moveLocal(*chip, {target.x, target.y, 0}, CHIP_SECONDS)
            .ease(engine::Ease::OutQuart)
            .onComplete([held] {
                if (held) held->destroy();
            });
    }
}
