/*
 * Runs the Dummy table: server moves become card movements, and the user's taps become selections
 * and requests. The shared state is the row (baitrenban), the hands and the melds laid by each
 * seat (listphomha); DummyMelds sees it through snapshot() and mostly answers with indices into
 * poolCards(). A move changes these lists first, and kiemtrahaguiDummy() then searches them again
 * and shows the fitting buttons. thisPlayerDaBocBai carries the user's draw between moves until
 * the user's discard clears it. The hand end empties the table but keeps the laid cards for the
 * result panels, which open on a timer.
 */
#include "games/meld/GameDummy.h"

#include <algorithm>
#include <map>

#include "app/DeclaredSend.h"
#include "app/GameApplication.h"
#include "app/SoundManager.h"
#include "base/Debug.h"
#include "base/GoldRead.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "games/meld/DummyFinish.h"
#include "games/meld/DummyFunction.h"
#include "games/meld/DummyPlaces.h"
#include "games/meld/DummyRes.h"
#include "games/meld/MeldSeat.h"
#include "games/meld/MeldSends.h"
#include "games/meld/MeldTaps.h"
#include "json/JSONNode.h"
#include "session/GameType.h"
#include "session/ServerClient.h"
#include "table/GameScene.h"
#include "table/routing/TableRecords.h"
#include "table/rules/CardUtils.h"
#include "table/seats/OtherPlayer.h"
#include "table/seats/SeatFactory.h"
#include "table/seats/ThisPlayer.h"
#include "texts/Strings.h"

namespace {

// Black at an alpha of 98/255, about 0.38, so the face of a greyed card still shows through.
constexpr engine::Colour GREYED{0, 0, 0, 98.0f / 255};
constexpr float SEND_SECONDS = 0.7f;
constexpr float DRAWN_SCALE = 1.65f;
constexpr float DRAW_SECONDS = 0.5f;
// The alert shows below this count: at three cards or fewer, an empty hand included.
constexpr int ALERT_BELOW = 4;

// The dark cover of a sent card, by the sender's view index.
engine::Colour senderTint(int view) {
    // The covers share an alpha of 104/255, about 0.41, which keeps the card's face visible; a
    // view outside 0..3 gets plain white.
    switch (view) {
        case 0:
            return engine::Colour::rgba(20, 101, 121, 104);
        case 1:
            return engine::Colour::rgba(136, 171, 119, 104);
        case 2:
            return engine::Colour::rgba(11, 108, 91, 104);
        case 3:
            return engine::Colour::rgba(115, 135, 0, 104);
        default:
            return engine::Colour::white();
    }
}

void showStar(CardView& card) {
    if (!card.rectTransform()) return;
    if (engine::Node* star = card.rectTransform()->findChild(CardView::STAR))
        if (auto* mark = star->get<engine::Image>()) mark->setEnabled(true);
}

// The sort is stable, so cards that compare as equal keep their order when a hand or a meld is
// sorted again.
void sortBy(CardList& cards, int (*compare)(const Card&, const Card&)) {
    std::stable_sort(cards.begin(), cards.end(),
                     [compare](const auto& a, const auto& b) { return compare(a->card, b->card) < 0; });
}

// Compares the card object and not its face, because face-down cards share the unknown face and
// could not be told apart by it.
bool holds(const CardList& list, const CardView* card) {
    return std::any_of(list.begin(), list.end(), [card](const auto& c) { return c.get() == card; });
}

// Gives -1 for a card that is not in the list. Test it before using it as an index, unless the
// card has just been found there, as in laid().
int indexIn(const CardList& list, const CardView* card) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == card) return static_cast<int>(i);
    return -1;
}

// The first card of the list showing that face.
std::shared_ptr<CardView> byFace(const CardList& list, const Card& face) {
    for (const auto& c : list)
        if (c && c->card == face) return c;
    return nullptr;
}

// The list drops its shared pointer, so a caller that goes on using the card must hold its own
// pointer before the call.
void removeCard(CardList& list, const CardView* card) {
    list.erase(std::remove_if(list.begin(), list.end(), [card](const auto& c) { return c.get() == card; }), list.end());
}

JSONNode codesOf(const std::vector<int>& codes) {
    JSONNode arr = JSONNode::array();
    for (int c : codes) arr.append(c);
    return arr;
}

}  // namespace

GameDummy::GameDummy() : MeldGame(GameType::DUMMY) {}

const SeatFactory& GameDummy::seatFactory() const {
    return FamilySeats<MeldSeat>::factory();
}

// Null when no scene is open or the open scene is not a Dummy table; the moves test it before they
// touch the row or the panel.
DummyTableView* GameDummy::dummyScene() const {
    return dynamic_cast<DummyTableView*>(gameScene.get());
}

engine::Node* GameDummy::cardLayer() const {
    GameScene* s = scene();
    return s && s->cardLayer ? s->cardLayer.get() : nullptr;
}

Game::Positions GameDummy::POS2() const {
    return {{-530, -90}, {530, -90}};
}

// The index is the seat's view: 0 bottom left, 1 bottom right, 2 top right, 3 top left. The switch
// in DummyPlaces::meldSlot and the place tables of DummyRes use the same order, so the three have
// to change together.
Game::Positions GameDummy::POS4() const {
    return {{-530, -90}, {530, -90}, {530, 220}, {-530, 220}};
}

// The bounds lie two thirds of the margin to each side of the card: x 100 with a margin of 30
// gives 80 to 120. The first card has 0 as its left value and the last card 0 as its right, except
// that a lone card keeps its right bound. A card outside the hand gives (0, 0).
engine::Vec2 GameDummy::getCardPosRange(const CardView& card) const {
    if (!thisPlayer) return {0, 0};
    const CardList& hand = thisPlayer->cards;
    const int at = indexIn(hand, &card);
    if (at < 0) return {0, 0};
    const float x = thisPlayer->getInHandCardsPos(card);
    const float m = thisPlayer->getMarginCard();
    const float left = at == 0 ? 0 : x - 2 * m / 3;
    const float right = at + 1 == static_cast<int>(hand.size()) ? 0 : x + 2 * m / 3;
    return {left, hand.size() == 1 ? x + 2 * m / 3 : right};
}

// True means that the tap has been used up by a selection mode; false leaves it to the caller. The
// meld mode is asked first, so it wins if both flags are set.
bool GameDummy::autoSelectOnTap(CardView& card) {
    if (cardInAutoSelectModeHa) {
        autoselectphom_dummy(&card);
        return true;
    }
    if (cardInAutoSelectModeGui) {
        autoselectgui_dummy(&card);
        return true;
    }
    return false;
}

