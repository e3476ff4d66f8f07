/*
 * Plays the moves of both meld tables at a seat, as one template over the user's seat and the
 * other seats. For Ta La a seat keeps its discards, its eaten cards and its laid melds in lists; a
 * move from the server changes these lists and starts the flights that show it. Steps common to
 * both kinds of seat (discard, eat, send, result) are shared, while specialisations take cards
 * from the real hand for the user and make new views for the others. The send methods of the
 * user's buttons only send a request and leave the lists alone. For Dummy the seat shows only
 * turns, points and sounds.
 */
#include "games/meld/MeldSeat.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "app/SoundManager.h"
#include "app/Utils.h"
#include "base/Debug.h"
#include "base/Gold.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "games/meld/DummyFunction.h"
#include "games/meld/DummyRes.h"
#include "games/meld/GameSceneDummy.h"
#include "games/meld/GameSceneTaLa.h"
#include "games/meld/GameTaLa.h"
#include "games/meld/MeldSends.h"
#include "games/meld/MeldTaps.h"
#include "games/meld/TalaFunction.h"
#include "json/JSONNode.h"
#include "table/GameScene.h"
#include "table/model/Game.h"
#include "table/model/SwapCardableGame.h"
#include "table/rules/CardUtils.h"
#include "table/seats/CharacterScript.h"
#include "table/seats/SeatButtons.h"
#include "table/seats/SeatFactory.h"
#include "texts/Strings.h"

// --- both meld tables -------------------------------------------------------------------------------------------

namespace {

constexpr engine::Colour GREY = engine::Colour::rgba(120, 120, 120, 255);
constexpr float STACK_SCALE = OtherPlayer::STACK_PLAY_SCALE;
constexpr float MOVE_SECONDS = MeldSeating::TALA_MOVE_SECONDS;
// The eaten-card marker: a child of every card view, off until the card is eaten.
constexpr const char* EATEN_MARKER = "Image";
// The user's turn after taking a card: the lay turn, and the turns of the lay phase and before it.
constexpr int LAY_TURN_SECONDS = 50;
constexpr int LAY_PHASE_TURN_SECONDS = 40;
constexpr int EARLY_TURN_SECONDS = 20;
// The time a discard gives the next seat. Another player's seat replaces it with TALA_LATE_TURN
// once the lay phase has begun.
constexpr int TURN_SECONDS_GIVEN = 25;

// Null both without a game and with a game of another kind, so callers test one pointer. It takes
// no share in ownership and must not be kept beyond the call.
GameTaLa* talaTable(const std::shared_ptr<Game>& g) {
    return dynamic_cast<GameTaLa*>(g.get());
}

// On a scene of another class this does nothing, so the seat code can call it without asking which
// table it sits at.
void showTurnButtons(GameScene* scene, int type) {
    if (auto* s = dynamic_cast<GameSceneTaLa*>(scene)) s->showTaLaFuntionsOnTurn(type);
}

void hideTurnButtons(GameScene* scene, bool onFinish) {
    if (auto* s = dynamic_cast<GameSceneTaLa*>(scene)) s->hideTaLaOnTurnFuntions(onFinish);
}

// A card may have no view: where no card layer exists the seats fall back on a bare card. Its
// lists then still follow the game, and the helpers that draw return early.
void setEatenMarker(const CardView& card, bool on) {
    if (!card.rectTransform()) return;
    if (engine::Node* marker = card.rectTransform()->findChild(EATEN_MARKER))
        if (auto* image = marker->get<engine::Image>()) image->setEnabled(on);
}

// The card's view flies to `to` at scale 1.
void flyTo(const CardView& card, engine::Vec2 to) {
    // Only shows a move. The caller changes the lists itself and does not wait for the flight, so
    // the lists are already right while the card is still in the air.
    if (!card.rectTransform()) return;
    engine::Node& view = *card.rectTransform();
    engine::Tween::scale(view, {1, 1, 1}, MOVE_SECONDS).ease(engine::Ease::OutQuart);
    engine::Tween::moveLocal(view, {to.x, to.y, 0}, MOVE_SECONDS).ease(engine::Ease::OutQuart);
}

// A new view of the card on the card layer at `at`, at `scale`; none without a scene.
std::shared_ptr<CardView> viewAt(GameScene* scene, const Card& card, engine::Vec2 at, float scale) {
    // A null result means there is no card layer to draw on. Callers that must still keep the card
    // in a list then make one without a view.
    if (!scene || !scene->cardLayer) return nullptr;
    auto made = CardView::makeWithView(card, *scene->cardLayer);
    if (!made || !made->rectTransform()) return made;
    made->rectTransform()->transform().setLocalPosition({at.x, at.y, 0});
    made->rectTransform()->transform().setLocalScale({scale, scale, 1});
    return made;
}

// A card only passing over the table (a draw flying to a stack) takes no tap from what lies beneath it.
void passThrough(CardView& card) {
    // Both steps are needed: with its handlers gone the image would still be a raycast target and
    // catch the tap meant for the card below.
    MeldTaps::removeEventTriggerTaLa(card);
    if (card.image) card.image->setRaycastTarget(false);
}

// Each card in turn becomes the last sibling, so the cards keep their order among themselves: A,
// B, C end up above everything else on the layer, with C on top.
void bringToFront(const CardList& cards) {
    for (const auto& card : cards)
        if (card && card->rectTransform()) card->rectTransform()->setAsLastSibling();
}

// The seat's outcome code v picks the word; d matters only for code 1, where 0 turns "nhất" into
// "Ù". A code outside 1 to 9 gets the general winning text.
std::string resultText(int v, int d) {
    switch (v) {
        case 1:
            return d == 0 ? "Ù" : "nhất";
        case 2:
            return "nhì";
        case 3:
            return "ba";
        case 4:
        case 6:
            return "thua";
        case 5:
            return "móm";
        case 7:
        case 9:
            return "đền";
        case 8:
            return "thắng";
        default:
            return Strings::instance()->gameplay_win();
    }
}

// The groups differ from those of resultText: 4 and 6 share a word, but 4 sounds like 2 and 3
// while 6 sounds like 5, 7 and 9. A code outside 1 to 9 is silent although it has a text.
void resultSound(int v, int d) {
    switch (v) {
        case 1:
            d == 0 ? SoundManager::playTala_u() : SoundManager::playNhatAudio();
            break;
        case 2:
        case 3:
        case 4:
            SoundManager::playBetAudio();
            break;
        case 5:
        case 6:
        case 7:
        case 9:
            SoundManager::playTala_mom();
            break;
        case 8:
            SoundManager::playNhatAudio();
            break;
        default:
            break;
    }
}

std::string namesOf(const CardList& cards) {
    std::string names;
    for (const auto& card : cards)
        if (card) names += card->getResourceName() + "; ";
    return names;
}

JSONNode codeArray(const std::vector<int>& codes) {
    JSONNode array = JSONNode::array();
    for (int code : codes) array.append(code);
    return array;
}

}  // namespace

