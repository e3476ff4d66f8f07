/*
 * Plays a hand's result at a seat and works out where Mau Binh cards lie. finishBinh() stores the
 * new gold at once, then leaves the label, the badge and their removal to steps queued with
 * later(). The user's cards get positions computed from their slots, 3, 5 and 5 to a row. Another
 * player's cards are moved relative to the first card, which is the anchor both for spreading in
 * fscBinh() and for gathering in ufscBinh(). BinhSeats finds these parts on a general Player.
 */
#include "games/maubinh/BinhSeat.h"

#include <algorithm>
#include <cmath>

#include "app/GameApplication.h"
#include "app/Utils.h"
#include "base/Debug.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/widgets/Text.h"
#include "json/JSONNode.h"
#include "session/User.h"
#include "table/cards/CardView.h"
#include "table/model/Game.h"
#include "table/seats/CharacterScript.h"
#include "table/seats/SeatFactory.h"
#include "texts/Strings.h"

namespace {

// A gain shows after this long; its label goes this long after it showed, the badge after BADGE_SECONDS.
constexpr float GAIN_DELAY = 0.8f;
// Counted from the moment the gain label shows, so the label goes 0.8 + 5.8 = 6.6 s after the
// finish, while the badge goes at 6 s.
constexpr float GAIN_LABEL_SECONDS = 5.8f;
constexpr float BADGE_SECONDS = 6;
// At a table of this stake the user's own gold is not the finish's.
constexpr int STAKE_KEEPS_GOLD = 5;

// Tolerance in world units on each axis, since positions left by a tween need not match exactly.
constexpr float SAME_PLACE = 0.01f;

bool samePlace(engine::Vec3 a, engine::Vec3 b) {
    return std::abs(a.x - b.x) < SAME_PLACE && std::abs(a.y - b.y) < SAME_PLACE && std::abs(a.z - b.z) < SAME_PLACE;
}

// Names the special hands 10 to 15; any other value, 0 included, gives the plain win text.
std::string winnerText(int v) {
    const Strings& t = *Strings::instance();
    switch (v) {
        case 10:
            return t.gameplay_binh_mb_basanh();
        case 11:
            return t.gameplay_binh_mb_bathung();
        case 12:
            return t.gameplay_binh_mb_saudoi();
        case 13:
            return t.gameplay_binh_mb_donghoa();
        case 14:
            return t.gameplay_binh_mb_sanhrong();
        case 15:
            return t.gameplay_binh_mb_sanhrongdonghoa();
        default:
            return t.win();
    }
}

}  // namespace

template <class Seat>
void BinhSeat<Seat>::riseWinnings(Gold::Amount winnings, bool gradient) {
    // The label rises over the avatar, inside the seat's view (a label an earlier effect took to the effect layer
    // comes back first).
    if (!this->text_winning || !this->rectTransform) return;
    engine::Text& label = *this->text_winning;
    engine::Node& node = label.node();
    if (node.parent() != this->rectTransform.get()) node.setParent(this->rectTransform.get(), false);
    node.setAsLastSibling();
    // An earlier rise still running would go on moving the label, so it is cancelled before the
    // start position is set.
    engine::Tween::cancel(node);
    label.setText(Utils::formatNumberWithSign(winnings));
    label.setGradientEnabled(gradient);
    node.transform().setAnchoredPosition({0, this->goldLabelStart(0, 1)});
    node.setActive(true);
    engine::Tween::moveLocalY(node, this->goldLabelTop(0, 1), Player::GOLD_LABEL_RISE_SECONDS);
}

// Also drops the gradient, so the shared label is plain for its next use.
template <class Seat>
void BinhSeat<Seat>::hideWinnings() {
    if (!this->text_winning) return;
    this->text_winning->node().setActive(false);
    this->text_winning->setGradientEnabled(false);
}

