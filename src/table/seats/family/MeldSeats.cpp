// The seats at the meld tables, Ta La and Dummy (Player.h, ThisPlayer.h, OtherPlayer.h): the turn, the result of a
// hand, and the steps of a discard, a draw, an eaten card, a lay-down and a send, the common part of each and what
// the user's and the other seats bring to it.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "app/GameApplication.h"
#include "app/SoundManager.h"
#include "app/Utils.h"
#include "base/Debug.h"
#include "base/Gold.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "json/JSONNode.h"
#include "session/User.h"
#include "table/GameScene.h"
#include "table/control/GameSceneControl.h"
#include "table/control/family/TalaFunction.h"
#include "table/model/Game.h"
#include "table/model/SwapCardableGame.h"
#include "table/rules/CardUtils.h"
#include "table/seats/CharacterScript.h"
#include "table/seats/OtherPlayer.h"
#include "table/seats/Player.h"
#include "table/seats/SeatButtons.h"
#include "table/seats/ThisPlayer.h"
#include "table/seats/family/DummyRes.h"
#include "texts/Strings.h"

// --- both meld tables -------------------------------------------------------------------------------------------

std::shared_ptr<CardView> Player::findCardInList(const Card& gcard, const CardList& cards) {
    // Cards are matched by face code, not by object, so a card freshly decoded from a message
    // finds the view already on the table. Null entries are stepped over, the first match wins,
    // and the list itself is not changed: taking the card out is left to the caller.
    const int face = gcard.encode();
    for (const auto& card : cards)
        if (card && card->encode() == face) return card;
    return nullptr;
}

// === Ta La ==========================================================================================================
//
// Positions are on the card layer (origin the table's centre), by the seat's view index v (0 the user, 1 right,
// 2 top, 3 left; any other gives the origin). W and H are the card's size (70 x 94). Moves and scales take 0.4 s,
// ease-out quart.
//   laid meld k (from 1), first card (card j of the meld 30 j to its right):
//       v0 (-25, -50 - 60k)   v1 (210, 110 - 60k)   v2 (-25, 210 - 60k)   v3 (-350, 110 - 60k)
//   discard i of n, w = 3W/5 (42): v0 (350 - w(n-1-i), -110)  v1 (350 - w(n-1-i), 110)  v2 (-350 + wi, 110)
//       v3 (-350 + wi, -110): the newest at 350 on the right-hand seats, the oldest at -350 on the others
//   eaten card k (from 0): v3 (-426, -50k)  v1 (426, -50k)  v2 (155 + 50k, the stack's y)  v0 the origin
//   revealed hand card i of n: v3 (-426, y) and v1 (426, y), y = (40n + H - 40)/2 - 40i; v2 (105 + 30i, 265)

namespace {

// Tint laid over the cards at the end of a hand: the user's remaining hand and the hands the other
// seats reveal.
constexpr engine::Colour GREY = engine::Colour::rgba(120, 120, 120, 255);
// The size at which a card leaves another seat's stack; flyTo then grows it to scale 1 on the way.
constexpr float STACK_SCALE = OtherPlayer::STACK_PLAY_SCALE;
// The eaten-card marker: a child of every card view, off until the card is eaten.
constexpr const char* EATEN_MARKER = "Image";
// The user's turn after taking a card: the lay turn, and the turns of the lay phase and before it.
constexpr int LAY_TURN_SECONDS = 50;
constexpr int LAY_PHASE_TURN_SECONDS = 40;
constexpr int EARLY_TURN_SECONDS = 20;
// Handed to the next seat by talaDiscard; another seat swaps it for its own late-turn time once
// the lay phase has begun.
constexpr int TURN_SECONDS_GIVEN = 25;

// The cast gives null both for a missing game and for a game of another kind, so the callers test
// the result before asking about the lay phase or the sort order.
SwapCardableGame* meldTable(const std::shared_ptr<Game>& g) {
    return dynamic_cast<SwapCardableGame*>(g.get());
}

// Null as soon as one link from the scene to the panel is missing; the two helpers below then do
// nothing, so the seat steps can run without the scene's controls.
TalaFunction* talaPanel(GameScene* scene) {
    if (!scene || !scene->controllerControl || !scene->controllerControl->talaFuntions) return nullptr;
    return scene->controllerControl->talaFuntions->get<TalaFunction>();
}

void showTurnButtons(GameScene* scene, int type) {
    if (TalaFunction* panel = talaPanel(scene)) panel->showTaLaFuntionsOnTurn(type);
}

void hideTurnButtons(GameScene* scene, bool onFinish) {
    if (TalaFunction* panel = talaPanel(scene)) panel->hideTaLaOnTurnFuntions(onFinish);
}

// The marker's image is switched, not its node. A card without a view or without the marker child
// is left as it is.
void setEatenMarker(const CardView& card, bool on) {
    if (!card.rectTransform()) return;
    if (engine::Node* marker = card.rectTransform()->findChild(EATEN_MARKER))
        if (auto* image = marker->get<engine::Image>()) image->setEnabled(on);
}

// The card's view flies to `to` at scale 1.
void flyTo(const CardView& card, engine::Vec2 to) {
    // Both tweens start from wherever the view stands now, so a caller that wants a certain
    // starting place or size must set it before this call.
    if (!card.rectTransform()) return;
    engine::Node& view = *card.rectTransform();
    engine::Tween::scale(view, {1, 1, 1}, Player::TALA_MOVE_SECONDS).ease(engine::Ease::OutQuart);
    engine::Tween::moveLocal(view, {to.x, to.y, 0}, Player::TALA_MOVE_SECONDS).ease(engine::Ease::OutQuart);
}

// A new view of the card on the card layer at `at`, at `scale`; none without a scene.
std::shared_ptr<CardView> viewAt(GameScene* scene, const Card& card, engine::Vec2 at, float scale) {
    // Callers that must keep the card in a list fall back to CardView::make on null, so the lists
    // stay complete even when nothing can be drawn.
    if (!scene || !scene->cardLayer) return nullptr;
    auto made = CardView::makeWithView(card, *scene->cardLayer);
    if (!made || !made->rectTransform()) return made;
    made->rectTransform()->transform().setLocalPosition({at.x, at.y, 0});
    made->rectTransform()->transform().setLocalScale({scale, scale, 1});
    return made;
}

// A card only passing over the table (a draw flying to a stack) takes no tap from what lies beneath it.
void passThrough(CardView& card) {
    card.removeEventTriggerTaLa();
    if (card.image) card.image->setRaycastTarget(false);
}

// Each card is raised in turn, so the last of the list ends on top: in a row laid left to right, a
// card overlaps its left neighbour.
void bringToFront(const CardList& cards) {
    for (const auto& card : cards)
        if (card && card->rectTransform()) card->rectTransform()->setAsLastSibling();
}

// Code 1 is the one that needs `d`: 0 gives "Ù", another value gives "nhất". A code not listed
// falls back to the general winning text.
std::string resultText(int v, int d) {
    switch (v) {
        case 1: return d == 0 ? "Ù" : "nhất";
        case 2: return "nhì";
        case 3: return "ba";
        case 4: case 6: return "thua";
        case 5: return "móm";
        case 7: case 9: return "đền";
        case 8: return "thắng";
        default: return Strings::instance()->gameplay_win();
    }
}

// The groups differ from those of resultText: code 6 shares its text with 4 but its sound with 5,
// 7 and 9. An unlisted code stays silent.
void resultSound(int v, int d) {
    switch (v) {
        case 1: d == 0 ? SoundManager::playTala_u() : SoundManager::playNhatAudio(); break;
        case 2: case 3: case 4: SoundManager::playBetAudio(); break;
        case 5: case 6: case 7: case 9: SoundManager::playTala_mom(); break;
        case 8: SoundManager::playNhatAudio(); break;
        default: break;
    }
}

std::string namesOf(const CardList& cards) {
    std::string names;
    for (const auto& card : cards)
        if (card) names += card->getResourceName() + "; ";
    return names;
}

}  // namespace