// --- the start of a hand --------------------------------------------------------------------------------------

void GameDummy::startGame(const JSONNode& jcards) {
    // The base start runs before the Dummy state is reset, and the hand is decoded and sorted
    // before startDealing(), so the deal works on the final order.
    Game::startGame(jcards);
    thisPlayerDaBocBai = false;
    cardInAutoSelectModeHa = cardInAutoSelectModeGui = false;
    if (thisPlayer) {
        thisPlayer->cards.clear();
        for (const JSONNode& code : jcards.items())
            thisPlayer->cards.push_back(CardView::make(Card::decode_dummy(code.asInt())));
        // Sets the sort flag to match the order used here, so that the first sortHand() switches
        // to the other order.
        cardsort1 = true;
        sortBy(thisPlayer->cards, &CardUtils::ComparisionDummy1);
    }
    if (DummyTableView* s = dummyScene()) {
        // A hand dealt ends what is left of the last one's result.
        if (s->dummyFunction) s->dummyFunction->closeResult();
        scene()->disableLeaveGameButton();
        scene()->startDealing();
    }
}

// Drops what belongs to the table before the break, as the server's data is about to rebuild it.
// The finder's lists go too, since they would otherwise hold on to cards of the old table and
// offer them for selection.
void GameDummy::onReconnection() {
    MeldGame::onReconnection();
    MeldSeats::clearAll(*this);
    firstPlayer.reset();
    thisPlayerDaBocBai = false;
    cardInAutoSelectModeHa = cardInAutoSelectModeGui = false;
    potentialPhom.clear();
    potentialGui.clear();
    DummyTableView* s = dummyScene();
    if (!s) return;
    s->baitrenban.clear();
    s->bobai.reset();
    if (s->dummyFunction) s->dummyFunction->hideDummyOnTurnFuntions(false);
}

// --- the finder's view of the table -----------------------------------------------------------------------------

CardList GameDummy::poolCards() const {
    // The row comes first and the hand after it, and this order is what the finder's indices mean.
    // With 6 row cards, index 8 is hand card 2. snapshot() must list its cards in the same order,
    // or a choice would raise the wrong cards.
    CardList pool;
    if (DummyTableView* s = dummyScene()) pool = s->baitrenban;
    if (thisPlayer) pool.insert(pool.end(), thisPlayer->cards.begin(), thisPlayer->cards.end());
    return pool;
}

// Copies the faces into plain lists for the finder, which therefore works without views. Row and
// hand keep the order of poolCards(), and the melds of all seats go into one list without their
// owners.
DummyMelds::Table GameDummy::snapshot() const {
    DummyMelds::Table t;
    if (DummyTableView* s = dummyScene())
        for (const auto& c : s->baitrenban) t.row.push_back(c->card);
    if (thisPlayer) {
        for (const auto& c : thisPlayer->cards) t.hand.push_back(c->card);
        // The user counts as having laid once their own meld list has an entry, which is why
        // laid() has to add the meld before the finder runs again.
        if (const MeldUser* me = MeldSeats::user(*this)) t.userHasLaid = !me->listphomha.empty();
    }
    for (const auto& seat : players) {
        const MeldSeating* laid = MeldSeats::of(seat.get());
        if (!laid) continue;
        for (const CardList& meld : laid->listphomha) {
            DummyMelds::Cards cards;
            for (const auto& c : meld) cards.push_back(c->card);
            t.laid.push_back(std::move(cards));
        }
    }
    return t;
}

CardList GameDummy::selectedHand() const {
    CardList out;
    if (thisPlayer)
        for (const auto& c : thisPlayer->cards)
            if (c->isSelected()) out.push_back(c);
    return out;
}

CardList GameDummy::selectedRow() const {
    CardList out;
    if (DummyTableView* s = dummyScene())
        for (const auto& c : s->baitrenban)
            if (c->isSelected()) out.push_back(c);
    return out;
}

// Sets the selection flag even when the card has no view, so the requests see the choice in either
// case. The resting height depends on where the card lies: a row card moves between 72 and 84, a
// hand card between the hand's height and CardView::LIFT above it.
void GameDummy::raise(CardView& card, bool up, bool withTween) {
    card.card.isSelected = up;
    if (!card.rectTransform()) return;
    DummyTableView* s = dummyScene();
    const bool inRow = s && holds(s->baitrenban, &card);
    const float y = inRow ? (up ? DummyPlaces::ROW_RAISED_Y : DummyPlaces::ROW_Y)
                          : GameScene::thisPlayerCardInHandPosY() + (up ? CardView::LIFT : 0);
    engine::Node& view = *card.rectTransform();
    // A flight still running would go on pulling the card to its old target and fight with the
    // lift, so it is cancelled before the new height is set.
    if (engine::Tween::isTweening(view)) {
        // Still flying in: it lands now, then rises or drops from its slot.
        engine::Tween::cancel(view);
        if (!inRow && thisPlayer) {
            const float s = CardView::thisPlayerScale();
            view.transform().setLocalScale({s, s, 1});
            view.transform().setAnchoredPosition({thisPlayer->getInHandCardsPos(card), y});
        }
    }
    // Read after the landing above, so the card rises straight up from its slot and not from a
    // point along its flight.
    const float x = view.transform().anchoredPosition().x;
    if (withTween)
        engine::Tween::moveAnchored(view, {x, y}, DummyPlaces::LIFT_SECONDS).ease(engine::Ease::OutQuart);
    else
        view.transform().setAnchoredPosition({x, y});
}

void GameDummy::lowerAll(bool withTween) {
    for (const auto& c : poolCards())
        if (c->isSelected()) raise(*c, false, withTween);
}

void GameDummy::clearGreying() {
    for (const auto& c : poolCards()) c->clearColor();
}

// The choice is indexed like poolCards(), so row and hand must not change between the snapshot and
// this call. Cards already in the wanted state are skipped and start no new tween; cards beyond
// the end of the choice stay as they are.
void GameDummy::applyChoice(const DummyMelds::Choice& choice) {
    const CardList pool = poolCards();
    for (std::size_t i = 0; i < pool.size() && i < choice.raised.size(); ++i)
        if (pool[i]->isSelected() != choice.raised[i]) raise(*pool[i], choice.raised[i], true);
    // A choice without greying leaves the present colours alone, which differs from a list of
    // false values: that one clears them.
    if (!choice.greyed) return;
    for (std::size_t i = 0; i < pool.size() && i < choice.greyed->size(); ++i) {
        if ((*choice.greyed)[i])
            pool[i]->setColor(GREYED);
        else
            pool[i]->clearColor();
    }
}

