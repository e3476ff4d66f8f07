#pragma once
// What the Tien Len and Sam table models share over the common table: the user's hand dealt from the server's
// codes, the cards of the trick laid on the table after a rejoin, and the end of a hand (each seat's result, the
// losers' chips flying to the winner, the table cards going). The two games differ in their seat tables, in the
// result codes the seats are given, and in what the finish hides; each supplies those.
//
// The result array of "finish", one object per seat:
//   "N" login name, "M" gold won (> 0) or lost (< 0), "V" result code, "AG" the seat's gold after the hand,
//   "D" a further number the seat's result text reads, "ArrCard" the Tien Len codes the seat still held.
#include <memory>
#include <vector>

#include "table/model/Game.h"

class Player;

class SheddingGame : public Game {
  public:
    // The losers' chips fly this long; the cards of the last trick go this long after a finish with a winner.
    static constexpr float CHIP_SECONDS = 0.8f;
    static constexpr float TABLE_CARDS_SECONDS = 2.5f;
    static constexpr float LEAVE_AFTER_FINISH = 3;

    using Game::Game;

    // The nine fixed places that both games give for nine seats (not scaled).
    static const Positions& StaticPos9();
    Positions POS9() const override { return StaticPos9(); }

    // The user's new hand from its codes (in the order received), the user's seat at its playing place, the
    // leave button hidden, and the deal.
    void startGame(const JSONNode& cards) override;
    std::size_t handCards() const override { return 13; }
    // Every seat is a SheddingSeat.
    const SeatFactory& seatFactory() const override;
    void finishThisGame(const JSONNode& results) override;
    // The common step, and the user's turn put away: its buttons and a pending automatic pass belong to the
    // hand before the connection dropped; the rejoin gives the turn anew.
    void onReconnection() override;
    // The cards lying on the table when the user rejoins: a fan about the middle, and the play the user's next
    // turn must beat (the server refuses a lead while they lie there).
    void showLastCardsByReconnetion(const JSONNode& codes);
    // Whether a Sam declaration stands in this hand (the Sam table's flag); Tien Len has none.
    virtual bool samDeclared() const { return false; }
    // A hand's results read as Sam's (SheddingSeating::tienLenResultText); Tien Len reads its own.
    virtual bool samResults() const { return false; }
    // The play the user's hand suggests against the play to beat (empty: the user leads).
    virtual std::vector<Card> suggestPlay(const std::vector<Card>& toBeat, const std::vector<Card>& hand) const = 0;

  protected:
    // A seat place whose vertical coordinate follows the screen's height: (x, y k / 720), k the layout height.
    static engine::Vec2 scaled(float x, float y);
    // The result code a seat is given for the server's "V".
    virtual int seatResultCode(int v) const { return v; }
    // Whether the finish also hides the deselect button.
    virtual bool finishHidesDeselect() const = 0;
    // Whether the table cards' removal after a finish is logged.
    virtual bool logsTableCardRemoval() const = 0;
    // What the hand start adds (the Sam declaration panel).
    virtual void afterDeal() {}

  private:
    // Chips of the seats that lost fly to the winner's gold label and go.
    void payWinner(const std::vector<std::shared_ptr<Player>>& losers, const Player& winner);
};
