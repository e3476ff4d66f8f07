/*
 * Puts the cards of a Xi To hand on the table in three ways: the animated opening, a rebuilt table
 * after a rejoin, and one open card a seat for each street. All of them put their views on the
 * card layer, attached to the user's cards or added to the other seats' lists. The order in those
 * lists is the order in the fan, and a street relies on it when it slides the older cards
 * together. Choosing a card only sends its code to the server and changes nothing here.
 */
#include "games/betting/GameSceneXiTo.h"

#include <algorithm>
#include <vector>

#include "app/DeclaredSend.h"
#include "app/GameApplication.h"
#include "app/Utils.h"
#include "base/Debug.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "games/betting/BettingGame.h"
#include "games/betting/BettingSeat.h"
#include "games/betting/BettingSends.h"
#include "json/JSONNode.h"
#include "session/ServerClient.h"
#include "table/cards/CardView.h"
#include "table/cards/Resource.h"
#include "table/control/GameSceneControl.h"
#include "table/routing/TableRecords.h"
#include "table/seats/OtherPlayer.h"
#include "table/seats/ThisPlayer.h"
#include "texts/Strings.h"

namespace {

constexpr float STREET_MARGIN = 0.56f;
constexpr float OPENING_MARGIN = 0.66f;
// The opening deals two cards to each seat.
constexpr std::size_t OPENING_CARDS = 2;

// Views here are children of the card layer, so table points serve as local positions without any
// shift.
void fly(engine::Node& view, engine::Vec2 to, float delay) {
    engine::Tween::moveLocal(view, {to.x, to.y, 0}, GameSceneXiTo::DEAL_SECONDS)
        .ease(engine::Ease::OutQuart)
        .delay(delay);
}

}  // namespace

void GameSceneXiTo::startDealing() {
    BettingScene::startDealing();
    BettingGame* g = table();
    if (!g || !cardLayer) return;
    // The text is captured by value because the closure runs after this method has returned. It is
    // queued before the hand is looked at, so the request comes even when no cards are dealt.
    const std::string pick = Strings::instance()->gameplay_xito_request_pick_one_card();
    startRoutine(Utils::cr_runDelayed(PICK_REQUEST_DELAY, [this, pick] { showStartGameRequest(pick); }));
    ThisPlayer* me = g->thisPlayer.get();
    const int n = me ? static_cast<int>(me->cards.size()) : 0;
    // The user's hand sets the number of rounds, so an empty one ends the deal here.
    if (n == 0) return;
    const int c = static_cast<int>(g->players.size());
    const float w = static_cast<float>(CardView::WIDTH()), h = static_cast<float>(CardView::HEIGHT());
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < c; ++j) {
            Player& seat = *g->players[static_cast<std::size_t>(j)];
            // With 3 seats, the second card of seat 2 leaves after (2 + 3 x 1) x 0.2 = 1.0 s.
            const float delay = static_cast<float>(j + c * i) * DEAL_STEP;
            engine::Node* view = engine::Templates::instantiate(TransformCard, cardLayer.get());
            if (!view) return;
            view->transform().setSize({w, h});
            view->transform().setLocalPosition({DEAL_FROM.x, DEAL_FROM.y, 0});
            if (&seat == me) {
                const auto& card = me->cards[static_cast<std::size_t>(i)];
                card->setRectTransform(*view);
                view->transform().setLocalScale({1, 1, 1});
                // The code is worked out now and copied into the tap, which then does not need the
                // card itself.
                const int code = card->card.encode_xito();
                // The server hears the choice; the cards change only when its answer comes back.
                card->setTapAction([code] { sendDeclared(BettingSends::faceUp, code); });
                // Growing takes 0.8 s and the flight 0.6 s, so the card still swells for 0.2 s
                // after it has landed.
                engine::Tween::scale(*view, {OWN_SCALE, OWN_SCALE, 1}, 0.8f).ease(engine::Ease::OutQuart).delay(delay);
                fly(*view, BettingGame::fanPosition({0, 0}, 1, OWN_SCALE, i, n), delay);
            } else if (auto* other = dynamic_cast<OtherPlayer*>(&seat)) {
                if (auto* image = view->get<engine::Image>()) image->setSprite(Resource::getCardBackSprite());
                other->cardsInHandList.push_back(*view);
                if (auto to = g->getViewPositionOfPlayersCard(seat, OPENING_MARGIN, 1, i, n)) fly(*view, *to, delay);
            } else {
                // The view was made before the kind of seat was known; one that belongs to no hand
                // must not stay on the layer.
                view->destroy();
            }
        }
    }
}