void GameDummy::chonphomtudong_dummy(bool khongchonphomtrenban) {
    Debug::Log("chon tu dong");
    // Earlier selections and colours are removed before the search, so each new search starts from
    // a table with nothing raised. A selection the user has made by hand is lost here too.
    lowerAll(false);
    clearGreying();
    const CardList pool = poolCards();
    potentialPhom.clear();
    // The melds found are kept as card pointers and not as indices, because each discard or draw
    // shifts the pool; autoselectphom_dummy() turns them back into indices when they are needed.
    for (const DummyMelds::Group& g : DummyMelds::candidateMelds(snapshot(), khongchonphomtrenban)) {
        CardList meld;
        std::string line = "Phom: ";
        for (int i : g) {
            meld.push_back(pool[static_cast<std::size_t>(i)]);
            line += pool[static_cast<std::size_t>(i)]->getResourceName() + "; ";
        }
        Debug::LogError(line);
        potentialPhom.push_back(std::move(meld));
    }
}

// The old list is emptied even when there is no user at the table, so the send button cannot be
// offered on the strength of an earlier hand.
void GameDummy::chonguitudong_dummy(bool notvalid) {
    potentialGui.clear();
    if (!thisPlayer) return;
    // These indices count within the hand alone, unlike the meld groups, which count over the row
    // and the hand together.
    for (int h : DummyMelds::sendableCards(snapshot(), notvalid))
        potentialGui.push_back(thisPlayer->cards[static_cast<std::size_t>(h)]);
}

// Chooses among the melds found earlier, starting from what is raised now. A null card asks for a
// choice without a tap; a tapped card that is in neither the row nor the hand changes nothing.
void GameDummy::autoselectphom_dummy(CardView* onActionCard) {
    const CardList pool = poolCards();
    std::optional<int> tapped;
    if (onActionCard) {
        const int at = indexIn(pool, onActionCard);
        if (at < 0) {
            if (onActionCard->isSelected()) Debug::LogError("!preselecteds.Contains(onActionCard)");
            return;
        }
        tapped = at;
    }
    DummyMelds::Groups candidates;
    for (const CardList& meld : potentialPhom) {
        DummyMelds::Group g;
        for (const auto& c : meld)
            if (int at = indexIn(pool, c.get()); at >= 0) g.push_back(at);
        // A meld counts only if all of its cards are still in the pool; one that has lost a card
        // since the search is left out instead of being offered short.
        if (g.size() == meld.size()) candidates.push_back(std::move(g));
    }
    std::vector<bool> raised;
    for (const auto& c : pool) raised.push_back(c->isSelected());
    applyChoice(DummyMelds::chooseMeld(snapshot(), candidates, raised, tapped));
}

// The counterpart of autoselectphom_dummy() for sending. The tapped card is passed as a pool
// index, while the sendable cards are passed as hand indices.
void GameDummy::autoselectgui_dummy(CardView* xcard) {
    const CardList pool = poolCards();
    std::optional<int> tapped;
    if (xcard) {
        const int at = indexIn(pool, xcard);
        if (at < 0) return;
        tapped = at;
    }
    // The pool starts with the row, so subtracting the row's size turns a pool index into a hand
    // index: with 6 row cards, 8 becomes 2. The test against rowSize also drops cards that are no
    // longer found (-1).
    const int rowSize = static_cast<int>(pool.size() - (thisPlayer ? thisPlayer->cards.size() : 0));
    std::vector<int> sendable;
    for (const auto& c : potentialGui)
        if (int at = indexIn(pool, c.get()); at >= rowSize) sendable.push_back(at - rowSize);
    std::vector<bool> raised;
    for (const auto& c : pool) raised.push_back(c->isSelected());
    applyChoice(DummyMelds::chooseSend(snapshot(), sendable, raised, tapped));
}

// While a selection mode is on, the chooser decides what a tap raises or lowers; outside the modes
// a tap just flips that one card.
void GameDummy::rowCardTapped(CardView& card) {
    if (cardInAutoSelectModeHa)
        autoselectphom_dummy(&card);
    else if (cardInAutoSelectModeGui)
        autoselectgui_dummy(&card);
    else
        raise(card, !card.isSelected(), true);
}

// Looks at the row and this one card; the rest of the hand plays no part in the answer.
bool GameDummy::completesMeldWithRow(const CardView& card) const {
    DummyMelds::Cards row;
    if (DummyTableView* s = dummyScene())
        for (const auto& c : s->baitrenban) row.push_back(c->card);
    return DummyMelds::completesMeldWithRow(row, card.card);
}

// Call this after the row, the hand and thisPlayerDaBocBai have their new values, since the
// searches and the buttons are derived from them. It also lowers and uncolours the user's cards
// through chonphomtudong_dummy(). After a draw the third button value is false; before it, true.
// The send and meld buttons follow whether the searches found anything.
void GameDummy::kiemtrahaguiDummy(bool danh, bool ungay) {
    chonphomtudong_dummy(thisPlayerDaBocBai);
    chonguitudong_dummy(!thisPlayerDaBocBai);
    DummyTableView* s = dummyScene();
    if (s && s->dummyFunction)
        s->dummyFunction->showDummyFuntionsOnTurn(danh, !potentialGui.empty(), !thisPlayerDaBocBai,
                                                  !potentialPhom.empty(), true, ungay);
}

// --- the requests ---------------------------------------------------------------------------------------------

void GameDummy::send_bocbaidummy() {
    sendDeclared(MeldSends::Dummy::draw);
}

void GameDummy::send_danhdummy() {
    Debug::Log("send_danhdummy");
    std::vector<int> codes;
    // All raised hand cards go into the list, so with nothing raised an empty list is sent; the
    // number of cards is not checked here.
    for (const auto& c : selectedHand()) codes.push_back(c->card.encode_dummy());
    sendDeclared(MeldSends::Dummy::discard, codesOf(codes));
}

// Sends nothing unless exactly one hand card is raised; raised row cards are not counted.
void GameDummy::send_guibaidummy() {
    const CardList selected = selectedHand();
    if (selected.size() != 1) return;
    const int code = selected.front()->card.encode_dummy();
    // The same card code goes out in two requests, first with 1 and then with 0, so keep both and
    // their order.
    sendDeclared(MeldSends::Dummy::send, code, 1);
    sendDeclared(MeldSends::Dummy::send, code, 0);
}