template <class Seat>
void BinhSeat<Seat>::finishBinh(int v, Gold::Amount newAg, Gold::Amount winnings, const JSONNode&) {
    this->stopCountDown();
    // Kept before the overwrite below, because the count animation needs the old amount to start
    // from.
    const Gold::Amount oldAg = this->ag;
    // The model holds the new gold at once; the view counts to it when the label shows.
    this->ag = newAg;
    // Each later step runs on this seat, while it is still at the table.
    auto self = [](Player& seat) -> BinhSeat& { return static_cast<BinhSeat&>(seat); };
    // A result of exactly 0 takes the else branch: its label rises at once, without gradient or
    // winner badge.
    if (winnings > 0) {
        this->later(GAIN_DELAY, [self, winnings, oldAg, newAg](Player& p) {
            BinhSeat& seat = self(p);
            seat.riseWinnings(winnings, true);
            // Gold that changed again meanwhile is newer than this count: the view keeps it.
            if (seat.ag == newAg) seat.updateGoldWithAnimation(oldAg, newAg, Player::GOLD_COUNT_SECONDS);
            // Queued from inside the delayed step, so the hiding time runs from when the label
            // appeared and not from the finish.
            seat.later(GAIN_LABEL_SECONDS, [self](Player& q) { self(q).hideWinnings(); });
        });
        if (this->viewControl) this->viewControl->showWinnerImage(winnerText(v));
        this->later(BADGE_SECONDS, [](Player& seat) {
            if (seat.viewControl) seat.viewControl->showWinnerImage("");
        });
    } else {
        // The badge first: the label then rises clear of it.
        if (v < 0 && this->viewControl)
            this->viewControl->showOtherImage(Strings::instance()->gameplay_binh_binhlung());
        riseWinnings(winnings, false);
        this->updateGoldWithAnimation(oldAg, newAg, Player::GOLD_COUNT_SECONDS);
        this->later(Player::GOLD_LABEL_HIDE_SECONDS, [self](Player& p) { self(p).hideWinnings(); });
    }
    // Compiled only for the user's seat. Without a game the stake is unknown, and the signed-in
    // user's gold is left alone.
    if constexpr (std::derived_from<Seat, ThisPlayer>) {
        auto g = this->game();
        if (g && g->stake != STAKE_KEEPS_GOLD) GameApplication::user().ag = newAg;
    }
}

// --- the user's hand in three rows ---------------------------------------------------------------------------------

template <class Seat>
engine::Vec3 BinhSeat<Seat>::getInHandCardsPosBinh(int i) const requires std::derived_from<Seat, ThisPlayer> {
    // Slot 9, for example, is row 2, column 1; slot 7 is row 1, column 4.
    const int row = i < 3 ? 0 : (i < 8 ? 1 : 2);
    const int column = row == 0 ? i : (row == 1 ? i - 3 : i - 8);
    const auto W = static_cast<float>(CardView::WIDTH()), H = static_cast<float>(CardView::HEIGHT());
    const float b = CardView::thisPlayerScaleBinh;
    // Column 0 stands at 1 - 2.1 = -1.1 card widths (scaled by b) from the middle, and the columns
    // step right from there.
    const float x = W * b * (1 - 4.2f * 0.5f) + ThisPlayer::SPREAD * static_cast<float>(column) * W * b;
    // The back row's lower edge against the window's bottom (the card layer's origin is the screen's middle).
    const float backBottom = BINH_TOP - 2 * BINH_ROW * H * b - H * b / 2;
    // On a window 720 high the bottom is at -360, so the back row's edge must reach -354. An edge
    // at -380 gives a lift of 6 - 360 + 380 = 26; one at -300 gives -54, which max() turns into no
    // lift.
    const float lift = std::max(0.0f, BINH_BOTTOM_MARGIN - engine::Engine::screenSize().y / 2 - backBottom);
    const float y = BINH_TOP - static_cast<float>(row) * BINH_ROW * H * b + lift;
    return {x, y, static_cast<float>(i)};
}

template <class Seat>
engine::Vec3 BinhSeat<Seat>::getInHandCardsPosBinh(CardView& card) const requires std::derived_from<Seat, ThisPlayer> {
    // The slot is where the card lies in the hand now, so after a reorder this must be called
    // again to refresh both the position and the stored row. The row number runs against the slot
    // order: slots 0 to 2 store 3, slots 8 to 12 store 1.
    const int i = static_cast<int>(this->indexOf(card));
    card.card.indexChi_Binh = i < 3 ? 3 : (i < 8 ? 2 : 1);
    return getInHandCardsPosBinh(i);
}

// --- another player's hand ---------------------------------------------------------------------------------------

template <class Seat>
void BinhSeat<Seat>::binhSlot(std::size_t i, int& row, int& column) {
    const int at = static_cast<int>(i);
    row = at < 3 ? 0 : (at < 8 ? 1 : 2);
    column = row == 0 ? at : (row == 1 ? at - 3 : at - 8);
}

template <class Seat>
void BinhSeat<Seat>::clearCardInHand_Binh() requires(!std::derived_from<Seat, ThisPlayer>) {
    this->destroyAll(this->cardsInHandList);
}