// phomIndex must go back to 0 together with listphomha: laying raises it before use, so the next
// meld takes slot 1 again. Only the lists are emptied here; no view is destroyed.
void MeldSeating::clearMelds() {
    baidadanh_tala.clear();
    baidaan_tala.clear();
    listphomha.clear();
    phomIndex = 0;
}

// Compares faces, not pointers, so a card just decoded from a message finds the view that already
// lies on the table. Null entries are passed over, and the first match wins.
std::shared_ptr<CardView> MeldSeating::findCardInList(const Card& gcard, const CardList& cards) {
    const int face = gcard.encode();
    for (const auto& card : cards)
        if (card && card->encode() == face) return card;
    return nullptr;
}

// Works on a copy, so the meld is the same after a failed try. The meld with the new card added
// must pass as a whole in one of the two checks; the caller adds the card itself.
bool MeldSeating::try_guibai(const Card& card, const CardList& phom) {
    CardUtils::Cards tried;
    for (const auto& held : phom)
        if (held) tried.push_back(held->card);
    tried.push_back(card);
    return CardUtils::checkTuQuy(tried) || CardUtils::checkSanhTala(tried);
}

MeldSeating* MeldSeats::of(Player* seat) {
    return seatPart<MeldSeating>(seat);
}

// dynamic_cast gives null for a null seat as well as for a seat that is no meld seat, so the
// result is the only thing to test.
const MeldSeating* MeldSeats::of(const Player* seat) {
    return dynamic_cast<const MeldSeating*>(seat);
}

MeldUser* MeldSeats::user(const Game& game) {
    return seatPart<MeldUser>(game.thisPlayer.get());
}

void MeldSeats::clearAll(const Game& game) {
    for (const auto& seat : game.players)
        if (MeldSeating* meld = of(seat.get())) meld->clearMelds();
}

// === Ta La ==========================================================================================================

// --- every seat -------------------------------------------------------------------------------------------------

template <class Seat>
engine::Vec2 MeldSeat<Seat>::getVitriHaPhom(int k) const {
    // Slots count from 1, because phomIndex is raised before each use. For view 1 the melds lie 60
    // apart: k = 1 gives y = 110 - 60 = 50 and k = 2 gives -10. A seat without a view index falls
    // to the default and gets the origin.
    auto g = this->game();
    const auto v = g ? g->getViewIndexOfPlayer(*this) : std::nullopt;
    const auto y = static_cast<float>(60 * k);
    switch (v.value_or(-1)) {
        case 0:
            // Above the hand: the second meld a little closer than the others' step, the third beside it (below
            // them the hand would hide them).
            if (k <= 1) return {-25, -50 - y};
            // The first meld lies at y = -50 - 60 = -110. The second goes OWN_MELD_STEP lower in
            // the same column, and the third shares the second's height, OWN_MELD_BESIDE further
            // right.
            return {k == 2 ? -25.0f : -25.0f + OWN_MELD_BESIDE, -110 - OWN_MELD_STEP};
        case 1:
            return {210, 110 - y};
        case 2: {
            // The top seat's first meld starts below its plate, the gold on it in view.
            const float plateBottom = this->seatPosition().y +
                                      (Player::INFO_NORMAL_Y - PLATE_HALF_HEIGHT) * this->seatScale() -
                                      MELD_HALF_HEIGHT;
            // For k = 1 the added 60 and y cancel, so the first meld lies exactly at the smaller
            // of 150 and plateBottom; the second lies 60 lower.
            return {-25, std::min(150.0f, plateBottom) + 60 - y};
        }
        case 3:
            return {-350, 110 - y};
        default:
            return {0, 0};
    }
}

// Views 0 and 1 have the newest card fixed at x = 350 and push older ones left; views 2 and 3
// start at -350 and grow to the right. With a step w of 60, three cards of view 0 lie at 230, 290
// and 350. As a place depends on the row's length, count must already include the card being
// added.
template <class Seat>
engine::Vec2 MeldSeat<Seat>::getVitriBaiDanhTaLa(int i, int count) const {
    auto g = this->game();
    const auto v = g ? g->getViewIndexOfPlayer(*this) : std::nullopt;
    const int w = 3 * CardView::WIDTH() / 5;
    const auto fromRight = static_cast<float>(350 - w * (count - 1 - i));
    const auto fromLeft = static_cast<float>(-350 + w * i);
    switch (v.value_or(-1)) {
        case 0:
            return {fromRight, -110};
        case 1:
            return {fromRight, 110};
        case 2:
            return {fromLeft, 110};
        case 3:
            return {fromLeft, -110};
        default:
            return {0, 0};
    }
}

// Here k counts from 0, unlike the meld slots. View 0 has no case because the user's eaten cards
// go into the hand instead of a row.
template <class Seat>
engine::Vec2 MeldSeat<Seat>::getVitriBaiAnTaLa(int k) const {
    auto g = this->game();
    const auto v = g ? g->getViewIndexOfPlayer(*this) : std::nullopt;
    switch (v.value_or(-1)) {
        case 1:
            return {426, static_cast<float>(-50 * k)};
        case 2: {
            float y = this->seatPosition().y;
            // The template is also built for the user's seat; if constexpr drops this branch there
            // at compile time.
            if constexpr (std::derived_from<Seat, OtherPlayer>)
                if (this->cardTransform) y += this->cardTransform->transform().anchoredPosition().y;
            return {static_cast<float>(155 + 50 * k), y};
        }
        case 3:
            return {-426, static_cast<float>(-50 * k)};
        default:
            return {0, 0};
    }
}

// Places for the hand shown at the finish. At the sides, 40 * (count - 1) plus a card's height is
// the height of the column; the first card sits at half of that and each next one 40 lower, so 9
// cards start at (320 + height) / 2. The top seat has a row instead, with a step of 30.
template <class Seat>
engine::Vec2 MeldSeat<Seat>::getVitriHienBaiTrenTayTaLa(int i, int count) const {
    auto g = this->game();
    const auto v = g ? g->getViewIndexOfPlayer(*this) : std::nullopt;
    const auto y = static_cast<float>((40 * count + CardView::HEIGHT() - 40) / 2 - 40 * i);
    switch (v.value_or(-1)) {
        case 1:
            return {426, y};
        case 2:
            return {static_cast<float>(105 + 30 * i), 265};
        case 3:
            return {-426, y};
        default:
            return {0, 0};
    }
}

