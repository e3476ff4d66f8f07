#pragma once
// What Poker, Lieng, 9K and Xi To share over the common table: one running total per seat for the hand (its
// `totalBetChip`, the server's figure), the highest of them, the chip marker in front of each seat, the pot in
// the middle, the gathering of the markers into the pot, the pot flying to the winners, the hand start and the
// finish step. The server runs the game; these only show it.
//
// Places: each member gives nine (Xi To five) seat, marker and card points; a table of n seated players takes a
// subset of them (nine places: 0,3 for two; 0,2,4,7 for three; 0,2,4,5,7 for four; all from five; five places:
// 0,2 for two; 0,1,2,3 for three; all from four), and a seat's entry is (len + its index - the user's index)
// mod len, its index itself while the user has no seat. Seat y values are for a 720-high layout, scaled by the
// layout's height; marker and card points are fixed.
//
// The finish result array, one object per seat: "N" the seat, "M" its gain (> 0) or loss, "AG" its gold after
// the hand, "ArrCard" its cards, "ArrWin" the winning cards, "S" the hand's code (Poker, 9K).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/Gold.h"
#include "engine/Ref.h"
#include "table/model/Game.h"
#include "table/rules/Card.h"

class ChipBetControl;

class BettingGame : public Game {
  public:
    static constexpr float GATHER_SECONDS = 0.6f;
    static constexpr float MERGE_DELAY = 0.4f;
    static constexpr float PAY_SECONDS = 0.6f;
    static constexpr float FINISH_DELAY = 0.8f;
    static constexpr float ANTE_DELAY = 0.8f;
    static constexpr float LEAVE_AFTER_FINISH = 3;

    // A member's fixed facts.
    struct Look {
        int places = 9;
        std::array<engine::Vec2, 9> seats{}, bets{}, cards{};
        // The card decoder of the member's codes.
        Card (*decode)(int code, int gameId) = nullptr;
        // Markers merge 0.4 s after their move starts and the pot goes 0.6 s after its flight starts (Poker,
        // Xi To), else when the moves complete (Lieng, 9K).
        bool mergeOnDelay = false;
        // The pot's label when it is made; none: the template's own.
        std::optional<std::string> potLabel;
        // Every seat antes the stake 0.8 s after the deal (all but Poker).
        bool ante = true;
        // Other seats' cards lie in a fan (all but Poker).
        bool fans = true;
    };

    using Game::Game;

    // Every seat is a BettingSeat.
    const SeatFactory& seatFactory() const override;

    virtual const Look& look() const = 0;

    Positions POS2() const override;
    Positions POS4() const override;
    Positions POS5() const override;
    Positions POS9() const override;
    // Poker, Lieng and 9K start hands without a ready step; Xi To keeps the common one.
    void updateReadyStatus() override;
    void startGame(const JSONNode& cards) override;
    // The common step, then the betting hand: every seat's total, fold and marker, the pot, the highest total,
    // the banner and the turn's panels.
    void onReconnection() override;
    std::size_t handCards() const override { return 7; }
    void finishThisGame(const JSONNode& results) override;

    // The highest total bet of the hand; the seats read it to offer the user's moves.
    Gold::Amount maxTotalBetChipOfAPlayer() const { return _maxTotalBetChipOfAPlayer; }
    void setMaxTotalBetChipOfAPlayer(Gold::Amount value) { _maxTotalBetChipOfAPlayer = value; }
    void updateMaxTotalBetChipOfAPlayer(Gold::Amount total);
    // Where a seat's chip marker lies on the card layer.
    engine::Vec2 getViewPositionOfChipBetPlayer(const Player& player) const;
    engine::Vec2 getViewPositionOfOtherPlayersCard(const Player& player) const;
    // Card `index` of `count` in a fan about a point: x0 + scale W margin (index - (count - 1) / 2).
    static engine::Vec2 fanPosition(engine::Vec2 base, float margin, float scale, int index, int count);
    std::optional<engine::Vec2> getViewPositionOfPlayersCard(const Player& player, float margin, float scale, int index,
                                                             int count) const override;

    // The pot marker, made at (0, card height) on the card layer when there is none.
    ChipBetControl* getPotControl();
    void gatherChipBetsIntoPot();
    void transferChipToWinner(Player& winner);
    // The pot to its winners, each with what it won (gain and stake back): one winner takes the pot's marker, a
    // shared pot flies as one marker per winner.
    void shareOutPot(const std::vector<std::pair<std::shared_ptr<Player>, Gold::Amount>>& winners);

    // A bet the server reported: the seat's new total for the hand `total`; all-in, raise, check or call.
    void applyBet(Player& seat, Gold::Amount total);
    // The turn passes to the seat of that name; a name of no seat is logged and passes it nowhere.
    void handOver(const std::string& next);
    // A new series of bets (the deal, board cards, a card more): what the user chose ahead for the last one goes.
    void streetOpens();
    // The spectator's view of a running hand ("vtable" data "ArrP"): each seat's cards face down (Xi To: as
    // coded), its bet so far on its marker, folded seats folded; the watching user counts as folded.
    void showWatchedHand(JSONNode& data);

    // How many cards a hand holds now: the first seat still in the hand tells (the user's seat by its hand, the
    // user's hand when every seat has folded).
    int cardsHeld() const;
    // Card codes of a hand in the member's numbering.
    Card decode(int code) const { return look().decode(code, gameId()); }

  protected:
    // What the hand start resets (Poker: every total to 0, the highest to twice the stake).
    virtual void resetBets();
    // A marker flies to the winner's chips and goes when it lands.
    void fly(ChipBetControl& marker, Player& winner);
    // The member's finish operation of one seat.
    virtual void finishSeat(Player& seat, JSONNode& entry) = 0;
    // What the member adds to the finish step's delayed part, before the seats' results (Poker: the dealer's
    // mark goes).
    virtual void finishedHand() {}
    // Whether the user's cards are drawn face up in the watcher's view.
    virtual bool watchedCardsOpen() const { return false; }

  private:
    // The seat points of the table that n seated players use.
    Positions seatsFor(std::size_t n) const;
    std::vector<int> entriesFor(std::size_t n) const;
    engine::Vec2 entryOf(const Player& player, const std::array<engine::Vec2, 9>& table) const;

    Gold::Amount _maxTotalBetChipOfAPlayer = 0;
    engine::Ref<ChipBetControl> chipPotControl;
};
