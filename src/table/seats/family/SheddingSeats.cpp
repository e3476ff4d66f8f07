// The seats at the shedding tables, Tien Len and Sam (Player.h, ThisPlayer.h, OtherPlayer.h): a play and a pass,
// the turn with its suggested play and the user's buttons, the hand of a rejoin, and the result of a hand.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "app/Utils.h"
#include "base/Debug.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/widgets/Image.h"
#include "json/JSONNode.h"
#include "table/GameScene.h"
#include "table/cards/Resource.h"
#include "table/control/GameSceneControl.h"
#include "table/control/family/TienLenFunctions.h"
#include "table/model/Game.h"
#include "table/seats/CharacterScript.h"
#include "table/seats/OtherPlayer.h"
#include "table/seats/Player.h"
#include "table/seats/SeatButtons.h"
#include "table/seats/ThisPlayer.h"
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

}  // namespace

// --- every seat -----------------------------------------------------------------------------------------------------

namespace {

// Both games start a turn here. The Sam handlers stop at the countdown, while the Tien Len ones go
// on to the user's buttons.
void turn(Player& seat) {
    seat.countDown(Player::TURN_SECONDS);
}

// The pass of a seat whose timer (and the user's blinking) stopped; `g` the seat's table.
void passed(Player& seat, const std::shared_ptr<Game>& g, const std::string& nextPlayer) {
    // The flag is set before the count below, so this seat's own pass is part of it.
    seat.boLuot = true;
    seat.showBoLuot();
    if (!g) return;
    // In the VIEWING state the count starts at one, so with four seats in `players` two passes
    // already reach the three that end a trick; otherwise it takes three.
    std::size_t passed = g->state() == Game::State::VIEWING ? 1 : 0;
    for (const auto& seat : g->players) passed += seat->boLuot;
    // The turn back at the seat whose play lies on the table ends the trick too: after a rejoin the passes made
    // before it are not known, and the server's next player is what says the others are out.
    const bool backToPlayer = g->lastPlayer && !g->lastCards.empty() && g->lastPlayer->name == nextPlayer;
    // The empty check comes first because `size() - 1` is unsigned and would wrap to a huge number
    // for no players.
    if (!g->players.empty() && (passed >= g->players.size() - 1 || backToPlayer)) {
        // The trick is over: its cards turn face down, and go a little later.
        for (const auto& card : g->lastTurnCards) {
            if (!card || !card->image) continue;
            card->image->setSprite(Resource::getCardBackSprite());
            // The delayed call holds the card weakly and knows the table by its serial, so it
            // neither keeps a card alive nor touches the list of another table opened in the
            // meantime.
            std::weak_ptr<CardView> held = card;
            engine::Tween::delayedCall(Player::TRICK_CLEAR_SECONDS, [held, table = g->serial()] {
                // The locked pointer keeps the card alive through the erase, which may drop its
                // last other owner, so that its node can still be destroyed afterwards.
                auto gone = held.lock();
                if (!gone || !gone->rectTransform()) return;
                // Cards leave the list one by one instead of the list being cleared, since the
                // next trick may have put its own cards there during the delay.
                if (auto current = Game::currentIf(table)) std::erase(current->lastTurnCards, gone);
                gone->rectTransform()->destroy();
            });
        }
        // The pass flags go back to false for all seats, otherwise the old passes would count
        // towards the end of the next trick.
        for (const auto& seat : g->players) {
            seat->boLuot = false;
            seat->hideStatus();
        }
        // An empty `lastCards` is what marks a lead. It must be cleared before the next seat's
        // turn starts below, because the user's turn reads it for the suggestion and for hiding
        // the pass button.
        g->lastCards.clear();
    }
    // A name that matches no seat starts no turn.
    if (auto next = g->getPlayer(nextPlayer)) next->onTurnTienLen();
}

// Shared by both kinds of seat: it records the play on the table and hands over the turn. Moving
// or creating the card views is left to the caller.
void play(Player& seat, const std::shared_ptr<Game>& g, int mc, const std::vector<Card>& cards, const std::string& nn) {
    Debug::LogWarning("process danh bai");
    if (!g) return;
    // The effect needs the seat whose play lay on the table until now, so it runs before
    // `lastPlayer` is overwritten. The amount is `mc` times the stake: `mc` 2 at a stake of 100
    // gives 200.
    if (mc > 0 && g->lastPlayer) Player::antien_effect(seat, *g->lastPlayer, Gold::product(mc, g->stake));
    g->lastPlayer = seat.shared_from_this();
    // Stored before the next turn starts, since the user's suggestion is worked out against these
    // cards.
    g->lastCards = cards;
    seat.stopCountDown();
    if (auto next = g->getPlayer(nn)) next->onTurnTienLen();
}

// Turns the result code into its text and plays the effect. A non-empty `jcards` means the seat
// still held cards, which some Sam results depend on.
void finished(Player& seat, const std::shared_ptr<Game>& g, int v, Gold::Amount newAg, Gold::Amount winnings, int d,
              const JSONNode& jcards) {
    seat.stopCountDown();
    const bool atSam = g && g->samResults();
    bool logged = true;
    const std::string text =
        Player::tienLenResultText(v, d, atSam, g && g->samDeclared(), jcards.size() > 0, winnings, logged);
    if (logged) Debug::Log(seat.name + " result: " + text);
    seat.finishEffect(text, newAg, winnings);
}

}  // namespace

