/*
 * Builds the Mau Binh table's own widgets when the scene starts and moves card views between the
 * deal, the arrangement, the submission and a rejoin. The order of the user's card list is the
 * arrangement: getInHandCardsPosBinh gives a card its home, kept in orgPos, and the drag, the
 * relabelling and the submitted look all build on list order and homes. Code that reorders the
 * list therefore swaps homes with it or calls relayHand afterwards. The panel, the jackpot widget,
 * the popup and the backdrop may each be absent, so their users test them first.
 */
#include "games/maubinh/GameSceneBinh.h"

#include <algorithm>

#include "app/GameApplication.h"
#include "app/Utils.h"
#include "base/Debug.h"
#include "base/Gold.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/widgets/Image.h"
#include "games/maubinh/BinhCards.h"
#include "games/maubinh/BinhFunctionComponent.h"
#include "games/maubinh/BinhSeat.h"
#include "games/maubinh/BinhTexts.h"
#include "games/maubinh/JackPotBinh.h"
#include "games/maubinh/MauBinhSends.h"
#include "games/maubinh/ResultBinh.h"
#include "json/JSONNode.h"
#include "session/ServerClient.h"
#include "table/control/GameSceneControl.h"
#include "table/model/Game.h"
#include "texts/Strings.h"

namespace {

constexpr engine::Colour BACKDROP = engine::Colour::rgba(0, 0, 0, 90);

}  // namespace

GameSceneBinh::GameSceneBinh() = default;
GameSceneBinh::~GameSceneBinh() = default;

void GameSceneBinh::start() {
    GameScene::start();
    if (playerLayer) {
        engine::Image* image = playerLayer->get<engine::Image>();
        if (!image) {
            image = &playerLayer->add<engine::Image>();
            // Only an image made here gets this colour; one already on the layer keeps its own.
            image->setColour(BACKDROP);
        }
        // The image covers the player layer, so it must not catch pointer input meant for the
        // table. It stays disabled until showBackdrop turns it on for a showdown.
        image->setRaycastTarget(false);
        image->setEnabled(false);
        backdrop_ = *image;
    }
    if (controllerControl) {
        GameSceneControl& control = *controllerControl;
        if (control.jackpot) {
            if (!control.jackpot->get<JackPotBinh>())
                engine::Templates::instantiate(JackPotBinh::TEMPLATE, control.jackpot.get());
            if (auto* widget = control.jackpot->getInChildren<JackPotBinh>(true)) jackpot = *widget;
        }
        // The result popup, hidden, in the control layer (the one a table scene before this one made there, if any).
        ResultBinh* popup = control.node().getInChildren<ResultBinh>(true);
        if (!popup)
            if (engine::Node* made = engine::Templates::instantiate(ResultBinh::TEMPLATE, &control.node())) {
                made->setActive(false);
                popup = made->get<ResultBinh>();
            }
        if (popup) resultBinh = *popup;
    }
    showBinhFunction();
    sendUpdateJackPort();
}

void GameSceneBinh::update() {
    // Only the scene the application currently holds as its game scene drives the clock, so a
    // scene being replaced does not tick the panel as well.
    if (GameApplication::gameScene() == this && binhComp) binhComp->showBinhTime();
}

void GameSceneBinh::showBinhFunction() {
    // The panel is made once: a second call finds binhFunc set and leaves the panel and its
    // component as they are.
    if (binhFunc || !controllerControl) return;
    engine::Node& control = controllerControl->node();
    engine::Node* panel = engine::Templates::instantiate(PANEL_TEMPLATE, &control);
    if (!panel) {
        Debug::LogError("binhComp Null");
        return;
    }
    binhFunc = *panel;
    // Just beneath the chat panel; without one, beneath the table's notices and dialogs.
    engine::Node* above =
        controllerControl->chatPanel ? controllerControl->chatPanel.get() : control.findChild("GameNotification");
    // Sibling indices compare only under one parent, hence the parent test. Taking the other
    // node's index pushes that node up by one: with the chat panel at 3 and the new panel last at
    // 6, the panel lands at 3 and the chat panel at 4, so chat draws over it.
    if (above && above->parent() == &control) panel->setSiblingIndex(above->siblingIndex());
    binhComp = std::make_unique<BinhFunctionComponent>(*panel);
    // Hidden until the deal handler or a rejoin shows it.
    binhComp->hideBinhFunc();
}

