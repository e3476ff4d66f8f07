/*
 * Keeps the user's face-up hand as a list of card views and computes from its size where each card
 * stands. The two ways in differ: showHandAtSlots builds views and places them at once, while
 * dealFromCodes only fills the list and leaves the rest to the scene's deal. Slot positions depend
 * on a card's index and on the size of the whole hand, so a position is valid only once the list
 * is complete. Scene, game and control are looked up at each use and may be absent, in which case
 * a default applies or the step is skipped.
 */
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
#include "session/GameType.h"
#include "session/ServerClient.h"
#include "session/User.h"
#include "table/GameScene.h"
#include "table/cards/CardCodes.h"
#include "table/control/GameSceneControl.h"
#include "table/model/Game.h"
#include "table/seats/SeatButtons.h"

ThisPlayer::ThisPlayer(std::string name, Gold::Amount ag, Gold::Amount ov, int vip, bool isReady, int ik,
                       std::string avatar_url, std::string sIP)
    : Player(std::move(name), ag, ov, vip, isReady, ik, std::move(avatar_url), std::move(sIP)) {}

void ThisPlayer::setTransform(engine::Node& view) {
    Player::setTransform(view);
}

void ThisPlayer::countDown(int time) {
    Player::countDown(time);
    becomeAttractive();
}

void ThisPlayer::countDownReady() {
    // Goes through this class's own countDown, so the ready timer enlarges the seat as well.
    countDown(TURN_SECONDS);
}

engine::Vec2 ThisPlayer::getChatsPos() const {
    auto g = game();
    GameScene* scene = g ? g->gameScene.get() : nullptr;
    GameSceneControl* control = scene ? scene->controllerControl.get() : nullptr;
    // Asks for activeInHierarchy so that a button under a hidden parent counts as not shown. If
    // the game, scene, control or button is absent, the usual offset applies.
    const bool startShown = control && control->btn_start && control->btn_start->node().activeInHierarchy();
    return seatPosition() + (startShown ? CHAT_BESIDE : CHAT_OFFSET);
}

void ThisPlayer::setOnPlayingPosition() {
    if (!rectTransform) return;
    auto g = game();
    const float k = engine::Engine::screenSize().y;
    const float x = g ? g->info().playingSeatX : GameInfo{}.playingSeatX;
    // The height scales with the screen: -265 at 720 high becomes -397.5 at 1080. The x is used as
    // given.
    rectTransform->transform().setAnchoredPosition({x, k * -265.0f / 720.0f});
}

// --- geometry -------------------------------------------------------------------------------------------------------

float ThisPlayer::getMarginCard(int length) const {
    const auto W = static_cast<float>(CardView::WIDTH());
    // Keeps the division below away from length - 1 == 0. A single card's x does not depend on
    // this value.
    if (length < 2) return W;
    const float scaled = W * CardView::thisPlayerScale();
    const GameScene* scene = GameApplication::gameScene();
    const float span = scene ? scene->handSpan() : HAND_SPAN;
    // With a card width of 100, scale 1 and a span of 972.8, 11 cards stand 80 apart, but 13
    // squeeze to 872.8 / 12, about 72.7.
    return std::min(SPREAD * scaled, (span - scaled) / static_cast<float>(length - 1));
}

float ThisPlayer::getInHandCardsPos(int i, int length) const {
    const auto W = static_cast<float>(CardView::WIDTH());
    const float m = getMarginCard(length);
    // With width 100 and margin 80, three cards stand at 11.6, 91.6 and 171.6; the middle stays at
    // 91.6 for other lengths too.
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
        // Raising each card in turn leaves the siblings in hand order, because the last one raised
        // ends on top.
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

// --- the hand laid at its slots and dealt ----------------------------------------------------------------------------

void ThisPlayer::showHandAtSlots(const std::vector<Card>& hand) {
    // The nodes go before the list is cleared, since the list is how this seat reaches them.
    for (const auto& old : cards)
        if (old && old->rectTransform()) old->rectTransform()->destroy();
    cards.clear();
    GameScene* s = scene();
    if (!s || !s->cardLayer) {
        // Without a card layer the hand still exists as data, so handCards and findCardByCode keep
        // working.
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
    // Placing waits for a second pass because getInHandCardsPos uses the size of the full hand;
    // inside the first loop each card would be centred for a hand still growing.
    for (const auto& card : cards) {
        if (!card->rectTransform()) continue;
        engine::Node& view = *card->rectTransform();
        view.transform().setLocalScale({scale, scale, 1});
        view.transform().setAnchoredPosition({getInHandCardsPos(*card), y});
        // The action holds the card weakly, as a shared pointer would keep the card alive for as
        // long as the action exists.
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
        // The code is tested before it is decoded, so decode is called only with codes the
        // numbering knows.
        if (numbering.names(code))
            hand.push_back(numbering.decode(code));
        else
            Debug::LogWarning(fmt::format("{}: card code {} is no card; left out", step, code));
    }
    return hand;
}

void ThisPlayer::dealFromCodes(const JSONNode& codes, CardNumbering numbering, std::string_view step) {
    cards.clear();
    // These cards are made without a view, and the list is complete before startDealing is called.
    for (const Card& card : cardsFromCodes(codes, numbering, step)) cards.push_back(CardView::make(card));
    setOnPlayingPosition();
    if (GameScene* s = scene()) {
        s->disableLeaveGameButton();
        s->startDealing();
    }
}

// --- the user's end of a hand -------------------------------------------------------------------------------------

void ThisPlayer::takeFinishGold(Gold::Amount newAg) {
    auto g = game();
    // Without a game the stake cannot be compared, and the gold is taken over.
    if (g && g->stake == NO_GOLD_STAKE) return;
    GameApplication::user().ag = newAg;
}