// Must run after every new discard: in views 0 and 1 a longer row moves all the older cards to the
// left, not just the new one.
template <class Seat>
void MeldSeat<Seat>::xepbaidadanh_tala(bool) {
    const int n = static_cast<int>(baidadanh_tala.size());
    for (int i = 0; i < n; ++i) {
        const auto& card = baidadanh_tala[static_cast<std::size_t>(i)];
        if (!card || !card->rectTransform()) continue;
        engine::Node& view = *card->rectTransform();
        view.transform().setLocalScale({1, 1, 1});
        // Low sibling indices put the discards beneath the other cards of the layer, and i keeps
        // each one above its left neighbour.
        view.setSiblingIndex(static_cast<std::size_t>(i));
        const engine::Vec2 at = getVitriBaiDanhTaLa(i, n);
        engine::Tween::moveLocal(view, {at.x, at.y, 0}, TALA_MOVE_SECONDS).ease(engine::Ease::OutQuart);
    }
}

template <class Seat>
void MeldSeat<Seat>::turn(int time) {
    this->countDown(time);
}

// The part of a discard common to both kinds of seat. The caller has already taken the card out of
// the hand or made its view; here it joins the pile, the seat's clock stops and the seat named nn
// gets the turn. A name that no seat has is only logged, and the card stays on the pile.
template <class Seat>
void MeldSeat<Seat>::talaDiscard(std::shared_ptr<CardView> card, const std::string& nn) {
    auto g = this->game();
    if (!g || !card) return;
    // eat searches the pile of lastPlayer, so this line and the next must both be done before the
    // next seat's eat is handled.
    g->lastPlayer = this->shared_from_this();
    baidadanh_tala.push_back(card);
    Debug::Log("danh" + std::to_string(card->card.encode_tala()));
    this->stopCountDown();
    if (auto next = g->getPlayer(nn))
        next->onTurnTaLa(TURN_SECONDS_GIVEN);
    else
        Debug::LogWarning("dc: no next player named \"" + nn + "\"");
    hideTurnButtons(this->scene(), false);
}

template <class Seat>
void MeldSeat<Seat>::drawn() {
    if (GameTaLa* table = talaTable(this->game())) table->stockDrawn();
}

// Moves the card from the last discarder's pile to this seat's eaten list and shows the payment.
// Null means the card was not found and no list has changed, so callers stop there. Moving the
// view is left to them.
template <class Seat>
std::shared_ptr<CardView> MeldSeat<Seat>::eat(int code) {
    auto g = this->game();
    if (!g) return nullptr;
    // After a rejoin nobody has discarded yet as far as the client knows: the seat before this one did.
    std::shared_ptr<Player> discarder = g->lastPlayer ? g->lastPlayer : this->getPreviousPlayer();
    MeldSeating* pile = MeldSeats::of(discarder.get());
    auto card = pile ? MeldSeating::findCardInList(Card::decode_tala(code), pile->baidadanh_tala) : nullptr;
    if (!card) {
        Debug::LogWarning("ac: " + std::to_string(code) + " is not among the last discards, skipped");
        return nullptr;
    }
    // The card must leave the pile before the discards are counted below, and must join
    // baidaan_tala before its size is used as the price.
    std::erase(pile->baidadanh_tala, card);
    baidaan_tala.push_back(card);
    if (GameTaLa* table = talaTable(g)) table->removeEatMarks();
    // The first eats cost one stake per card eaten so far; once the table shows 3 discards a seat, four stakes.
    const std::size_t seats = g->players.size() - (g->state() == Game::State::VIEWING && !g->players.empty() ? 1 : 0);
    std::size_t shown = 0;
    for (const auto& seat : g->players)
        if (const MeldSeating* meld = MeldSeats::of(seat.get())) shown += meld->baidadanh_tala.size();
    // With 4 seats the limit is 12 discards still lying. At 11 a seat's second eaten card costs 2
    // stakes; at 12 or more any eat costs 4.
    const Gold::Amount times = shown < 3 * seats ? static_cast<Gold::Amount>(baidaan_tala.size()) : 4;
    // discarder cannot be null here, since a card was found only because that seat had a pile.
    Player::antien_effect(*this, *discarder, Gold::product(g->stake, times));
    return card;
}

// Finds for each card the first of the receiver's melds that it fits, moves it there and starts
// its flight. The message names only the receiver, so the meld is worked out here. If the receiver
// is no meld seat, nothing moves.
template <class Seat>
void MeldSeat<Seat>::sendOnto(const std::string& player_nhan, CardList cards_gui) {
    auto g = this->game();
    auto receiver = g ? g->getPlayer(player_nhan) : nullptr;
    Debug::Log(this->name + " gui " + player_nhan + " " + namesOf(cards_gui));
    MeldSeating* melds = MeldSeats::of(receiver.get());
    if (!melds) {
        Debug::LogWarning("gc: no seat named \"" + player_nhan + "\" to receive, skipped");
        return;
    }
    // The end of a flight may come after the seat has gone. A weak pointer lets the callback find
    // that out and does not keep the seat alive.
    std::weak_ptr<Player> held = receiver;
    // A card that fits only once another card lengthened a run lands in a later pass.
    for (int pass = 0; pass < TALA_SEND_PASSES && !cards_gui.empty(); ++pass) {
        // The loop runs over a copy because landed cards are erased from cards_gui. Take a run
        // 5-6-7 and the cards 9 and 8 in that order: 9 fails in the first pass, 8 lands, and 9
        // lands in the second pass if the limit allows one.
        const CardList walked = cards_gui;
        for (const auto& card : walked) {
            // std::erase drops every entry of the same pointer, so a card listed twice is skipped
            // the second time instead of joining two melds.
            if (!card || std::find(cards_gui.begin(), cards_gui.end(), card) == cards_gui.end()) continue;
            for (std::size_t m = 0; m < melds->listphomha.size(); ++m) {
                CardList& meld = melds->listphomha[m];
                const bool fits = try_guibai(card->card, meld);
                Debug::Log(std::string(fits ? "gui duoc " : "khong gui duoc ") + card->getResourceName() + " vao " +
                           namesOf(meld));
                if (!fits) continue;
                MeldTaps::removeEventTriggerTaLa(*card);
                std::erase(cards_gui, card);
                meld.push_back(card);
                // Only the user's hand holds real cards. A card that fits nowhere never gets here
                // and so stays in the hand.
                if constexpr (std::derived_from<Seat, ThisPlayer>) std::erase(this->cards, card);
                // List index m is slot m + 1, which holds because every lay adds one list entry
                // for each step of phomIndex. The card is already in the meld, so as the fourth
                // card it lands 3 steps from the first.
                const engine::Vec2 p = melds->getVitriHaPhom(static_cast<int>(m) + 1);
                const engine::Vec2 to{p.x + static_cast<float>(TALA_MELD_STEP * (meld.size() - 1)), p.y};
                if (const auto& view = card->rectTransform()) {
                    engine::Tween::scale(*view, {1, 1, 1}, TALA_MOVE_SECONDS).ease(engine::Ease::OutQuart);
                    engine::Tween::moveLocal(*view, {to.x, to.y, 0}, TALA_MOVE_SECONDS)
                        .ease(engine::Ease::OutQuart)
                        .onComplete([held] {
                            // Cards further right lie over those on their left.
                            if (auto seat = held.lock())
                                if (MeldSeating* laid = MeldSeats::of(seat.get()))
                                    for (const auto& meld : laid->listphomha) bringToFront(meld);
                        });
                }
                // Without this break the same card could join a second meld that it also fits.
                break;
            }
        }
    }
}