void Player::showBoLuot() {
    showStatus(Strings::instance()->gameplay_tienlen_drop_turn(), STATUS_WHITE, STATUS_BLACK);
    setDarker(true);
}

// Picks one random place for a whole play, so that its cards keep their spacing. `e` is the shared
// height; `d` is the random shift plus half the distance from first to last card. With a width of
// 100, two cards and a shift of 0, `d` is 1.7 * 100 * 0.5 - 50 = 35.
Player::PlayFan Player::drawPlayFan(int count) {
    const int W = CardView::WIDTH();
    PlayFan fan;
    const int a = engine::Random::range(-W, W);
    fan.e = engine::Random::range(-(2 * W / 3), 2 * W / 3);
    const double spread = ((count * 0.7 - 0.7) + 1) * W * 0.5 - W / 2;
    fan.d = a + static_cast<int>(std::trunc(spread));
    return fan;
}

// Cards lie 0.7 of a width apart, so each covers part of the one before. For a width of 100 and
// `d` 35, two cards land at x -35 and 35. As `d` is subtracted, a larger shift moves the fan left.
engine::Vec3 Player::PlayFan::at(int i) const {
    return {0.7f * static_cast<float>(CardView::WIDTH()) * static_cast<float>(i) - static_cast<float>(d),
            static_cast<float>(e), 0};
}

// The same `v` reads differently in the two games, so `atSam` picks the table of texts first;
// codes not listed give the plain win text. `logged` is an output: whatever the caller put in is
// overwritten.
std::string Player::tienLenResultText(int v, int d, bool atSam, bool samDeclared, bool cardsLeft, Gold::Amount winnings,
                                      bool& logged) {
    const Strings& t = *Strings::instance();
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
            // The one result that clears `logged`, so the caller writes no result line for it.
            if (samDeclared && !cardsLeft) {
                logged = false;
                return "Phạt";
            }
            Debug::Log(fmt::format("case 10 winning: {}", winnings));
            // `d` matters only here: 16 gives "Cóng", 15 still gives "Thua".
            return d > 15 ? "Cóng" : "Thua";
        default:
            return t.gameplay_win();
    }
}

void Player::bao_mot() {
    chat("Báo 1", "", "", "", false);
    if (viewControl) viewControl->showWinnerImage("Báo 1");
}

void Player::bao_sam() {
    if (viewControl) viewControl->showWinnerImage("Báo sâm");
}

// --- the user's seat -------------------------------------------------------------------------------------------------

void ThisPlayer::stopTurnBlinking() {
    stopBlinking(fbtn_1);
    stopBlinking(fbtn_3);
}

// Applies a pass to the table; asking for one is `send_boluot`. Timer and blinking stop first
// because `passed` may start the next turn before it returns.
void ThisPlayer::boluot(const std::string& nextPlayer) {
    stopCountDown();
    stopTurnBlinking();
    passed(*this, game(), nextPlayer);
}

void ThisPlayer::onTurnSam() {
    turn(*this);
}

// The played cards are the hand's own views, moved from the hand to the table, so the flight
// starts wherever each card lies.
void ThisPlayer::danhbaiTienlen(const std::vector<Card>& played, int mc, const std::string& nn) {
    play(*this, game(), mc, played, nn);
    stopTurnBlinking();
    auto g = game();
    const PlayFan fan = drawPlayFan(static_cast<int>(played.size()));
    for (std::size_t i = 0; i < played.size(); ++i) {
        auto card = findCardByCode(played[i].encode());
        // The slot `i` of a skipped card stays empty in the fan, as the others keep their places.
        if (!card) continue;  // a card the hand does not hold: the others still go
        // Lowering the card starts a slide of its own, so it has to come before the cancel below.
        if (card->isSelected()) card->invertSelected();
        if (const auto& view = card->rectTransform()) {
            engine::Node& node = *view;
            engine::Tween::cancel(node);  // the deselection's slide gives way to the play's
            // Done in play order, so each later card is drawn over the earlier ones.
            node.setAsLastSibling();
            engine::Tween::scale(node, {1, 1, 1}, PLAY_SECONDS).ease(engine::Ease::OutQuart);
            engine::Tween::moveLocal(node, fan.at(static_cast<int>(i)), PLAY_SECONDS).ease(engine::Ease::OutQuart);
        }
        std::erase(cards, card);
        // From here the trick owns the card: it is turned over and removed when the trick ends.
        // Without its tap listeners it can no longer be lifted like a hand card.
        if (g) g->lastTurnCards.push_back(card);
        card->removeTapListeners();
    }
    // Runs once all played cards have left `cards`, so the rest close up over the final hand.
    reArrangeCards();
}

