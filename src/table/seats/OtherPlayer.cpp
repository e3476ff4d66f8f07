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
#include "table/model/IPokerGameLiked.h"
#include "table/seats/CharacterScript.h"
#include "table/seats/ThisPlayer.h"

void OtherPlayer::destroyAll(std::vector<engine::Ref<engine::Node>>& views) {
    for (auto& view : views)
        if (view) view->destroy();
    views.clear();
}

OtherPlayer::OtherPlayer(std::string name, Gold::Amount ag, int ov, int vip, bool isReady, int ik, std::string avatar_url,
                         std::string sIP)
    : Player(std::move(name), ag, ov, vip, isReady, ik, std::move(avatar_url), std::move(sIP)) {}

// --- the stack --------------------------------------------------------------------------------------------------

engine::Vec2 OtherPlayer::getCardViewPosition() const {
    return {seatPosition().x > RIGHT_SIDE_FROM ? -STACK_OFFSET : STACK_OFFSET, 0};
}

void OtherPlayer::setCardTransform(engine::Node& cardRectTransform) {
    cardTransform = cardRectTransform;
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
    if (cardTransform) cardTransform->transform().setAnchoredPosition(getCardViewPosition());
}

void OtherPlayer::clearHand() {
    if (cardTransform) cardTransform->destroy();
    cardTransform.reset();
    destroyAll(cardsInHandList);
    cardsInHand = 0;
}

// --- turns ------------------------------------------------------------------------------------------------------

void OtherPlayer::countDown(int time) {
    Player::countDown(time);
    becomeNormal();
}

void OtherPlayer::onTurnPoker() {
    Player::onTurnPoker();
    auto g = game();
    GameScene* s = scene();
    if (!g || !g->thisPlayer || !s || !s->controllerControl) return;
    const auto* betting = dynamic_cast<const IPokerGameLiked*>(g.get());
    const std::int64_t most = betting ? betting->maxTotalBetChipOfAPlayer() : 0;
    const std::int64_t need = most - g->thisPlayer->totalBetChip;
    const int mode = need >= g->thisPlayer->ag ? 2 : (need > 0 ? 1 : 0);
    GameSceneControl& control = *s->controllerControl;
    if (g->state() == Game::State::VIEWING) {
        if (control.PokerFuntionsOnTurn) control.PokerFuntionsOnTurn->setActive(false);
    } else {
        control.showPokerFuntionsOthersTurn(mode);
    }
}

engine::Vec2 OtherPlayer::getChatsPos() const {
    const engine::Vec2 at = seatPosition();
    const float room = engine::Engine::screenSize().y * 0.5f - at.y;
    return room > 100 ? engine::Vec2{at.x + 5, at.y + 90} : engine::Vec2{at.x + 5, at.y + room - 35};
}

// --- a play and the end of a hand ---------------------------------------------------------------------------------

void OtherPlayer::finishPoker(int s, Gold::Amount ag, Gold::Amount winnings, const JSONNode& jcards, const JSONNode& jcardsWin) {
    Player::finishPoker(s, ag, winnings, jcards, jcardsWin);
    bool held = false;
    for (const auto& view : cardsInHandList) held = held || static_cast<bool>(view);
    destroyAll(cardsInHandList);
    if (!held || !viewControl || jcards.size() < 2) return;
    viewControl->showPokerCards(jcards.at(0)->asInt(), jcards.at(1)->asInt());
    later(5, [](Player& seat) {
        if (seat.viewControl) seat.viewControl->hidePokerCards();
    });
}

void OtherPlayer::finishLieng(Gold::Amount ag, Gold::Amount winnings, const JSONNode& jcards) {
    Player::finishLieng(ag, winnings, jcards);
    if (isfold) return;
    auto g = game();
    const auto n = static_cast<int>(jcards.size());
    for (int i = 0; i < n && i < static_cast<int>(cardsInHandList.size()); ++i) {
        const auto& view = cardsInHandList[static_cast<std::size_t>(i)];
        if (!view) continue;
        const int code = jcards.at(static_cast<std::size_t>(i))->asInt();
        if (auto* image = view->get<engine::Image>())
            image->setSprite(code < 1 ? Resource::getCardBackSprite()
                                      : CardView(Card::decode_lieng(code, g ? g->gameId() : 0)).getSprite());
        engine::Tween::scale(*view, {1, 1, 1}, 0.3f);
        if (auto to = g ? g->getViewPositionOfPlayersCard(*this, 0.44f, 1, i, n) : std::nullopt)
            engine::Tween::moveLocal(*view, {to->x, to->y, 0}, 0.3f);
    }
}

void OtherPlayer::fold() {
    Player::fold();
    std::vector<engine::Ref<engine::Node>> folded = cardsInHandList;
    for (const auto& view : folded)
        if (view) engine::Tween::moveLocal(*view, {0, 180, 0}, FOLD_SECONDS).ease(engine::Ease::OutQuart);
    later(FOLD_GONE_SECONDS, [folded](Player& seat) {
        auto& list = static_cast<OtherPlayer&>(seat).cardsInHandList;
        for (const auto& view : folded) {
            if (view) view->destroy();
            std::erase(list, view);
        }
        std::erase_if(list, [](const engine::Ref<engine::Node>& view) { return !view; });
    });
}

void OtherPlayer::showCardXiTo(int icard) {
    Player::showCardXiTo(icard);
    if (cardsInHandList.size() < 2 || !cardsInHandList[1]) return;
    if (auto* image = cardsInHandList[1]->get<engine::Image>())
        image->setSprite(CardView(Card::decode_xito(icard)).getSprite());
}

void OtherPlayer::removeAllComponentsView() {
    if (text_winning) text_winning->node().destroy();
    text_winning.reset();
}

// --- the Mau Binh hand -------------------------------------------------------------------------------------------
