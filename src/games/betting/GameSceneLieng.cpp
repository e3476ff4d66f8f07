/*
 * Deals the cards of the Lieng and 9K tables as views that leave one point and fly to their seats.
 * The deal goes round by round and seat by seat, asks the game for each card's place, and hands it
 * to one helper for the user's cards or another for the backs. 9K repaints the room, runs the same
 * deal with its dealer's clip, and later adds a card to each hand not folded. That step indexes
 * the card lists the opening deal filled, so the deal has to come first.
 */
#include "games/betting/GameSceneLieng.h"

#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/SpriteClip.h"
#include "engine/widgets/Text.h"
#include "games/betting/BettingGame.h"
#include "games/betting/BettingSeat.h"
#include "table/cards/CardView.h"
#include "table/cards/Resource.h"
#include "table/control/GameSceneControl.h"
#include "table/decor/BGControl.h"
#include "table/seats/OtherPlayer.h"
#include "table/seats/ThisPlayer.h"

namespace {

void fly(engine::Node& view, engine::Vec2 to, float delay) {
    engine::Tween::moveLocal(view, {to.x, to.y, 0}, GameSceneLieng::DEAL_SECONDS)
        .ease(engine::Ease::OutQuart)
        .delay(delay);
}

}  // namespace

// The target is a table point, but the view is a child of the seat, so the seat's position is
// taken off both ends of the flight. With the seat at (100, -200) the start (0, 200) becomes
// (-100, 400). Without a user, a seat transform or a view nothing is dealt.
void GameSceneLieng::dealOwnCard(CardView& card, engine::Vec2 target, float delay, std::size_t siblingIndex) {
    ThisPlayer* me = game ? game->thisPlayer.get() : nullptr;
    if (!me || !me->rectTransform) return;
    engine::Node* view = engine::Templates::instantiate(TransformCard, me->rectTransform.get());
    if (!view) return;
    card.setRectTransform(*view);
    view->transform().setSize({static_cast<float>(CardView::WIDTH()), static_cast<float>(CardView::HEIGHT())});
    view->setSiblingIndex(siblingIndex);
    const engine::Vec2 seat = me->seatPosition();
    view->transform().setLocalPosition({DEAL_FROM.x - seat.x, DEAL_FROM.y - seat.y, 0});
    fly(*view, {target.x - seat.x, target.y - seat.y}, delay);
}

// The back joins the seat's list in dealing order, and deal9KCards reads an index in that list as
// the card's place in the fan. Returns null, with the list untouched, when there is no layer or
// view.
engine::Node* GameSceneLieng::dealBack(OtherPlayer& seat, engine::Vec2 target, float delay) {
    if (!cardLayer) return nullptr;
    engine::Node* view = engine::Templates::instantiate(TransformCard, cardLayer.get());
    if (!view) return nullptr;
    view->transform().setSize({static_cast<float>(CardView::WIDTH()), static_cast<float>(CardView::HEIGHT())});
    if (auto* image = view->get<engine::Image>()) image->setSprite(Resource::getCardBackSprite());
    view->transform().setLocalPosition({DEAL_FROM.x, DEAL_FROM.y, 0});
    seat.cardsInHandList.push_back(*view);
    engine::Tween::scale(*view, {OTHER_SCALE, OTHER_SCALE, 1}, DEAL_SECONDS).ease(engine::Ease::OutQuart).delay(delay);
    fly(*view, target, delay);
    return view;
}

void GameSceneLieng::startDealing() {
    BettingScene::startDealing();
    BettingGame* g = table();
    if (!g) return;
    ThisPlayer* me = g->thisPlayer.get();
    // Rounds follow the user's hand; when the user watches or holds nothing, the others are still
    // dealt two cards each.
    const int c = me && !me->cards.empty() ? static_cast<int>(me->cards.size()) : 2;
    const int n = static_cast<int>(g->players.size());
    const std::size_t curtain = me && me->image_curtain ? me->image_curtain->node().siblingIndex() : 0;
    for (int i = 0; i < c; ++i) {
        for (int idx = 0; idx < n; ++idx) {
            Player& seat = *g->players[static_cast<std::size_t>(idx)];
            // One round leaves completely before the next: with 4 seats, the second card of seat 1
            // waits (1 + 4) x 0.1 = 0.5 s.
            const float delay = static_cast<float>(idx + n * i) * DEAL_STEP;
            if (me && &seat == me) {
                if (i >= static_cast<int>(me->cards.size())) continue;
                // The cards come right after the curtain among the seat's children, in hand order:
                // with the curtain at 3 they take 4 and 5.
                if (auto to = g->getViewPositionOfPlayersCard(seat, MARGIN, OWN_SCALE, i, c))
                    dealOwnCard(*me->cards[static_cast<std::size_t>(i)], *to, delay, curtain + 1 + i);
            } else if (auto* other = dynamic_cast<OtherPlayer*>(&seat)) {
                if (auto to = g->getViewPositionOfPlayersCard(seat, MARGIN, OTHER_SCALE, i, c))
                    dealBack(*other, *to, delay);
            }
        }
    }
    if (me) me->becomeAttractive();
}

