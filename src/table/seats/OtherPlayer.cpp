/*
 * Keeps what the table shows of a player other than the user: the face-down stack beside the seat,
 * laid-out cards and the place of the chat bubble. The seat's position decides both the stack's
 * side and the bubble's height. setCardTransform hands over the stack's node; until then, and
 * after clearHand, the other methods skip it.
 */
#include "table/seats/OtherPlayer.h"

#include <algorithm>
#include <cmath>

#include "base/Debug.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "json/JSONNode.h"
#include "table/GameScene.h"
#include "table/cards/Resource.h"
#include "table/control/GameSceneControl.h"
#include "table/model/Game.h"
#include "table/seats/CharacterScript.h"
#include "table/seats/ThisPlayer.h"

void OtherPlayer::destroyAll(std::vector<engine::Ref<engine::Node>>& views) {
    for (auto& view : views)
        if (view) view->destroy();
    views.clear();
}

OtherPlayer::OtherPlayer(std::string name, Gold::Amount ag, Gold::Amount ov, int vip, bool isReady, int ik,
                         std::string avatar_url, std::string sIP)
    : Player(std::move(name), ag, ov, vip, isReady, ik, std::move(avatar_url), std::move(sIP)) {}

// --- the stack --------------------------------------------------------------------------------------------------

engine::Vec2 OtherPlayer::getCardViewPosition() const {
    // Seats beyond RIGHT_SIDE_FROM get the stack on their left, the others, one exactly on the
    // limit included, on their right.
    return {seatPosition().x > RIGHT_SIDE_FROM ? -STACK_OFFSET : STACK_OFFSET, 0};
}

void OtherPlayer::setCardTransform(engine::Node& cardRectTransform) {
    cardTransform = cardRectTransform;
    // The parent comes first, because the position set below is an offset from the seat's node.
    if (rectTransform) cardRectTransform.setParent(rectTransform.get(), false);
    engine::Transform& t = cardRectTransform.transform();
    t.setAnchoredPosition(getCardViewPosition());
    t.setSize({static_cast<float>(CardView::WIDTH()), static_cast<float>(CardView::HEIGHT())});
    t.setLocalScale({1, 1, 1});
}

void OtherPlayer::setCards(Gold::Amount value) {
    if (cardTransform)
        if (engine::Node* label = cardTransform->findChild("Text"))
            if (auto* text = label->get<engine::Text>()) text->setText("");
    cardsInHand = value;
}

void OtherPlayer::updatePostion(engine::Vec2 position, bool withEffect) {
    Player::updatePostion(position, withEffect);
    // The move may carry the seat across RIGHT_SIDE_FROM, so the stack's side is worked out again
    // after the base call.
    if (cardTransform) cardTransform->transform().setAnchoredPosition(getCardViewPosition());
}

void OtherPlayer::clearHand() {
    if (cardTransform) cardTransform->destroy();
    cardTransform.reset();
    destroyAll(cardsInHandList);
    // An entry may be null or have no view; the views go before the list that leads to them is
    // emptied.
    for (const auto& card : cards)
        if (card && card->rectTransform()) card->rectTransform()->destroy();
    cards.clear();
    cardsInHand = 0;
}

// --- turns ------------------------------------------------------------------------------------------------------

void OtherPlayer::countDown(int time) {
    Player::countDown(time);
    becomeNormal();
}

engine::Vec2 OtherPlayer::getChatsPos() const {
    const engine::Vec2 at = seatPosition();
    // Room is the distance from the seat up to the screen's top edge. On a screen 720 high, a seat
    // at y 200 has 160 and its bubble goes to 290; one at 300 has only 60, so the bubble is held
    // 35 below the edge, at 325.
    const float room = engine::Engine::screenSize().y * 0.5f - at.y;
    return room > 100 ? engine::Vec2{at.x + 5, at.y + 90} : engine::Vec2{at.x + 5, at.y + room - 35};
}

void OtherPlayer::removeAllComponentsView() {
    if (text_winning) text_winning->node().destroy();
    text_winning.reset();
}