template <class Seat>
void BinhSeat<Seat>::fixSiblingIndex() requires(!std::derived_from<Seat, ThisPlayer>) {
    auto& cardsInHandList = this->cardsInHandList;
    // The fixed order below indexes 13 views, so a hand of another size keeps its drawing order.
    if (cardsInHandList.size() != 13) return;
    std::size_t base = SIZE_MAX;
    // Finds the lowest sibling index in use. A missing view ends the call here, before anything
    // has moved, so the order is never half changed.
    for (const auto& view : cardsInHandList) {
        if (!view) return;
        base = std::min(base, view->siblingIndex());
    }
    // Front to back of each row, the rows in order: 2 1 0, 7 6 5 4 3, 12 11 10 9 8.
    static constexpr std::size_t ORDER[13] = {2, 1, 0, 7, 6, 5, 4, 3, 12, 11, 10, 9, 8};
    // The views take consecutive indices from base. With base 4, view 2 gets 4, view 1 gets 5,
    // view 0 gets 6 and view 7 gets 7, so column 0 ends on top in its row.
    for (std::size_t place = 0; place < 13; ++place) cardsInHandList[ORDER[place]]->setSiblingIndex(base + place);
}

template <class Seat>
void BinhSeat<Seat>::fscBinh() requires(!std::derived_from<Seat, ThisPlayer>) {
    const auto& cardsInHandList = this->cardsInHandList;
    Debug::Log("Cards In Hand list:" + std::to_string(cardsInHandList.size()));
    if (cardsInHandList.empty() || !cardsInHandList[0] || !this->rectTransform) return;
    const engine::Vec3 first = cardsInHandList[0]->transform().worldPosition();
    // A seat to the right of its first card, or level with it, spreads leftwards, away from the
    // avatar. Drawing order is then reversed within the rows, so the overlap follows the direction
    // of the spread.
    const bool toTheLeft = this->rectTransform->transform().worldPosition().x >= first.x;
    if (toTheLeft) fixSiblingIndex();
    const auto W = static_cast<float>(CardView::WIDTH()), H = static_cast<float>(CardView::HEIGHT());
    const float b = CardView::thisPlayerScaleBinh;
    for (std::size_t i = 1; i < cardsInHandList.size(); ++i) {
        const auto& view = cardsInHandList[i];
        // Only views still lying on the first card are moved; one that already lies elsewhere is
        // left where it is.
        if (!view || !samePlace(view->transform().worldPosition(), first)) continue;
        int row = 0, column = 0;
        binhSlot(i, row, column);
        // View 6 is row 1, column 3, so it moves 0.75 W / b sideways and 0.25 H / b down from the
        // first card.
        const float dx = (toTheLeft ? -1.0f : 1.0f) * static_cast<float>(column) * 0.25f * W / b;
        const float dy = -static_cast<float>(row) * 0.25f * H / b;
        engine::Tween::moveWorld(*view, {first.x + dx, first.y + dy, 0}, BINH_SPREAD_SECONDS)
            .ease(engine::Ease::OutQuart)
            .delay(BINH_SPREAD_DELAY);
    }
}

template <class Seat>
void BinhSeat<Seat>::ufscBinh() requires(!std::derived_from<Seat, ThisPlayer>) {
    const auto& cardsInHandList = this->cardsInHandList;
    if (cardsInHandList.empty() || !cardsInHandList[0]) return;
    engine::Vec3 first = cardsInHandList[0]->transform().worldPosition();
    // The gathered views share one point with z 0, so samePlace(), which also compares z, accepts
    // them when the hand is spread again.
    first.z = 0;
    for (const auto& view : cardsInHandList)
        if (view)
            engine::Tween::moveWorld(*view, first, BINH_SPREAD_SECONDS)
                .ease(engine::Ease::OutQuart)
                .delay(BINH_SPREAD_DELAY);
}

// The member bodies live here and the header declares these two as extern, so a further seat type
// needs its own line in both places.
template class BinhSeat<ThisPlayer>;
template class BinhSeat<OtherPlayer>;

BinhSeating* BinhSeats::of(Player* seat) {
    return seatPart<BinhSeating>(seat);
}

// The cast gives null for a null seat and for one without a Mau Binh part, so callers must test
// the result.
const BinhSeating* BinhSeats::of(const Player* seat) {
    return dynamic_cast<const BinhSeating*>(seat);
}

BinhUser* BinhSeats::user(const Game& game) {
    return seatPart<BinhUser>(game.thisPlayer.get());
}

BinhOther* BinhSeats::other(Player* seat) {
    return seatPart<BinhOther>(seat);
}