// --- every seat -------------------------------------------------------------------------------------------------

bool Player::try_guibai(const Card& card, const CardList& phom) {
    // The test runs on a copy of the meld with the new card added, and one of the two rules
    // accepting the whole set is enough. `phom` stays untouched; guibaiTaLa adds the card itself
    // after a yes.
    CardUtils::Cards tried;
    for (const auto& held : phom)
        if (held) tried.push_back(held->card);
    tried.push_back(card);
    return CardUtils::checkTuQuy(tried) || CardUtils::checkSanhTala(tried);
}

// `k` counts from 1, the value phomIndex has just after a lay. A seat the game cannot place
// becomes -1 and gets the origin. Example: the right-hand seat's second meld lies at y = 110 - 120
// = -10.
engine::Vec2 Player::getVitriHaPhom(int k) const {
    auto g = game();
    const auto v = g ? g->getViewIndexOfPlayer(*this) : std::nullopt;
    const auto y = static_cast<float>(60 * k);
    switch (v.value_or(-1)) {
        case 0:
            // Above the hand: the second meld a little closer than the others' step, the third beside it (below
            // them the hand would hide them).
            if (k <= 1) return {-25, -50 - y};
            // The second and third melds share one height, OWN_MELD_STEP below the first one's
            // -110; the third is told apart by its x alone, moved by OWN_MELD_BESIDE.
            return {k == 2 ? -25.0f : -25.0f + OWN_MELD_BESIDE, -110 - OWN_MELD_STEP};
        case 1: return {210, 110 - y};
        case 2: {
            // The top seat's first meld starts below its plate, the gold on it in view.
            const float plateBottom =
                seatPosition().y + (INFO_NORMAL_Y - PLATE_HALF_HEIGHT) * seatScale() - MELD_HALF_HEIGHT;
            // The + 60 cancels the first step of 60, so meld 1 lies exactly at the smaller of 150
            // and plateBottom. With plateBottom at 130 the melds lie at 130, 70 and 10; a plate
            // higher up cannot push the first above 150.
            return {-25, std::min(150.0f, plateBottom) + 60 - y};
        }
        case 3: return {-350, 110 - y};
        default: return {0, 0};
    }
}

// On the right-hand seats x depends on `count`, so a new discard shifts the whole row and it must
// be laid out again. With w = 42 and three cards, x is 266, 308, 350 there, and -350, -308, -266
// on the left-hand seats, where older cards keep their place.
engine::Vec2 Player::getVitriBaiDanhTaLa(int i, int count) const {
    auto g = game();
    const auto v = g ? g->getViewIndexOfPlayer(*this) : std::nullopt;
    const int w = 3 * CardView::WIDTH() / 5;
    const auto fromRight = static_cast<float>(350 - w * (count - 1 - i));
    const auto fromLeft = static_cast<float>(-350 + w * i);
    switch (v.value_or(-1)) {
        case 0: return {fromRight, -110};
        case 1: return {fromRight, 110};
        case 2: return {fromLeft, 110};
        case 3: return {fromLeft, -110};
        default: return {0, 0};
    }
}

// The user's seat falls to the origin, as its eaten cards go into the hand and not into a row. For
// the top seat the row follows the stack's height, or the seat's own y once cardTransform is gone.
engine::Vec2 Player::getVitriBaiAnTaLa(int k) const {
    auto g = game();
    const auto v = g ? g->getViewIndexOfPlayer(*this) : std::nullopt;
    switch (v.value_or(-1)) {
        case 1: return {426, static_cast<float>(-50 * k)};
        case 2: {
            float y = seatPosition().y;
            if (const auto* other = dynamic_cast<const OtherPlayer*>(this); other && other->cardTransform)
                y += other->cardTransform->transform().anchoredPosition().y;
            return {static_cast<float>(155 + 50 * k), y};
        }
        case 3: return {-426, static_cast<float>(-50 * k)};
        default: return {0, 0};
    }
}

// The column is set around the table's middle according to its length. Five cards start at (200 +
// 94 - 40) / 2 = 127 and step down 40 each: 127, 87, 47, 7, -33.
engine::Vec2 Player::getVitriHienBaiTrenTayTaLa(int i, int count) const {
    auto g = game();
    const auto v = g ? g->getViewIndexOfPlayer(*this) : std::nullopt;
    const auto y = static_cast<float>((40 * count + CardView::HEIGHT() - 40) / 2 - 40 * i);
    switch (v.value_or(-1)) {
        case 1: return {426, y};
        case 2: return {static_cast<float>(105 + 30 * i), 265};
        case 3: return {-426, y};
        default: return {0, 0};
    }
}

// Run after each discard, because the places depend on the row's length. The sibling index follows
// the list, so newer discards cover older ones and the row stays low on the card layer. A card
// without a view is skipped but still takes up its slot.
void Player::xepbaidadanh_tala(bool) {
    const int n = static_cast<int>(baidadanh_tala.size());
    for (int i = 0; i < n; ++i) {
        const auto& card = baidadanh_tala[static_cast<std::size_t>(i)];
        if (!card || !card->rectTransform()) continue;
        engine::Node& view = *card->rectTransform();
        view.transform().setLocalScale({1, 1, 1});
        view.setSiblingIndex(static_cast<std::size_t>(i));
        const engine::Vec2 at = getVitriBaiDanhTaLa(i, n);
        engine::Tween::moveLocal(view, {at.x, at.y, 0}, TALA_MOVE_SECONDS).ease(engine::Ease::OutQuart);
    }
}

