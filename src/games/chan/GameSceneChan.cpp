/*
 * Plays out a Chan deal as a chain of tweens and keeps the user's hand laid out as a fan.
 * virtualDealing flies card backs onto the dealing area, then hands over through delayed calls on
 * the scene's node: the face-up card, the turn, the flight to the seats, the first player's ring.
 * These steps share the piles and the face-up view through shared pointers, and stopDealing breaks
 * the chain by cancelling the tweens of the scene and of the area. initializeView has to run
 * first, as it finds or builds the panel that holds the dealing area.
 */
#include "games/chan/GameSceneChan.h"

#include <array>

#include "base/Debug.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/widgets/Button.h"
#include "games/chan/CardChanView.h"
#include "games/chan/ChanFunction.h"
#include "games/chan/ChanSeat.h"
#include "games/chan/GameChan.h"
#include "json/JSONNode.h"
#include "table/control/GameSceneControl.h"
#include "table/decor/BGControl.h"
#include "table/seats/ThisPlayer.h"

namespace {

engine::Vec2 dealingPlace(int pos) {
    const auto [x, y] = GameChan::getDealingLocation(pos);
    return {static_cast<float>(x), static_cast<float>(y)};
}

void putJustAbove(engine::Node& upper, engine::Node& lower) {
    if (upper.parent() != lower.parent() || &upper == &lower) return;
    // Moving a node first takes it out of its parent's list, so the target depends on the
    // direction. With upper at 1 and lower at 3, lower drops to 2 and upper goes to 3; with upper
    // at 5 and lower at 3, lower stays and upper goes to 4.
    const std::size_t below = lower.siblingIndex();
    upper.setSiblingIndex(upper.siblingIndex() < below ? below : below + 1);
}

}  // namespace

void GameSceneChan::start() {
    GameScene::start();
    Debug::Log("GameSceneChan onStart");
}

void GameSceneChan::initializeView() {
    GameScene::initializeView();
    if (cardLayer && playerLayer && cardLayer->parent() == playerLayer->parent())
        cardLayer->setSiblingIndex(playerLayer->siblingIndex());
    TransformCardChan = CARD_TEMPLATE;
    if (controllerControl) {
        if (BGControl* art = controllerControl->bgControl.get()) {
            if (art->bg_tienlen) art->bg_tienlen->setActive(false);
            if (art->bg_floor) art->bg_floor->setActive(true);
        }
        engine::Node& control = controllerControl->node();
        // A panel from an earlier run is found by its name and reused, so a second call adds no
        // second panel.
        if (!panel_) panel_ = control.findChild(PANEL_NAME);
        if (!panel_) {
            if (engine::Node* made = engine::Templates::instantiate(PANEL_TEMPLATE, &control)) {
                made->setName(PANEL_NAME);
                // Beneath the chat panel and the table's notices.
                engine::Node* above = controllerControl->chatPanel ? controllerControl->chatPanel.get()
                                                                   : control.findChild("GameNotification");
                if (above && above->parent() == &control) made->setSiblingIndex(above->siblingIndex());
                panel_ = *made;
            } else {
                Debug::LogError("GameSceneChan: no Chan panel template");
            }
        }
    }
    if (cardLayer && playerLayer) putJustAbove(*playerLayer, *cardLayer);
    placeNotice();
}

void GameSceneChan::placeNotice() {
    engine::Node* banner = controllerControl ? controllerControl->node().findChild("GameNotification") : nullptr;
    if (!banner) return;
    // At the top the banner would lie over the top seat's name and its rows, where a chíu's card stands: it
    // stands between the top seat's rows and the user's fan, and between the side seats' rows.
    const float k = engine::Engine::screenSize().y;
    banner->transform().setAnchor({0.5f, 0.5f});
    // With the anchor in the middle, y counts from the screen's centre. At a height of 720 the two
    // bounds are 274 - 128 = 146 and -235 + 275 = 40, and (39 + 147) / 2 = 93 is their midpoint.
    banner->transform().setAnchoredPosition({0, (NOTICE_K * k / 720 + NOTICE_FIXED) / 2});
    banner->transform().setSizeDelta({NOTICE_WIDTH, banner->transform().sizeDelta().y});
    if (engine::Node* text = banner->findChild("Content"))
        text->transform().setSizeDelta({NOTICE_WIDTH - NOTICE_TEXT_ROOM, text->transform().sizeDelta().y});
}

