/*
 * Seat behaviour for a hand, from turn to play or pass to result, is written once as a template
 * over the user's seat and the other seats. Members that differ are specialised, and those for the
 * user alone carry a requires clause. Taps only send a request or change the selection; cards
 * leave the hand and the turn moves on when danhbaiTienlen or boluot runs. Both hand the turn on
 * by calling onTurnTienLen on the next seat. The seats share lastCards, lastPlayer and
 * lastTurnCards through the model, so these must be up to date before that call.
 */
#include "games/shedding/SheddingSeat.h"
#include "games/shedding/SheddingSends.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "app/Utils.h"
#include "base/Debug.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/widgets/Image.h"
#include "games/shedding/SheddingGame.h"
#include "games/shedding/TienLenFunctions.h"
#include "json/JSONNode.h"
#include "table/GameScene.h"
#include "table/cards/Resource.h"
#include "table/model/Game.h"
#include "table/seats/CharacterScript.h"
#include "table/seats/SeatButtons.h"
#include "table/seats/SeatFactory.h"
#include "texts/Strings.h"

namespace {

constexpr engine::Colour STATUS_WHITE = engine::Colour::rgba(255, 255, 255, 255);
constexpr engine::Colour STATUS_BLACK = engine::Colour::rgba(0, 0, 0, 255);

using SeatButtons::bindTap;
using SeatButtons::setShown;

void stopBlinking(const engine::Ref<engine::Button>& button) {
    SeatButtons::setBlinking(button, false);
}

void startBlinking(const engine::Ref<engine::Button>& button) {
    SeatButtons::setBlinking(button, true);
}

// The shedding model of a seat's table; none at another family's table (the Xoc Dia one).
const SheddingGame* sheddingTable(const std::shared_ptr<Game>& g) {
    return dynamic_cast<const SheddingGame*>(g.get());
}

}  // namespace

// --- every seat -----------------------------------------------------------------------------------------------------

SheddingSeating::PlayFan SheddingSeating::drawPlayFan(int count) {
    const int W = CardView::WIDTH();
    PlayFan fan;
    // One random shift is drawn for each play and shared by its cards, so the row stays straight
    // wherever it lands.
    const int a = engine::Random::range(-W, W);
    fan.e = engine::Random::range(-(2 * W / 3), 2 * W / 3);
    // Half the distance between the first and last card, so that at() centres the row before the
    // shift. With W = 100 and 5 cards it is about 3.8 * 50 - 50 = 140: the cards stand at 0 to
    // 280, less 140, which is -140 to 140. A single card gives 0.
    const double spread = ((count * 0.7 - 0.7) + 1) * W * 0.5 - W / 2;
    fan.d = a + static_cast<int>(std::trunc(spread));
    return fan;
}

engine::Vec3 SheddingSeating::PlayFan::at(int i) const {
    return {0.7f * static_cast<float>(CardView::WIDTH()) * static_cast<float>(i) - static_cast<float>(d),
            static_cast<float>(e), 0};
}

std::string SheddingSeating::tienLenResultText(int v, int d, bool atSam, bool samDeclared, bool cardsLeft,
                                               Gold::Amount winnings, bool& logged) {
    const Strings& t = *Strings::instance();
    // Tells the caller whether to log the result line. One case below turns it off.
    logged = true;
    if (!atSam) {
        Debug::Log("case Tien len");
        switch (v) {
            case 2:
                return t.lose();
            case 3:
                return t.gameplay_four_of_two();
            case 4:
                return t.gameplay_five_straight_pairs();
            case 5:
                return t.gameplay_six_pairs();
            case 6:
                return t.gameplay_royal_flush();
            default:
                return t.gameplay_win();
        }
    }
    Debug::Log("case Sam");
    switch (v) {
        // In a declared hand the cards left decide the text: code 1 with cards left reads "bắt
        // sâm", and with none left "ăn sâm". Without a declaration both codes 1 and 2 read as a
        // win.
        case 1:
            return samDeclared ? (cardsLeft ? "bắt sâm" : "ăn sâm") : t.gameplay_win();
        case 2:
            return samDeclared ? "bị bắt sâm" : t.gameplay_win();
        case 3:
            return "5 đôi";
        case 4:
            return "3 xám";
        case 5:
            return "đồng hoa";
        case 6:
            return "Tứ qúy";
        case 7:
            return "sảnh rồng";
        case 8:
            return "đền làng";
        case 10:
            // A standing declaration with no cards left is tested first and ignores d. Otherwise d
            // decides: 16 reads "Cóng", 15 reads "Thua".
            if (samDeclared && !cardsLeft) {
                logged = false;
                return "Phạt";
            }
            Debug::Log(fmt::format("case 10 winning: {}", winnings));
            return d > 15 ? "Cóng" : "Thua";
        default:
            return t.gameplay_win();
    }
}