// finishEffect runs for each seat, but the sound only for the user's own, so a finish does not
// play one sound per seat on top of another.
template <class Seat>
void MeldSeat<Seat>::result(int v, Gold::Amount newAg, int d, Gold::Amount winnings) {
    this->stopCountDown();
    if (this->isThisPlayer()) resultSound(v, d);
    this->finishEffect(resultText(v, d), newAg, winnings);
}

// Lays melds straight at their places, with no flight, and returns how many cards they hold. It
// appends to listphomha and goes on from phomIndex, so both must have been cleared before. An
// entry that is no array is skipped and uses no slot.
template <class Seat>
int MeldSeat<Seat>::rebuildMelds(const JSONNode& cardArrays) {
    int laid = 0;
    if (!cardArrays.isArray()) return laid;
    for (const JSONNode& codes : cardArrays.items()) {
        if (!codes.isArray()) continue;
        ++phomIndex;
        const engine::Vec2 p = getVitriHaPhom(phomIndex);
        CardList meld;
        for (std::size_t j = 0; j < codes.size(); ++j) {
            const Card card = Card::decode_tala(codes.items()[j].asInt());
            auto view = viewAt(this->scene(), card, {p.x + static_cast<float>(TALA_MELD_STEP * j), p.y}, 1);
            meld.push_back(view ? view : CardView::make(card));
        }
        laid += static_cast<int>(meld.size());
        listphomha.push_back(std::move(meld));
    }
    return laid;
}

// Unlike rebuildMelds, this replaces the old list itself. Anything but an array therefore leaves
// an empty pile.
template <class Seat>
void MeldSeat<Seat>::rebuildDiscards(const JSONNode& cardArray) {
    baidadanh_tala.clear();
    if (!cardArray.isArray()) return;
    // The full length is needed before the first view is made, because in views 0 and 1 each place
    // is counted back from the end of the row.
    const int n = static_cast<int>(cardArray.size());
    for (int i = 0; i < n; ++i) {
        const Card card = Card::decode_tala(cardArray.items()[static_cast<std::size_t>(i)].asInt());
        auto view = viewAt(this->scene(), card, getVitriBaiDanhTaLa(i, n), 1);
        baidadanh_tala.push_back(view ? view : CardView::make(card));
    }
}

// --- the user's seat ----------------------------------------------------------------------------------------------

template <class Seat>
void MeldSeat<Seat>::initializeTaLaButtons() requires std::derived_from<Seat, ThisPlayer> {
    // Puts the scene's four panel buttons into the seat's general slots and binds each to a step
    // of this seat. On any other scene, or without a panel, the slots stay as they were.
    auto* s = dynamic_cast<GameSceneTaLa*>(this->scene());
    TalaFunction* panel = s ? s->talaFunction() : nullptr;
    if (!panel) return;
    this->fbtn_1 = panel->btnHabai;
    this->fbtn_2 = panel->btnDanhbai;
    this->fbtn_3 = panel->btnXepbai;
    this->fbtn_4 = panel->btnGuibai;
    std::weak_ptr<Player> self = this->weak_from_this();
    // Makes a tap handler from a member function. The seat is looked up at the moment of the tap,
    // so a handler that outlives its seat does nothing.
    auto act = [self](void (MeldSeat::*step)()) {
        return [self, step] {
            if (auto seat = std::dynamic_pointer_cast<MeldSeat>(self.lock())) (seat.get()->*step)();
        };
    };
    if (this->fbtn_1) SeatButtons::bindTap(*this->fbtn_1, act(&MeldSeat::send_habaitala));
    if (this->fbtn_2) SeatButtons::bindTap(*this->fbtn_2, act(&MeldSeat::send_danhtala));
    if (this->fbtn_3) SeatButtons::bindTap(*this->fbtn_3, act(&MeldSeat::arrangeTaLa));
    if (this->fbtn_4) SeatButtons::bindTap(*this->fbtn_4, act(&MeldSeat::send_guibaiTala));
}

template <class Seat>
void MeldSeat<Seat>::initializeDummyButtons() requires std::derived_from<Seat, ThisPlayer> {
    auto* s = dynamic_cast<GameSceneDummy*>(this->scene());
    engine::Node* panel = s && s->dummyFunction ? &s->dummyFunction->node() : nullptr;
    engine::Ref<engine::Button>* buttons[] = {&this->fbtn_1, &this->fbtn_2, &this->fbtn_3, &this->fbtn_4};
    // Every slot is written, also with an empty reference when its node is missing, so no button
    // of an earlier panel stays behind. Listeners are cleared and none are bound here.
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        engine::Node* node = panel ? panel->findChild(DUMMY_BUTTONS[i]) : nullptr;
        engine::Button* button = node ? node->get<engine::Button>() : nullptr;
        *buttons[i] = button ? engine::Ref<engine::Button>(*button) : engine::Ref<engine::Button>();
        if (button) button->removeAllListeners();
    }
}

// Each press switches between two orders; the flag lives in the table model, so it lasts from one
// press to the next. The stable sort leaves cards that compare equal in the order the user had
// them.
template <class Seat>
void MeldSeat<Seat>::arrangeTaLa() requires std::derived_from<Seat, ThisPlayer> {
    auto* table = dynamic_cast<SwapCardableGame*>(this->game().get());
    if (!table) return;
    table->cardsort1 = !table->cardsort1;
    const bool byRank = table->cardsort1;
    std::stable_sort(this->cards.begin(), this->cards.end(), [byRank](const auto& a, const auto& b) {
        return (byRank ? CardUtils::ComparisionTala1(a->card, b->card)
                       : CardUtils::ComparisionTala2(a->card, b->card)) < 0;
    });
    this->reArrangeCards();
}

template <class Seat>
std::vector<int> MeldSeat<Seat>::selectedTalaCodes() const requires std::derived_from<Seat, ThisPlayer> {
    std::vector<int> codes;
    for (const auto& card : this->cards)
        if (card && card->isSelected()) codes.push_back(card->card.encode_tala());
    return codes;
}