// Collects the raised cards of the hand and of the row into one list of codes; the request does
// not tell which card came from where.
void GameDummy::send_habaidummy() {
    Debug::Log("send_habaidummy");
    std::vector<int> codes;
    for (const auto& c : selectedHand()) {
        codes.push_back(c->card.encode_dummy());
        Debug::Log("Add " + std::to_string(codes.back()));
    }
    for (const auto& c : selectedRow()) {
        codes.push_back(c->card.encode_dummy());
        Debug::Log("Add " + std::to_string(codes.back()));
    }
    // With nothing raised the request goes out without codes and leaves the choice of cards to the
    // receiver.
    if (codes.empty()) {
        sendDeclared(MeldSends::Dummy::layForMe);
        return;
    }
    // Sorted by code, so the order in which the cards were gathered does not show in the request.
    std::sort(codes.begin(), codes.end());
    for (int c : codes) Debug::Log(std::to_string(c));
    sendDeclared(MeldSends::Dummy::lay, codesOf(codes));
}

void GameDummy::send_ungayDummy() {
    sendDeclared(MeldSends::Dummy::knock);
}

// Switches between the two orders. startGame() sets the flag to true with the first order, so the
// first press brings the second.
void GameDummy::sortHand() {
    if (!thisPlayer) return;
    cardsort1 = !cardsort1;
    sortBy(thisPlayer->cards, cardsort1 ? &CardUtils::ComparisionDummy1 : &CardUtils::ComparisionDummy2);
    thisPlayer->reArrangeCards();
}

// --- the server's moves ---------------------------------------------------------------------------------------

void GameDummy::moveTo(CardView& card, engine::Vec2 at, float scale, float seconds) {
    if (!card.rectTransform()) return;
    engine::Node& view = *card.rectTransform();
    // A card still on its way (the deal's delayed flight) would be taken back there when that flight starts.
    engine::Tween::cancel(view);
    // The last sibling is drawn on top, so a moving card passes over the others. Cards moved one
    // after another end up stacked in the order of the calls, which gives a meld its overlap.
    view.setAsLastSibling();
    engine::Tween::scale(view, {scale, scale, 1}, seconds).ease(engine::Ease::OutQuart);
    engine::Tween::moveAnchored(view, at, seconds).ease(engine::Ease::OutQuart);
}

// Turns one of another seat's face-down cards into the card the server has named. These cards are
// interchangeable, so the last one is taken and given the face. Returns null when the seat is not
// an OtherPlayer or has no card left, and callers must test for that.
std::shared_ptr<CardView> GameDummy::takeFromOtherHand(Player& seat, Card face) {
    auto* other = dynamic_cast<OtherPlayer*>(&seat);
    if (!other || other->cards.empty()) {
        Debug::LogError(seat.name + " has no card in hand to show " + face.getResourceName());
        return nullptr;
    }
    auto card = other->cards.back();
    other->cards.pop_back();
    card->card = face;
    card->card.isSelected = false;
    // The same view is bound again after the face has changed, so the binding works with the new
    // face.
    if (card->rectTransform()) card->setRectTransform(*card->rectTransform());
    return card;
}

// Moves the first `count` cards to their slots but spaces them for the whole hand. drew() passes
// one card fewer than the hand holds, which makes room for the new card while that card gets its
// own flight.
void GameDummy::fanOtherHand(Player& seat, std::size_t count, float seconds) {
    auto* other = dynamic_cast<OtherPlayer*>(&seat);
    DummyTableView* s = dummyScene();
    if (!other || !s) return;
    const int view = s->viewIndexOf(seat);
    const int n = static_cast<int>(other->cards.size());
    for (std::size_t i = 0; i < count && i < other->cards.size(); ++i) {
        auto& card = other->cards[i];
        if (!card->rectTransform()) continue;
        engine::Node& v = *card->rectTransform();
        // Cancelling a flight also stops its scaling partway, so the scale is started again
        // towards the hand's size. Cards at rest already have it and are just moved.
        if (engine::Tween::isTweening(v)) {
            engine::Tween::cancel(v);
            constexpr float s = DummyPlaces::K_SCALE_CARD_OTHERPLAYER;
            engine::Tween::scale(v, {s, s, 1}, seconds).ease(engine::Ease::OutQuart);
        }
        v.setAsLastSibling();
        engine::Tween::moveAnchored(v, DummyPlaces::otherHandSlot(seat.seatPosition(), view, static_cast<int>(i), n),
                                    seconds)
            .ease(engine::Ease::OutQuart);
    }
}

// Call this after each change to another seat's hand: it spaces the cards for the new count and
// brings the alert up to date.
void GameDummy::otherHandRelaid(Player& seat) {
    auto* other = dynamic_cast<OtherPlayer*>(&seat);
    if (!other) return;
    fanOtherHand(seat, other->cards.size(), DummyPlaces::MOVE_SECONDS);
    DummyTableView* s = dummyScene();
    // The alert is made once per seat and then switched on and off. It stands on the side where
    // the hand is fanned: above the seat at view 1, below it at the others.
    if (!other->alarmAlert && other->rectTransform) {
        const bool right = s && s->viewIndexOf(seat) == 1;
        engine::Node& alert = other->rectTransform->addChild("DummyAlert");
        alert.transform().setAnchoredPosition({64, right ? 117.0f : -122.0f});
        alert.transform().setSize({36, 36});
        alert.add<engine::Image>().setSprite("dummy_alert");
        other->alarmAlert = alert;
    }
    if (other->alarmAlert) other->alarmAlert->setActive(other->cards.size() < ALERT_BELOW);
}