// The common part is the clock alone; the user's and the other seats add the showing or hiding of
// the turn buttons.
void Player::onTurnTaLa(int time) {
    countDown(time);
}

// The part of a discard shared by both kinds of seat. The card must already be out of the hand or
// newly made; here it joins the pile, this seat's clock stops and the seat named `nn` starts its
// turn. A null card or a missing game changes nothing.
void Player::talaDiscard(std::shared_ptr<CardView> card, const std::string& nn) {
    auto g = game();
    if (!g || !card) return;
    // anbaiTaLa looks for the eaten card in this seat's pile, so it has to be recorded before a
    // next seat can act on the discard.
    g->lastPlayer = shared_from_this();
    baidadanh_tala.push_back(card);
    Debug::Log("danh" + std::to_string(card->card.encode_tala()));
    stopCountDown();
    // An unknown name starts no clock; the discard itself stands.
    if (auto next = g->getPlayer(nn))
        next->onTurnTaLa(TURN_SECONDS_GIVEN);
    else
        Debug::LogWarning("dc: no next player named \"" + nn + "\"");
    hideTurnButtons(scene(), false);
}

void Player::danhTaLa(const Card& card, const std::string& nn, int) {
    talaDiscard(CardView::make(card), nn);
}

// Both overrides call this first, so the table is told of each draw once, whichever seat drew.
void Player::bocbaiTaLa(const Card&) {
    if (SwapCardableGame* table = meldTable(game())) table->stockDrawn();
}

// Moves the card object from the discarder's pile to this seat's eaten cards and returns it, so
// the view on the table can be flown on rather than made anew. Null means nothing was moved, and
// both overrides stop there.
std::shared_ptr<CardView> Player::anbaiTaLa(int code) {
    auto g = game();
    if (!g) return nullptr;
    // After a rejoin nobody has discarded yet as far as the client knows: the seat before this one did.
    std::shared_ptr<Player> discarder = g->lastPlayer ? g->lastPlayer : getPreviousPlayer();
    auto card = discarder ? findCardInList(Card::decode_tala(code), discarder->baidadanh_tala) : nullptr;
    if (!card) {
        Debug::LogWarning("ac: " + std::to_string(code) + " is not among the last discards, skipped");
        return nullptr;
    }
    // Erased by pointer: just the object found goes, and the same object, with its view, is kept
    // in this seat's eaten list on the next line.
    std::erase(discarder->baidadanh_tala, card);
    baidaan_tala.push_back(card);
    if (SwapCardableGame* table = meldTable(g)) table->removeEatMarks();
    // The first eats cost one stake per card eaten so far; once the table shows 3 discards a seat, four stakes.
    const std::size_t seats = g->players.size() - (g->state() == Game::State::VIEWING && !g->players.empty() ? 1 : 0);
    // Counted after the eaten card has left its pile, so that card is not among those shown.
    std::size_t shown = 0;
    for (const auto& seat : g->players) shown += seat->baidadanh_tala.size();
    // The eaten list already holds the new card, so a first eat costs 1 stake. With four seats the
    // limit is 3 * 4 = 12: a second eat while 5 discards are shown costs 2 stakes, and with 12
    // shown it costs 4, however many cards the seat has eaten.
    const Gold::Amount times = shown < 3 * seats ? static_cast<Gold::Amount>(baidaan_tala.size()) : 4;
    antien_effect(*this, *discarder, Gold::product(g->stake, times));
    return card;
}

// Both overrides call this before asking for a place, so phomIndex is 1 for the first meld, as
// getVitriHaPhom expects.
void Player::habaiTaLa(const std::vector<Card>&) {
    ++phomIndex;
}

// Lays each sent card on the first of the receiver's melds that takes it. The list must hold the
// very objects to be moved: for the user the cards of the hand, for another seat the views made
// for the send.
void Player::guibaiTaLa(const std::string& player_nhan, CardList cards_gui) {
    auto g = game();
    auto receiver = g ? g->getPlayer(player_nhan) : nullptr;
    Debug::Log(name + " gui " + player_nhan + " " + namesOf(cards_gui));
    if (!receiver) {
        Debug::LogWarning("gc: no seat named \"" + player_nhan + "\" to receive, skipped");
        return;
    }
    // Null for another seat, whose hand is not kept as a list of cards here, so there is nothing
    // to take the card from.
    auto* me = dynamic_cast<ThisPlayer*>(this);
    std::weak_ptr<Player> held = receiver;
    // A card that fits only once another card lengthened a run lands in a later pass.
    for (int pass = 0; pass < TALA_SEND_PASSES && !cards_gui.empty(); ++pass) {
        // The pass walks a copy because placed cards are erased from cards_gui meanwhile. Example:
        // 9 and 8 of one suit sent to a run 5-6-7: in the first pass 9 does not fit but 8 does,
        // and in the second 9 fits 5-6-7-8.
        const CardList walked = cards_gui;
        for (const auto& card : walked) {
            // A card listed twice is already gone from cards_gui at its second turn and must not
            // be laid again.
            if (!card || std::find(cards_gui.begin(), cards_gui.end(), card) == cards_gui.end()) continue;
            for (std::size_t m = 0; m < receiver->listphomha.size(); ++m) {
                CardList& meld = receiver->listphomha[m];
                const bool fits = try_guibai(card->card, meld);
                Debug::Log(std::string(fits ? "gui duoc " : "khong gui duoc ") + card->getResourceName() + " vao " +
                           namesOf(meld));
                if (!fits) continue;
                card->removeEventTriggerTaLa();
                std::erase(cards_gui, card);
                // The card joins at the end of the meld even when it belongs at the low end of a
                // run, so the list order is the order of laying, not of rank.
                meld.push_back(card);
                if (me) std::erase(me->cards, card);
                // Melds are indexed from 0 in listphomha but placed from 1, hence m + 1.
                const engine::Vec2 p = receiver->getVitriHaPhom(static_cast<int>(m) + 1);
                // The size already counts the new card, so it takes the last slot: as the fourth
                // card of a meld it lies 3 steps right of the first.
                const engine::Vec2 to{p.x + static_cast<float>(TALA_MELD_STEP * (meld.size() - 1)), p.y};
                if (const auto& view = card->rectTransform()) {
                    engine::Tween::scale(*view, {1, 1, 1}, TALA_MOVE_SECONDS).ease(engine::Ease::OutQuart);
                    // The raising waits until the card has landed and covers all the receiver's
                    // melds. The callback holds the seat weakly, so a seat that has left the table
                    // meanwhile is neither kept alive nor touched.
                    engine::Tween::moveLocal(*view, {to.x, to.y, 0}, TALA_MOVE_SECONDS)
                        .ease(engine::Ease::OutQuart)
                        .onComplete([held] {
                            // Cards further right lie over those on their left.
                            if (auto seat = held.lock())
                                for (const auto& laid : seat->listphomha) bringToFront(laid);
                        });
                }
                // Without this the same card would be tried on the remaining melds too and could
                // end up in two of them.
                break;
            }
        }
    }
}