template <class Seat>
void MeldSeat<Seat>::send_danhtala() requires std::derived_from<Seat, ThisPlayer> {
    // A discard is one card: with none or several chosen (the lay phase lets several be), nothing goes.
    const std::vector<int> chosen = selectedTalaCodes();
    // The check comes before any request, so a wrong choice also sends no lay request.
    if (chosen.size() != 1) {
        if (GameScene* s = this->scene()) s->showNotificationAutoDismiss(TALA_ONE_CARD);
        return;
    }
    // The order of the two requests matters. In the lay phase, with no meld down and 3 of the
    // user's discards still on the pile (3 > 2), the request to lay goes out ahead of the discard;
    // with 2 on the pile the discard goes alone.
    GameTaLa* table = talaTable(this->game());
    // The server lays the melds first when the user's last discard comes without one laid.
    if (table && table->giaidoanhabai() && listphomha.empty() && baidadanh_tala.size() > 2) send_habaitudong();
    Seat::sendTable(MeldSends::TaLa::discard, codeArray(chosen));
}

// With no card chosen, the server is asked to pick the melds. Otherwise all chosen cards go as one
// meld, wrapped in an outer list: 5, 6 and 7 travel as [[5,6,7]].
template <class Seat>
void MeldSeat<Seat>::send_habaitala() requires std::derived_from<Seat, ThisPlayer> {
    std::vector<int> codes = selectedTalaCodes();
    std::sort(codes.begin(), codes.end());
    for (int code : codes) Debug::Log("ha " + std::to_string(code));
    if (codes.empty()) {
        send_habaitudong();
        return;
    }
    Seat::sendTable(MeldSends::TaLa::lay, JSONNode::array().append(codeArray(codes)));
}

// Works like the lay button, with an empty choice leaving the selection to the server, but the
// codes go as a flat list, [5,6]. The receiver is not named in the request.
template <class Seat>
void MeldSeat<Seat>::send_guibaiTala() requires std::derived_from<Seat, ThisPlayer> {
    std::vector<int> codes = selectedTalaCodes();
    std::sort(codes.begin(), codes.end());
    if (codes.empty()) {
        Seat::sendTable(MeldSends::TaLa::sendForMe);
        return;
    }
    Seat::sendTable(MeldSends::TaLa::send, codeArray(codes));
}

template <class Seat>
void MeldSeat<Seat>::send_anbaitala(int code) requires std::derived_from<Seat, ThisPlayer> {
    Seat::sendTable(MeldSends::TaLa::eat, JSONNode::array().append(code));
}

template <class Seat>
void MeldSeat<Seat>::send_bocbaitala() requires std::derived_from<Seat, ThisPlayer> {
    Debug::Log("gui boc bai");
    Seat::sendTable(MeldSends::TaLa::draw);
}

template <class Seat>
void MeldSeat<Seat>::send_habaitudong() requires std::derived_from<Seat, ThisPlayer> {
    Seat::sendTable(MeldSends::TaLa::layForMe);
}

// The end of both ways of taking a card, the draw and the eat. Null is accepted because a draw has
// no view when there is no card layer.
template <class Seat>
void MeldSeat<Seat>::takeIntoHand(const std::shared_ptr<CardView>& card) requires std::derived_from<Seat, ThisPlayer> {
    if (!card) return;
    MeldTaps::addEventTriggerTaLa(*card);
    // The card joins the hand before its place is asked for, so the place is worked out with the
    // new card counted in.
    this->cards.push_back(card);
    if (const auto& view = card->rectTransform()) {
        const float s = CardView::thisPlayerScale();
        engine::Tween::scale(*view, {s, s, 1}, TALA_MOVE_SECONDS).ease(engine::Ease::OutQuart);
        engine::Tween::moveLocal(*view, {this->getInHandCardsPos(*card), GameScene::thisPlayerCardInHandPosY(), 0},
                                 TALA_MOVE_SECONDS)
            .ease(engine::Ease::OutQuart);
    }
    this->reArrangeCards();
}

// Sets the clock and buttons once a card is taken. If checkHaBai says it is time to lay, the turn
// has 50 seconds and the extra buttons depend on whether a meld is down already; otherwise it has
// 40 seconds in the lay phase and 20 before it. Without a Ta La table it falls to 20.
template <class Seat>
void MeldSeat<Seat>::turnAfterTaking() requires std::derived_from<Seat, ThisPlayer> {
    GameTaLa* table = talaTable(this->game());
    if (table && table->checkHaBai()) {
        this->countDown(LAY_TURN_SECONDS);
        Debug::Log("ha bai di");
        showTurnButtons(this->scene(), listphomha.empty() ? 2 : 4);
    } else {
        this->countDown(table && table->giaidoanhabai() ? LAY_PHASE_TURN_SECONDS : EARLY_TURN_SECONDS);
    }
    showTurnButtons(this->scene(), 1);
}

template <>
void MeldSeat<ThisPlayer>::danhTaLa(const Card& card, const std::string& nn, int) {
    // The place is worked out before the card joins the pile: with 2 discards lying, i is 2 and
    // the count 3, the same place that xepbaidadanh_tala finds later.
    const int i = static_cast<int>(baidadanh_tala.size());
    const engine::Vec2 to = getVitriBaiDanhTaLa(i, i + 1);
    // The message's card has only a face, so the real view is searched for in the hand. If it is
    // not there, the move ends before talaDiscard, and neither the pile nor the turn changes.
    auto held = findCardByCode(card.encode());
    if (!held) {
        Debug::LogError("Khong tim thay bai tren tay this Player");
        return;
    }
    if (const auto& view = held->rectTransform()) view->setAsLastSibling();
    flyTo(*held, to);
    // held keeps the card alive between leaving the hand and joining the pile. It must be out of
    // the hand before reArrangeCards so that the gap closes.
    std::erase(cards, held);
    MeldTaps::removeEventTriggerTaLa(*held);
    held->removeTapListeners();
    // The choice is cleared because the send buttons gather their cards by this flag.
    held->card.isSelected = false;
    reArrangeCards();
    talaDiscard(held, nn);
    xepbaidadanh_tala(true);
}

template <>
void MeldSeat<ThisPlayer>::bocbaiTaLa(const Card& card) {
    drawn();
    takeIntoHand(viewAt(scene(), card, {0, 0}, 1));
    turnAfterTaking();
}

template <>
std::shared_ptr<CardView> MeldSeat<ThisPlayer>::anbaiTaLa(int code) {
    auto card = eat(code);
    if (!card) return nullptr;
    // eat has put the card into baidaan_tala, and takeIntoHand adds it to the hand too. The user's
    // eaten cards thus stand in both lists, and laying one takes it out of the hand only.
    setEatenMarker(*card, true);
    // The eat action it carried on the pile goes first, so that a tap toggles the card once.
    card->removeTapListeners();
    takeIntoHand(card);
    turnAfterTaking();
    return card;
}