void GameScene9K::initializeView() {
    GameSceneLieng::initializeView();
    BGControl* art = controllerControl ? controllerControl->bgControl.get() : nullptr;
    if (art) {
        if (art->bg_floor) art->bg_floor->setActive(false);
        if (art->bg_thailand) {
            art->bg_thailand->setActive(true);
            for (const char* name : {"tablehalfleft", "tablehalfright"}) {
                engine::Node* half = art->bg_thailand->findChild(name);
                auto* image = half ? half->get<engine::Image>() : nullptr;
                // A half that is missing or has no image does not keep the other from being
                // dressed.
                if (!image) continue;
                image->setSprite(art->table_9k);
                half->transform().setAnchoredPosition({0, 0});
                half->transform().setSize(HALF_TABLE);
            }
        }
    }
    if (textGameName) textGameName->node().transform().setAnchoredPosition(NAME_AT);
    // At this table the chat button shows its icon without the plate behind it.
    if (controllerControl)
        if (engine::Node* plate = controllerControl->node().findChild("ChatButton/bg")) plate->setActive(false);
}

void GameScene9K::startDealing() {
    GameSceneLieng::startDealing();
    if (engine::Node* dealer = playerLayer ? playerLayer->findChild("Dealer") : nullptr)
        if (auto* clip = dealer->get<engine::SpriteClip>()) clip->play();
}

// Works in two passes: the first gives each seat still in the hand its new card, the second moves
// whole fans, new card included, to the spacing for n cards.
void GameScene9K::deal9KCards(int code) {
    BettingGame* g = table();
    if (!g) return;
    ThisPlayer* me = g->thisPlayer.get();
    // Here n counts cards and c counts seats, the reverse of startDealing. The number held is read
    // before the first pass lengthens the hands.
    const int n = 1 + g->cardsHeld();
    const int c = static_cast<int>(g->players.size());
    // The new card follows the user's second one among the seat's children, at 6 when that stands
    // at 5; without such a view it goes to 0.
    std::size_t after = 0;
    if (me && me->cards.size() > 1 && me->cards[1]->rectTransform())
        after = me->cards[1]->rectTransform()->siblingIndex() + 1;
    for (const auto& seat : g->players) {
        if (BettingSeats::folded(seat.get())) continue;
        if (me && seat.get() == me) {
            auto card = CardView::make(g->decode(code));
            me->cards.push_back(card);
            if (auto to = g->getViewPositionOfPlayersCard(*seat, MARGIN, OWN_SCALE, 2, 3))
                dealOwnCard(*card, *to, 0, after);
        } else if (auto* other = dynamic_cast<OtherPlayer*>(seat.get())) {
            if (auto to = g->getViewPositionOfPlayersCard(*seat, MARGIN, OTHER_SCALE, 2, 3)) dealBack(*other, *to, 0);
        }
    }
    // Every hand laid out again for its new size.
    for (int j = 0; j < c; ++j) {
        Player& seat = *g->players[static_cast<std::size_t>(j)];
        if (BettingSeats::folded(&seat)) continue;
        for (int idx = 0; idx < n; ++idx) {
            // Round by round again: with 4 seats, the third card of seat 1 moves after (1 + 2 x 4)
            // x 0.1 = 0.9 s.
            const float delay = static_cast<float>(j + idx * c) * DEAL_STEP;
            if (me && &seat == me) {
                if (idx >= static_cast<int>(me->cards.size())) break;
                const auto& view = me->cards[static_cast<std::size_t>(idx)]->rectTransform();
                auto to = g->getViewPositionOfPlayersCard(seat, MARGIN, OWN_SCALE, idx, n);
                if (view && to) fly(*view, {to->x, -3}, delay);
            } else if (auto* other = dynamic_cast<OtherPlayer*>(&seat)) {
                if (idx >= static_cast<int>(other->cardsInHandList.size())) break;
                const auto& view = other->cardsInHandList[static_cast<std::size_t>(idx)];
                auto to = g->getViewPositionOfPlayersCard(seat, MARGIN, OTHER_SCALE, idx, n);
                if (view && to) fly(*view, *to, delay);
            }
        }
    }
}