void GameSceneBinh::sendUpdateJackPort() {
    if (const auto& c = connection()) c->send(MauBinhSends::jackpot);
}

// --- the hand ------------------------------------------------------------------------------------------------------

void GameSceneBinh::startDealing() {
    GameScene::startDealing();
    if (!game || !cardLayer) return;
    std::vector<BinhOther*> others;
    game->forEachOther([&](OtherPlayer& seat) {
        BinhOther* other = BinhSeats::other(&seat);
        if (!other) return;
        // The old views go before the list is refilled. The thirteen backs are made at once, while
        // cardsInHand starts at 0 and counts up as the flying cards below land.
        other->clearCardInHand_Binh();
        other->cards.clear();
        other->cardsInHand = 0;
        for (int i = 0; i < 13; ++i) {
            auto back = CardView::makeWithView(Card::UnknownCard(), *cardLayer);
            if (!back) break;
            engine::Node& view = *back->rectTransform();
            other->setCardTransform(view);
            view.setSiblingIndex(static_cast<std::size_t>(i));
            other->cardsInHandList.push_back(view);
        }
        others.push_back(other);
    });
    BinhUser* me = BinhSeats::user(*game);
    if (!me) return;
    const float s = CardView::thisPlayerScaleBinh;
    for (std::size_t i = 0; i < me->cards.size(); ++i) {
        const auto& card = me->cards[i];
        auto made = CardView::makeWithView(card->card, *cardLayer);
        if (!made) continue;
        engine::Node& view = *made->rectTransform();
        card->setRectTransform(view);
        view.transform().setAnchoredPosition({0, 0});
        // The home has to be known before the tweens are set up, since it is their target; it
        // follows from the card's place in the hand.
        card->orgPos = me->getInHandCardsPosBinh(*card);
        BinhCards::addEventTriggerBinh(*card);
        // Cards leave the centre one after another: the first starts at 0.1 s, the thirteenth at
        // 0.1 + 12 * 0.1 = 1.3 s, landing at 1.7 s.
        const float delay = DEAL_FIRST + DEAL_STEP * static_cast<float>(i);
        engine::Tween::scale(view, {s, s, 1}, DEAL_SECONDS).ease(engine::Ease::OutQuart).delay(delay);
        engine::Tween::moveLocal(view, {card->orgPos.x, card->orgPos.y, 0}, DEAL_SECONDS)
            .ease(engine::Ease::OutQuart)
            .delay(delay);
        // For each card of the user, one back flies to each other seat with the same delay, so all
        // hands are dealt in step. These backs are only for the flight and are destroyed on
        // landing.
        for (BinhOther* other : others) {
            auto flying = CardView::makeWithView(Card::UnknownCard(), *cardLayer);
            if (!flying) continue;
            engine::Node& fly = *flying->rectTransform();
            fly.transform().setAnchoredPosition({0, 0});
            engine::Vec2 to = other->seatPosition();
            if (other->cardTransform) to = to + other->cardTransform->transform().anchoredPosition();
            engine::Ref<engine::Node> held = fly;
            const int dealt = static_cast<int>(i) + 1;
            // The flight may outlast the seat or the view, so the callback holds the seat weakly
            // and tests both. The downcast holds because the seats were collected as BinhOther.
            std::weak_ptr<Player> seat = other->shared_from_this();
            engine::Tween::moveLocal(fly, {to.x, to.y, 0}, DEAL_SECONDS)
                .ease(engine::Ease::OutQuart)
                .delay(delay)
                .onComplete([held, seat, dealt] {
                    if (held) held->destroy();
                    if (auto p = seat.lock()) static_cast<OtherPlayer&>(*p).cardsInHand = dealt;
                });
        }
    }
}