void GameDummy::discarded(Player& seat, Card face, const std::string& nn, int M) {
    DummyTableView* s = dummyScene();
    if (!s) return;
    std::shared_ptr<CardView> card;
    // Taken before the card joins the row, so the size is the index of the next free slot: with 4
    // cards there, rowSlot(4) is x = -92.
    const engine::Vec2 target = DummyPlaces::rowSlot(static_cast<int>(s->baitrenban.size()));
    if (seat.isThisPlayer()) {
        // The discard ends the user's turn, so the draw flag and both selection modes are cleared
        // even if the card is then not found in the hand.
        thisPlayerDaBocBai = cardInAutoSelectModeHa = cardInAutoSelectModeGui = false;
        card = thisPlayer ? thisPlayer->findCardByCode(face.encode()) : nullptr;
        if (!card) {
            Debug::LogError("Khong tim thay bai tren tay this Player");
            return;
        }
        // The card leaves the hand together with its selection, hand taps and colour; bindRowTap()
        // below gives it the row's tap instead. With the old listeners left on, a row card would
        // still answer as a hand card.
        removeCard(thisPlayer->cards, card.get());
        card->card.isSelected = false;
        MeldTaps::removeEventTriggerDummy(*card);
        card->removeTapListeners();
        card->clearColor();
        thisPlayer->reArrangeCards();
    } else {
        Debug::Log("vitricaybai: " + std::to_string(s->baitrenban.size()));
        card = takeFromOtherHand(seat, face);
        if (!card) return;
    }
    moveTo(*card, target, DummyPlaces::K_SCALE_CARD_ONTABLE, DummyPlaces::MOVE_SECONDS);
    lastPlayer = seat.shared_from_this();
    s->baitrenban.push_back(card);
    s->bindRowTap(*card);
    seat.danhbaiDummy(face, nn, 0, M, false);
    if (seat.isThisPlayer()) {
        if (s->dummyFunction) s->dummyFunction->showDummyFuntionsOnTurn(false, false, false, false, true, false);
        return;
    }
    // When the turn passes to the user, the search runs here, after the discard has joined the
    // row, so melds that use the new card are found as well.
    if (thisPlayer && thisPlayer->name == nn) kiemtrahaguiDummy(false, false);
    otherHandRelaid(seat);
}

// The pile and the seat are told of the draw first; without a table or a card layer nothing is
// shown beyond that.
void GameDummy::drew(Player& seat, Card face, bool knockHint) {
    DummyTableView* s = dummyScene();
    if (s) s->pileDrawn();
    seat.bocbaiDummy(face, knockHint);
    if (!s || !cardLayer()) return;
    if (seat.isThisPlayer() && thisPlayer) {
        thisPlayerDaBocBai = true;
        cardInAutoSelectModeHa = cardInAutoSelectModeGui = false;
        auto card = CardView::makeWithView(face, *cardLayer());
        if (!card) return;
        card->rectTransform()->transform().setAnchoredPosition(DummyPlaces::PILE);
        MeldTaps::addEventTriggerDummy(*card);
        // The card joins the hand before its place is asked for, because getInHandCardsPos() has
        // to find it there; the rest of the hand then closes up around it.
        thisPlayer->cards.push_back(card);
        const float scale = CardView::thisPlayerScale();
        moveTo(*card, {thisPlayer->getInHandCardsPos(*card), GameScene::thisPlayerCardInHandPosY()}, scale,
               DummyPlaces::MOVE_SECONDS);
        thisPlayer->reArrangeCards();
        // The draw flag is already true here, so the searches and the buttons follow the rules
        // after a draw; the knock hint from the server goes straight to the panel.
        kiemtrahaguiDummy(true, knockHint);
        return;
    }
    auto* other = dynamic_cast<OtherPlayer*>(&seat);
    if (!other) return;
    // Another seat's card is made with the unknown face, since the server's face for it is not
    // used on this table.
    auto back = CardView::makeWithView(Card::UnknownCard(), *cardLayer());
    if (!back) return;
    engine::Node& view = *back->rectTransform();
    view.transform().setAnchoredPosition(DummyPlaces::PILE);
    view.transform().setLocalScale({DRAWN_SCALE, DRAWN_SCALE, 1});
    other->cards.push_back(back);
    // The older cards move aside for the new size, leaving out the last one, which has only just
    // been placed on the pile. otherHandRelaid() at the end goes over the whole hand once more.
    fanOtherHand(seat, other->cards.size() - 1, DummyPlaces::MOVE_SECONDS);
    const int n = static_cast<int>(other->cards.size());
    moveTo(*back, DummyPlaces::otherHandSlot(seat.seatPosition(), s->viewIndexOf(seat), n - 1, n),
           DummyPlaces::K_SCALE_CARD_OTHERPLAYER, DRAW_SECONDS);
    otherHandRelaid(seat);
}