void SheddingSeating::removeFinishCards() {
    // The cards are found by tag and not through their seats, so one call clears the rows of every
    // seat, and a call with none left does nothing.
    for (engine::Node* view : engine::Node::findAllWithTag(FINISH_TAG)) view->destroy();
}

template <class Seat>
void SheddingSeat<Seat>::showBoLuot() {
    this->showStatus(Strings::instance()->gameplay_tienlen_drop_turn(), STATUS_WHITE, STATUS_BLACK);
    this->setDarker(true);
}

template <class Seat>
void SheddingSeat<Seat>::bao_mot() {
    this->chat("Báo 1", "", "", "", false);
    if (this->viewControl) this->viewControl->showWinnerImage("Báo 1");
}

template <class Seat>
void SheddingSeat<Seat>::bao_sam() {
    if (this->viewControl) this->viewControl->showWinnerImage("Báo sâm");
}

template <class Seat>
void SheddingSeat<Seat>::turn() {
    this->countDown(Player::TURN_SECONDS);
}

// Starts the ring alone: while everyone declares there are no play buttons, no lifted cards and no
// automatic pass.
template <class Seat>
void SheddingSeat<Seat>::onTurnSam() {
    turn();
}

// Marks this seat as out of the trick, ends the trick if the others are out too, and only then
// gives the next seat its turn.
template <class Seat>
void SheddingSeat<Seat>::boluot(const std::string& nextPlayer) {
    this->stopCountDown();
    if constexpr (std::derived_from<Seat, ThisPlayer>) stopTurnBlinking();
    boLuot = true;
    showBoLuot();
    auto g = this->game();
    if (!g) return;
    // Counts the seats that have passed, this one included, and starts at 1 for a watcher. At a
    // table of four the trick ends at the third pass, since 3 >= 4 - 1.
    std::size_t passed = g->state() == Game::State::VIEWING ? 1 : 0;
    for (const auto& seat : g->players)
        if (const SheddingSeating* shedding = SheddingSeats::of(seat.get())) passed += shedding->boLuot;
    // The turn back at the seat whose play lies on the table ends the trick too: after a rejoin the passes made
    // before it are not known, and the server's next player is what says the others are out.
    const bool backToPlayer = g->lastPlayer && !g->lastCards.empty() && g->lastPlayer->name == nextPlayer;
    // The test for an empty list must come first: size() is unsigned, and 0 - 1 would wrap to a
    // huge number.
    if (!g->players.empty() && (passed >= g->players.size() - 1 || backToPlayer)) {
        // The trick is over: its cards turn face down, and go a little later.
        for (const auto& card : g->lastTurnCards) {
            if (!card || !card->image) continue;
            card->image->setSprite(Resource::getCardBackSprite());
            std::weak_ptr<CardView> held = card;
            // Each timer removes just its own card, so cards of a new trick laid meanwhile stay.
            // The serial keeps a late timer from touching the list of another table, and the weak
            // pointer covers a card that is already gone.
            engine::Tween::delayedCall(TRICK_CLEAR_SECONDS, [held, table = g->serial()] {
                auto gone = held.lock();
                if (!gone || !gone->rectTransform()) return;
                if (auto current = Game::currentIf(table)) std::erase(current->lastTurnCards, gone);
                gone->rectTransform()->destroy();
            });
        }
        for (const auto& seat : g->players) {
            if (SheddingSeating* shedding = SheddingSeats::of(seat.get())) shedding->boLuot = false;
            seat->hideStatus();
        }
        // Emptied before the next seat's turn starts, so that turn is a lead: the user's pass
        // button is hidden and the suggestion has nothing to beat.
        g->lastCards.clear();
    }
    if (auto next = g->getPlayer(nextPlayer)) next->onTurnTienLen();
}

template <class Seat>
void SheddingSeat<Seat>::play(const std::vector<Card>& cards, int mc, const std::string& nn) {
    Debug::LogWarning("process danh bai");
    auto g = this->game();
    if (!g) return;
    // Must run before lastPlayer is overwritten, because the stakes come from the seat that played
    // before. With mc 2 and a stake of 100 the amount is 200.
    if (mc > 0 && g->lastPlayer) Player::antien_effect(*this, *g->lastPlayer, Gold::product(mc, g->stake));
    g->lastPlayer = this->shared_from_this();
    // Stored before the next turn starts, since that seat's onTurnTienLen measures its hand
    // against these cards.
    g->lastCards = cards;
    this->stopCountDown();
    if (auto next = g->getPlayer(nn)) next->onTurnTienLen();
}