// The sound follows the user's result alone, since this runs for several seats at the end of one
// hand; the text and the gold change are shown at each of them.
void Player::finishTala(int v, Gold::Amount newAg, int d, Gold::Amount winnings, const JSONNode&) {
    stopCountDown();
    if (isThisPlayer()) resultSound(v, d);
    finishEffect(resultText(v, d), newAg, winnings);
}

// --- the user's seat ----------------------------------------------------------------------------------------------

void ThisPlayer::initializeTaLaButtons() {
    // Without the panel the button fields keep what they held.
    TalaFunction* panel = talaPanel(scene());
    if (!panel) return;
    fbtn_1 = panel->btnHabai;
    fbtn_2 = panel->btnDanhbai;
    fbtn_3 = panel->btnXepbai;
    fbtn_4 = panel->btnGuibai;
    std::weak_ptr<Player> self = weak_from_this();
    // Wraps a member step as a tap handler. The handler holds the seat weakly and looks it up at
    // the tap, so a button that outlives the seat does nothing.
    auto act = [self](void (ThisPlayer::*step)()) {
        return [self, step] {
            if (auto seat = std::dynamic_pointer_cast<ThisPlayer>(self.lock())) (seat.get()->*step)();
        };
    };
    if (fbtn_1) SeatButtons::bindTap(*fbtn_1, act(&ThisPlayer::send_habaitala));
    if (fbtn_2) SeatButtons::bindTap(*fbtn_2, act(&ThisPlayer::send_danhtala));
    if (fbtn_3) SeatButtons::bindTap(*fbtn_3, act(&ThisPlayer::arrangeTaLa));
    if (fbtn_4) SeatButtons::bindTap(*fbtn_4, act(&ThisPlayer::send_guibaiTala));
}

void ThisPlayer::initializeDummyButtons() {
    // Unlike the Ta La version, a missing panel or button here empties the field, so no reference
    // to an earlier button is left.
    GameScene* s = scene();
    engine::Node* panel = s && s->controllerControl ? s->controllerControl->dummyFuntions.get() : nullptr;
    // Pointers to the four fields let the loop fill them in the order of DUMMY_BUTTONS; the two
    // lists must stay in step.
    engine::Ref<engine::Button>* buttons[] = {&fbtn_1, &fbtn_2, &fbtn_3, &fbtn_4};
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        engine::Node* node = panel ? panel->findChild(DUMMY_BUTTONS[i]) : nullptr;
        engine::Button* button = node ? node->get<engine::Button>() : nullptr;
        *buttons[i] = button ? engine::Ref<engine::Button>(*button) : engine::Ref<engine::Button>();
        // Earlier handlers are dropped so that a second initialisation does not make one tap act
        // twice. No new handler is bound here.
        if (button) button->removeAllListeners();
    }
}

// Each tap turns the table's flag over and sorts by the other of the two orders. The sort is
// stable, so cards a comparator calls equal keep their order. The comparators read each entry
// without a test, so the hand must hold no null; takeIntoHand refuses one for that reason.
void ThisPlayer::arrangeTaLa() {
    SwapCardableGame* table = meldTable(game());
    if (!table) return;
    table->cardsort1 = !table->cardsort1;
    const bool byRank = table->cardsort1;
    std::stable_sort(cards.begin(), cards.end(), [byRank](const auto& a, const auto& b) {
        return (byRank ? CardUtils::ComparisionTala1(a->card, b->card) : CardUtils::ComparisionTala2(a->card, b->card)) <
               0;
    });
    reArrangeCards();
}

// Codes come in hand order and in the encode_tala numbering the table messages use, not in the
// encode() numbering used to compare faces.
std::vector<int> ThisPlayer::selectedTalaCodes() const {
    std::vector<int> codes;
    for (const auto& card : cards)
        if (card && card->isSelected()) codes.push_back(card->card.encode_tala());
    return codes;
}

namespace {

JSONNode codeArray(const std::vector<int>& codes) {
    JSONNode array = JSONNode::array();
    for (int code : codes) array.append(code);
    return array;
}

}  // namespace

void ThisPlayer::send_danhtala() {
    // A discard is one card: with none or several chosen (the lay phase lets several be), nothing goes.
    const std::vector<int> chosen = selectedTalaCodes();
    if (chosen.size() != 1) {
        if (GameScene* s = scene()) s->showNotificationAutoDismiss(TALA_ONE_CARD);
        return;
    }
    // The lay request can only precede the discard in the lay phase, with no meld on the table and
    // at least three discards already made, so this one is the seat's fourth or later.
    SwapCardableGame* table = meldTable(game());
    // The server lays the melds first when the user's last discard comes without one laid.
    if (table && table->giaidoanhabai() && listphomha.empty() && baidadanh_tala.size() > 2) send_habaitudong();
    // Sent after the possible "autod", so the two requests leave in the order lay, then discard.
    // The card leaves the hand later, in danhTaLa, not here.
    sendTable(JSONNode::object().add("evt", "dc").add("C", codeArray(chosen)));
}

// With nothing chosen the choice of melds is left to the server through send_habaitudong.
void ThisPlayer::send_habaitala() {
    std::vector<int> codes = selectedTalaCodes();
    std::sort(codes.begin(), codes.end());
    for (int code : codes) Debug::Log("ha " + std::to_string(code));
    if (codes.empty()) {
        send_habaitudong();
        return;
    }
    // The chosen cards go as one meld inside an outer array: 7, 5 and 6 chosen give "Arr": [[5, 6,
    // 7]].
    sendTable(JSONNode::object().add("evt", "hc").add("Arr", JSONNode::array().append(codeArray(codes))));
}

