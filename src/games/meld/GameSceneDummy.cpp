/*
 * Puts the Dummy table on screen: it builds the turn panels, deals the hands, sets out the pile
 * and the face-up row, and animates them. A tap on the pile or a row card is only passed on to the
 * current GameDummy, and the views change later through calls such as pileDrawn and
 * xeplaibaitrenban. The order of baitrenban decides which slot each row card glides to. The pile's
 * count is kept as its label's text, which giamsolabai reads back on every draw.
 */
#include "games/meld/GameSceneDummy.h"

#include <algorithm>
#include <string>

#include "app/GameApplication.h"
#include "app/SoundManager.h"
#include "base/Debug.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "games/meld/DummyFunction.h"
#include "games/meld/DummyRes.h"
#include "games/meld/GameDummy.h"
#include "games/meld/MeldSeat.h"
#include "games/meld/MeldTaps.h"
#include "table/control/GameSceneControl.h"
#include "table/seats/OtherPlayer.h"
#include "table/seats/ThisPlayer.h"
#include "ui/Build.h"

namespace {

constexpr float DEAL_FIRST = 0.1f;
constexpr float DEAL_STEP = 0.1f;
constexpr float HEAD_STEP = 9 * 0.038f;  // the head card waits this long for every seat
constexpr float HEAD_SLIDE = 0.2f;
constexpr float RELAY_SECONDS = 0.5f;

// Null when there is no current game or it is of another kind. The tap actions call this at tap
// time instead of holding a game pointer, so a card that outlives its game does not reach a dead
// one.
GameDummy* dummyGame() {
    return dynamic_cast<GameDummy*>(Game::current().get());
}

void place(engine::Node& view, engine::Vec2 at, float scale) {
    view.transform().setAnchoredPosition(at);
    view.transform().setLocalScale({scale, scale, 1});
}

}  // namespace

GameSceneDummy* GameSceneDummy::current() {
    return dynamic_cast<GameSceneDummy*>(GameApplication::gameScene());
}

void GameSceneDummy::start() {
    GameScene::start();
    Debug::Log("GameSceneDummy onStart");
    buildPanels();
}

void GameSceneDummy::buildPanels() {
    // Runs from both start and initializeViewOfPlayers, because the control may not be there yet
    // the first time. Once dummyFunction is set, later calls do nothing.
    if (!controllerControl || dummyFunction) return;
    GameSceneControl& control = *controllerControl;
    // A panel already under the control is reused; one is built only when the search by name finds
    // none.
    engine::Node* holder = control.node().findChild(DummyFunction::NODE);
    if (!holder) holder = &DummyFunction::build(control.node()).node();
    if (auto* panel = holder->get<DummyFunction>()) dummyFunction = *panel;
    if (!res && playerLayer) res = DummyRes::build(node(), *playerLayer, game ? game->POS4() : Game::Positions{});
}

void GameSceneDummy::initializeViewOfPlayers() {
    GameScene::initializeViewOfPlayers();
    // The panels have to be in place before the next steps, since bindActions is skipped while
    // dummyFunction is empty.
    buildPanels();
    if (MeldUser* me = game ? MeldSeats::user(*game) : nullptr) me->initializeDummyButtons();
    if (dummyFunction) dummyFunction->bindActions();
}

int GameSceneDummy::viewIndexOf(const Player& seat) const {
    if (!game) return -1;
    return game->getViewIndexOfPlayer(seat).value_or(-1);
}

float GameSceneDummy::handY(float k) const {
    // The height is proportional to k, so 720 gives -302.4, but it never falls below
    // lowestHandY(k).
    return std::max(k * -302.4f / 720.0f, lowestHandY(k));
}