template <class Seat>
void SheddingSeat<Seat>::result(int v, Gold::Amount newAg, Gold::Amount winnings, int d, const JSONNode& jcards) {
    this->stopCountDown();
    const SheddingGame* table = sheddingTable(this->game());
    // At a table of another family there is no shedding model, and the text falls back to the Tien
    // Len reading with no declaration.
    const bool atSam = table && table->samResults();
    bool logged = true;
    const std::string text =
        tienLenResultText(v, d, atSam, table && table->samDeclared(), jcards.size() > 0, winnings, logged);
    if (logged) Debug::Log(this->name + " result: " + text);
    this->finishEffect(text, newAg, winnings);
}

template <class Seat>
void SheddingSeat<Seat>::showCardsInHandByReconnectionTienLen(const JSONNode& jcards) {
    // Another seat's hand is not rebuilt.
    if constexpr (std::derived_from<Seat, ThisPlayer>) rejoinHand(jcards);
}

// --- the user's seat -------------------------------------------------------------------------------------------------

template <class Seat>
void SheddingSeat<Seat>::stopTurnBlinking() requires std::derived_from<Seat, ThisPlayer> {
    // Covers pass and play only. The deselect button, fbtn_2, stops blinking in its own tap
    // action.
    stopBlinking(this->fbtn_1);
    stopBlinking(this->fbtn_3);
}

template <>
void SheddingSeat<ThisPlayer>::danhbaiTienlen(const std::vector<Card>& played, int mc, const std::string& nn) {
    play(played, mc, nn);
    stopTurnBlinking();
    auto g = game();
    const PlayFan fan = drawPlayFan(static_cast<int>(played.size()));
    for (std::size_t i = 0; i < played.size(); ++i) {
        // Cards are matched by code and not by what is selected, so a play the user did not lift
        // by hand leaves the hand just as well. The fan place follows the index in the play, so a
        // card not found leaves a gap.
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
        // The card passes from the hand to the table's list, which keeps it alive until the trick
        // is cleared; the local pointer holds it between the two steps.
        std::erase(cards, card);
        if (g) g->lastTurnCards.push_back(card);
        // Without this a tap on the table card would still flip its selection and lift it.
        card->removeTapListeners();
    }
    // Done once after the loop, so the remaining cards close up in a single move.
    reArrangeCards();
}

template <class Seat>
void SheddingSeat<Seat>::rejoinHand(const JSONNode& jcards) requires std::derived_from<Seat, ThisPlayer> {
    // The user's own hand comes back face up.
    std::vector<Card> hand = ThisPlayer::cardsFromCodes(jcards, {&Card::isFaceCode, &Card::decode_tienlen}, "rejoin");
    this->setOnPlayingPosition();
    this->showHandAtSlots(hand);
    // The seat owns its cards and each card owns its tap action, so a shared pointer to the seat
    // in the action would form a cycle and neither would be freed.
    std::weak_ptr<ThisPlayer> self = std::static_pointer_cast<ThisPlayer>(this->shared_from_this());
    for (const auto& card : this->cards) {
        std::weak_ptr<CardView> held = card;
        card->setTapAction([held, self] {
            if (auto tapped = held.lock()) tapped->invertSelected();
            // A tap means the user is choosing for himself, so the play button stops calling for
            // the suggested cards.
            if (auto seat = self.lock()) stopBlinking(seat->fbtn_3);
        });
    }
}

template <class Seat>
void SheddingSeat<Seat>::initializeTienlenButtons() requires std::derived_from<Seat, ThisPlayer> {
    TienLenFunctions* panel = TienLenFunctions::of(this->scene());
    if (!panel) return;
    panel->bindButtons();
    // The seat keeps the panel's buttons as its own, so the turn code can blink and hide them
    // without looking up the panel again.
    this->fbtn_1 = panel->function1;
    this->fbtn_2 = panel->function2;
    this->fbtn_3 = panel->function3;
    std::weak_ptr<SheddingSeat> self = std::static_pointer_cast<SheddingSeat>(this->shared_from_this());
    // Wraps a plain function on the seat into a tap action that does nothing once the seat is
    // gone. The lambdas passed in capture nothing, which lets them convert to the function
    // pointer.
    auto on = [self](void (*act)(SheddingSeat&)) {
        return [self, act] {
            if (auto seat = self.lock()) act(*seat);
        };
    };
    if (this->fbtn_1) bindTap(*this->fbtn_1, on([](SheddingSeat& seat) { seat.send_boluot(); }));
    if (this->fbtn_2)
        bindTap(*this->fbtn_2, on([](SheddingSeat& seat) {
            seat.send_bochon();
            stopBlinking(seat.fbtn_2);
        }));
    if (this->fbtn_3) bindTap(*this->fbtn_3, on([](SheddingSeat& seat) { seat.send_danhbai(); }));
}