// The same scheme as for a lay: chosen cards go as a request of their own, no choice asks for the
// automatic send.
void ThisPlayer::send_guibaiTala() {
    std::vector<int> codes = selectedTalaCodes();
    std::sort(codes.begin(), codes.end());
    if (codes.empty()) {
        sendTable(JSONNode::object().add("evt", "autoa"));
        return;
    }
    // Here the array is flat, [5, 9], without the outer array that "hc" carries.
    sendTable(JSONNode::object().add("evt", "gc1").add("Arr", codeArray(codes)));
}

// One card, but still wrapped in an array, the same form "C" has in a discard.
void ThisPlayer::send_anbaitala(int code) {
    sendTable(JSONNode::object().add("evt", "ac").add("C", JSONNode::array().append(code)));
}

void ThisPlayer::send_bocbaitala() {
    Debug::Log("gui boc bai");
    sendTable(JSONNode::object().add("evt", "bc"));
}

void ThisPlayer::send_habaitudong() {
    sendTable(JSONNode::object().add("evt", "autod"));
}

// The common end of a draw and an eat. The card is made tappable and put into `cards` before its
// place is asked for, then the whole hand is fanned again to make room. A null card, as when no
// scene could give a view, changes nothing.
void ThisPlayer::takeIntoHand(const std::shared_ptr<CardView>& card) {
    if (!card) return;
    card->addEventTriggerTaLa();
    cards.push_back(card);
    if (const auto& view = card->rectTransform()) {
        const float s = CardView::thisPlayerScale();
        engine::Tween::scale(*view, {s, s, 1}, TALA_MOVE_SECONDS).ease(engine::Ease::OutQuart);
        engine::Tween::moveLocal(*view, {getInHandCardsPos(*card), GameScene::thisPlayerCardInHandPosY(), 0},
                                 TALA_MOVE_SECONDS)
            .ease(engine::Ease::OutQuart);
    }
    reArrangeCards();
}

// Sets the user's clock and buttons once the card is in the hand. If the table says it is time to
// lay, the lay buttons come up as well: type 2 while no meld is laid, type 4 once one is.
void ThisPlayer::turnAfterTaking() {
    SwapCardableGame* table = meldTable(game());
    if (table && table->checkHaBai()) {
        countDown(LAY_TURN_SECONDS);
        Debug::Log("ha bai di");
        showTurnButtons(scene(), listphomha.empty() ? 2 : 4);
    } else {
        // Without a meld table the shorter, early time is used.
        countDown(table && table->giaidoanhabai() ? LAY_PHASE_TURN_SECONDS : EARLY_TURN_SECONDS);
    }
    // Runs in both cases, after the lay buttons where there are some.
    showTurnButtons(scene(), 1);
}

// The target is worked out before the pile grows: with three cards in it, i is 3 and the count 4,
// so the card flies to the newest place at x = 350.
void ThisPlayer::danhTaLa(const Card& card, const std::string& nn, int) {
    const int i = static_cast<int>(baidadanh_tala.size());
    const engine::Vec2 to = getVitriBaiDanhTaLa(i, i + 1);
    // The hand's own view is looked for, so the card seen in the hand is the one that flies. If it
    // is not there, the method ends before the pile, the clock or the next turn are touched.
    auto held = findCardByCode(card.encode());
    if (!held) {
        Debug::LogError("Khong tim thay bai tren tay this Player");
        return;
    }
    if (const auto& view = held->rectTransform()) view->setAsLastSibling();
    flyTo(*held, to);
    std::erase(cards, held);
    // On the pile the card must no longer answer taps as a card of the hand.
    held->removeEventTriggerTaLa();
    held->removeTapListeners();
    held->card.isSelected = false;
    reArrangeCards();
    talaDiscard(held, nn);
    // Must follow talaDiscard, which adds the card to the row: the older cards then move 42 to the
    // left to make room.
    xepbaidadanh_tala(true);
}

void ThisPlayer::bocbaiTaLa(const Card& card) {
    Player::bocbaiTaLa(card);
    // The card appears at the table's centre at full size and flies from there into the hand.
    takeIntoHand(viewAt(scene(), card, {0, 0}, 1));
    turnAfterTaking();
}

// The base step moves the card between the lists; this one brings it into the hand. Afterwards the
// same object stands in both `cards` and baidaan_tala.
std::shared_ptr<CardView> ThisPlayer::anbaiTaLa(int code) {
    auto card = Player::anbaiTaLa(code);
    if (!card) return nullptr;
    setEatenMarker(*card, true);
    // The eat action it carried on the pile goes first, so that a tap toggles the card once.
    card->removeTapListeners();
    takeIntoHand(card);
    turnAfterTaking();
    return card;
}

// Lays one meld from the hand, using the views already there. Cards not found are skipped with a
// warning and the others close up.
void ThisPlayer::habaiTaLa(const std::vector<Card>& meldCards) {
    Player::habaiTaLa(meldCards);
    const engine::Vec2 p = getVitriHaPhom(phomIndex);
    CardList meld;
    for (const Card& wanted : meldCards) {
        auto held = findCardByCode(wanted.encode());
        if (!held) {
            Debug::LogWarning("hc: " + wanted.getResourceName() + " is not in the hand, skipped");
            continue;
        }
        // The size is read before the card is added, so it is the card's own slot: 0 for the
        // first, one step to the right for each one after.
        flyTo(*held, {p.x + static_cast<float>(TALA_MELD_STEP * meld.size()), p.y});
        meld.push_back(held);
        if (const auto& view = held->rectTransform()) view->setAsLastSibling();
        held->removeEventTriggerTaLa();
        held->card.isSelected = false;
        std::erase(cards, held);
    }
    // One entry goes in for each step of phomIndex, even if cards were missing: guibaiTaLa relies
    // on entry m lying at place m + 1.
    listphomha.push_back(std::move(meld));
    reArrangeCards();
    showTurnButtons(scene(), 4);
}

void ThisPlayer::guibaiTaLa(const std::string& player_nhan, CardList cards_gui) {
    // The wanted cards are swapped for the hand's own objects, because the base step erases from
    // the hand by pointer and flies the views it is given.
    CardList sent;
    for (const auto& wanted : cards_gui) {
        auto held = wanted ? findCardByCode(wanted->encode()) : nullptr;
        if (held) {
            held->card.isSelected = false;
            sent.push_back(held);
        } else if (wanted) {
            Debug::LogWarning("gc: " + wanted->getResourceName() + " is not in the hand, skipped");
        }
    }
    Player::guibaiTaLa(player_nhan, std::move(sent));
    // Closes the gaps the sent cards left. A card that fitted no meld was not erased and is fanned
    // in again.
    reArrangeCards();
}

void ThisPlayer::onTurnTaLa(int time) {
    Player::onTurnTaLa(time);
    showTurnButtons(scene(), 1);
}