void GameSceneDummy::startDealing() {
    GameScene::startDealing();
    if (!game || !cardLayer) return;
    ThisPlayer* me = game->thisPlayer.get();
    // The user's hand must already hold its cards: its size sets how many rounds are dealt and how
    // many backs each other seat gets. Without a user n is 0, so the other hands are emptied and
    // nothing is dealt.
    const int n = me ? static_cast<int>(me->cards.size()) : 0;
    game->forEachOther([](OtherPlayer& other) { other.cards.clear(); });
    const float scale = CardView::thisPlayerScale();
    const float y = thisPlayerCardInHandPosY();
    for (int i = 0; i < n; ++i) {
        const float delay = DEAL_FIRST + DEAL_STEP * static_cast<float>(i);
        // A reference into the hand, so the assignment below swaps the dealt card for one with a
        // view. The swap comes before getInHandCardsPos, because cards are found by identity and
        // the position is asked for the new object. If no view can be made, the old card stays in
        // the hand.
        auto& card = me->cards[static_cast<std::size_t>(i)];
        auto made = CardView::makeWithView(card->card, *cardLayer);
        if (made) {
            card = made;
            engine::Node& view = *card->rectTransform();
            place(view, {0, 0}, 1);
            MeldTaps::addEventTriggerDummy(*card);
            engine::Tween::scale(view, {scale, scale, 1}, DEAL_SECONDS).delay(delay).ease(engine::Ease::OutQuart);
            engine::Tween::moveAnchored(view, {me->getInHandCardsPos(*card), y}, DEAL_SECONDS)
                .delay(delay)
                .ease(engine::Ease::OutQuart);
        }
        // The backs share the delay of the user's card in the same round, so all seats receive
        // card i together: the first starts at 0.1 s, the seventh at 0.7 s.
        game->forEachOther([&](OtherPlayer& other) {
            auto back = CardView::makeWithView(Card::UnknownCard(), *cardLayer);
            if (!back) return;
            engine::Node& view = *back->rectTransform();
            place(view, {0, 0}, 1);
            other.cards.push_back(back);
            const engine::Vec2 to = otherHandSlot(other.seatPosition(), viewIndexOf(other), i, n);
            engine::Tween::scale(view, {K_SCALE_CARD_OTHERPLAYER, K_SCALE_CARD_OTHERPLAYER, 1}, DEAL_SECONDS)
                .delay(delay)
                .ease(engine::Ease::OutQuart);
            engine::Tween::moveAnchored(view, to, DEAL_SECONDS).delay(delay).ease(engine::Ease::OutQuart);
        });
    }
    SoundManager::playShuffle();
    if (dummyFunction) dummyFunction->showDummyFuntionsOnTurn(false, false, false, false, true, false);
}

void GameSceneDummy::showBobai(bool show, int sobai, int fc) {
    // The pile is made only for a positive count; a count of 0, or show being false, hides an
    // existing pile without destroying it.
    if (sobai > 0 && show && cardLayer) {
        auto pile = CardView::makeWithView(Card::UnknownCard(), *cardLayer);
        if (pile) {
            engine::Node& view = *pile->rectTransform();
            view.setName("Bobai");
            place(view, PILE, K_SCALE_CARD_ONTABLE);
            ui::label(view, "Text", {.size = {70, 40}}, std::to_string(sobai), ui::type::TITLE.withSize(30));
            Debug::Log("so la bai " + std::to_string(sobai));
            pile->setTapAction([] {
                if (auto* g = dummyGame()) g->send_bocbaidummy();
            });
            bobai = view;
        }
        // fc is the code of the row's first card, and 0 or less means there is none. rowCard
        // places it straight into slot 0, so it is moved back to the middle and made transparent
        // before it slides and fades in.
        if (fc > 0) {
            const int seats = game ? static_cast<int>(game->players.size()) : 1;
            auto head = rowCard(Card::decode_dummy(fc), 0, true, true);
            if (head && head->rectTransform()) {
                engine::Node& view = *head->rectTransform();
                view.transform().setAnchoredPosition({0, ROW_Y});
                if (head->image) head->image->setColour(engine::Colour{1, 1, 1, 0});
                // Four seats give 4 * 0.342, about 1.37 s, before the head card appears. The slide
                // and the fade use the same wait to stay together.
                const float wait = static_cast<float>(seats) * HEAD_STEP;
                engine::Tween::moveAnchored(view, rowSlot(0), HEAD_SLIDE).delay(wait);
                // The fade holds the card weakly, so it neither keeps a removed card alive nor
                // touches a freed one.
                engine::Tween::value(view, 0, 1, HEAD_SLIDE, [card = std::weak_ptr<CardView>(head)](float a) {
                    auto c = card.lock();
                    if (!c || !c->image) return;
                    c->image->setColour(engine::Colour{1, 1, 1, a});
                }).delay(wait);
            }
        }
    } else if (bobai) {
        bobai->setActive(false);
    }
    // When the user plays first, the melds and buttons are worked out here, after the head card
    // has joined the row, so that the finder's snapshot includes it.
    auto* g = dummyGame();
    if (g && game && g->firstPlayer && g->firstPlayer == std::static_pointer_cast<Player>(game->thisPlayer))
        g->kiemtrahaguiDummy(false, false);
}