// Lays one meld out of the real hand. A card that the hand lacks is skipped and the rest still
// goes down.
template <>
void MeldSeat<ThisPlayer>::habaiTaLa(const std::vector<Card>& meldCards) {
    ++phomIndex;
    const engine::Vec2 p = getVitriHaPhom(phomIndex);
    CardList meld;
    for (const Card& wanted : meldCards) {
        auto held = findCardByCode(wanted.encode());
        if (!held) {
            Debug::LogWarning("hc: " + wanted.getResourceName() + " is not in the hand, skipped");
            continue;
        }
        // The step uses the meld's size rather than a loop index, so a skipped card leaves no gap.
        flyTo(*held, {p.x + static_cast<float>(TALA_MELD_STEP * meld.size()), p.y});
        meld.push_back(held);
        if (const auto& view = held->rectTransform()) view->setAsLastSibling();
        MeldTaps::removeEventTriggerTaLa(*held);
        held->card.isSelected = false;
        std::erase(cards, held);
    }
    // The meld is added even when no card was found, which keeps list index and slot number in
    // step for sendOnto.
    listphomha.push_back(std::move(meld));
    reArrangeCards();
    showTurnButtons(scene(), 4);
}

template <>
void MeldSeat<ThisPlayer>::guibaiTaLa(const std::string& player_nhan, CardList cards_gui) {
    CardList sent;
    // The message's cards are swapped for the hand's own views, since these must fly. They stay in
    // the hand until sendOnto finds a meld for them, so the hand is re-arranged only after it.
    for (const auto& wanted : cards_gui) {
        auto held = wanted ? findCardByCode(wanted->encode()) : nullptr;
        if (held) {
            held->card.isSelected = false;
            sent.push_back(held);
        } else if (wanted) {
            Debug::LogWarning("gc: " + wanted->getResourceName() + " is not in the hand, skipped");
        }
    }
    sendOnto(player_nhan, std::move(sent));
    reArrangeCards();
}

template <>
void MeldSeat<ThisPlayer>::onTurnTaLa(int time) {
    turn(time);
    showTurnButtons(scene(), 1);
}

template <>
void MeldSeat<ThisPlayer>::finishTala(int v, Gold::Amount newAg, int d, Gold::Amount winnings, const JSONNode&) {
    takeFinishGold(newAg);
    result(v, newAg, d, winnings);
    // Walking backwards keeps the overlap: for A, B, C first C goes to the bottom, then B under
    // it, then A, so C still lies on top. The whole hand ends up beneath the layer's other cards.
    for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
        if (!*it) continue;
        if ((*it)->image) (*it)->image->setColour(GREY);
        if (const auto& view = (*it)->rectTransform()) view->setAsFirstSibling();
    }
}

template <class Seat>
void MeldSeat<Seat>::hienbaitrentay_tala(const JSONNode& jcards) requires std::derived_from<Seat, ThisPlayer> {
    // The hand is emptied before the check, so a message without an array leaves no old cards.
    // baidaan_tala is only added to and must have been cleared earlier.
    this->cards.clear();
    if (!jcards.isArray()) return;
    const int n = static_cast<int>(jcards.size());
    const float s = CardView::thisPlayerScale();
    const float y = GameScene::thisPlayerCardInHandPosY();
    for (int i = 0; i < n; ++i) {
        const int c = jcards.items()[static_cast<std::size_t>(i)].asInt();
        // An eaten card travels as its code plus 100: 117 is the card of code 17 with the marker
        // on. As after a live eat, it goes into both the hand and baidaan_tala.
        const bool eaten = c > 100;
        const int code = eaten ? c - 100 : c;
        if (!Card::isFaceCode(code)) {
            Debug::LogWarning("rjtable: hand code " + std::to_string(c) + " names no card, skipped");
            continue;
        }
        auto card = viewAt(this->scene(), Card::decode_tala(code), {this->getInHandCardsPos(i, n), y}, s);
        if (!card) card = CardView::make(Card::decode_tala(code));
        this->cards.push_back(card);
        if (eaten) {
            baidaan_tala.push_back(card);
            setEatenMarker(*card, true);
        }
        MeldTaps::addEventTriggerTaLa(*card);
    }
}

// --- every other seat ---------------------------------------------------------------------------------------------

template <class Seat>
engine::Vec2 MeldSeat<Seat>::stackPosition() const requires std::derived_from<Seat, OtherPlayer> {
    // finishTala destroys cardTransform and empties the reference; from then on the seat's general
    // card position is used.
    return this->seatPosition() +
           (this->cardTransform ? this->cardTransform->transform().anchoredPosition() : this->getCardViewPosition());
}

// The hand of another seat is not known, so the discard is a new view that starts at the seat's
// stack. If the user is next, the card is also offered for eating.
template <>
void MeldSeat<OtherPlayer>::danhTaLa(const Card& card, const std::string& nn, int) {
    auto view = viewAt(scene(), card, stackPosition(), STACK_SCALE);
    if (!view) view = CardView::make(card);
    talaDiscard(view, nn);
    // talaDiscard has already added the card, so n counts it and its own index is n - 1.
    const int n = static_cast<int>(baidadanh_tala.size());
    const engine::Vec2 to = getVitriBaiDanhTaLa(n - 1, n);
    flyTo(*view, to);
    xepbaidadanh_tala(true);
    auto g = game();
    auto next = g ? g->getPlayer(nn) : nullptr;
    if (!next || next != g->thisPlayer) return;
    if (GameTaLa* table = talaTable(g)) table->offerEat(to);
    // The tap stays while the card lies there: the server judges a late one.
    const int code = card.encode_tala();
    // The game holds the seat, the seat holds the card and the card holds this action. A shared
    // pointer here would close that ring and keep the game alive for good.
    std::weak_ptr<Game> table = g;
    view->setTapAction([table, code] {
        if (auto t = table.lock())
            if (MeldUser* me = MeldSeats::user(*t)) me->send_anbaitala(code);
    });
}

template <>
void MeldSeat<OtherPlayer>::bocbaiTaLa(const Card& card) {
    drawn();
    bocbaiTaLa_animation(card);
}

template <class Seat>
void MeldSeat<Seat>::bocbaiTaLa_animation(const Card& card) requires std::derived_from<Seat, OtherPlayer> {
    auto drawnCard = viewAt(this->scene(), card, {0, 0}, STACK_SCALE);
    if (!drawnCard || !drawnCard->rectTransform()) return;
    passThrough(*drawnCard);
    engine::Node& view = *drawnCard->rectTransform();
    const engine::Vec2 to = stackPosition();
    // The drawn card joins no list of the seat, so its view has to be removed when the flight
    // ends. The reference is tested then, because the table may have been cleared in the meantime.
    engine::Ref<engine::Node> gone = view;
    engine::Tween::scale(view, {1, 1, 1}, TALA_MOVE_SECONDS).ease(engine::Ease::OutQuart);
    engine::Tween::moveLocal(view, {to.x, to.y, 0}, TALA_MOVE_SECONDS).ease(engine::Ease::OutQuart).onComplete([gone] {
        if (gone) gone->destroy();
    });
}

