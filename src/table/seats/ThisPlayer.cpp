#include "table/seats/ThisPlayer.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/GameApplication.h"
#include "app/Utils.h"
#include "base/Debug.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "json/JSONNode.h"
#include "session/ServerClient.h"
#include "session/User.h"
#include "table/GameScene.h"
#include "table/cards/CardCodes.h"
#include "table/control/GameSceneControl.h"
#include "table/control/RaiseOptionControl.h"
#include "table/control/TienLenFunctions.h"
#include "table/decor/Blinking2.h"
#include "table/model/Game.h"
#include "table/model/GameIds.h"
#include "table/model/IPokerGameLiked.h"
#include "table/rules/CardUtils.h"

namespace {

void stopBlinking(const engine::Ref<engine::Button>& button) {
    if (!button) return;
    if (auto* blinking = button->node().get<Blinking2>()) blinking->setBlinking(false);
}

void startBlinking(const engine::Ref<engine::Button>& button) {
    if (!button) return;
    if (auto* blinking = button->node().get<Blinking2>()) blinking->setBlinking(true);
}

void setShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) button->node().setActive(shown);
}

void sendTable(JSONNode message) {
    if (const auto& connection = GameApplication::connection()) connection->sendDataGame(message);
}

// The button's taps run `action` alone.
void bindTap(engine::Button& button, std::function<void()> action) {
    button.removeAllListeners();
    button.own(button.onClick(std::move(action)));
}

}  // namespace

ThisPlayer::ThisPlayer(std::string name, Gold::Amount ag, int ov, int vip, bool isReady, int ik, std::string avatar_url,
                       std::string sIP)
    : Player(std::move(name), ag, ov, vip, isReady, ik, std::move(avatar_url), std::move(sIP)) {}

void ThisPlayer::setTransform(engine::Node& view) {
    Player::setTransform(view);
}

void ThisPlayer::countDown(int time) {
    Player::countDown(time);
    becomeAttractive();
}

void ThisPlayer::countDownReady() {
    countDown(TURN_SECONDS);
}

void ThisPlayer::stopTurnBlinking() {
    stopBlinking(fbtn_1);
    stopBlinking(fbtn_3);
}

engine::Vec2 ThisPlayer::getChatsPos() const {
    return seatPosition() + CHAT_OFFSET;
}

void ThisPlayer::setOnPlayingPosition() {
    if (!rectTransform) return;
    auto g = game();
    const float k = engine::Engine::screenSize().y;
    const float x = g && g->gameId() == GAME_ID_BINH ? -380.0f : -440.0f;
    rectTransform->transform().setAnchoredPosition({x, k * -265.0f / 720.0f});
}

// --- geometry -------------------------------------------------------------------------------------------------------

float ThisPlayer::getMarginCard(int length) const {
    const auto W = static_cast<float>(CardView::WIDTH());
    if (length < 2) return W;
    const float scaled = W * CardView::thisPlayerScale();
    return std::min(SPREAD * scaled, (HAND_SPAN - scaled) / static_cast<float>(length - 1));
}

float ThisPlayer::getInHandCardsPos(int i, int length) const {
    const auto W = static_cast<float>(CardView::WIDTH());
    const float m = getMarginCard(length);
    return static_cast<float>(i) * m + (HAND_ROOM - (static_cast<float>(length - 1) * m + W)) * 0.5f - HAND_SHIFT;
}

std::size_t ThisPlayer::indexOf(const CardView& card) const {
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (cards[i].get() == &card) return i;
    return cards.size();
}

float ThisPlayer::getInHandCardsPos(const CardView& card) const {
    return getInHandCardsPos(static_cast<int>(indexOf(card)), static_cast<int>(cards.size()));
}

engine::Vec3 ThisPlayer::getInHandCardsPosBinh(int i) const {
    const int row = i < 3 ? 0 : (i < 8 ? 1 : 2);
    const int column = row == 0 ? i : (row == 1 ? i - 3 : i - 8);
    const auto W = static_cast<float>(CardView::WIDTH()), H = static_cast<float>(CardView::HEIGHT());
    const float b = CardView::thisPlayerScaleBinh;
    const float x = W * b * (1 - 4.2f * 0.5f) + SPREAD * static_cast<float>(column) * W * b;
    const float y = BINH_TOP - static_cast<float>(row) * BINH_ROW * H * b;
    return {x, y, static_cast<float>(i)};
}

