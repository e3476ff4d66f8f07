#pragma once
// The demo's Poker table (DemoTable.h): the user and four bots, Texas hold'em as the game server plays it, ranked by
// devserver's own rules (PokerRules.h).
//
// A hand: "lc" deals the user's two cards (Arr, the JSON text of the codes) and names the dealer, who moves one seat
// on every hand. The seat after the dealer posts the stake (small blind), the next twice the stake (big blind),
// and the seat after that opens the betting; the client posts the blinds itself from the dealer's name, so they
// travel in no message. Every move goes out to all: "bm" (N, NN the next to act, AG the seat's total bet in the
// hand, TotalAG the pot) for a check, call, raise or all-in, "bd" (the same keys) for a fold. A street's betting is
// over when every seat still in has acted since the last raise and matched the highest total, or is all in; its
// last move names the first to act in the next street (the first seat in after the dealer), and "cc" (data: the
// JSON text of every board code so far) deals the flop, the turn and the river. After the river, or once no more
// than one seat can still bet, the move names nobody (NN "") and the board is dealt out. At the showdown each seat
// still in makes the best five of its two cards and the board; every layer of the pot goes to the best hand among
// the seats that put that much in (an all-in wins no more from each seat than it bet), split on a tie, the odd
// chip to the first winner after the dealer. A hand everyone else folded goes to the last seat without a showdown.
// "finish" (data) gives every seat in seat order: N, M (its gold won or lost in the hand), AG (its gold after),
// ArrCard (its cards at a showdown, else none), ArrWin (a winner's best five at a showdown) and S (the kind of its
// hand at a showdown, 1 high card .. 9 straight flush; else 0). The next hand is dealt `nextHandMs` after the
// finish: the client sends no ready at a Poker table.
//
// The user's moves: "bt" (check, or call what is owed), "bm" with M (raise: the new total is the highest total
// plus M, at least the stake; a raise that costs all the user's gold is an all-in), "ba" (all in), "bd" (fold).
// A move out of turn or a raise below the stake changes nothing: it is noted and a server notice ("100") tells the
// user why. A turn left alone for `turnMs` (20 s by default) checks when nothing is owed, else folds. "autoExit"
// gets the notice that the user leaves when the hand ends.
//
// The bots: a pair or better with a card in hand raises twice the stake once a street; otherwise a bot checks
// when nothing is owed, calls up to four stakes (up to twenty with its pair), and else folds.
#include <optional>
#include <string>
#include <vector>

#include "DemoTable.h"

namespace devserver {

class PokerTable : public DemoTable {
  public:
    static constexpr int SEATS = 5;
    static constexpr int TURN_MS = 20000;
    static constexpr int BOT_RAISE_STAKES = 2;
    static constexpr int BOT_CALL_STAKES = 4;
    static constexpr int BOT_CALL_STAKES_WITH_A_PAIR = 20;

    PokerTable(DemoTableConfig config, std::uint32_t seed, Time now);

    void onMessage(const rapidjson::Value& message, Time now) override;
    void advance(Time now) override;
    std::optional<Time> due() const override { return dueAt; }

    const Codes& hand(const std::string& name) const override;
    int handsDealt() const override { return dealt; }

    // For the tests and the record.
    std::string turn() const;    // "" between hands and once nobody can bet
    std::string dealer() const;  // "" before the first hand
    Codes board() const;         // the board dealt so far
    std::int64_t total(const std::string& name) const;
    std::int64_t goldBefore(const std::string& name) const;  // at the hand's start, before the blinds
    bool folded(const std::string& name) const;
    std::int64_t highest() const { return top; }
    std::int64_t pot() const;
    bool playing() const { return phase == Phase::Playing; }

  private:
    enum class Due { Nothing, Deal, Bot, UserLapsed };
    enum class Phase { Seated, Playing, Finished };
    enum class Move { Fold, CheckOrCall, Raise, AllIn };

    struct Seat {
        Codes hole;
        std::int64_t total = 0;        // its bet in the hand
        std::int64_t goldAtStart = 0;  // before the blinds
        bool folded = false;
        bool allIn = false;
        bool acted = false;   // since the street began or the last raise
        bool raised = false;  // in this street (a bot raises once)
    };

    void deal(Time now);
    void post(int seat, std::int64_t amount);
    void act(int seat, Move move, std::int64_t raiseBy, Time now);
    void botMove(Time now);
    void userMove(const std::string& evt, const rapidjson::Value& message, Time now);
    void giveTurn(int seat, Time now);
    void sendMove(int seat, Move move, int next);
    void sendStreet();
    void finish(bool showdown, Time now);
    int nextToAct(int after) const;
    bool streetOver() const;
    int stillIn() const;    // seats not folded
    int stillBetting() const;  // seats not folded and not all in
    std::size_t shown() const;  // board cards dealt: 0, 3, 4, 5
    int turnMs() const { return config.turnMs.value_or(TURN_MS); }
    const std::string& nameOf(int seat) const { return seats()[static_cast<std::size_t>(seat)].name; }
    int seatCount() const { return static_cast<int>(table.size()); }

    std::vector<Seat> table;  // by seat
    Codes fullBoard;          // the five board cards, dealt with the hand
    Phase phase = Phase::Seated;
    Due dueWhat = Due::Nothing;
    std::optional<Time> dueAt;
    int street = 0;  // 0 before the flop .. 3 the river
    int dealerSeat = -1;
    int turnSeat = -1;
    std::int64_t top = 0;  // the highest total in the hand
    int dealt = 0;
};

}  // namespace devserver
