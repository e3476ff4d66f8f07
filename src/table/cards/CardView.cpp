/*
 * Binds card data to a scene node and keeps the picture, lift, tint and input of that node in step
 * with it. A card gets its view through makeWithView or setRectTransform, and the methods that
 * touch the view work through rectTransform_, most of them doing nothing while it is empty. Sizes
 * and scales are looked up from the current game's catalogue row at each call, so they follow a
 * change of table. Taps and drags are separate bindings on the same node: the drag component
 * decides at tap time whether the tap counts.
 */
#include "table/cards/CardView.h"

#include "base/Debug.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/DragHandler.h"
#include "engine/widgets/Image.h"
#include "session/GameType.h"
#include "table/GameScene.h"
#include "table/cards/CardAction_Swapable.h"
#include "table/cards/Resource.h"
#include "table/control/GameSceneControl.h"
#include "table/model/Game.h"
#include "table/model/SwapCardableGame.h"
#include "table/seats/ThisPlayer.h"

namespace {

// Game id 0 stands for no current game, so the size lookups still have a key to ask the catalogue
// with.
int currentGameId() {
    auto game = Game::current();
    return game ? game->gameId() : 0;
}

// Gives null when the view is empty, the child is absent or the child has no image, so callers
// need a single check.
engine::Image* coverOf(const engine::Ref<engine::Node>& view) {
    engine::Node* cover = view ? view->findChild(CardView::DARK_COVER) : nullptr;
    return cover ? cover->get<engine::Image>() : nullptr;
}

}  // namespace

// Hands over every face name with every size, as two lists. A card of 70 x 94 at scale 0.5 asks
// for 35 x 47.
void CardView::paintAhead(const std::vector<Card>& faces, const std::vector<float>& scales) {
    engine::Engine* engine = engine::Engine::currentOrNull();
    if (!engine || faces.empty() || scales.empty()) return;
    std::vector<std::string> names;
    names.reserve(faces.size());
    for (const Card& face : faces) names.push_back(Resource::getCardSprite(face.encode()));
    const auto w = static_cast<float>(WIDTH()), h = static_cast<float>(HEIGHT());
    std::vector<engine::Vec2> sizes;
    for (const float scale : scales) sizes.push_back({w * scale, h * scale});
    engine->backend().paintAhead(names, sizes);
}

int CardView::WIDTH() {
    return GameCatalogue::of(currentGameId()).cardWidth;
}

int CardView::HEIGHT() {
    return GameCatalogue::of(currentGameId()).cardHeight;
}

float CardView::thisPlayerScale() {
    return GameCatalogue::of(currentGameId()).handScale;
}

// The view is instantiated before the card is made, so a missing template returns null without
// creating a card. Without a game or scene the default template path is used.
std::shared_ptr<CardView> CardView::makeWithView(Card card, engine::Node& parent) {
    auto game = Game::current();
    GameScene* scene = game ? game->gameScene.get() : nullptr;
    const std::string path = scene ? scene->TransformCard : GameScene::CARD;
    engine::Node* view = engine::Templates::instantiate(path, &parent);
    if (!view) return nullptr;
    auto made = make(card);
    made->setRectTransform(*view);
    view->transform().setSize({static_cast<float>(WIDTH()), static_cast<float>(HEIGHT())});
    return made;
}

void CardView::setRectTransform(engine::Node& view) {
    rectTransform_ = view;
    engine::Image* face = view.get<engine::Image>();
    image = face ? engine::Ref<engine::Image>(face) : engine::Ref<engine::Image>();
    if (face) face->setSprite(getSprite());
    // N is the rank and S the suit: rank 12 of suit 1 is the queen of spades, rank 2 of suit 2 the
    // two of clubs. The star is only switched on here; for other cards the template's own state
    // stands.
    const bool starred = (card.N == 12 && card.S == 1) || (card.N == 2 && card.S == 2);
    if (starred && GameCatalogue::of(currentGameId()).starredCards)
        if (engine::Node* star = view.findChild(STAR))
            if (auto* mark = star->get<engine::Image>()) mark->setEnabled(true);
}

std::string CardView::getSprite() const {
    return Resource::getCardSprite(card.encode());
}