engine::Vec3 ThisPlayer::getInHandCardsPosBinh(CardView& card) const {
    const int i = static_cast<int>(indexOf(card));
    card.card.indexChi_Binh = i < 3 ? 3 : (i < 8 ? 2 : 1);
    return getInHandCardsPosBinh(i);
}

std::shared_ptr<CardView> ThisPlayer::findCardByCode(int code) const {
    for (const auto& card : cards)
        if (card && card->encode() == code) return card;
    return nullptr;
}

void ThisPlayer::reArrangeCards() {
    const int n = static_cast<int>(cards.size());
    for (int i = 0; i < n; ++i) {
        const auto& card = cards[static_cast<std::size_t>(i)];
        if (!card || !card->rectTransform()) continue;
        engine::Node& view = *card->rectTransform();
        view.setAsLastSibling();
        engine::Tween::moveLocalX(view, getInHandCardsPos(i, n), SLIDE_SECONDS).ease(engine::Ease::OutQuart);
    }
}

std::vector<Card> ThisPlayer::handCards() const {
    std::vector<Card> out;
    out.reserve(cards.size());
    for (const auto& card : cards)
        if (card) out.push_back(card->card);
    return out;
}

// --- the user's play and the rejoin ---------------------------------------------------------------------------------

void ThisPlayer::danhbaiTienlen(const std::vector<Card>& played, int mc, const std::string& nn) {
    Player::danhbaiTienlen(played, mc, nn);
    stopTurnBlinking();
    auto g = game();
    const PlayFan fan = drawPlayFan(static_cast<int>(played.size()));
    for (std::size_t i = 0; i < played.size(); ++i) {
        auto card = findCardByCode(played[i].encode());
        if (!card) continue;  // a card the hand does not hold: the others still go
        if (card->isSelected()) card->invertSelected();
        if (const auto& view = card->rectTransform()) {
            engine::Node& node = *view;
            engine::Tween::cancel(node);  // the deselection's slide gives way to the play's
            node.setAsLastSibling();
            engine::Tween::scale(node, {1, 1, 1}, PLAY_SECONDS).ease(engine::Ease::OutQuart);
            engine::Tween::moveLocal(node, fan.at(static_cast<int>(i)), PLAY_SECONDS).ease(engine::Ease::OutQuart);
        }
        std::erase(cards, card);
        if (g) g->lastTurnCards.push_back(card);
        card->removeTapListeners();
    }
    reArrangeCards();
}

void ThisPlayer::showHandAtSlots(const std::vector<Card>& hand) {
    for (const auto& old : cards)
        if (old && old->rectTransform()) old->rectTransform()->destroy();
    cards.clear();
    GameScene* s = scene();
    if (!s || !s->cardLayer) {
        for (const Card& c : hand) cards.push_back(CardView::make(c));
        return;
    }
    for (const Card& c : hand) {
        Card shown = c;
        shown.isSelected = false;
        auto card = CardView::makeWithView(shown, *s->cardLayer);
        if (!card) card = CardView::make(shown);
        cards.push_back(card);
    }
    const float scale = CardView::thisPlayerScale();
    const float y = GameScene::thisPlayerCardInHandPosY();
    for (const auto& card : cards) {
        if (!card->rectTransform()) continue;
        engine::Node& view = *card->rectTransform();
        view.transform().setLocalScale({scale, scale, 1});
        view.transform().setAnchoredPosition({getInHandCardsPos(*card), y});
        std::weak_ptr<CardView> held = card;
        card->setTapAction([held] {
            if (auto tapped = held.lock()) tapped->invertSelected();
        });
    }
}

std::vector<Card> ThisPlayer::cardsFromCodes(const JSONNode& codes, CardNumbering numbering, std::string_view step) {
    std::vector<Card> hand;
    // No more cards than the game's hand, each once: every card becomes a view.
    auto game = Game::current();
    const JSONNode bounded = CardCodes::bounded(codes, game ? game->handCards() : CardCodes::DECK, step);
    for (const JSONNode& item : bounded.items()) {
        const int code = item.asInt();
        if (numbering.names(code))
            hand.push_back(numbering.decode(code));
        else
            Debug::LogWarning(fmt::format("{}: card code {} is no card; left out", step, code));
    }
    return hand;
}