// Builds the new meld from hand and row, then brings the row cards after the deepest one taken
// into the layer's hand. The lists must be complete before the closing step, which either searches
// again for the user or spaces the other seat's hand.
void GameDummy::laid(Player& seat, const std::vector<Card>& faces, int CM, int AT, const std::string& NN, int NNCM) {
    DummyTableView* s = dummyScene();
    seat.habaiDummy(faces, CM, 0, AT, 0, NN, NNCM, false);
    if (!s) return;
    MeldSeating* melds = MeldSeats::of(&seat);
    // Read after habaiDummy(), so a change that call makes to the seat's meld number is already
    // counted; meldSlot() treats 0 like the first meld.
    const int row = melds ? melds->phomIndex : 0;
    const int view = s->viewIndexOf(seat);
    const int n = static_cast<int>(faces.size());
    CardList meld;
    // Starts at the row's size, which means that nothing was taken and makes the loop further down
    // run zero times.
    int lowest = static_cast<int>(s->baitrenban.size());
    for (const Card& face : faces) {
        std::shared_ptr<CardView> card;
        // The user's own hand is searched before the row. For another seat the row comes first,
        // and a face-down card is turned up just for a face that does not lie there; the other way
        // round, the hand would lose too many cards.
        if (seat.isThisPlayer() && thisPlayer) {
            card = thisPlayer->findCardByCode(face.encode());
            if (card) removeCard(thisPlayer->cards, card.get());
        }
        if (!card) {
            card = byFace(s->baitrenban, face);
            if (card) {
                // The smallest index stays valid while cards are removed: taking one above it does
                // not shift it, and taking one below it replaces it. Taking cards 2 and 4 of six
                // gives 2 in either order, and the old cards 3 and 5 then remain from index 2 on.
                lowest = std::min(lowest, indexIn(s->baitrenban, card.get()));
                removeCard(s->baitrenban, card.get());
            }
        }
        if (!card && !seat.isThisPlayer()) card = takeFromOtherHand(seat, face);
        if (!card) {
            Debug::LogError("habaiDummy: " + face.getResourceName() + " is in neither the hand nor the row");
            continue;
        }
        card->card.isSelected = false;
        MeldTaps::removeEventTriggerDummy(*card);
        card->removeTapListeners();
        card->clearColor();
        // The slot is the number of cards placed so far, so a card that was not found leaves no
        // gap, while the spacing still follows the number of faces announced.
        moveTo(*card, DummyPlaces::meldSlot(view, row, static_cast<int>(meld.size()), n), DummyPlaces::K_SCALE,
               DummyPlaces::MOVE_SECONDS);
        meld.push_back(card);
    }
    // The meld is stored before kiemtrahaguiDummy() runs below, so the search can already send
    // cards to it and sees that the user has laid.
    if (melds) melds->listphomha.push_back(meld);
    if (n > 0) {
        // The lay effect over the middle of the new meld, a little above it, once its cards have landed.
        const engine::Vec2 first = DummyPlaces::meldSlot(view, row, 0, n);
        const engine::Vec2 last = DummyPlaces::meldSlot(view, row, n - 1, n);
        const engine::Vec2 middle{(first.x + last.x) / 2, (first.y + last.y) / 2 - 10};
        // A weak pointer, so the waiting timer does not keep a seat alive that leaves the table in
        // the meantime.
        std::weak_ptr<Player> layer = seat.shared_from_this();
        laterAs<GameDummy>(LAY_EFFECT_DELAY, [layer, AT, middle](GameDummy&) {
            if (MeldSeating* p = MeldSeats::of(layer.lock().get())) p->hieu_ung_ha_bai_dummy(AT, middle);
        });
    }
    // The row cards after the deepest one taken come into the seat's hand, newest first.
    auto* other = dynamic_cast<OtherPlayer*>(&seat);
    // Walks from the end, so erasing a card does not move the ones still to be visited. With
    // `lowest` at 2 and four cards left in the row, cards 3 and 2 go to the hand, in that order.
    for (int i = static_cast<int>(s->baitrenban.size()) - 1; i >= lowest; --i) {
        auto card = s->baitrenban[static_cast<std::size_t>(i)];
        s->baitrenban.erase(s->baitrenban.begin() + i);
        card->card.isSelected = false;
        card->removeTapListeners();
        card->clearColor();
        if (seat.isThisPlayer() && thisPlayer) {
            thisPlayer->cards.push_back(card);
            MeldTaps::addEventTriggerDummy(*card);
            moveTo(*card, {thisPlayer->getInHandCardsPos(*card), GameScene::thisPlayerCardInHandPosY()},
                   CardView::thisPlayerScale(), DummyPlaces::MOVE_SECONDS);
        } else if (other) {
            // In another seat's hand the card turns face down again: the face is forgotten, the
            // view is bound again and the star is switched off, as it would give the card away.
            // Its place is set later by otherHandRelaid().
            card->card = Card::UnknownCard();
            if (card->rectTransform()) {
                card->setRectTransform(*card->rectTransform());
                if (engine::Node* star = card->rectTransform()->findChild(CardView::STAR))
                    if (auto* mark = star->get<engine::Image>()) mark->setEnabled(false);
                engine::Tween::scale(*card->rectTransform(),
                                     {DummyPlaces::K_SCALE_CARD_OTHERPLAYER, DummyPlaces::K_SCALE_CARD_OTHERPLAYER, 1},
                                     DRAW_SECONDS)
                    .ease(engine::Ease::OutQuart);
            }
            other->cards.push_back(card);
        }
    }
    s->xeplaibaitrenban();
    if (seat.isThisPlayer() && thisPlayer) {
        thisPlayer->reArrangeCards();
        // After a lay the user stands where a draw would have left them, so the buttons are shown
        // with the draw flag set and discarding allowed.
        thisPlayerDaBocBai = true;
        cardInAutoSelectModeHa = cardInAutoSelectModeGui = false;
        kiemtrahaguiDummy(true, false);
    } else {
        otherHandRelaid(seat);
    }
}

// Moves one card from the sender's hand into a meld of `owner`. If the owner, the meld or the card
// is not found, the table's cards stay put, but the seat is still told of the send and the buttons
// or the hand are refreshed.
void GameDummy::sent(Player& seat, const std::string& owner, Card face, const std::vector<Card>& receiving, int CM,
                     int NNCM) {
    DummyTableView* s = dummyScene();
    auto receiver = getPlayer(owner);
    MeldSeating* laid = MeldSeats::of(receiver.get());
    Debug::Log(seat.name + " gui " + owner);
    CardList* meld = nullptr;
    if (laid)
        for (CardList& m : laid->listphomha) {
            // A meld is recognised by its first card being among the faces the server names, so
            // the order of those faces does not matter.
            if (!m.empty() && std::find(receiving.begin(), receiving.end(), m.front()->card) != receiving.end()) {
                meld = &m;
                break;
            }
            Debug::Log("khong gui duoc " + face.getResourceName());
        }
    if (meld && s) {
        std::shared_ptr<CardView> card;
        if (seat.isThisPlayer() && thisPlayer) {
            card = thisPlayer->findCardByCode(face.encode());
            if (card) removeCard(thisPlayer->cards, card.get());
        } else {
            card = takeFromOtherHand(seat, face);
        }
        if (card) {
            card->card.isSelected = false;
            MeldTaps::removeEventTriggerDummy(*card);
            card->removeTapListeners();
            // The colour of the sender's view replaces a greying left from the selection, so
            // clearColor() is not needed here as it is in laid().
            card->setColor(senderTint(s->viewIndexOf(seat)));
            meld->push_back(card);
            sortBy(*meld, &CardUtils::ComparisionDummy1);
            // The position in the owner's list plus one gives the meld number, as meldSlot()
            // counts from 1: the third meld of the list has slot 3.
            const int slot = static_cast<int>(meld - laid->listphomha.data()) + 1;
            const int view = s->viewIndexOf(*receiver);
            // The whole meld moves and not just the new card, because sorting may put that card in
            // the middle and a longer meld is packed closer: going from 5 to 6 cards narrows the
            // step from 21 to 16.8.
            for (std::size_t i = 0; i < meld->size(); ++i)
                moveTo(*(*meld)[i],
                       DummyPlaces::meldSlot(view, slot, static_cast<int>(i), static_cast<int>(meld->size())),
                       DummyPlaces::K_SCALE, SEND_SECONDS);
        } else {
            Debug::LogError("guibaiDummy: " + face.getResourceName() + " is not in " + seat.name + "'s hand");
        }
    }
    seat.guibaiDummy(owner, face, receiving, CM, NNCM);
    if (seat.isThisPlayer() && thisPlayer) {
        thisPlayer->reArrangeCards();
        thisPlayerDaBocBai = true;
        cardInAutoSelectModeHa = cardInAutoSelectModeGui = false;
        kiemtrahaguiDummy(true, false);
    } else {
        otherHandRelaid(seat);
    }
}

// --- rebuilds ---------------------------------------------------------------------------------------------------

