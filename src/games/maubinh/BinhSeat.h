#pragma once
// The seats of a Mau Binh table: the result of a hand at every seat, the user's thirteen cards in their three
// rows, and another player's face-down hand spread in rows when the player has arranged it and gathered again
// when the player re-arranges. GameBinh makes every seat of its table as a BinhSeat (SeatFactory.h); the rows, the
// scene and the hand's drag reach a seat's Mau Binh part through BinhSeats.
//
// The user's hand, with W and H the card's size and b the Mau Binh hand scale (CardView::thisPlayerScaleBinh):
// slots 0..2 the front row, 3..7 the middle, 8..12 the back; columns 0.8 W b apart, rows BINH_ROW H b apart down
// from BINH_TOP on the card layer, the whole hand lifted on a window too short for the back row.
#include <concepts>
#include <cstddef>

#include "base/Gold.h"
#include "engine/Math.h"
#include "games/maubinh/ItemResult.h"
#include "table/seats/OtherPlayer.h"
#include "table/seats/ThisPlayer.h"

class CardView;
class Game;
class JSONNode;

class BinhSeating {
  public:
    // The seat's finish record: its special hand ("MB", 0 for none; both fields hold it), whether the hand
    // was fouled ("BL"), and the result line the popup shows.
    int mb = 0, maubinh = 0;
    bool binhlung = false;
    ItemResult itemResult;

  protected:
    BinhSeating() = default;
    ~BinhSeating() = default;
};

template <class Seat>
class BinhSeat : public Seat, public BinhSeating {
  public:
    using Seat::Seat;
    static constexpr float BINH_ROW = 0.85f;
    static constexpr float BINH_TOP = 28.8f;
    // The Mau Binh hand stands at least this far above the window's bottom: on a screen too short for its three rows
    // (1280x720) the whole hand is lifted by what the back row lacks.
    static constexpr float BINH_BOTTOM_MARGIN = 6;
    static constexpr float BINH_SPREAD_SECONDS = 0.75f;
    static constexpr float BINH_SPREAD_DELAY = 0.25f;

    // The seat's result: the gold label and count, the winner badge (the special hand's name for v 10..15, else
    // "Thắng") for a gain, the foul badge for a fouled loss (v below 0); at the user's seat the signed-in user's
    // gold then becomes `ag` (not at a table of stake 5).
    void finishBinh(int v, Gold::Amount ag, Gold::Amount winnings, const JSONNode& jcards) override;

    // The position of slot i (0..12), z the slot; for a card, its slot in the hand, and its row (indexChi_Binh:
    // 3 front, 2 middle, 1 back) written into it.
    engine::Vec3 getInHandCardsPosBinh(int i) const requires std::derived_from<Seat, ThisPlayer>;
    engine::Vec3 getInHandCardsPosBinh(CardView& card) const requires std::derived_from<Seat, ThisPlayer>;

    // Another player's hand: gone; drawing order reversed in each row; spread; gathered.
    void clearCardInHand_Binh() requires(!std::derived_from<Seat, ThisPlayer>);
    void fixSiblingIndex() requires(!std::derived_from<Seat, ThisPlayer>);
    void fscBinh() requires(!std::derived_from<Seat, ThisPlayer>);
    void ufscBinh() requires(!std::derived_from<Seat, ThisPlayer>);

  private:
    // The gain or loss label rising over the avatar (its gradient for a gain), and gone.
    void riseWinnings(Gold::Amount winnings, bool gradient);
    void hideWinnings();
    // The row and column of another player's view i.
    static void binhSlot(std::size_t i, int& row, int& column);
};

extern template class BinhSeat<ThisPlayer>;
extern template class BinhSeat<OtherPlayer>;

using BinhUser = BinhSeat<ThisPlayer>;
using BinhOther = BinhSeat<OtherPlayer>;

namespace BinhSeats {
// The Mau Binh part of a seat of a Mau Binh table; none for a seat of another table, or none.
BinhSeating* of(Player* seat);
const BinhSeating* of(const Player* seat);
// The user's seat at a Mau Binh table, or none.
BinhUser* user(const Game& game);
// Another player's seat at a Mau Binh table, or none.
BinhOther* other(Player* seat);
}  // namespace BinhSeats
