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

namespace {

void destroyAll(std::vector<engine::Ref<engine::Node>>& views) {
    for (auto& view : views)
        if (view) view->destroy();
    views.clear();
}

constexpr float SAME_PLACE = 0.01f;

bool samePlace(engine::Vec3 a, engine::Vec3 b) {
    return std::abs(a.x - b.x) < SAME_PLACE && std::abs(a.y - b.y) < SAME_PLACE && std::abs(a.z - b.z) < SAME_PLACE;
}

}  // namespace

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

void OtherPlayer::onTurnTienLen() {
    Player::onTurnTienLen();
    GameScene* s = scene();
    if (s && s->controllerControl) s->controllerControl->hideTienLenOnTurnFuntions(false);
}

engine::Vec2 OtherPlayer::getChatsPos() const {
    const engine::Vec2 at = seatPosition();
    const float room = engine::Engine::screenSize().y * 0.5f - at.y;
    return room > 100 ? engine::Vec2{at.x + 5, at.y + 90} : engine::Vec2{at.x + 5, at.y + room - 35};
}

// --- a play and the end of a hand ---------------------------------------------------------------------------------

void OtherPlayer::danhbaiTienlen(const std::vector<Card>& played, int mc, const std::string& nn) {
    Player::danhbaiTienlen(played, mc, nn);
    setCards(cardsInHand - static_cast<int>(played.size()));
    if (played.empty()) return;
    auto g = game();
    GameScene* s = scene();
    if (!g || !s || !s->cardLayer) return;
    const PlayFan fan = drawPlayFan(static_cast<int>(played.size()));
    engine::Vec2 from = seatPosition();
    if (cardTransform) from = from + cardTransform->transform().anchoredPosition();
    for (std::size_t i = 0; i < played.size(); ++i) {
        auto card = CardView::makeWithView(played[i], *s->cardLayer);
        if (!card) return;
        engine::Node& view = *card->rectTransform();
        view.transform().setAnchoredPosition(from);
        view.transform().setLocalScale({STACK_PLAY_SCALE, STACK_PLAY_SCALE, 1});
        engine::Tween::scale(view, {1, 1, 1}, PLAY_SECONDS).ease(engine::Ease::OutQuart);
        engine::Tween::moveLocal(view, fan.at(static_cast<int>(i)), PLAY_SECONDS).ease(engine::Ease::OutQuart);
        g->lastTurnCards.push_back(card);
    }
}

void OtherPlayer::finishTienLen(int v, Gold::Amount ag, Gold::Amount winnings, int d, const JSONNode& jcards) {
    Player::finishTienLen(v, ag, winnings, d, jcards);
    if (cardTransform) cardTransform->destroy();
    cardTransform.reset();
    const auto n = static_cast<int>(jcards.size());
    if (n == 0 || !rectTransform) return;
    const auto W = static_cast<float>(CardView::WIDTH());
    const float g = ((static_cast<float>(n) / 3 - 1.0f / 3) + 1) * W * 0.5f;
    for (int i = 0; i < n; ++i) {
        auto card = CardView::makeWithView(Card::decode_tienlen(jcards.at(static_cast<std::size_t>(i))->asInt()),
                                           *rectTransform);
        if (!card) break;
        engine::Node& view = *card->rectTransform();
        view.setTag(FINISH_TAG);
        view.setSiblingIndex(static_cast<std::size_t>(i) + 2);
        engine::Tween::moveLocal(view, {static_cast<float>(i) * W / 3 - g, 0, 0}, PLAY_SECONDS)
            .ease(engine::Ease::OutQuart)
            .delay(FINISH_DELAY);
    }
    later(FINISH_SECONDS, [](Player&) { removeFinishCards(); });
}

void OtherPlayer::removeFinishCards() {
    for (engine::Node* view : engine::Node::findAllWithTag(FINISH_TAG)) view->destroy();
}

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

void OtherPlayer::binhSlot(std::size_t i, int& row, int& column) {
    const int at = static_cast<int>(i);
    row = at < 3 ? 0 : (at < 8 ? 1 : 2);
    column = row == 0 ? at : (row == 1 ? at - 3 : at - 8);
}

void OtherPlayer::clearCardInHand_Binh() {
    destroyAll(cardsInHandList);
}

void OtherPlayer::fixSiblingIndex() {
    if (cardsInHandList.size() != 13) return;
    std::size_t base = SIZE_MAX;
    for (const auto& view : cardsInHandList) {
        if (!view) return;
        base = std::min(base, view->siblingIndex());
    }
    // Front to back of each row, the rows in order: 2 1 0, 7 6 5 4 3, 12 11 10 9 8.
    static constexpr std::size_t ORDER[13] = {2, 1, 0, 7, 6, 5, 4, 3, 12, 11, 10, 9, 8};
    for (std::size_t place = 0; place < 13; ++place) cardsInHandList[ORDER[place]]->setSiblingIndex(base + place);
}

void OtherPlayer::fscBinh() {
    Debug::Log("Cards In Hand list:" + std::to_string(cardsInHandList.size()));
    if (cardsInHandList.empty() || !cardsInHandList[0] || !rectTransform) return;
    const engine::Vec3 first = cardsInHandList[0]->transform().worldPosition();
    const bool toTheLeft = rectTransform->transform().worldPosition().x >= first.x;
    if (toTheLeft) fixSiblingIndex();
    const auto W = static_cast<float>(CardView::WIDTH()), H = static_cast<float>(CardView::HEIGHT());
    const float b = CardView::thisPlayerScaleBinh;
    for (std::size_t i = 1; i < cardsInHandList.size(); ++i) {
        const auto& view = cardsInHandList[i];
        if (!view || !samePlace(view->transform().worldPosition(), first)) continue;
        int row = 0, column = 0;
        binhSlot(i, row, column);
        const float dx = (toTheLeft ? -1.0f : 1.0f) * static_cast<float>(column) * 0.25f * W / b;
        const float dy = -static_cast<float>(row) * 0.25f * H / b;
        engine::Tween::moveWorld(*view, {first.x + dx, first.y + dy, 0}, BINH_SPREAD_SECONDS)
            .ease(engine::Ease::OutQuart)
            .delay(BINH_SPREAD_DELAY);
    }
}

void OtherPlayer::ufscBinh() {
    if (cardsInHandList.empty() || !cardsInHandList[0]) return;
    engine::Vec3 first = cardsInHandList[0]->transform().worldPosition();
    first.z = 0;
    for (const auto& view : cardsInHandList)
        if (view)
            engine::Tween::moveWorld(*view, first, BINH_SPREAD_SECONDS)
                .ease(engine::Ease::OutQuart)
                .delay(BINH_SPREAD_DELAY);
}