void GameDummy::rebuildOtherHand(Player& seat, int count) {
    // Replaces the list of another seat's hand with `count` face-down cards set straight into
    // their slots. If a view cannot be made it returns early, without the alert being brought up
    // to date.
    auto* other = dynamic_cast<OtherPlayer*>(&seat);
    DummyTableView* s = dummyScene();
    if (!other || !s || !cardLayer()) return;
    other->cards.clear();
    const int view = s->viewIndexOf(seat);
    for (int i = 0; i < count; ++i) {
        auto back = CardView::makeWithView(Card::UnknownCard(), *cardLayer());
        if (!back) return;
        engine::Node& v = *back->rectTransform();
        v.transform().setAnchoredPosition(DummyPlaces::otherHandSlot(seat.seatPosition(), view, i, count));
        v.transform().setLocalScale({DummyPlaces::K_SCALE_CARD_OTHERPLAYER, DummyPlaces::K_SCALE_CARD_OTHERPLAYER, 1});
        other->cards.push_back(back);
    }
    otherHandRelaid(seat);
}

// Puts a seat's melds down at once, without flights, and returns the number of their codes: melds
// of 3 and 4 cards give 7. It adds to what the seat already holds, so the seat's old melds have to
// be cleared beforehand.
int GameDummy::rebuildMelds(Player& seat, const JSONNode& melds) {
    DummyTableView* s = dummyScene();
    int total = 0;
    MeldSeating* laid = MeldSeats::of(&seat);
    if (!s || !cardLayer() || !laid) return total;
    const int view = s->viewIndexOf(seat);
    for (const JSONNode& codes : melds.items()) {
        // The number goes up before the cards are placed, so the first meld of a cleared seat gets
        // slot 1.
        laid->phomIndex += 1;
        CardList meld;
        const int n = static_cast<int>(codes.size());
        for (const JSONNode& code : codes.items()) {
            const int c = code.asInt();
            auto card = CardView::makeWithView(Card::decode_dummy(c), *cardLayer());
            if (!card) continue;
            engine::Node& v = *card->rectTransform();
            v.transform().setLocalScale({DummyPlaces::K_SCALE, DummyPlaces::K_SCALE, 1});
            v.transform().setAnchoredPosition(
                DummyPlaces::meldSlot(view, laid->phomIndex, static_cast<int>(meld.size()), n));
            // A code above 100 is the starred form of the card, and the star has to be switched on
            // separately from the face.
            if (c > 100) showStar(*card);
            meld.push_back(card);
        }
        laid->listphomha.push_back(meld);
        // Counts the codes, including one whose view could not be made, since that card is still
        // not in the pile.
        total += n;
    }
    return total;
}

// The hand takes the order of the codes and is not sorted here. Each card gets its hand taps back,
// as the views are new.
void GameDummy::rebuildOwnHand(const JSONNode& codes) {
    DummyTableView* s = dummyScene();
    if (!thisPlayer || !s || !cardLayer()) return;
    thisPlayer->cards.clear();
    const int n = static_cast<int>(codes.size());
    const float scale = CardView::thisPlayerScale();
    for (int i = 0; i < n; ++i) {
        const int c = codes.at(static_cast<std::size_t>(i))->asInt();
        auto card = CardView::makeWithView(Card::decode_dummy(c), *cardLayer());
        if (!card) continue;
        engine::Node& v = *card->rectTransform();
        v.transform().setLocalScale({scale, scale, 1});
        // The place is computed from index and count, because the hand is still being filled and
        // its own size would give the wrong spacing.
        v.transform().setAnchoredPosition({thisPlayer->getInHandCardsPos(i, n), GameScene::thisPlayerCardInHandPosY()});
        if (c > 100) showStar(*card);
        MeldTaps::addEventTriggerDummy(*card);
        thisPlayer->cards.push_back(card);
    }
}

void GameDummy::rebuildRow(const JSONNode& codes, bool tappable) {
    DummyTableView* s = dummyScene();
    if (!s) return;
    // Drops the old list before the new cards are added, because the size of the list also serves
    // as the slot of the next card and has to start at 0.
    s->baitrenban = {};
    for (const JSONNode& code : codes.items()) {
        const int c = code.asInt();
        s->rowCard(Card::decode_dummy(c), static_cast<int>(s->baitrenban.size()), c > 100, tappable);
    }
}

// --- the hand end -----------------------------------------------------------------------------------------------