// The flag flips before any check, so the selection changes even when there is no game or view to
// show it.
void CardView::invertSelected() {
    card.isSelected = !card.isSelected;
    auto game = Game::current();
    if (!game || !rectTransform_) return;
    if (game->thisPlayer) {
        engine::Node& view = *rectTransform_;
        // A card still on its way into the hand (the deal's delayed move and growth) would be put back on the
        // baseline when that move starts: the lift wins, so the flight ends here at the hand's size.
        if (engine::Tween::isTweening(view)) {
            // Cancelling leaves the scale wherever the growth had reached, so the hand scale is
            // then set outright.
            engine::Tween::cancel(view);
            const float scale = CardView::thisPlayerScale();
            view.transform().setLocalScale({scale, scale, 1});
        }
        // Both targets are absolute, taken from the hand slot and the baseline rather than from
        // where the view stands. Quick repeated taps therefore cannot add up lifts: the target is
        // the baseline plus 15 or the baseline itself.
        const float x = game->thisPlayer->getInHandCardsPos(*this);
        const float y = GameScene::thisPlayerCardInHandPosY() + (card.isSelected ? LIFT : 0);
        engine::Tween::moveLocalX(view, x, LIFT_SECONDS).ease(engine::Ease::OutQuart);
        engine::Tween::moveLocalY(view, y, LIFT_SECONDS).ease(engine::Ease::OutQuart);
    }
    // Told after the flip, so a count of selected cards made there includes this change.
    if (GameScene* scene = game->gameScene.get()) scene->handSelectionChanged();
}

void CardView::setColor(engine::Colour colour) {
    if (engine::Image* cover = coverOf(rectTransform_)) {
        cover->setEnabled(true);
        cover->setColour(colour);
    }
}

void CardView::clearColor() {
    if (engine::Image* cover = coverOf(rectTransform_)) {
        cover->setEnabled(false);
        cover->setColour(engine::Colour::clear());
    }
}

engine::Button* CardView::button() const {
    return rectTransform_ ? rectTransform_->get<engine::Button>() : nullptr;
}

// A view without a button drops the action; no button is added here, unlike in bindDragAndTap.
void CardView::setTapAction(std::function<void()> action) {
    engine::Button* tap = button();
    if (!tap) return;
    tap->setOnlyTap(std::move(action));
}

void CardView::removeTapListeners() {
    if (engine::Button* tap = button()) tap->removeAllListeners();
}

// --- the dragged hand cards --------------------------------------------------------------------------------------

void CardView::removeSwapable(engine::Node& view) {
    for (auto* swapable : view.getAll<CardAction_Swapable>()) swapable->destroy();
    for (auto* events : view.getAll<engine::DragHandler>()) events->destroy();
}

// Needs a bound view, which bindDragAndTap checks first, and a card owned by a shared_ptr, as make
// gives, because shared_from_this depends on it. Old drag components are removed first so that a
// repeated binding does not leave two handling one drag.
void CardView::bindSwapable() {
    engine::Node& view = *rectTransform_;
    removeSwapable(view);
    auto& swapable = view.add<CardAction_Swapable>();
    swapable.card = shared_from_this();
    // The drag's events reach the new component only; the old one goes at the end of the frame.
    auto& events = view.add<engine::DragHandler>();
    // The handlers test this reference before use, so a drag event that comes after the component
    // has gone does nothing.
    engine::Ref<CardAction_Swapable> target = swapable;
    swapable.own(events.onDrag([target](const engine::PointerData& p) {
        if (target) target->moving(p);
    }));
    swapable.own(events.onEndDrag([target](const engine::PointerData& p) {
        if (target) target->endMoving(p);
    }));
}

void CardView::logSelection() const {
    Debug::Log(getResourceName() + " is " + (isSelected() ? "isSelected" : "isUnSelected"));
}

void CardView::bindDragAndTap(bool replaceListeners, void (*act)(CardView& card, SwapCardableGame& game)) {
    if (!rectTransform_) return;
    engine::Button* tap = button();
    if (!tap) tap = &rectTransform_->add<engine::Button>();
    if (replaceListeners) tap->removeAllListeners();
    // The listener sits on the view's button, which may outlast the card. A weak pointer keeps it
    // from prolonging the card's life.
    std::weak_ptr<CardView> self = weak_from_this();
    tap->own(tap->onClick([self, act] {
        auto card = self.lock();
        if (!card || !card->rectTransform_) return;
        // Looked up at each tap rather than captured, because rebinding replaces the component.
        auto* swapable = card->rectTransform_->get<CardAction_Swapable>();
        // Null when the current game has no card swapping; the tap then only logs.
        auto game = std::dynamic_pointer_cast<SwapCardableGame>(Game::current());
        // A drag that swapped cards ends without a toggle: its tap comes while clickAction is false.
        if (swapable && swapable->clickAction && game) act(*card, *game);
        card->logSelection();
    }));
    // The drag component may be added after the tap listener, since the listener looks for it only
    // when tapped.
    bindSwapable();
}

// The tap listener stays on the button, but once the drag component is gone it finds none and no
// longer runs its action.
void CardView::removeDrag() {
    if (rectTransform_) removeSwapable(*rectTransform_);
}