template <>
std::shared_ptr<CardView> MeldSeat<OtherPlayer>::anbaiTaLa(int code) {
    auto card = eat(code);
    if (!card) return nullptr;
    Debug::Log("an" + std::to_string(code));
    card->removeTapListeners();
    // eat has already appended the card, so the first eaten card gets index 0.
    const engine::Vec2 to = getVitriBaiAnTaLa(static_cast<int>(baidaan_tala.size()) - 1);
    // The scale drops at once so that flyTo has something to grow from on its way to full size.
    if (const auto& view = card->rectTransform()) view->transform().setLocalScale({STACK_SCALE, STACK_SCALE, 1});
    flyTo(*card, to);
    bringToFront(baidaan_tala);
    return card;
}

// Lays a meld from a hidden hand. Cards eaten before lie open on the table and are reused; the
// rest are made anew at the stack. A reused card leaves baidaan_tala, so for these seats the list
// shrinks when they lay, unlike the user's.
template <>
void MeldSeat<OtherPlayer>::habaiTaLa(const std::vector<Card>& meldCards) {
    ++phomIndex;
    const engine::Vec2 p = getVitriHaPhom(phomIndex);
    CardList meld;
    for (std::size_t j = 0; j < meldCards.size(); ++j) {
        auto card = MeldSeating::findCardInList(meldCards[j], baidaan_tala);
        if (card) {
            // An eaten card slides from the eaten row into the meld, its marker on.
            std::erase(baidaan_tala, card);
            setEatenMarker(*card, true);
        } else {
            card = viewAt(scene(), meldCards[j], stackPosition(), STACK_SCALE);
            if (!card) card = CardView::make(meldCards[j]);
        }
        if (const auto& view = card->rectTransform()) view->setAsLastSibling();
        meld.push_back(card);
        flyTo(*card, {p.x + static_cast<float>(TALA_MELD_STEP * j), p.y});
    }
    listphomha.push_back(std::move(meld));
    // Each laid card was made the last sibling, which put it above the user's hand; this puts the
    // hand back on top.
    if (auto g = game(); g && g->thisPlayer) bringToFront(g->thisPlayer->cards);
}

template <>
void MeldSeat<OtherPlayer>::guibaiTaLa(const std::string& player_nhan, CardList cards_gui) {
    CardList sent;
    const engine::Vec2 from = seatPosition() + getCardViewPosition();
    for (const auto& wanted : cards_gui) {
        if (!wanted) continue;
        auto card = viewAt(scene(), wanted->card, from, 1);
        // Without a card layer the message's own card is used, so the receiver's melds still grow
        // and later cards are tested against the right meld.
        sent.push_back(card ? card : wanted);
    }
    sendOnto(player_nhan, std::move(sent));
    if (auto g = game(); g && g->thisPlayer) bringToFront(g->thisPlayer->cards);
}

template <>
void MeldSeat<OtherPlayer>::onTurnTaLa(int time) {
    GameTaLa* table = talaTable(game());
    // The time passed in counts only before the lay phase. The buttons are hidden because they
    // belong to the user's turn.
    turn(table && table->giaidoanhabai() ? static_cast<int>(TALA_LATE_TURN) : time);
    hideTurnButtons(scene(), false);
}

template <>
void MeldSeat<OtherPlayer>::finishTala(int v, Gold::Amount newAg, int d, Gold::Amount winnings,
                                       const JSONNode& jcards) {
    // The stack goes first, since the open hand takes its place. The empty reference makes
    // stackPosition fall back instead of reading a destroyed node.
    if (cardTransform) cardTransform->destroy();
    cardTransform = {};
    result(v, newAg, d, winnings);
    if (!jcards.isArray()) return;
    const int n = static_cast<int>(jcards.size());
    for (int i = 0; i < n; ++i) {
        const int code = jcards.items()[static_cast<std::size_t>(i)].asInt();
        // A code that names no card leaves its place in the column empty, as places follow the
        // index in the message.
        if (!Card::isFaceCode(code)) continue;
        auto shown = viewAt(scene(), Card::decode_tala(code), getVitriHienBaiTrenTayTaLa(i, n), 1);
        if (shown && shown->image) shown->image->setColour(GREY);
    }
}

template <class Seat>
void MeldSeat<Seat>::hienbaidadanh_tala(const JSONNode& cardArray) requires std::derived_from<Seat, OtherPlayer> {
    rebuildDiscards(cardArray);
}

template <class Seat>
int MeldSeat<Seat>::hienbaidaha_tala(const JSONNode& cardArrays) requires std::derived_from<Seat, OtherPlayer> {
    return rebuildMelds(cardArrays);
}

// === Dummy ==========================================================================================================
// What a seat does itself at a Dummy table: its turn, its points after every move (the counting label, its pulse
// and the floating difference), the sounds. The cards of the move (the row, the hands, the melds) are the table
// scene's and its model's: the seat knows nothing of the row.

namespace {

// Action codes of the score effect: a discard, and the points of a second seat or of a send.
constexpr int AT_DISCARD = 13;
constexpr int AT_OTHER = 20;
// A Dummy turn: 25 s, 20 s once the seat has drawn.
constexpr int TURN_SECONDS_DUMMY = 25;
constexpr float SCORE_SECONDS = 1;
constexpr float SCORE_TEXT_SECONDS = 1.8f;
constexpr float ACTION_ANIM_SECONDS = 4;
constexpr float LAY_EFFECT_SECONDS = 2.8f;

// The burst of an action code beside the seat: a gain for a lay with the head card or a speto (1, 3), a penalty
// for a discard another seat used (10 to 15); none for the others.
std::optional<DummyRes::Anim> actionAnim(int AT) {
    if (AT == 1 || AT == 3) return DummyRes::Anim::pf_anim1;
    if (AT >= 10 && AT <= 15) return DummyRes::Anim::pf_anim2;
    return std::nullopt;
}

// Fewer codes have a picture than have a burst: 3, 12, 14 and 15 burst without one. Null tells the
// caller to show nothing.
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

int viewOf(const Player& seat) {
    auto g = Game::current();
    return g ? g->getViewIndexOfPlayer(seat).value_or(-1) : -1;
}

// The points of another seat of the table, when it is one.
void pointsOf(const std::shared_ptr<Game>& g, const std::string& name, int diemsau) {
    // diemsau is the seat's new total, not a gain; the total before it is read from the seat
    // itself. A name that is not at the table changes nothing.
    if (!g) return;
    if (MeldSeating* seat = MeldSeats::of(g->getPlayer(name).get()))
        seat->hieu_ung_an_diem_dummy(seat->diem_Dummy, diemsau, AT_OTHER);
}

}  // namespace