template <class Seat>
std::vector<Card> SheddingSeat<Seat>::suggestion() const requires std::derived_from<Seat, ThisPlayer> {
    auto g = this->game();
    const SheddingGame* table = sheddingTable(g);
    // No shedding model gives an empty suggestion, which onTurnTienLen reads as having nothing to
    // play.
    if (!table) return {};
    return table->suggestPlay(g->lastCards, this->handCards());
}

template <>
void SheddingSeat<ThisPlayer>::onTurnTienLen() {
    turn();
    // A pass still waiting from an earlier turn would otherwise be sent during this one.
    cancelAutoPass();
    auto g = game();
    GameScene* s = scene();
    // Shown before the rest because the steps below hide single buttons again; shown last, the
    // panel would undo them.
    if (TienLenFunctions* panel = TienLenFunctions::of(s)) panel->showTienLenFuntionsOnTurn(0);
    const std::vector<Card> suggested = suggestion();
    // Two or more suggested cards are always lifted. A single one is lifted only if its N is 15 or
    // the hand is down to two cards; with ten cards in hand and another single suggested, nothing
    // is lifted and the play button does not blink.
    const bool lift = suggested.size() > 1 || (suggested.size() == 1 && (suggested[0].N == 15 || cards.size() <= 2));
    if (lift) {
        startBlinking(fbtn_3);
        // Selection is a toggle, so every card is lowered first. A wanted card that was already up
        // would otherwise be pushed down by the loop that follows.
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
    // A hand smaller than the play cannot answer it: 3 cards against 5 hide the play button and
    // start the automatic pass. On a lead toBeat is 0 and this is never true.
    if (cards.size() < toBeat) {
        setShown(fbtn_3, false);
        std::weak_ptr<SheddingSeat> self = std::static_pointer_cast<SheddingSeat>(shared_from_this());
        auto pass = [self] {
            auto seat = self.lock();
            // The seat may have outlived its table by the time the delay ends, so the game is
            // checked as well as the seat.
            if (seat && seat->game()) seat->send_boluot();
        };
        if (s) e_sendboluot_delayed = s->startRoutine(Utils::cr_runDelayed(AUTO_PASS_SECONDS, std::move(pass)));
    }
    if (toBeat == 0) setShown(fbtn_1, false);  // a lead cannot be passed
}

template <class Seat>
void SheddingSeat<Seat>::cancelAutoPass() requires std::derived_from<Seat, ThisPlayer> {
    // Called at a new turn, after a pass, at the finish and on reconnection, whether or not a pass
    // is waiting.
    e_sendboluot_delayed.stop();
}

template <class Seat>
void SheddingSeat<Seat>::send_boluot() requires std::derived_from<Seat, ThisPlayer> {
    // The request leaves the seat's boLuot flag and the turn as they are; boluot changes both. The
    // lifted cards are lowered here, and a waiting automatic pass is dropped so that the same turn
    // is not passed twice.
    Seat::sendTable(SheddingSends::pass);
    send_bochon();
    cancelAutoPass();
}

template <class Seat>
void SheddingSeat<Seat>::send_danhbai() requires std::derived_from<Seat, ThisPlayer> {
    JSONNode codes = JSONNode::array();
    for (const auto& card : this->cards)
        if (card && card->isSelected()) codes.append(card->card.encode_tienlen());
    // A play of no card is no play: the turn stays the user's until cards are lifted or the turn is passed.
    if (codes.size() == 0) {
        Debug::Log("play: no card lifted, nothing sent");
        return;
    }
    // The cards stay in the hand, still lifted, until danhbaiTienlen takes them out, so a play
    // that is not accepted costs the user nothing.
    Seat::sendTable(SheddingSends::play, std::move(codes));
    stopTurnBlinking();
}

template <class Seat>
void SheddingSeat<Seat>::send_bochon() requires std::derived_from<Seat, ThisPlayer> {
    // Sends nothing to the server: it only lowers the lifted cards, for the deselect button and
    // after a pass.
    for (const auto& card : this->cards)
        if (card && card->isSelected()) card->invertSelected();
}

template <>
void SheddingSeat<ThisPlayer>::finishTienLen(int v, Gold::Amount newAg, Gold::Amount winnings, int d,
                                             const JSONNode& jcards) {
    // The codes of the cards left serve only the result text here; unlike the other seats, the
    // user's seat lays out no row from them.
    result(v, newAg, winnings, d, jcards);
    takeFinishGold(newAg);
    stopTurnBlinking();
    // The hand is over: a pass still pending would reach the next one.
    cancelAutoPass();
}

// --- the other seats -----------------------------------------------------------------------------------------------

template <>
void SheddingSeat<OtherPlayer>::onTurnTienLen() {
    turn();
    // The false keeps the deselect button out of the hiding, so cards the user has lifted ahead of
    // his turn can still be lowered.
    if (TienLenFunctions* panel = TienLenFunctions::of(scene())) panel->hideTienLenOnTurnFuntions(false);
}

template <>
void SheddingSeat<OtherPlayer>::danhbaiTienlen(const std::vector<Card>& played, int mc, const std::string& nn) {
    play(played, mc, nn);
    // The count drops before the return for an empty play and before the scene is checked, so it
    // stays right even when no card can be drawn.
    setCards(cardsInHand - static_cast<int>(played.size()));
    if (played.empty()) return;
    auto g = game();
    GameScene* s = scene();
    if (!g || !s || !s->cardLayer) return;
    const PlayFan fan = drawPlayFan(static_cast<int>(played.size()));
    engine::Vec2 from = seatPosition();
    // The cards start at the face-down stack; without one they start at the seat itself.
    if (cardTransform) from = from + cardTransform->transform().anchoredPosition();
    for (std::size_t i = 0; i < played.size(); ++i) {
        // New views are made because this seat's hand is just a stack with a number, with no card
        // views to move.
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

template <>
void SheddingSeat<OtherPlayer>::finishTienLen(int v, Gold::Amount ag, Gold::Amount winnings, int d,
                                              const JSONNode& jcards) {
    result(v, ag, winnings, d, jcards);
    if (cardTransform) cardTransform->destroy();
    // Cleared along with the view, so that no later play takes its starting point from the
    // finished stack.
    cardTransform.reset();
    const auto n = static_cast<int>(jcards.size());
    if (n == 0 || !rectTransform) return;
    const auto W = static_cast<float>(CardView::WIDTH());
    // Half the width of a row in which each card shows a third of the one beneath. With W = 90 and
    // 4 cards the row is 180 wide and g is 90, so the cards move to x = -90, -60, -30 and 0.
    const float g = ((static_cast<float>(n) / 3 - 1.0f / 3) + 1) * W * 0.5f;
    for (int i = 0; i < n; ++i) {
        auto card = CardView::makeWithView(Card::decode_tienlen(jcards.at(static_cast<std::size_t>(i))->asInt()),
                                           *rectTransform);
        if (!card) break;
        engine::Node& view = *card->rectTransform();
        view.setTag(FINISH_TAG);
        // Keeps the seat view's first two children below the row, and each card above the one
        // before it.
        view.setSiblingIndex(static_cast<std::size_t>(i) + 2);
        engine::Tween::moveLocal(view, {static_cast<float>(i) * W / 3 - g, 0, 0}, PLAY_SECONDS)
            .ease(engine::Ease::OutQuart)
            .delay(FINISH_DELAY);
    }
    // Clears the rows of all seats by their tag. Several seats may set this timer, and the later
    // calls then find nothing left.
    later(FINISH_SECONDS, [](Player&) { removeFinishCards(); });
}

// The template's members are defined in this source file, so both seat kinds are instantiated here
// for the code that uses them. These lines must follow the definitions: a member defined further
// down would not be generated.
template class SheddingSeat<ThisPlayer>;
template class SheddingSeat<OtherPlayer>;

SheddingSeating* SheddingSeats::of(Player* seat) {
    return seatPart<SheddingSeating>(seat);
}

const SheddingSeating* SheddingSeats::of(const Player* seat) {
    // Gives null both for a null seat and for a seat of another family, so callers test the result
    // before using it.
    return dynamic_cast<const SheddingSeating*>(seat);
}

SheddingUser* SheddingSeats::user(const Game& game) {
    return seatPart<SheddingUser>(game.thisPlayer.get());
}