ChanFunction* GameSceneChan::panel() const {
    return panel_ ? panel_->get<ChanFunction>() : nullptr;
}

std::shared_ptr<CardChanView> GameSceneChan::newCard(int code) {
    auto card = CardChanView::make(code >= 1 && code <= 100 ? code : 0);
    // Without a card layer or a template the card still comes back, only without a view, so
    // callers check rectTransform before they use it.
    if (!cardLayer) return card;
    if (engine::Node* view = engine::Templates::instantiate(TransformCardChan, cardLayer.get()))
        card->setRectTransform(*view);
    return card;
}

std::shared_ptr<CardChanView> GameSceneChan::newOwnCard(int code) {
    auto card = newCard(code);
    engine::Node* view = card->rectTransform().get();
    if (!view) return card;
    // The pivot lies 0.4 of the card's height below its lower edge, so the cards of a hand, all
    // placed at one point, spread into a fan when fanHand turns each by its own angle.
    view->transform().setPivot({0.5f, -0.4f});
    view->transform().setLocalScale({CardChan::thisPlayerScale, CardChan::thisPlayerScale, 1});
    const engine::Vec2 seat = game && game->thisPlayer ? game->thisPlayer->seatPosition() : engine::Vec2{};
    view->transform().setAnchoredPosition(seat + engine::Vec2{0, HAND_RAISE});
    if (auto* button = view->get<engine::Button>()) {
        // The handler holds the card weakly: a shared pointer here would let the view's button
        // keep the card alive after it has left the hand.
        std::weak_ptr<CardChanView> held = card;
        // The card's own button holds its tap: it goes with the card.
        button->own(button->onClick([held] {
            if (auto c = held.lock()) GameChan::toggleOwnCard(c);
        }));
    }
    return card;
}

void GameSceneChan::stopDealing() {
    // The deal's steps run as tweens of the scene and of the dealing area.
    engine::Tween::cancel(node());
    if (ChanFunction* p = panel(); p && p->dealingPanel) {
        engine::Tween::cancel(*p->dealingPanel);
        p->dealingPanel->destroyChildren();
        p->dealingPanel->transform().setLocalEulerAngles({0, 0, 0});
    }
}

void GameSceneChan::layStock() {
    engine::Node* view = newCard(0)->rectTransform().get();
    if (!view) return;
    if (auto* button = view->get<engine::Button>()) button->setInteractable(false);
    // The middle pile's first card ends its flight at this same height, scale and angle. A change
    // here has to match virtualDealing, or the stock would look different after a deal and after
    // this call.
    view->transform().setAnchoredPosition({dealingPlace(4).x, STOCK_Y});
    view->transform().setLocalScale({STOCK_SCALE, STOCK_SCALE, 1});
    view->transform().setLocalEulerAngles({0, 0, STOCK_TURN});
}

// Places 0, 1, 2 and 3 give 180, 90, 0 and 270. The cast turns a negative place into a huge
// number, so that falls to 270 too.
int GameSceneChan::getPosDegree(int pos) {
    return static_cast<unsigned>(pos) <= 2 ? 180 - 90 * pos : 270;
}

// A card takes 11 degrees with 1.2 between neighbours, so one step is 12.2 and the first card has
// the largest angle. For 20 cards the first stands at (220 + 22.8) / 2 - 4.9 = 116.5 and the last,
// 19 steps on, at -115.3.
float GameSceneChan::getRPos(int i, int count) {
    return (static_cast<float>(count) * 11 + static_cast<float>(count - 1) * 1.2f) * 0.5f -
           12.2f * static_cast<float>(i) - 4.9f;
}

// Adds up the same parts as the delayed calls of virtualDealing, so a change of its timing has to
// be made here too. For 20 cards: 1.82 + 1.2 + 0.6 + 0.2 = 3.82 s.
float GameSceneChan::dealSeconds(int n) {
    return TURN_AT + TURN_SECONDS + static_cast<float>(n) * DEAL_STEP + FAN_SECONDS;
}

void GameSceneChan::sortOnHandCards() {
    ChanUser* me = game ? ChanSeats::user(*game) : nullptr;
    if (!me) return;
    me->chan_cards = GameChan::grouped(std::move(me->chan_cards));
}

