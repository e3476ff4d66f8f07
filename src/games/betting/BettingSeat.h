#pragma once
// The seats of a betting table (Poker, Lieng, 9K, Xi To): the bets with their chip markers and flying chips, the
// fold, the turn (the user's with the action chosen ahead), the Xi To face-up choice, the finishes with their
// result texts and reveals, and the user's sends. BettingGame makes every seat of its table as a BettingSeat
// (SeatFactory.h); the table's rows reach a seat's betting part through BettingSeats. The tables' handlers call
// these with what the server reported; nothing here decides a bet.
//
// The user's sends, each one table-channel message: fold {"evt":"bd"}, call or check {"evt":"bt"}, raise or bet
// {"evt":"bm", "M":amount}, all-in {"evt":"ba"}.
#include <concepts>

#include "base/Gold.h"
#include "engine/Ref.h"
#include "table/seats/OtherPlayer.h"
#include "table/seats/ThisPlayer.h"

class ChipBetControl;
class Game;
class JSONNode;

class BettingSeating {
  public:
    // Each puts `plusChip` on the seat's marker with the action's picture, counts the seat's gold down over
    // BET_GOLD_SECONDS and flies a chip from the seat to the marker; the blinds also set totalBetChip (the big
    // blind posts twice the stake). A check shows "Call" with the total when chips already lie in front, else
    // "Check". Every action but the ante and the blinds removes the user's turn request.
    static constexpr float BET_GOLD_SECONDS = 1.2f;
    static constexpr float BET_CHIP_SECONDS = 0.45f;
    // Another seat's folded cards fly down and are gone a little after.
    static constexpr float FOLD_SECONDS = 0.5f;
    static constexpr float FOLD_GONE_SECONDS = 0.6f;

    // The seat's part in the current hand, kept until the next hand's start: folded; its total bet as the server
    // last reported it; its chip marker, none until its first bet and again once the bets are gathered.
    bool isfold = false;
    Gold::Amount totalBetChip = 0;
    engine::Ref<ChipBetControl> chipBetControl;

    virtual void betOnStart(Gold::Amount plusChip) = 0;
    virtual void smallBlind(Gold::Amount stake) = 0;
    virtual void bigBlind(Gold::Amount stake) = 0;
    virtual void call(Gold::Amount plusChip) = 0;
    virtual void raise(Gold::Amount plusChip) = 0;
    virtual void allin(Gold::Amount plusChip) = 0;
    virtual void check() = 0;
    // The seat's chip marker, made on the card layer at the table's marker place when the seat has none (a
    // gathered marker counts as none).
    virtual ChipBetControl* getChipBetControl() = 0;
    virtual void effectTransferChiptoMyPot() = 0;
    virtual void removeOnTurnRequest() = 0;

  protected:
    BettingSeating() = default;
    ~BettingSeating() = default;
};

template <class Seat>
class BettingSeat : public Seat, public BettingSeating {
  public:
    using Seat::Seat;

    void betOnStart(Gold::Amount plusChip) override;
    void smallBlind(Gold::Amount stake) override;
    void bigBlind(Gold::Amount stake) override;
    void call(Gold::Amount plusChip) override;
    void raise(Gold::Amount plusChip) override;
    void allin(Gold::Amount plusChip) override;
    void check() override;
    ChipBetControl* getChipBetControl() override;
    void effectTransferChiptoMyPot() override;
    void removeOnTurnRequest() override;

    // The server's answer to the user's Xi To face-up choice: the user's cards locked, the hidden one greyed and
    // first; another seat's second card shown.
    void showCardXiTo(int icard) override;
    // The results; the user's seat then gives the account its new gold, and 5 s later the hand goes unless a new
    // one was dealt (not at 9K). Another seat's cards are revealed beside it, clear of its result badge.
    void finishPoker(int s, Gold::Amount ag, Gold::Amount winnings, const JSONNode& jcards,
                     const JSONNode& jcardsWin) override;
    void finishXiTo(Gold::Amount ag, Gold::Amount winnings, const JSONNode& jcards) override;
    void finishLieng(Gold::Amount ag, Gold::Amount winnings, const JSONNode& jcards) override;
    void finish9K(Gold::Amount ag, Gold::Amount winnings, const JSONNode& jcards, int mark) override;
    // The turn timer; the user's turn: the ring, the pre-select panel put away, the request banner for what is
    // owed (need = the table's highest total - the seat's), then the action chosen ahead sent, or the turn
    // buttons shown for the mode (0 check, 1 call, 2 all-in only). Another seat's turn offers the user's
    // choices ahead.
    void onTurnPoker() override;
    // The marker and status say "Fold", the seat darkens; another seat's cards fly off and go.
    void fold() override;

    // The scene's turn buttons (BettingControls) as fbtn_1 fold, fbtn_2 call or check, fbtn_3 raise (the raise
    // panel opens on the first tap; the second sends the amount, or all-in at the slider's top).
    void initializePokerButtons() requires std::derived_from<Seat, ThisPlayer>;
    void send_fold() requires std::derived_from<Seat, ThisPlayer>;
    void send_callOrCheck() requires std::derived_from<Seat, ThisPlayer>;
    void send_raiseOrBet(Gold::Amount plusValue) requires std::derived_from<Seat, ThisPlayer>;
    void send_AllIn() requires std::derived_from<Seat, ThisPlayer>;

  private:
    // The result text and gold effect every seat shows at each finish.
    void showPokerResult(int s, Gold::Amount ag, Gold::Amount winnings);
    void showLiengResult(Gold::Amount ag, Gold::Amount winnings, const JSONNode& jcards);
    // The user's hand goes 5 s after a finish unless the next hand was dealt.
    void clearHandAfterFinish() requires std::derived_from<Seat, ThisPlayer>;
    // How far cards laid open beside the seat, spanning [left, right] on the table, move away from it to clear the
    // result badge over its avatar (0 when they are clear, or no badge shows).
    float awayFromBadge(float left, float right) const;
};

template <>
void BettingSeat<ThisPlayer>::showCardXiTo(int icard);
template <>
void BettingSeat<OtherPlayer>::showCardXiTo(int icard);
template <>
void BettingSeat<ThisPlayer>::onTurnPoker();
template <>
void BettingSeat<OtherPlayer>::onTurnPoker();

extern template class BettingSeat<ThisPlayer>;
extern template class BettingSeat<OtherPlayer>;

using BettingUser = BettingSeat<ThisPlayer>;

namespace BettingSeats {
// The betting part of a seat of a betting table; none for a seat of another table, or none.
BettingSeating* of(Player* seat);
// The user's seat at a betting table, or none.
BettingUser* user(const Game& game);
// Whether a seat of a betting table folded in the current hand (a seat of another table never did).
bool folded(Player* seat);
}  // namespace BettingSeats