// The other hands are unknown at this point, so each code from 1 to 52 that the user does not hold
// counts as one that may turn up elsewhere. With an empty hand, all 52 go to the others' scales.
void GameSceneBinh::paintShowdownAhead(const std::vector<float>& own, const std::vector<float>& others) {
    if (!game || !game->thisPlayer) return;
    const std::vector<Card> mine = game->thisPlayer->handCards();
    std::vector<Card> theirs;
    for (int code = 1; code <= 52; ++code) {
        const Card card = Card::decode_binh(code);
        if (std::find(mine.begin(), mine.end(), card) == mine.end()) theirs.push_back(card);
    }
    CardView::paintAhead(mine, own);
    CardView::paintAhead(theirs, others);
}

// Without a game or a user the label is made from an empty hand, so it does not keep the text of
// an earlier one.
void GameSceneBinh::updateTextBinh() {
    if (!binhComp) return;
    std::vector<Card> hand;
    if (game && game->thisPlayer) hand = game->thisPlayer->handCards();
    binhComp->setTextBinh(BinhTexts::liveLabel(hand));
}

int GameSceneBinh::getIndex(const Card& card) const {
    if (!game || !game->thisPlayer) return -1;
    const CardList& hand = game->thisPlayer->cards;
    for (std::size_t i = 0; i < hand.size(); ++i)
        if (hand[i] && hand[i]->card == card) return static_cast<int>(i);
    return -1;
}

// Changes the model only, not the views: relayHand or the caller has to move those. Indices out of
// range, or equal, leave the hand untouched.
void GameSceneBinh::swapThisPlayerCardOnHand(int index1, int index2) {
    if (!game || !game->thisPlayer) return;
    CardList& hand = game->thisPlayer->cards;
    const auto n = static_cast<int>(hand.size());
    if (index1 < 0 || index2 < 0 || index1 >= n || index2 >= n || index1 == index2) return;
    auto& a = hand[static_cast<std::size_t>(index1)];
    auto& b = hand[static_cast<std::size_t>(index2)];
    std::swap(a, b);
    // A home belongs to a position, not to a card. If A at 0 and B at 5 change places, A must take
    // B's old home and B must take A's.
    if (a && b) std::swap(a->orgPos, b->orgPos);
}

void GameSceneBinh::relayHand(bool armed, float seconds) {
    BinhUser* user = game ? BinhSeats::user(*game) : nullptr;
    if (!user) return;
    BinhUser& me = *user;
    // The loop runs over a copy of the list, so a change to the hand while views are being handled
    // cannot upset the iteration.
    for (const auto& card : CardList(me.cards)) {
        if (!card || !card->rectTransform()) continue;
        card->orgPos = me.getInHandCardsPosBinh(*card);
        if (armed) BinhCards::addEventTriggerBinh(*card);
        engine::Node& view = *card->rectTransform();
        if (seconds > 0)
            engine::Tween::moveLocal(view, {card->orgPos.x, card->orgPos.y, 0}, seconds);
        else
            view.transform().setAnchoredPosition({card->orgPos.x, card->orgPos.y});
        // Raising each view in hand order leaves later positions drawn over earlier ones, whatever
        // a drag did to the order before.
        view.setAsLastSibling();
    }
}

// Settles one position at a time by swapping the wanted card into it; earlier positions stay
// settled because the cards differ. Hand A B C with the wanted order C A B: C swaps with A to give
// C B A, then A swaps with B to give C A B, and the last step changes nothing. A card not in the
// hand is skipped.
void GameSceneBinh::xepbai(const std::vector<Card>& temp) {
    for (std::size_t i = 0; i < temp.size(); ++i) {
        const int at = getIndex(temp[i]);
        if (at >= 0) swapThisPlayerCardOnHand(at, static_cast<int>(i));
    }
    relayHand(true, ARRANGE_SECONDS);
    updateTextBinh();
}

void GameSceneBinh::fsc() {
    submittedLook(SUBMIT_SLIDE_SECONDS);
}