void ThisPlayer::finishTala(int v, Gold::Amount newAg, int d, Gold::Amount winnings, const JSONNode& jcards) {
    takeFinishGold(newAg);
    Player::finishTala(v, newAg, d, winnings, jcards);
    // Walked backwards because each card is put at the very back: for A, B, C the order of moves
    // is C, B, A, which leaves A lowest and C on top. The hand keeps its overlap and lies beneath
    // all else on the layer.
    for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
        if (!*it) continue;
        if ((*it)->image) (*it)->image->setColour(GREY);
        if (const auto& view = (*it)->rectTransform()) view->setAsFirstSibling();
    }
}

// Rebuilds the user's hand from a list of codes, without animation. The old list is cleared first,
// so a value that is not an array leaves an empty hand.
void ThisPlayer::hienbaitrentay_tala(const JSONNode& jcards) {
    cards.clear();
    if (!jcards.isArray()) return;
    const int n = static_cast<int>(jcards.size());
    const float s = CardView::thisPlayerScale();
    const float y = GameScene::thisPlayerCardInHandPosY();
    for (int i = 0; i < n; ++i) {
        const int c = jcards.items()[static_cast<std::size_t>(i)].asInt();
        // An eaten card is marked by 100 added to its code: 112 is card 12, eaten, and 12 is the
        // same card not eaten.
        const bool eaten = c > 100;
        const int code = eaten ? c - 100 : c;
        // The check is made on the code after the 100 is taken off. A skipped code leaves its slot
        // empty, since the places are counted by the index in the array.
        if (!Card::isFaceCode(code)) {
            Debug::LogWarning("rjtable: hand code " + std::to_string(c) + " names no card, skipped");
            continue;
        }
        auto card = viewAt(scene(), Card::decode_tala(code), {getInHandCardsPos(i, n), y}, s);
        if (!card) card = CardView::make(Card::decode_tala(code));
        cards.push_back(card);
        if (eaten) {
            // As after a live eat, the object is shared by the hand and the eaten list.
            baidaan_tala.push_back(card);
            setEatenMarker(*card, true);
        }
        card->addEventTriggerTaLa();
    }
}

// --- every other seat ---------------------------------------------------------------------------------------------

engine::Vec2 OtherPlayer::stackPosition() const {
    // Where cards start from or fly to at this seat. Once finishTala has removed the stack, the
    // default card place stands in for its offset.
    return seatPosition() + (cardTransform ? cardTransform->transform().anchoredPosition() : getCardViewPosition());
}

// The hand of another seat is not known card by card, so a view of the discard is made at its
// stack and flown to the pile.
void OtherPlayer::danhTaLa(const Card& card, const std::string& nn, int) {
    auto view = viewAt(scene(), card, stackPosition(), STACK_SCALE);
    // From here on the view must not be null: it is stored in the pile and read below.
    if (!view) view = CardView::make(card);
    talaDiscard(view, nn);
    // Counted after talaDiscard has added the card, so its own slot is n - 1, whereas the user's
    // version counts before.
    const int n = static_cast<int>(baidadanh_tala.size());
    const engine::Vec2 to = getVitriBaiDanhTaLa(n - 1, n);
    flyTo(*view, to);
    xepbaidadanh_tala(true);
    auto g = game();
    auto next = g ? g->getPlayer(nn) : nullptr;
    // The rest concerns the offer to eat, which is made when the user is the next to play.
    if (!next || next != g->thisPlayer) return;
    if (SwapCardableGame* table = meldTable(g)) table->offerEat(to);
    // The tap stays while the card lies there: the server judges a late one.
    const int code = card.encode_tala();
    std::weak_ptr<Game> table = g;
    // The game is held weakly and the user's seat looked up at the tap, so a card left from a
    // closed table sends nothing. anbaiTaLa takes this action off once the card is eaten.
    view->setTapAction([table, code] {
        if (auto t = table.lock(); t && t->thisPlayer) t->thisPlayer->send_anbaitala(code);
    });
}

void OtherPlayer::bocbaiTaLa(const Card& card) {
    Player::bocbaiTaLa(card);
    bocbaiTaLa_animation(card);
}

// The drawn card is a passing picture: it joins no list and is destroyed when it reaches the
// stack.
void OtherPlayer::bocbaiTaLa_animation(const Card& card) {
    auto drawn = viewAt(scene(), card, {0, 0}, STACK_SCALE);
    if (!drawn || !drawn->rectTransform()) return;
    passThrough(*drawn);
    engine::Node& view = *drawn->rectTransform();
    const engine::Vec2 to = stackPosition();
    // The reference tells the callback whether the node still exists, as it may go before the
    // flight ends.
    engine::Ref<engine::Node> gone = view;
    engine::Tween::scale(view, {1, 1, 1}, TALA_MOVE_SECONDS).ease(engine::Ease::OutQuart);
    engine::Tween::moveLocal(view, {to.x, to.y, 0}, TALA_MOVE_SECONDS).ease(engine::Ease::OutQuart).onComplete([gone] {
        if (gone) gone->destroy();
    });
}

std::shared_ptr<CardView> OtherPlayer::anbaiTaLa(int code) {
    auto card = Player::anbaiTaLa(code);
    if (!card) return nullptr;
    Debug::Log("an" + std::to_string(code));
    // Takes off the eat action that danhTaLa put on the card, so a tap on the eaten row sends no
    // second request.
    card->removeTapListeners();
    // The base step has already added the card, so its slot is the size less one.
    const engine::Vec2 to = getVitriBaiAnTaLa(static_cast<int>(baidaan_tala.size()) - 1);
    if (const auto& view = card->rectTransform()) view->transform().setLocalScale({STACK_SCALE, STACK_SCALE, 1});
    flyTo(*card, to);
    // The row is raised in list order, so the newest eaten card lies on top.
    bringToFront(baidaan_tala);
    return card;
}

void OtherPlayer::habaiTaLa(const std::vector<Card>& meldCards) {
    Player::habaiTaLa(meldCards);
    const engine::Vec2 p = getVitriHaPhom(phomIndex);
    CardList meld;
    for (std::size_t j = 0; j < meldCards.size(); ++j) {
        // A card this seat ate earlier is already visible, so its view is used again; making a new
        // one would show the card twice.
        auto card = findCardInList(meldCards[j], baidaan_tala);
        if (card) {
            // An eaten card slides from the eaten row into the meld, its marker on.
            std::erase(baidaan_tala, card);
            setEatenMarker(*card, true);
        } else {
            // A card from the hidden hand gets a new view at the stack, small, and grows as it
            // flies to the meld.
            card = viewAt(scene(), meldCards[j], stackPosition(), STACK_SCALE);
            if (!card) card = CardView::make(meldCards[j]);
        }
        if (const auto& view = card->rectTransform()) view->setAsLastSibling();
        meld.push_back(card);
        flyTo(*card, {p.x + static_cast<float>(TALA_MELD_STEP * j), p.y});
    }
    listphomha.push_back(std::move(meld));
    // The new views went to the front of the layer; raising the user's hand afterwards keeps it
    // above the melds.
    if (auto g = game(); g && g->thisPlayer) bringToFront(g->thisPlayer->cards);
}