// Chooses between replaying the opening and setting the cards down where they belong without
// flights. The record gives the seat on turn in "CN" and the seats in "ArrP", each with its name
// "N" and card codes "Arr".
void GameSceneXiTo::rejoinDeal(const JSONNode& data) {
    BettingGame* g = table();
    if (!g || !cardLayer) return;
    ThisPlayer* me = g->thisPlayer.get();
    const JSONNode* seats = data.find("ArrP");
    if (seats && !seats->isArray()) seats = nullptr;
    const bool turnRuns = g->getPlayer(data.getString("CN")) != nullptr;
    // A running turn rules the choice out even with two cards in hand, and so does a third card
    // with no turn running. A user without a seat counts as choosing as long as no turn runs.
    const bool choosing = !turnRuns && (!me || me->cards.size() <= OPENING_CARDS);
    if (choosing) {
        startDealing();
        // The open cards the others turned up before the drop.
        if (seats)
            for (const JSONNode& record : seats->items()) {
                auto seat = g->getPlayer(record.getString("N"));
                const JSONNode* codes = record.find("Arr");
                if (!seat || seat.get() == me || !codes || codes->size() < OPENING_CARDS) continue;
                // The second code is the open card; zero or less means the seat has not turned one
                // up yet.
                if (const int open = codes->at(OPENING_CARDS - 1)->asInt(); open > 0) seat->showCardXiTo(open);
            }
        return;
    }
    // The base version is called by name, so neither this class's opening flights nor its pick
    // request start.
    BettingScene::startDealing();
    const float w = static_cast<float>(CardView::WIDTH()), h = static_cast<float>(CardView::HEIGHT());
    if (me) {
        const int n = static_cast<int>(me->cards.size());
        for (int i = 0; i < n; ++i) {
            const auto& card = me->cards[static_cast<std::size_t>(i)];
            engine::Node* view = engine::Templates::instantiate(TransformCard, cardLayer.get());
            if (!view) return;
            view->transform().setSize({w, h});
            card->setRectTransform(*view);
            if (engine::Button* button = card->button()) button->setInteractable(false);
            if (i == 0 && card->image) card->image->setColour(engine::Colour::rgba(160, 160, 160));
            if (auto to = g->getViewPositionOfPlayersCard(*me, STREET_MARGIN, 1, i, n))
                view->transform().setLocalPosition({to->x, to->y, 0});
        }
    }
    if (!seats) return;
    for (const JSONNode& record : seats->items()) {
        auto seat = g->getPlayer(record.getString("N"));
        auto* other = dynamic_cast<OtherPlayer*>(seat.get());
        const JSONNode* codes = record.find("Arr");
        // The user's own record drops out at the cast, as that hand was laid out above. Folded
        // seats get no cards back.
        if (!other || !codes || !codes->isArray() || BettingSeats::folded(other)) continue;
        // A record with more codes than a hand may hold is cut to the hand's size.
        const int n = static_cast<int>(std::min(codes->size(), g->handCards()));
        // The two cards of the opening keep its spread until a street closes them up.
        const float margin = n > static_cast<int>(OPENING_CARDS) ? STREET_MARGIN : OPENING_MARGIN;
        for (int i = 0; i < n; ++i) {
            engine::Node* view = engine::Templates::instantiate(TransformCard, cardLayer.get());
            if (!view) return;
            view->transform().setSize({w, h});
            const int code = codes->at(static_cast<std::size_t>(i))->asInt();
            // A code above zero shows its face, anything else the back. The CardView made here
            // serves only to look up the sprite.
            if (auto* image = view->get<engine::Image>())
                image->setSprite(code > 0 ? CardView(Card::decode_xito(code)).getSprite()
                                          : Resource::getCardBackSprite());
            if (auto to = g->getViewPositionOfPlayersCard(*other, margin, 1, i, n))
                view->transform().setLocalPosition({to->x, to->y, 0});
            other->cardsInHandList.push_back(*view);
        }
    }
}