void GameDummy::finishThisGame(const JSONNode& results) {
    // Closes the hand in a fixed order: prepare the panels, set the laid cards aside, fill the
    // result rows while emptying the hands, then clear the row and show a special finish. The
    // panels are filled here while still waiting; afterHandEnd() opens the short one later.
    Game::finishThisGame(results);
    DummyTableView* s = dummyScene();
    DummyFunction* panel = s && s->dummyFunction ? s->dummyFunction.get() : nullptr;
    DummyFinishView* shortPanel = panel && panel->finishViewControl ? panel->finishViewControl.get() : nullptr;
    DummyFullFinishView* fullPanel =
        panel && panel->fullFinishViewControl ? panel->fullFinishViewControl.get() : nullptr;

    // The timer starts even without a panel, because afterHandEnd() also gives the leave button
    // back.
    laterAs<GameDummy>(SHORT_PANEL, [](GameDummy& g) { g.afterHandEnd(); });
    if (shortPanel) {
        shortPanel->startCountDown();
        if (shortPanel->Ready) {
            // The panel is used again for later hands, so the old listeners go first; otherwise
            // one press would send the ready once for each hand played.
            shortPanel->Ready->removeAllListeners();
            // The ready ends the result: the panels and the backdrop over the table go (the next hand is dealt
            // under it otherwise).
            shortPanel->own(shortPanel->Ready->onClick([held = engine::Ref<DummyFunction>(*panel)] {
                if (held) held->closeResult();
                if (const auto& connection = GameApplication::connection()) connection->sendReadyGame();
            }));
        }
        if (shortPanel->Detail && fullPanel) {
            shortPanel->Detail->removeAllListeners();
            shortPanel->own(shortPanel->Detail->onClick([fullPanel] {
                fullPanel->node().setActive(true);
                if (fullPanel->curtain) fullPanel->curtain->node().setActive(true);
            }));
        }
        // The rows are emptied for all views, so a seat that is missing from these results does
        // not show the figures of the last hand.
        for (auto& row : shortPanel->views) row.resetView();
    }
    if (fullPanel)
        for (auto& row : fullPanel->views) row.resetView();
    laterAs<GameDummy>(PANELS_CLOSE, [](GameDummy& g) {
        DummyTableView* sc = g.dummyScene();
        DummyFunction* p = sc && sc->dummyFunction ? sc->dummyFunction.get() : nullptr;
        // A panel that has been closed in the meantime, by the ready for instance, is left alone.
        if (!p || !p->finishViewControl || !p->finishViewControl->node().activeSelf()) return;
        p->closeResult();
    });

    // The laid cards are gathered before the seats' lists are cleared. They stay on the table and
    // must outlive those lists, since the timers below move them into the result rows.
    allcardInPhom.clear();
    for (const auto& seat : players) {
        MeldSeating* laid = MeldSeats::of(seat.get());
        if (!laid) continue;
        for (const CardList& meld : laid->listphomha)
            allcardInPhom.insert(allcardInPhom.end(), meld.begin(), meld.end());
        laid->listphomha.clear();
    }

    std::optional<std::pair<int, std::shared_ptr<Player>>> special;
    int place = 0;
    for (const JSONNode& entryConst : results.items()) {
        JSONNode entry = entryConst;
        // Counted before the name is looked up, so an entry without a seat still uses up its place
        // and the seats after it keep their right order.
        const int j = place++;
        auto seat = TableRecords::seatNamed(*this, entry, "N", "finish");
        if (!seat) continue;
        const DummyFinishRecord record = DummyFinishRecord::read(entry, handCards());
        const Gold::Amount M = record.change;
        seat->hideStatus();
        seat->finishDummy(entry.getInt("V"), record.gold, 0, M, entry);
        // Places 1 to 3 have their own text; the winner, and anything beyond 3, gets ORDERS[0].
        if (seat->isThisPlayer() && shortPanel && shortPanel->order)
            shortPanel->order->setText(j >= 1 && j <= 3 ? ORDERS[j] : ORDERS[0]);
        // A seat without a view, or with one outside 0..3, falls back to row 0, so the index stays
        // within the panels' four rows.
        const int k = getViewIndexOfPlayer(*seat).value_or(0);
        const std::size_t rowIndex = k >= 0 && k < 4 ? static_cast<std::size_t>(k) : 0;
        if (shortPanel) shortPanel->views[rowIndex].fill(*seat, record, j);
        if (fullPanel) {
            // A result other than 0 marks a special finish. Should several entries have one, the
            // last one read is the one shown.
            if (const int type = fullPanel->views[rowIndex].fill(*seat, record, j)) special = std::pair{type, seat};
            // The laid cards move into the row 2.5 s later.
            laterAs<GameDummy>(LAID_TO_ROWS, [laid = record.laid, rowIndex](GameDummy& g) {
                // The panel is looked up again when the timer fires, because the scene may have
                // changed by then; the row index and the laid cards were copied into the timer.
                DummyTableView* sc = g.dummyScene();
                if (!sc || !sc->dummyFunction || !sc->dummyFunction->fullFinishViewControl) return;
                sc->dummyFunction->fullFinishViewControl->views[rowIndex].takeLaidCards(laid, g.allcardInPhom);
            });
        }
        if (auto* other = dynamic_cast<OtherPlayer*>(seat.get())) {
            // The views are destroyed before the list is cleared, as the list is what still leads
            // to them.
            for (const auto& c : other->cards)
                if (c->rectTransform()) c->rectTransform()->destroy();
            other->cards.clear();
            if (other->alarmAlert) other->alarmAlert->setActive(false);
        } else if (seat->isThisPlayer() && thisPlayer) {
            for (const auto& c : thisPlayer->cards)
                if (c->rectTransform()) c->rectTransform()->destroy();
            thisPlayer->cards.clear();
            // A change of at least 1 plays the first sound; 0 and losses play the second.
            if (M >= 1)
                SoundManager::playNhatAudio();
            else
                SoundManager::playBetAudio();
        }
    }
    if (s) {
        for (const auto& c : s->baitrenban)
            if (c->rectTransform()) c->rectTransform()->destroy();
        s->baitrenban.clear();
        if (s->bobai) {
            s->bobai->destroy();
            s->bobai = {};
        }
        if (special && cardLayer() && s->res) {
            using Anim = DummyRes::Anim;
            // Type 5 picks the first animation and type 6 the second; the remaining types share
            // the third.
            const Anim kind = special->first == 5   ? Anim::pf_anim_finish1
                              : special->first == 6 ? Anim::pf_anim_finish2
                                                    : Anim::pf_anim_finish3;
            engine::Node& anim = s->res->instantiate(kind, *cardLayer());
            anim.transform().setAnchoredPosition(DummyPlaces::finishTextPos(s->viewIndexOf(*special->second)));
            // The larger scale for the user goes on the outer node, where the pop inside it does
            // not overwrite it.
            if (special->second->isThisPlayer()) anim.transform().setLocalScale({1.6f, 1.6f, 1});
            anim.destroy(SPECIAL_FINISH_SECONDS);
        }
    }
}

// Opens the result once the delay after the hand end is over. The texts are set on each opening,
// so they follow the current language.
void GameDummy::afterHandEnd() {
    DummyTableView* s = dummyScene();
    // A hand dealt meanwhile keeps its table: the result does not open over it.
    if (!s || state() != State::WAITING) return;
    scene()->enableLeaveGameButton(1);
    DummyFunction* panel = s->dummyFunction ? s->dummyFunction.get() : nullptr;
    if (!panel) return;
    panel->hideDummyOnTurnFuntions(true);
    if (panel->finishViewControl) {
        DummyFinishView& shortPanel = *panel->finishViewControl;
        shortPanel.node().setActive(true);
        if (shortPanel.curtain) shortPanel.curtain->node().setActive(true);
        const Strings& t = *Strings::instance();
        if (shortPanel.text_ready) shortPanel.text_ready->setText(t.gameplay_siam_btn_sansang());
        if (shortPanel.text_detail) shortPanel.text_detail->setText(t.gameplay_siam_btn_chitiet());
        engine::Node& node = shortPanel.node();
        // The panel shrinks from 1.2 to its full size in 0.3 seconds; the reference is tested on
        // each step, as the panel may be gone before the tween ends.
        engine::Tween::value(node, 1.2f, 1, 0.3f, [n = engine::Ref<engine::Node>(node)](float v) {
            if (n) n->transform().setLocalScale({v, v, 1});
        });
    }
    if (panel->image) {
        panel->image->node().setActive(true);
        engine::Node& node = panel->image->node();
        // The backdrop darkens to an alpha of 186/255, about 0.73. The tween runs on the 0..255
        // scale and is cut to whole steps before the division.
        engine::Tween::value(node, 0, 186, 0.5f, [img = panel->image](float v) {
            if (img) img->setColour(engine::Colour{0, 0, 0, static_cast<float>(static_cast<int>(v)) / 255});
        });
    }
}