void OtherPlayer::guibaiTaLa(const std::string& player_nhan, CardList cards_gui) {
    CardList sent;
    const engine::Vec2 from = seatPosition() + getCardViewPosition();
    for (const auto& wanted : cards_gui) {
        if (!wanted) continue;
        // Each sent card gets a view at the seat's card place for the base step to fly. If none
        // can be made, the card passed in is used, so the receiver's meld still grows.
        auto card = viewAt(scene(), wanted->card, from, 1);
        sent.push_back(card ? card : wanted);
    }
    Player::guibaiTaLa(player_nhan, std::move(sent));
    if (auto g = game(); g && g->thisPlayer) bringToFront(g->thisPlayer->cards);
}

void OtherPlayer::onTurnTaLa(int time) {
    SwapCardableGame* table = meldTable(game());
    // In the lay phase the time passed in is set aside for the longer TALA_LATE_TURN given by the
    // seat class.
    Player::onTurnTaLa(table && table->giaidoanhabai() ? static_cast<int>(TALA_LATE_TURN) : time);
    // The turn is another seat's, so the user's turn buttons go.
    hideTurnButtons(scene(), false);
}

void OtherPlayer::finishTala(int v, Gold::Amount newAg, int d, Gold::Amount winnings, const JSONNode& jcards) {
    // The face-down stack gives way to the revealed cards. The reference is emptied at once,
    // because stackPosition tests it.
    if (cardTransform) cardTransform->destroy();
    cardTransform = {};
    Player::finishTala(v, newAg, d, winnings, jcards);
    if (!jcards.isArray()) return;
    // The count includes codes skipped below, so each card keeps the place its index gives and a
    // bad code leaves a gap.
    const int n = static_cast<int>(jcards.size());
    for (int i = 0; i < n; ++i) {
        const int code = jcards.items()[static_cast<std::size_t>(i)].asInt();
        if (!Card::isFaceCode(code)) continue;
        auto shown = viewAt(scene(), Card::decode_tala(code), getVitriHienBaiTrenTayTaLa(i, n), 1);
        if (shown && shown->image) shown->image->setColour(GREY);
    }
}

void OtherPlayer::hienbaidadanh_tala(const JSONNode& cardArray) {
    rebuildDiscards(cardArray);
}

int OtherPlayer::hienbaidaha_tala(const JSONNode& cardArrays) {
    return rebuildMelds(cardArrays);
}

// Puts laid melds back at their final places without animation and returns how many cards they
// hold: [[1, 2, 3], [7, 8, 9, 10]] gives 7 and moves phomIndex on by 2. An entry that is not an
// array is passed over without using up a place, so listphomha and phomIndex stay in step.
int Player::rebuildMelds(const JSONNode& cardArrays) {
    int laid = 0;
    if (!cardArrays.isArray()) return laid;
    for (const JSONNode& codes : cardArrays.items()) {
        if (!codes.isArray()) continue;
        ++phomIndex;
        const engine::Vec2 p = getVitriHaPhom(phomIndex);
        CardList meld;
        for (std::size_t j = 0; j < codes.size(); ++j) {
            const Card card = Card::decode_tala(codes.items()[j].asInt());
            auto view = viewAt(scene(), card, {p.x + static_cast<float>(TALA_MELD_STEP * j), p.y}, 1);
            meld.push_back(view ? view : CardView::make(card));
        }
        laid += static_cast<int>(meld.size());
        listphomha.push_back(std::move(meld));
    }
    return laid;
}

// The old pile is dropped first, so a second call does not double it. The full count is known from
// the start, so each card is made directly at its final place.
void Player::rebuildDiscards(const JSONNode& cardArray) {
    baidadanh_tala.clear();
    if (!cardArray.isArray()) return;
    const int n = static_cast<int>(cardArray.size());
    for (int i = 0; i < n; ++i) {
        const Card card = Card::decode_tala(cardArray.items()[static_cast<std::size_t>(i)].asInt());
        auto view = viewAt(scene(), card, getVitriBaiDanhTaLa(i, n), 1);
        baidadanh_tala.push_back(view ? view : CardView::make(card));
    }
}

// === Dummy ==========================================================================================================
// What a seat does itself at a Dummy table: its turn, its points after every move (the counting label, its pulse
// and the floating difference), the sounds. The cards of the move (the row, the hands, the melds) are the table
// scene's and its model's (src/games/meld): the seat knows nothing of the row.

namespace {

// Action codes of the score effect: a discard, and the points of a second seat or of a send.
constexpr int AT_DISCARD = 13;
// Outside the ranges of actionAnim, so these points count up without a burst beside the seat.
constexpr int AT_OTHER = 20;
// A Dummy turn: 25 s, 20 s once the seat has drawn.
constexpr int TURN_SECONDS_DUMMY = 25;
// Shared by the count and the pulse of the label, so both end together.
constexpr float SCORE_SECONDS = 1;
constexpr float SCORE_TEXT_SECONDS = 1.8f;
constexpr float ACTION_ANIM_SECONDS = 4;
constexpr float LAY_EFFECT_SECONDS = 2.8f;

// The burst of an action code beside the seat: a gain for a lay with the head card or a speto (1, 3), a penalty
// for a discard another seat used (10 to 15); none for the others.
std::optional<DummyRes::Anim> actionAnim(int AT) {
    // The tests do not overlap; a discard's 13 falls in the penalty range, while 2 and 20 give
    // none.
    if (AT == 1 || AT == 3) return DummyRes::Anim::pf_anim1;
    if (AT >= 10 && AT <= 15) return DummyRes::Anim::pf_anim2;
    return std::nullopt;
}

// Null stands for "no picture", and hieu_ung_ha_bai_dummy then shows no effect at all.
const char* layPicture(int AT) {
    switch (AT) {
        case 1:
            return DummyRes::layladau;
        case 10:
            return DummyRes::vutladapdau;
        case 11:
            return DummyRes::vuatladapspecto;
        case 13:
            return DummyRes::vutdummy;
        default:
            return nullptr;
    }
}

// -1 stands for a seat without a place or for no current game.
int viewOf(const Player& seat) {
    auto g = Game::current();
    return g ? g->getViewIndexOfPlayer(seat).value_or(-1) : -1;
}

}  // namespace