void GameSceneBinh::submittedLook(float seconds) {
    if (!game || !game->thisPlayer) return;
    // Four fifths of a card's width at the user's scale.
    const float aside = 0.8f * CardView::thisPlayerScaleBinh * static_cast<float>(CardView::WIDTH());
    const CardList& hand = game->thisPlayer->cards;
    for (std::size_t i = 0; i < hand.size(); ++i) {
        const auto& card = hand[i];
        if (!card) continue;
        if (i < 3 && card->rectTransform()) {
            // The shift is measured from the home and not from where the view stands, so applying
            // the look twice does not push the row further. orgPos stays unchanged, which is what
            // lets ufsc slide the row back.
            const engine::Vec3 to{card->orgPos.x + aside, card->orgPos.y, 0};
            if (seconds > 0)
                engine::Tween::moveLocal(*card->rectTransform(), to, seconds);
            else
                card->rectTransform()->transform().setAnchoredPosition({to.x, to.y});
        }
        BinhCards::removeEventTriggerBinh(*card);
    }
}

// Undoes submittedLook: the first three cards return to their homes and each card gets its drag
// handler again.
void GameSceneBinh::ufsc() {
    if (!game || !game->thisPlayer) return;
    const CardList& hand = game->thisPlayer->cards;
    for (std::size_t i = 0; i < hand.size(); ++i) {
        const auto& card = hand[i];
        if (!card) continue;
        if (i < 3 && card->rectTransform())
            engine::Tween::moveLocal(*card->rectTransform(), {card->orgPos.x, card->orgPos.y, 0}, SUBMIT_SLIDE_SECONDS);
        BinhCards::addEventTriggerBinh(*card);
    }
}

// Expects the model to hold the rejoined hand already. Views come first, because relayHand skips a
// card without one; then the homes; then the submitted look, which is an offset from those homes.
void GameSceneBinh::rjtable(bool sobai) {
    const Strings& t = *Strings::instance();
    isMovable = sobai;
    if (binhComp) {
        BinhFunctionComponent::setText(binhComp->btnSoBai, sobai ? t.gameplay_binh_sobai() : t.gameplay_binh_solai());
        for (const auto* button : {&binhComp->btnDoiChi, &binhComp->btnXepBai})
            if (*button) (*button)->setActive(sobai);
    }
    if (game && game->thisPlayer && cardLayer) {
        const float s = CardView::thisPlayerScaleBinh;
        for (const auto& card : game->thisPlayer->cards) {
            if (!card) continue;
            auto made = CardView::makeWithView(card->card, *cardLayer);
            if (!made) continue;
            card->setRectTransform(*made->rectTransform());
            card->rectTransform()->transform().setLocalScale({s, s, 1});
        }
        relayHand(sobai, 0);
        // A submitted hand shows as its submission left it: the top row aside.
        if (!sobai) submittedLook(0);
    }
    updateTextBinh();
}

// --- jackpot, backdrop, result ---------------------------------------------------------------------------------------

void GameSceneBinh::updateMoneyJackpot(std::int64_t amount) {
    if (jackpot) jackpot->updateMoneyJackpot(amount);
}

void GameSceneBinh::updateJackPotWin(const std::string& name, std::int64_t amount) {
    // The pot is asked for again before the seat is looked up, so it is refreshed even when the
    // winner does not sit at this table.
    sendUpdateJackPort();
    auto seat = game ? game->getPlayer(name) : nullptr;
    if (!seat) return;
    seat->ag = Gold::sum(seat->ag, amount);
    seat->updateView();
}

void GameSceneBinh::showBackdrop(bool on) {
    if (backdrop_) backdrop_->setEnabled(on);
}

void GameSceneBinh::showResult(const std::vector<ItemResult>& results, float seconds) {
    if (!resultBinh) return;
    resultBinh->node().setActive(true);
    resultBinh->init(results);
    // The popup may be destroyed before the delay ends, so the routine keeps a reference it can
    // test.
    engine::Ref<ResultBinh> popup = resultBinh;
    startRoutine(Utils::cr_runDelayed(seconds, [popup] {
        if (popup) popup->closePop();
    }));
}

void GameSceneBinh::clearHands() {
    if (!game) return;
    game->forEachOther([](OtherPlayer& seat) {
        if (BinhOther* other = BinhSeats::other(&seat)) other->clearCardInHand_Binh();
    });
}