// Moves the seat's points from diemtruoc to diemsau and shows it: a burst for some action codes, a
// label that counts and pulses, and a floating difference. Equal totals show nothing at all.
template <class Seat>
void MeldSeat<Seat>::hieu_ung_an_diem_dummy(int diemtruoc, int diemsau, int AT) {
    if (diemtruoc == diemsau) return;
    // Stored before anything is drawn, because the missing-label return below must not lose the
    // new total: the next move counts on from it.
    diem_Dummy = diemsau;
    const auto anim = actionAnim(AT);
    DummyRes* res = DummyRes::instance();
    GameScene* s = this->scene();
    if (anim && res && s && s->effectLayer) {
        engine::Node& burst = res->instantiate(*anim, *s->effectLayer);
        burst.transform().setAnchoredPosition(DummyRes::at(DummyRes::ACTION_PLACES, viewOf(*this)));
        burst.destroy(ACTION_ANIM_SECONDS);
    }
    if (!this->viewControl || !this->viewControl->ag) return;
    engine::Text& label = *this->viewControl->ag;
    engine::Node& node = label.node();
    std::weak_ptr<Player> self = this->weak_from_this();
    // Every step rewrites the whole label, with the running points cut to a whole number. The gold
    // is read from the seat each time, so a change during the count is not overwritten with an old
    // amount. The seat or the label may go before the end, so both are tested.
    engine::Tween::value(node, static_cast<float>(diemtruoc), static_cast<float>(diemsau), SCORE_SECONDS,
                         [self, labelRef = engine::Ref<engine::Text>(label)](float v) {
                             auto seat = self.lock();
                             if (!seat || !labelRef) return;
                             labelRef->setText("<color=white>" + std::to_string(static_cast<int>(v)) + "</color> " +
                                               Utils::formatCurrency(seat->ag, true));
                         })
        .ease(engine::Ease::InOutSine);
    engine::Tween::value(node, 0, 2, SCORE_SECONDS, [nodeRef = engine::Ref<engine::Node>(node)](float v) {
        if (!nodeRef) return;
        // v runs from 0 to 2, so the scale is 1 at the start, 2.2 in the middle (v = 1) and 1
        // again at the end.
        const float s = (1 - std::abs(v - 1)) * 1.2f + 1;
        nodeRef->transform().setLocalScale({s, s, 1});
    }).ease(engine::Ease::InOutSine);
    if (!this->rectTransform) return;
    engine::Node& floating = this->rectTransform->addChild("DummyScore");
    floating.transform().setAnchoredPosition({0, -75});
    // Shows the change and not the total: going from 10 to 25 floats a 15 with its sign.
    floating.add<engine::Text>().setText(Utils::formatNumberWithSign(Gold::difference(diemsau, diemtruoc))).setSize(26);
    engine::Tween::moveLocalY(floating, 15, SCORE_TEXT_SECONDS)
        .ease(engine::Ease::InOutSine)
        .onComplete([f = engine::Ref<engine::Node>(floating)] {
            if (f) f->destroy();
        });
}

template <class Seat>
void MeldSeat<Seat>::hieu_ung_ha_bai_dummy(int AT, engine::Vec2 target) {
    // The picture is looked up first, so a code without one creates no effect node that would have
    // to be removed again.
    const char* picture = layPicture(AT);
    DummyRes* res = DummyRes::instance();
    GameScene* s = this->scene();
    if (!picture || !res || !s || !s->effectLayer) return;
    engine::Node& effect = res->instantiate(DummyRes::Anim::pf_anim_habai_eff, *s->effectLayer);
    effect.transform().setAnchoredPosition(target);
    if (engine::Node* image = effect.findChild(DummyRes::PICTURE)) image->get<engine::Image>()->setSprite(picture);
    effect.destroy(LAY_EFFECT_SECONDS);
}

template <class Seat>
void MeldSeat<Seat>::onTurnDummy(int time) {
    this->countDown(time);
    if (DummyRes* res = DummyRes::instance()) res->lightTurn(viewOf(*this));
}

template <class Seat>
void MeldSeat<Seat>::finishDummy(int, Gold::Amount newAg, int, Gold::Amount, const JSONNode&) {
    // Set directly and not through the score effect, so the next deal counts from 0 without a
    // burst or a floating number. The gold is stored before updateView so that the new amount is
    // drawn.
    diem_Dummy = 0;
    this->ag = newAg;
    this->updateView();
}

template <class Seat>
void MeldSeat<Seat>::danhbaiDummy(const Card& card, const std::string& nn, int, int M, bool) {
    Debug::Log("danh " + std::to_string(card.encode_dummy()));
    this->stopCountDown();
    if (auto g = this->game())
        if (auto next = g->getPlayer(nn)) next->onTurnDummy(TURN_SECONDS_DUMMY);
    // M is a change, unlike the totals that the other moves bring, so it is added to the current
    // points: 20 with M = -50 becomes -30. M = 0 shows no effect.
    hieu_ung_an_diem_dummy(diem_Dummy, Gold::clamp(Gold::sum(diem_Dummy, M)), AT_DISCARD);
    SoundManager::playDanhbai();
}

template <class Seat>
void MeldSeat<Seat>::bocbaiDummy(const Card&, bool) {
    SoundManager::play_boc();
    // A draw gives the seat a fresh clock; the time left from the start of the turn does not carry
    // over.
    this->stopCountDown();
    this->countDown(Player::TURN_SECONDS);
}

template <class Seat>
void MeldSeat<Seat>::habaiDummy(const std::vector<Card>&, int CM, int, int AT, int, const std::string& NN, int NNCM,
                                bool) {
    phomIndex += 1;
    // CM is this seat's new total, and NNCM that of a second seat named NN whose points the lay
    // also changed. An NNCM of 0 is read as no second seat, so its points stay as they are.
    hieu_ung_an_diem_dummy(diem_Dummy, CM, AT);
    if (NNCM != 0 && !NN.empty()) pointsOf(this->game(), NN, NNCM);
    SoundManager::play_ha();
}

template <class Seat>
void MeldSeat<Seat>::guibaiDummy(const std::string& player_nhan, const Card&, const std::vector<Card>&, int CM,
                                 int NNCM) {
    hieu_ung_an_diem_dummy(diem_Dummy, CM, AT_OTHER);
    // As with a lay, 0 means the receiver's points do not change; any other value is the
    // receiver's new total.
    if (NNCM != 0) pointsOf(this->game(), player_nhan, NNCM);
    SoundManager::play_gui();
}

// The template's bodies stand in this source file, so other files can link only to the seats
// instantiated here. These lines must stay below the specialisations, and a further seat type
// would need its own specialisations as well as its own line.
template class MeldSeat<ThisPlayer>;
template class MeldSeat<OtherPlayer>;