// Takes the old and the new total, not a difference. Equal totals end it at once, so a move worth
// nothing shows no effect.
void Player::hieu_ung_an_diem_dummy(int diemtruoc, int diemsau, int AT) {
    if (diemtruoc == diemsau) return;
    // Stored before the visual part, so the next move counts from the right total even if the
    // scene or the label is missing.
    diem_Dummy = diemsau;
    const auto anim = actionAnim(AT);
    DummyRes* res = DummyRes::instance();
    GameScene* s = scene();
    if (anim && res && s && s->effectLayer) {
        engine::Node& burst = res->instantiate(*anim, *s->effectLayer);
        burst.transform().setAnchoredPosition(DummyRes::at(DummyRes::ACTION_PLACES, viewOf(*this)));
        burst.destroy(ACTION_ANIM_SECONDS);
    }
    if (!viewControl || !viewControl->ag) return;
    engine::Text& label = *viewControl->ag;
    engine::Node& node = label.node();
    std::weak_ptr<Player> self = weak_from_this();
    engine::Tween::value(node, static_cast<float>(diemtruoc), static_cast<float>(diemsau), SCORE_SECONDS,
                         [self, labelRef = engine::Ref<engine::Text>(label)](float v) {
                             auto seat = self.lock();
                             if (!seat || !labelRef) return;
                             // The running value is cut to a whole number: counting from 10 to 25,
                             // 17.8 shows as 17. The gold beside it is read anew at each step, so
                             // a change during the count is shown.
                             labelRef->setText("<color=white>" + std::to_string(static_cast<int>(v)) + "</color> " +
                                               Utils::formatCurrency(seat->ag, true));
                         })
        .ease(engine::Ease::InOutSine);
    engine::Tween::value(node, 0, 2, SCORE_SECONDS, [nodeRef = engine::Ref<engine::Node>(node)](float v) {
        if (!nodeRef) return;
        // As v runs from 0 to 2 the scale goes 1, 2.2, 1: at v = 1 it is (1 - 0) * 1.2 + 1, and at
        // both ends the first term is 0, so the label returns to its normal size.
        const float s = (1 - std::abs(v - 1)) * 1.2f + 1;
        nodeRef->transform().setLocalScale({s, s, 1});
    }).ease(engine::Ease::InOutSine);
    if (!rectTransform) return;
    engine::Node& floating = rectTransform->addChild("DummyScore");
    floating.transform().setAnchoredPosition({0, -75});
    // New total less old, with its sign: from 40 to 55 it reads as a gain of 15.
    floating.add<engine::Text>().setText(Utils::formatNumberWithSign(Gold::difference(diemsau, diemtruoc))).setSize(26);
    // Rises from -75 to 15 and removes itself at the end; the reference guards against the seat's
    // node having gone first.
    engine::Tween::moveLocalY(floating, 15, SCORE_TEXT_SECONDS)
        .ease(engine::Ease::InOutSine)
        .onComplete([f = engine::Ref<engine::Node>(floating)] {
            if (f) f->destroy();
        });
}

void Player::hieu_ung_ha_bai_dummy(int AT, engine::Vec2 target) {
    const char* picture = layPicture(AT);
    DummyRes* res = DummyRes::instance();
    GameScene* s = scene();
    // All parts are checked before the effect is made, so a code without a picture leaves nothing
    // on the layer.
    if (!picture || !res || !s || !s->effectLayer) return;
    engine::Node& effect = res->instantiate(DummyRes::Anim::pf_anim_habai_eff, *s->effectLayer);
    effect.transform().setAnchoredPosition(target);
    if (engine::Node* image = effect.findChild(DummyRes::PICTURE)) image->get<engine::Image>()->setSprite(picture);
    effect.destroy(LAY_EFFECT_SECONDS);
}

// The light is set by view index, the same index that places the bursts.
void Player::onTurnDummy(int time) {
    countDown(time);
    if (DummyRes* res = DummyRes::instance()) res->lightTurn(viewOf(*this));
}

// The points go back to 0 for the next hand, and the new gold is in place before the view is
// refreshed.
void Player::finishDummy(int, Gold::Amount newAg, int, Gold::Amount, const JSONNode&) {
    diem_Dummy = 0;
    ag = newAg;
    updateView();
}

void Player::danhbaiDummy(const Card& card, const std::string& nn, int, int M, bool) {
    Debug::Log("danh " + std::to_string(card.encode_dummy()));
    stopCountDown();
    if (auto g = game())
        if (auto next = g->getPlayer(nn)) next->onTurnDummy(TURN_SECONDS_DUMMY);
    // `M` is a change, not a total: at 30 points, M = -50 gives a new total of -20. The lay and
    // the send below are given totals instead.
    hieu_ung_an_diem_dummy(diem_Dummy, Gold::clamp(Gold::sum(diem_Dummy, M)), AT_DISCARD);
    SoundManager::playDanhbai();
}

void Player::bocbaiDummy(const Card&, bool) {
    SoundManager::play_boc();
    stopCountDown();
    // The clock is restarted after a draw, so the time left from the turn before it does not carry
    // over.
    countDown(TURN_SECONDS);
}

void Player::habaiDummy(const std::vector<Card>&, int CM, int, int AT, int, const std::string& NN, int NNCM, bool) {
    phomIndex += 1;
    // `CM` is the seat's new total, passed on as it is and not added.
    hieu_ung_an_diem_dummy(diem_Dummy, CM, AT);
    // A total of 0 for the second seat means it has no change to show; its points are counted with
    // a code that brings no burst.
    if (NNCM != 0 && !NN.empty())
        if (auto g = game())
            if (auto second = g->getPlayer(NN)) second->hieu_ung_an_diem_dummy(second->diem_Dummy, NNCM, AT_OTHER);
    SoundManager::play_ha();
}

void Player::guibaiDummy(const std::string& player_nhan, const Card&, const std::vector<Card>&, int CM, int NNCM) {
    hieu_ung_an_diem_dummy(diem_Dummy, CM, AT_OTHER);
    // The receiver's new total is handled in the same way: 0 leaves the receiver's points as they
    // are, and an unknown name is ignored.
    if (NNCM != 0)
        if (auto g = game())
            if (auto receiver = g->getPlayer(player_nhan))
                receiver->hieu_ung_an_diem_dummy(receiver->diem_Dummy, NNCM, AT_OTHER);
    SoundManager::play_gui();
}
