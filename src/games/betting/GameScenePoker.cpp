/*
 * Deals a Poker hand and lays out its board. The user's cards become children of the user's seat
 * and are tweened to fixed places there, while the other seats get backs on a layer of their own,
 * remembered in each seat's list. Board cards are set straight in place, and the length of their
 * list tells how many of the codes are already on the table. That list outlives the board's views
 * until the next deal clears it.
 */
#include "games/betting/GameScenePoker.h"

#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/widgets/Image.h"
#include "games/betting/BettingGame.h"
#include "json/JSONNode.h"
#include "table/cards/Resource.h"
#include "table/seats/OtherPlayer.h"
#include "table/seats/ThisPlayer.h"

namespace {

// Where the user's two cards end inside the seat, and how far each turns in the table plane.
struct Hole {
    engine::Vec3 at;
    float degrees;
    float delay;
};
// A turn of 350 degrees ends as a tilt of -10, so the two cards rest 25 degrees apart; the second
// leaves 0.2 s after the first.
constexpr Hole HOLES[] = {{{60, 0, 0}, 15, 0.1f}, {{90, 0, 0}, 350, 0.3f}};
constexpr float HOLE_SCALE = 1.2f;
constexpr float FACE_DOWN_SCALE = 0.7f;

}  // namespace

void GameScenePoker::startDealing() {
    BettingScene::startDealing();
    // dealCommunityCards begins at the length of this list. Five cards left over from the last
    // hand would make it begin at 5 and deal no board at all.
    communityCards.clear();
    BettingGame* g = table();
    if (!g) return;
    const float w = static_cast<float>(CardView::WIDTH()), h = static_cast<float>(CardView::HEIGHT());
    const int n = static_cast<int>(g->players.size());
    ThisPlayer* me = g->thisPlayer.get();
    engine::Node* seat = me && me->rectTransform ? me->rectTransform.get() : nullptr;
    const std::size_t curtain = me && me->image_curtain ? me->image_curtain->node().siblingIndex() : 0;
    const engine::Vec2 seatAt = me ? me->seatPosition() : engine::Vec2{};
    // A watching user holds no cards; the others are dealt all the same, two rounds of one card each.
    const int rounds = me && !me->cards.empty() ? static_cast<int>(me->cards.size()) : 2;
    for (int i = 0; i < rounds; ++i) {
        // The size is checked because an empty hand still runs two rounds. Without a seat
        // transform the user's cards are passed over and the others are dealt as usual.
        if (me && i < static_cast<int>(me->cards.size()) && seat) {
            const auto& card = me->cards[static_cast<std::size_t>(i)];
            if (engine::Node* view = engine::Templates::instantiate(TransformCard, seat)) {
                card->setRectTransform(*view);
                view->transform().setSize({w, h});
                view->setSiblingIndex(curtain + 1 + static_cast<std::size_t>(i));
                view->transform().setLocalPosition({DEAL_FROM.x - seatAt.x, DEAL_FROM.y - seatAt.y, 0});
                // HOLES has two entries, so the index must stay below 2.
                if (i < 2) {
                    const Hole& hole = HOLES[i];
                    engine::Tween::scale(*view, {HOLE_SCALE, HOLE_SCALE, 1}, DEAL_SECONDS)
                        .ease(engine::Ease::OutQuart)
                        .delay(hole.delay);
                    engine::Tween::moveLocal(*view, hole.at, DEAL_SECONDS)
                        .ease(engine::Ease::OutQuart)
                        .delay(hole.delay);
                    engine::Tween::rotateLocal(*view, {0, 0, hole.degrees}, DEAL_SECONDS)
                        .ease(engine::Ease::OutQuart)
                        .delay(hole.delay);
                }
            }
        }
        for (int idx = 0; idx < n; ++idx) {
            auto* other = dynamic_cast<OtherPlayer*>(g->players[static_cast<std::size_t>(idx)].get());
            if (!other || !cardOnHandLayer) continue;
            engine::Node* back = engine::Templates::instantiate(TransformCard, cardOnHandLayer.get());
            if (!back) continue;
            back->transform().setSize({w, h});
            if (auto* image = back->get<engine::Image>()) image->setSprite(Resource::getCardBackSprite());
            back->transform().setLocalScale({FACE_DOWN_SCALE, FACE_DOWN_SCALE, 1});
            // The second back is shifted by (5, 0.5) here and again at its target, so the pair
            // stays offset by the same step from start to landing.
            engine::Vec2 from = DEAL_FROM;
            if (i > 0) from = from + engine::Vec2{5, 0.5f};
            back->transform().setLocalPosition({from.x, from.y, 0});
            back->transform().setLocalEulerAngles({36, 0, i == 0 ? 10.0f : -6.0f});
            const engine::Vec2 to = g->getViewPositionOfOtherPlayersCard(*other);
            // With 5 seats, the second card of seat 2 waits (2 + 1 x 5) x 0.2 + 0.1 = 1.5 s. The
            // user's seat gets no back here but still takes up its turn in the count.
            const float delay = static_cast<float>(idx + i * n) * 0.2f + 0.1f;
            engine::Tween::moveLocal(*back, {to.x + (i > 0 ? 5.0f : 0.0f), to.y + (i > 0 ? 0.5f : 0.0f), 0},
                                     DEAL_SECONDS)
                .ease(engine::Ease::OutQuart)
                .delay(delay);
            other->cardsInHandList.push_back(*back);
        }
    }
}

void GameScenePoker::dealCommunityCards(const JSONNode& codes) {
    BettingGame* g = table();
    if (!g || !cardLayer) return;
    const float w = static_cast<float>(CardView::WIDTH());
    // With three cards down and four codes sent, only index 3 is made. Codes past the fifth are
    // ignored.
    for (std::size_t i = communityCards.size(); i < codes.size() && i < 5; ++i) {
        auto card = CardView::makeWithView(g->decode(codes.at(i)->asInt()), *cardLayer);
        if (!card || !card->rectTransform()) continue;
        engine::Node& view = *card->rectTransform();
        view.transform().setLocalScale({BOARD_SCALE, BOARD_SCALE, 1});
        // The step equals the width of an enlarged card, so neighbours meet edge to edge; index 2
        // gives -3W + 2 x 1.5W = 0, the centre.
        view.transform().setLocalPosition({-3 * w + static_cast<float>(i) * BOARD_SCALE * w, 0, 0});
        communityCards.push_back(card);
    }
}

// The entries stay in the list, so until startDealing clears it their places still count as dealt.
void GameScenePoker::removeCommunityCards() {
    for (const auto& card : communityCards)
        if (card && card->rectTransform()) card->rectTransform()->destroy();
}