void GameSceneChan::fanHand(float seconds, float step) {
    ChanUser* me = game ? ChanSeats::user(*game) : nullptr;
    if (!me) return;
    const auto& hand = me->chan_cards;
    const int n = static_cast<int>(hand.size());
    for (int i = 0; i < n; ++i) {
        engine::Node* view = hand[static_cast<std::size_t>(i)]->rectTransform().get();
        if (!view) continue;
        // Raising the views in hand order puts each card over the one before it; without this a
        // regrouped hand would keep its old overlap.
        view->setAsLastSibling();
        const engine::Vec3 angle{0, 0, getRPos(i, n)};
        if (seconds <= 0)
            view->transform().setLocalEulerAngles(angle);
        else
            engine::Tween::rotateLocal(*view, angle, seconds).delay(step * static_cast<float>(i));
    }
}

void GameSceneChan::reOrderThisPlayerCard() {
    sortOnHandCards();
    fanHand(FAN_SECONDS, 0);
}

void GameSceneChan::virtualDealing(Player& pl, int code, Player& npl, const JSONNode& jcards) {
    ChanFunction* p = panel();
    if (p) {
        p->node().setActive(true);
        if (p->dealingPanel) p->dealingPanel->setActive(true);
    }
    if (playerLayer && cardLayer) putJustAbove(*playerLayer, *cardLayer);
    engine::Node* area = p && p->dealingPanel ? p->dealingPanel.get() : cardLayer.get();
    if (!area || !game) return;
    area->transform().setLocalEulerAngles({0, 0, 0});
    const int P = game->getViewIndexOfPlayer(pl).value_or(0);
    const int Q = game->getViewIndexOfPlayer(npl).value_or(0);
    using Pile = std::vector<engine::Ref<engine::Node>>;
    // Shared with the callbacks below, which run after this function has returned. Indices 0 to 3
    // are the view index of the seat a pile flies to, 4 is the middle pile.
    auto piles = std::make_shared<std::array<Pile, 5>>();
    // The cards go round the five places starting at P: for P = 2 the order is 2, 3, 4, 0, 1, and
    // fifty cards give ten to each pile.
    int pos = ((P % 5) + 5) % 5;
    for (int j = 0; j < DEALT; ++j) {
        engine::Node* view = engine::Templates::instantiate(TransformCardChan, area);
        if (!view) break;
        if (auto* button = view->get<engine::Button>()) button->setInteractable(false);
        CardChanView::make(0)->setRectTransform(*view);
        // The last card leaves at 49 x 0.03 = 1.47 s and lands at 1.77 s, just before FACE_UP_AT
        // and TURN_AT; a slower deal has to move both.
        const float delay = DEAL_STEP * static_cast<float>(j);
        engine::Tween::moveAnchored(*view, dealingPlace(pos), DEAL_FLIGHT).delay(delay);
        // Each round of five is turned 36 degrees further than the one before, so the ten cards of
        // a pile spread over a full circle; the last round stands at -324.
        engine::Tween::rotateLocal(*view, {0, 0, -36.0f * static_cast<float>((j / 5) % 10)}, DEAL_FLIGHT).delay(delay);
        (*piles)[pos == 4 ? 4 : static_cast<std::size_t>(((pos + P - Q) % 4 + 8) % 4)].emplace_back(view);
        pos = (pos + 1) % 5;
    }
    // The face-up card joins the pile of "N".
    auto faceUp = std::make_shared<engine::Ref<engine::Node>>();
    engine::Ref<engine::Node> areaRef = *area;
    engine::Tween::delayedCall(node(), FACE_UP_AT, [areaRef, faceUp, code, P, this] {
        if (!areaRef) return;
        engine::Node* view = engine::Templates::instantiate(TransformCardChan, areaRef.get());
        if (!view) return;
        CardChanView::make(code >= 1 && code <= 100 ? code : 0)->setRectTransform(*view);
        view->transform().setAnchoredPosition(dealingPlace(P));
        *faceUp = *view;
    });
    int turn = getPosDegree(Q) - getPosDegree(P);
    // Keeps the angle between 0 and 270: P = 0 and Q = 1 give 90 - 180 = -90, hence 270.
    if (turn < 0) turn += 360;
    // The message and the seat may be gone by the time the turn ends, so the codes are copied and
    // the seat is held weakly.
    std::vector<int> codes;
    for (const auto& c : jcards.items()) codes.push_back(c.asInt());
    std::weak_ptr<Player> first = npl.shared_from_this();
    engine::Tween::delayedCall(node(), TURN_AT, [this, areaRef, turn, piles, faceUp, codes, first] {
        if (!areaRef) return;
        engine::Tween::rotateLocal(*areaRef, {0, 0, static_cast<float>(turn)}, TURN_SECONDS)
            .onComplete([this, areaRef, piles, faceUp, codes, first] {
                if (!areaRef || !game || !cardLayer) return;
                // Everything of the area comes onto the card layer where it stands on screen.
                std::vector<engine::Node*> children;
                // setParent changes the area's list of children, so the move runs over a copy of
                // it.
                for (const auto& child : areaRef->children()) children.push_back(child.get());
                for (engine::Node* child : children) child->setParent(cardLayer.get(), true);
                if (*faceUp) (*faceUp)->destroy();
                // The area goes back to zero only once the children have left it; earlier, it
                // would turn the piles back as well.
                areaRef->transform().setLocalEulerAngles({0, 0, 0});
                JSONNode hand = JSONNode::array();
                for (int c : codes) hand.append(c);
                std::array<bool, 5> used{};
                for (const auto& seat : game->players) {
                    seat->startGameChan(hand);
                    const auto v = game->getViewIndexOfPlayer(*seat);
                    const auto at = game->getViewPositionOfPlayer(*seat);
                    if (!v || !at || *v < 0 || *v > 3) continue;
                    used[static_cast<std::size_t>(*v)] = true;
                    const bool own = *v == 0;
                    for (auto& card : (*piles)[static_cast<std::size_t>(*v)]) {
                        if (!card) continue;
                        engine::Ref<engine::Node> held = card;
                        // Other seats' cards vanish on arrival, while the user's pile stays under
                        // the opening fan until the last delayed call destroys it.
                        engine::Tween::moveAnchored(*card, *at, DEAL_FLIGHT).onComplete([held, own] {
                            if (!own && held) held->destroy();
                        });
                        engine::Tween::rotateLocal(*card, {0, 0, 0}, PILE_TURN_SECONDS);
                    }
                }
                // The middle pile: its first card stays as the stock.
                auto& middle = (*piles)[4];
                for (std::size_t i = 0; i < middle.size(); ++i) {
                    auto& card = middle[i];
                    if (!card) continue;
                    engine::Ref<engine::Node> held = card;
                    card->transform().setLocalPosition(
                        {card->transform().localPosition().x, card->transform().localPosition().y, 1});
                    engine::Tween::scale(*card, {STOCK_SCALE, STOCK_SCALE, 1}, DEAL_FLIGHT);
                    engine::Tween::rotateLocal(*card, {0, 0, STOCK_TURN}, DEAL_FLIGHT);
                    auto move = engine::Tween::moveAnchored(*card, {card->transform().anchoredPosition().x, STOCK_Y},
                                                            DEAL_FLIGHT);
                    if (i > 0)
                        move.onComplete([held] {
                            if (held) held->destroy();
                        });
                }
                for (std::size_t v = 0; v < 4; ++v)
                    if (!used[v])
                        for (auto& card : (*piles)[v])
                            if (card) card->destroy();
                // The user's hand.
                if (ChanUser* me = ChanSeats::user(*game); me && game->state() != Game::State::VIEWING) {
                    auto& mine = me->chan_cards;
                    for (int c : codes) mine.push_back(newOwnCard(c));
                    // Sorting comes before fanning because a card's angle follows from its index
                    // in the list.
                    sortOnHandCards();
                    fanHand(FAN_SECONDS, DEAL_STEP);
                }
                const float rest = static_cast<float>(codes.size()) * DEAL_STEP + FAN_SECONDS;
                engine::Tween::delayedCall(node(), rest, [this, piles, first] {
                    for (auto& card : (*piles)[0])
                        if (card) card->destroy();
                    // Clearing drops the references only, so the first card of the middle pile
                    // stays on the table as the stock.
                    for (auto& pile : *piles) pile.clear();
                    auto seat = first.lock();
                    if (!seat || !game) return;
                    seat->countDown(ChanSeating::CHAN_TURN_SECONDS);
                    if (seat == game->thisPlayer)
                        if (ChanFunction* now = panel()) now->showChanFuntionsOnTurn(2);
                });
            });
    });
}