void ThisPlayer::showCardsInHandByReconnectionTienLen(const JSONNode& jcards) {
    Player::showCardsInHandByReconnectionTienLen(jcards);
    // The user's own hand comes back face up.
    std::vector<Card> hand = cardsFromCodes(jcards, {&Card::isFaceCode, &Card::decode_tienlen}, "rejoin");
    setOnPlayingPosition();
    showHandAtSlots(hand);
    std::weak_ptr<ThisPlayer> self = std::static_pointer_cast<ThisPlayer>(shared_from_this());
    for (const auto& card : cards) {
        // The action is stored on the card itself, so a strong pointer to the card would form a
        // cycle and keep it alive.
        std::weak_ptr<CardView> held = card;
        card->setTapAction([held, self] {
            if (auto tapped = held.lock()) tapped->invertSelected();
            if (auto seat = self.lock()) stopBlinking(seat->fbtn_3);
        });
    }
}

// With no panel the button fields stay as they were.
void ThisPlayer::initializeTienlenButtons() {
    GameScene* s = scene();
    TienLenFunctions* panel = s && s->controllerControl ? s->controllerControl->tienLenPanel() : nullptr;
    if (!panel) return;
    panel->bindButtons();
    fbtn_1 = panel->function1;
    fbtn_2 = panel->function2;
    fbtn_3 = panel->function3;
    std::weak_ptr<ThisPlayer> self = std::static_pointer_cast<ThisPlayer>(shared_from_this());
    // Wraps an action so that a tap after the seat is gone does nothing. `act` is a plain function
    // pointer, so the lambdas passed in cannot capture; they get the seat as their argument.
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

// An empty `lastCards` asks for a lead. An empty answer, also given when there is no game, makes
// the turn point the user to the pass button.
std::vector<Card> ThisPlayer::suggestion() const {
    auto g = game();
    if (!g) return {};
    return g->suggestPlay(g->lastCards, handCards());
}

void ThisPlayer::onTurnTienLen() {
    turn(*this);
    // A pass left waiting from an earlier turn would otherwise be sent during this one.
    cancelAutoPass();
    auto g = game();
    GameScene* s = scene();
    // The panel is shown before single buttons are hidden further down, so that showing it does
    // not undo the hiding.
    if (s && s->controllerControl)
        if (TienLenFunctions* panel = s->controllerControl->tienLenPanel()) panel->showTienLenFuntionsOnTurn(0);
    const std::vector<Card> suggested = suggestion();
    // A lone card is lifted only if its `N` is 15 or at most two cards are left. A suggested
    // single 7 in a hand of five lifts nothing and leaves the user's own selection alone; in a
    // hand of two it is lifted.
    const bool lift = suggested.size() > 1 || (suggested.size() == 1 && (suggested[0].N == 15 || cards.size() <= 2));
    if (lift) {
        startBlinking(fbtn_3);
        // `invertSelected` is a toggle: a suggested card the user had already lifted would go down
        // instead of up, so all cards are lowered first.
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
    // Fewer cards than the play on the table, say two against three, are treated as unable to beat
    // it: the play button goes and a pass is sent after a delay, unless the user passes sooner.
    if (cards.size() < toBeat) {
        setShown(fbtn_3, false);
        std::weak_ptr<ThisPlayer> self = std::static_pointer_cast<ThisPlayer>(shared_from_this());
        auto pass = [self] {
            auto seat = self.lock();
            if (seat && seat->game()) seat->send_boluot();
        };
        // The handle is kept so that a manual pass, a new turn or the end of the hand can stop the
        // routine.
        if (s) e_sendboluot_delayed = s->startRoutine(Utils::cr_runDelayed(AUTO_PASS_SECONDS, std::move(pass)));
    }
    if (toBeat == 0) setShown(fbtn_1, false);  // a lead cannot be passed
}

void ThisPlayer::cancelAutoPass() {
    e_sendboluot_delayed.stop();
}

// Used by the pass button and by the automatic pass. Cancelling the timer keeps a manual pass from
// being followed by a second one. `boLuot` is not set here but in `boluot`.
void ThisPlayer::send_boluot() {
    sendTable(JSONNode::object().add("evt", "cc"));
    send_bochon();
    cancelAutoPass();
}

// Only asks for the play: the lifted cards stay in `cards` until `danhbaiTienlen` takes them out.
// Whether they beat the table is not checked here.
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

// Sends nothing, despite its name; it only lowers the lifted cards.
void ThisPlayer::send_bochon() {
    for (const auto& card : cards)
        if (card && card->isSelected()) card->invertSelected();
}

void ThisPlayer::finishTienLen(int v, Gold::Amount newAg, Gold::Amount winnings, int d, const JSONNode& jcards) {
    finished(*this, game(), v, newAg, winnings, d, jcards);
    takeFinishGold(newAg);
    stopTurnBlinking();
    // The hand is over: a pass still pending would reach the next one.
    cancelAutoPass();
}

// --- the other seats -----------------------------------------------------------------------------------------------

void OtherPlayer::boluot(const std::string& nextPlayer) {
    stopCountDown();
    passed(*this, game(), nextPlayer);
}

void OtherPlayer::onTurnSam() {
    turn(*this);
}

// Once another seat is to play, the user's turn buttons are put away.
void OtherPlayer::onTurnTienLen() {
    turn(*this);
    GameScene* s = scene();
    if (s && s->controllerControl) s->controllerControl->hideTienLenOnTurnFuntions(false);
}

// This seat knows its hand only as a number, so the count is reduced and views are made for the
// played cards. The count comes first and is updated even when there is no layer to show them on.
void OtherPlayer::danhbaiTienlen(const std::vector<Card>& played, int mc, const std::string& nn) {
    play(*this, game(), mc, played, nn);
    setCards(cardsInHand - static_cast<int>(played.size()));
    if (played.empty()) return;
    auto g = game();
    GameScene* s = scene();
    if (!g || !s || !s->cardLayer) return;
    const PlayFan fan = drawPlayFan(static_cast<int>(played.size()));
    engine::Vec2 from = seatPosition();
    // The cards set out from the seat's card stack while it exists, otherwise from the seat
    // itself.
    if (cardTransform) from = from + cardTransform->transform().anchoredPosition();
    for (std::size_t i = 0; i < played.size(); ++i) {
        auto card = CardView::makeWithView(played[i], *s->cardLayer);
        if (!card) return;
        engine::Node& view = *card->rectTransform();
        view.transform().setAnchoredPosition(from);
        view.transform().setLocalScale({STACK_PLAY_SCALE, STACK_PLAY_SCALE, 1});
        engine::Tween::scale(view, {1, 1, 1}, PLAY_SECONDS).ease(engine::Ease::OutQuart);
        engine::Tween::moveLocal(view, fan.at(static_cast<int>(i)), PLAY_SECONDS).ease(engine::Ease::OutQuart);
        // Listed with the trick, so these views are turned over and removed like the user's own.
        g->lastTurnCards.push_back(card);
    }
}

// The stack of the hand gives way to the cards that were left, laid open at the seat. A seat that
// went out has none and needs no later removal.
void OtherPlayer::finishTienLen(int v, Gold::Amount ag, Gold::Amount winnings, int d, const JSONNode& jcards) {
    finished(*this, game(), v, ag, winnings, d, jcards);
    if (cardTransform) cardTransform->destroy();
    cardTransform.reset();
    const auto n = static_cast<int>(jcards.size());
    if (n == 0 || !rectTransform) return;
    const auto W = static_cast<float>(CardView::WIDTH());
    // Half the width of the row, whose cards overlap by two thirds. Four cards 90 wide take 3 * 30
    // + 90 = 180, so `g` is 90 and they go to x -90, -60, -30 and 0.
    const float g = ((static_cast<float>(n) / 3 - 1.0f / 3) + 1) * W * 0.5f;
    for (int i = 0; i < n; ++i) {
        auto card = CardView::makeWithView(Card::decode_tienlen(jcards.at(static_cast<std::size_t>(i))->asInt()),
                                           *rectTransform);
        if (!card) break;
        engine::Node& view = *card->rectTransform();
        view.setTag(FINISH_TAG);
        // Places the cards after the seat's first two children and keeps them in hand order, each
        // over the one before.
        view.setSiblingIndex(static_cast<std::size_t>(i) + 2);
        engine::Tween::moveLocal(view, {static_cast<float>(i) * W / 3 - g, 0, 0}, PLAY_SECONDS)
            .ease(engine::Ease::OutQuart)
            .delay(FINISH_DELAY);
    }
    later(FINISH_SECONDS, [](Player&) { removeFinishCards(); });
}

// Works by tag and not by seat, so the first seat whose delay runs out clears the open cards of
// all seats.
void OtherPlayer::removeFinishCards() {
    for (engine::Node* view : engine::Node::findAllWithTag(FINISH_TAG)) view->destroy();
}