// The index only sets where the view is placed; the card is always appended to baitrenban. The two
// should agree, or the next xeplaibaitrenban moves the card to the slot of its place in the list.
std::shared_ptr<CardView> GameSceneDummy::rowCard(Card card, int index, bool star, bool tappable) {
    if (!cardLayer) return nullptr;
    auto made = CardView::makeWithView(card, *cardLayer);
    if (!made) return nullptr;
    engine::Node& view = *made->rectTransform();
    place(view, rowSlot(index), K_SCALE_CARD_ONTABLE);
    if (star)
        if (engine::Node* marker = view.findChild(CardView::STAR))
            if (auto* mark = marker->get<engine::Image>()) mark->setEnabled(true);
    if (tappable) bindRowTap(*made);
    baitrenban.push_back(made);
    return made;
}

void GameSceneDummy::bindRowTap(CardView& card) {
    // The action is stored on the card itself, so a shared pointer here would make the card own
    // itself and never be freed. The card must already be owned by a shared_ptr for
    // shared_from_this to work.
    std::weak_ptr<CardView> held = card.shared_from_this();
    card.setTapAction([held] {
        auto tapped = held.lock();
        auto* g = dummyGame();
        if (tapped && g) g->rowCardTapped(*tapped);
    });
}

void GameSceneDummy::xeplaibaitrenban() {
    Debug::Log("xeplaibaitrenban");
    for (std::size_t i = 0; i < baitrenban.size(); ++i) {
        const auto& card = baitrenban[i];
        // A card without a view is skipped but still counts, so its slot stays empty and the cards
        // after it keep their places.
        if (!card || !card->rectTransform()) continue;
        engine::Node& view = *card->rectTransform();
        engine::Tween::scale(view, {K_SCALE_CARD_ONTABLE, K_SCALE_CARD_ONTABLE, 1}, RELAY_SECONDS)
            .ease(engine::Ease::OutQuart);
        engine::Tween::moveAnchored(view, rowSlot(static_cast<int>(i)), RELAY_SECONDS).ease(engine::Ease::OutQuart);
    }
}

// Returns the count after one more draw without changing the label: "30" gives 29. A missing label
// or text that is not wholly a number, such as "12a", is logged and gives 1, which keeps the pile
// on the table.
int GameSceneDummy::giamsolabai() const {
    const engine::Node* label = bobai ? bobai->findChild("Text") : nullptr;
    const auto* text = label ? label->get<engine::Text>() : nullptr;
    try {
        if (!text) throw std::invalid_argument("the pile has no count");
        std::size_t used = 0;
        const int n = std::stoi(text->text(), &used);
        if (used != text->text().size()) throw std::invalid_argument("the pile's count is not a number");
        return n - 1;
    } catch (const std::exception& e) {
        Debug::LogException(e);
        return 1;
    }
}

void GameSceneDummy::pileDrawn() {
    if (!bobai) return;
    const int left = giamsolabai();
    // A label of "1" gives 0, so the last draw removes the pile. Clearing the reference makes
    // further draws stop at the first check.
    if (left < 1) {
        bobai->destroy();
        bobai = {};
        return;
    }
    if (engine::Node* label = bobai->findChild("Text"))
        if (auto* text = label->get<engine::Text>()) text->setText(std::to_string(left));
}