void ThisPlayer::dealFromCodes(const JSONNode& codes, CardNumbering numbering, std::string_view step) {
    cards.clear();
    for (const Card& card : cardsFromCodes(codes, numbering, step)) cards.push_back(CardView::make(card));
    setOnPlayingPosition();
    if (GameScene* s = scene()) {
        s->disableLeaveGameButton();
        s->startDealing();
    }
}

void ThisPlayer::showCardsInHandByReconnectionTienLen(const JSONNode& jcards) {
    Player::showCardsInHandByReconnectionTienLen(jcards);
    // The user's own hand comes back face up.
    std::vector<Card> hand = cardsFromCodes(jcards, {&Card::isFaceCode, &Card::decode_tienlen}, "rejoin");
    setOnPlayingPosition();
    showHandAtSlots(hand);
    std::weak_ptr<ThisPlayer> self = std::static_pointer_cast<ThisPlayer>(shared_from_this());
    for (const auto& card : cards) {
        std::weak_ptr<CardView> held = card;
        card->setTapAction([held, self] {
            if (auto tapped = held.lock()) tapped->invertSelected();
            if (auto seat = self.lock()) stopBlinking(seat->fbtn_3);
        });
    }
}

// --- the user's actions ---------------------------------------------------------------------------------------------

void ThisPlayer::initializeTienlenButtons() {
    GameScene* s = scene();
    TienLenFunctions* panel = s && s->controllerControl ? s->controllerControl->tienLenPanel() : nullptr;
    if (!panel) return;
    panel->bindButtons();
    fbtn_1 = panel->function1;
    fbtn_2 = panel->function2;
    fbtn_3 = panel->function3;
    std::weak_ptr<ThisPlayer> self = std::static_pointer_cast<ThisPlayer>(shared_from_this());
    auto on = [self](void (*act)(ThisPlayer&)) {
        return [self, act] {
            if (auto seat = self.lock()) act(*seat);
        };
    };
    if (fbtn_1) bindTap(*fbtn_1, on([](ThisPlayer& seat) { seat.send_boluot(); }));
    if (fbtn_2)
        bindTap(*fbtn_2, on([](ThisPlayer& seat) {
            seat.send_bochon();
            stopBlinking(seat.fbtn_2);
        }));
    if (fbtn_3) bindTap(*fbtn_3, on([](ThisPlayer& seat) { seat.send_danhbai(); }));
}

void ThisPlayer::initializePokerButtons() {
    GameScene* s = scene();
    GameSceneControl* control = s ? s->controllerControl.get() : nullptr;
    if (!control) return;
    fbtn_1 = control->btn_f1;
    fbtn_2 = control->btn_f2;
    fbtn_3 = control->btn_f3;
    std::weak_ptr<ThisPlayer> self = std::static_pointer_cast<ThisPlayer>(shared_from_this());
    if (fbtn_1)
        bindTap(*fbtn_1, [self] {
            if (auto seat = self.lock()) seat->send_fold();
        });
    if (fbtn_2)
        bindTap(*fbtn_2, [self] {
            if (auto seat = self.lock()) seat->send_callOrCheck();
        });
    if (fbtn_3)
        bindTap(*fbtn_3, [self] {
            auto seat = self.lock();
            GameScene* at = seat ? seat->scene() : nullptr;
            GameSceneControl* panel = at ? at->controllerControl.get() : nullptr;
            if (!panel) return;
            RaiseOptionControl* raise = panel->raiseOptionControl.get();
            if (raise && raise->node().activeSelf()) {
                if (raise->isMaxStake())
                    seat->send_AllIn();
                else
                    seat->send_raiseOrBet(panel->getPokerStakeValue());
                return;
            }
            if (raise) {
                raise->node().setActive(true);
                raise->setValue(0);
            }
            if (seat->fbtn_3)
                if (auto* image = seat->fbtn_3->node().get<engine::Image>())
                    image->setSprite(panel->sprite_btn_confirm);
            auto g = seat->game();
            const auto* betting = dynamic_cast<const IPokerGameLiked*>(g.get());
            panel->updateRaiseOptionPoker(betting ? betting->maxTotalBetChipOfAPlayer() : 0, seat->ag);
        });
}