// Two passes: each named seat gets its open card at place n - 1, then the older cards of every
// seat still in the hand slide to their places in a fan of n. The number held is read once, before
// any hand grows.
void GameSceneXiTo::dealXitoCards(const JSONNode& data) {
    BettingGame* g = table();
    if (!g || !cardLayer) return;
    ThisPlayer* me = g->thisPlayer.get();
    const int n = 1 + g->cardsHeld();
    // A street brings one card a seat, and no hand more than the game's.
    std::vector<const Player*> dealt;
    for (const JSONNode& entry : data.items()) {
        auto seat = TableRecords::seatNamed(*g, entry, "N", "dc");
        if (!seat) continue;
        if (BettingSeats::folded(seat.get())) continue;
        // If a hand is 5 cards and 5 are held, n is 6 and the entry is refused. The pointers in
        // dealt serve only to compare seats within this call.
        if (std::find(dealt.begin(), dealt.end(), seat.get()) != dealt.end() ||
            static_cast<std::size_t>(n) > g->handCards()) {
            Debug::LogWarning("a second street card for a seat, or one past a hand: " + entry.getString("N"));
            continue;
        }
        // Noted before the view is made, so a seat whose view fails still counts as served and a
        // repeated entry is refused.
        dealt.push_back(seat.get());
        JSONNode copy = entry;
        auto card = CardView::makeWithView(Card::decode_xito(copy.getInt("C")), *cardLayer);
        if (!card || !card->rectTransform()) continue;
        engine::Node& view = *card->rectTransform();
        // The user's hand keeps the whole card, another seat's list only the view.
        if (me && seat.get() == me)
            me->cards.push_back(card);
        else if (auto* other = dynamic_cast<OtherPlayer*>(seat.get()))
            other->cardsInHandList.push_back(view);
        view.transform().setLocalPosition({DEAL_FROM.x, DEAL_FROM.y, 0});
        if (auto to = g->getViewPositionOfPlayersCard(*seat, STREET_MARGIN, 1, n - 1, n)) fly(view, *to, 0);
    }
    for (const auto& seat : g->players) {
        if (BettingSeats::folded(seat.get())) continue;
        // The newest card is left out because it already has its own flight: with n = 3, places 0
        // and 1 move here and place 2 was filled above. Seats not named in the data close up as
        // well.
        for (int idx = 0; idx + 1 < n; ++idx) {
            engine::Node* view = nullptr;
            if (me && seat.get() == me) {
                if (idx < static_cast<int>(me->cards.size()))
                    view = me->cards[static_cast<std::size_t>(idx)]->rectTransform().get();
            } else if (auto* other = dynamic_cast<OtherPlayer*>(seat.get())) {
                if (idx < static_cast<int>(other->cardsInHandList.size()))
                    view = other->cardsInHandList[static_cast<std::size_t>(idx)].get();
            }
            if (!view) continue;
            if (auto to = g->getViewPositionOfPlayersCard(*seat, STREET_MARGIN, 1, idx, n)) fly(*view, *to, 0);
        }
    }
}

// The banner may not come up, so it is coloured only when a node was returned.
void GameSceneXiTo::showStartGameRequest(const std::string& text) {
    if (engine::Node* banner =
            showBanner(controllerControl ? &controllerControl->node() : nullptr, {0, 150}, text, false))
        if (auto* image = banner->get<engine::Image>()) image->setColour(engine::Colour::rgba(158, 42, 0, 224));
}

// Banners replace one another on this table, so taking down the best hand's banner takes down the
// pick request too.
void GameSceneXiTo::removeStartGameRequest() {
    removeBestHand();
}