std::vector<Card> ThisPlayer::suggestion() const {
    auto g = game();
    if (!g) return {};
    if (g->gameId() == GAME_ID_SAM) return CardUtils::getRecommendCardsSam(g->lastCards, handCards());
    if (g->gameId() == GAME_ID_TIENLEN) return CardUtils::getRecommendCardsTienLen(g->lastCards, handCards());
    return {};
}

void ThisPlayer::onTurnTienLen() {
    Player::onTurnTienLen();
    cancelAutoPass();
    auto g = game();
    GameScene* s = scene();
    if (s && s->controllerControl)
        if (TienLenFunctions* panel = s->controllerControl->tienLenPanel()) panel->showTienLenFuntionsOnTurn(0);
    const std::vector<Card> suggested = suggestion();
    const bool lift = suggested.size() > 1 || (suggested.size() == 1 && (suggested[0].N == 15 || cards.size() <= 2));
    if (lift) {
        startBlinking(fbtn_3);
        for (const auto& card : cards)
            if (card && card->isSelected()) card->invertSelected();
        for (const Card& wanted : suggested)
            for (const auto& card : cards)
                if (card && card->card == wanted) {
                    card->invertSelected();
                    break;
                }
    }
    if (suggested.empty()) startBlinking(fbtn_1);
    const std::size_t toBeat = g ? g->lastCards.size() : 0;
    if (cards.size() < toBeat) {
        setShown(fbtn_3, false);
        std::weak_ptr<ThisPlayer> self = std::static_pointer_cast<ThisPlayer>(shared_from_this());
        auto pass = [self] {
            auto seat = self.lock();
            if (seat && seat->game()) seat->send_boluot();
        };
        if (s) e_sendboluot_delayed = s->startRoutine(Utils::cr_runDelayed(AUTO_PASS_SECONDS, std::move(pass)));
    }
    if (toBeat == 0) setShown(fbtn_1, false);  // a lead cannot be passed
}

void ThisPlayer::cancelAutoPass() {
    e_sendboluot_delayed.stop();
}

void ThisPlayer::send_boluot() {
    sendTable(JSONNode::object().add("evt", "cc"));
    send_bochon();
    cancelAutoPass();
}

void ThisPlayer::send_danhbai() {
    JSONNode codes = JSONNode::array();
    for (const auto& card : cards)
        if (card && card->isSelected()) codes.append(card->card.encode_tienlen());
    // A play of no card is no play: the turn stays the user's until cards are lifted or the turn is passed.
    if (codes.size() == 0) {
        Debug::Log("play: no card lifted, nothing sent");
        return;
    }
    sendTable(JSONNode::object().add("evt", "dc").add("Arr", std::move(codes)));
    stopTurnBlinking();
}

void ThisPlayer::send_bochon() {
    for (const auto& card : cards)
        if (card && card->isSelected()) card->invertSelected();
}

void ThisPlayer::send_fold() {
    sendTable(JSONNode::object().add("evt", "bd"));
}

void ThisPlayer::send_callOrCheck() {
    sendTable(JSONNode::object().add("evt", "bt"));
}

void ThisPlayer::send_raiseOrBet(Gold::Amount plusValue) {
    if (plusValue < 1) {
        Debug::Log("raise: no amount chosen, nothing sent");
        return;
    }
    sendTable(JSONNode::object().add("evt", "bm").add("M", plusValue));
}

void ThisPlayer::send_AllIn() {
    sendTable(JSONNode::object().add("evt", "ba"));
}

void ThisPlayer::send_autoExit() {
    sendTable(JSONNode::object().add("evt", "autoExit"));
}

// --- the user's end of a hand -------------------------------------------------------------------------------------

void ThisPlayer::takeFinishGold(Gold::Amount newAg) {
    auto g = game();
    if (g && g->stake == NO_GOLD_STAKE) return;
    GameApplication::user().ag = newAg;
}

void ThisPlayer::finishTienLen(int v, Gold::Amount newAg, Gold::Amount winnings, int d, const JSONNode& jcards) {
    Player::finishTienLen(v, newAg, winnings, d, jcards);
    takeFinishGold(newAg);
    stopTurnBlinking();
    // The hand is over: a pass still pending would reach the next one.
    cancelAutoPass();
}
