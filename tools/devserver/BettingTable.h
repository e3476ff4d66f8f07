#pragma once
// The demo's betting tables (DemoTable.h): what Poker, Xi To, Lieng and 9K share as the game server plays them.
// This class holds the betting; each game's class deals, names who opens a street and ranks the showdown.
//
// Every move goes out to all: "bm" (N, NN the next to act, AG the seat's total bet in the hand, TotalAG the pot)
// for a check, call, raise or all-in, "bd" (the same keys) for a fold. A street's betting is over when every seat
// still in has acted since the last raise and matched the highest total, or is all in. Then the game deals the
// next street and names the first to act in it; after the last street, or once no more than one seat can still
// bet, the last move names nobody (NN "") and the game deals out what is left. At the showdown every layer of the
// pot goes to the best hand among the seats that put that much in (an all-in wins no more from each seat than it
// bet), split on a tie, the odd chip to the first winner after the game's first seat. A hand everyone else folded
// goes to the last seat without a showdown. "finish" (data) gives every seat in seat order: N, M (its gold won or
// lost in the hand), AG (its gold after) and what the game adds (the cards shown).
//
// The user's moves: "bt" (check, or call what is owed), "bm" with M (raise: the new total is the highest total
// plus M, at least the stake; a raise that costs all the user's gold is an all-in), "ba" (all in), "bd" (fold).
// A move out of turn or a raise below the stake changes nothing: it is noted and a server notice ("100") tells the
// user why. A turn left alone for `turnMs` (20 s by default) checks when nothing is owed, else folds. "autoExit"
// gets the notice that the user leaves when the hand ends.
//
// The bots: a hand the game thinks worth it raises twice the stake once a street; otherwise a bot checks when
// nothing is owed, calls up to four stakes (up to twenty with that hand), and else folds.
#include <optional>
#include <string>
#include <vector>

#include "DemoTable.h"
#include "DemoWire.h"

namespace devserver {

class BettingTable : public DemoTable {
  public:
    static constexpr int TURN_MS = 20000;
    static constexpr int BOT_RAISE_STAKES = 2;
    static constexpr int BOT_CALL_STAKES = 4;
    static constexpr int BOT_CALL_STAKES_WHEN_STRONG = 20;

    void onMessage(const rapidjson::Value& message, Time now) override;
    void advance(Time now) override;
    std::optional<Time> due() const override { return dueAt; }

    const Codes& hand(const std::string& name) const override;
    int handsDealt() const override { return dealt; }

    // For the tests and the record.
    std::string turn() const;  // "" between hands and while nobody has the turn
    std::int64_t total(const std::string& name) const;
    std::int64_t goldBefore(const std::string& name) const;  // at the hand's start, before the blinds or ante
    bool folded(const std::string& name) const;
    std::int64_t highest() const { return top; }
    std::int64_t pot() const;
    bool playing() const { return phase == Phase::Playing; }

  protected:
    enum class Move { Fold, CheckOrCall, Raise, AllIn };

    struct Seat {
        Codes cards;                   // in the order dealt
        std::int64_t total = 0;        // its bet in the hand
        std::int64_t goldAtStart = 0;  // before the blinds or ante
        bool folded = false;
        bool allIn = false;
        bool acted = false;   // since the street began or the last raise
        bool raised = false;  // in this street (a bot raises once)
    };

    // Seats everyone ("stable" goes out at once) and deals `startMs` later.
    BettingTable(DemoTableConfig config, std::uint32_t seed, int seatCount, Time now);

    // The game's hand. `deal` deals and sends it (every seat's state is fresh and its gold noted): it posts what
    // the seats put in first and gives the first turn, or leaves it to a step of its own (`dueGame`).
    virtual void deal(Time now) = 0;
    virtual int streets() const = 0;  // series of bets in a hand: Poker and Xi To 4, 9K 2, Lieng 1
    // The street `street` (1 ..) is dealt: the game deals it and sends it.
    virtual void sendStreet() = 0;
    virtual int firstToAct() const = 0;               // in the street just dealt
    virtual bool namesFirstOfNextStreet() const = 0;  // does the move that ends a street name its first to act?
    virtual void sendRoundOpens(int seat) {}          // "sbm" where the game has it
    // The showdown: whether seat a's hand loses to b's, and whether they tie.
    virtual bool loses(int a, int b) const = 0;
    virtual bool ties(int a, int b) const = 0;
    // What a seat's finish record adds to N, M and AG.
    virtual void writeResult(wire::Writer& out, int seat, bool showdown, bool won) const = 0;
    virtual bool strong(int seat) const = 0;  // worth a bot's raise
    // A step of the game's own (Xi To's face-up choice), fallen due as `dueGame` asked.
    virtual void gameStep(Time at) {}
    // A table message of the user that the betting does not take.
    virtual void onGameMessage(const std::string& evt, const rapidjson::Value& message, Time now) {}

    // A list of codes as the JSON text the table messages carry it in: "[5, 18]".
    static std::string codesText(const Codes& cards);
    void post(int seat, std::int64_t amount);  // a blind or an ante
    void giveTurn(int seat, Time now);
    void dueGame(Time at);
    void act(int seat, Move move, std::int64_t raiseBy, Time now);
    void runOut(Time now);  // deals out the rest of the hand and shows it down
    int nextToAct(int after) const;
    int turnMs() const { return config.turnMs.value_or(TURN_MS); }
    const std::string& nameOf(int seat) const { return seats()[static_cast<std::size_t>(seat)].name; }
    int seatCount() const { return static_cast<int>(table.size()); }
    Seat& at(int seat) { return table[static_cast<std::size_t>(seat)]; }
    const Seat& at(int seat) const { return table[static_cast<std::size_t>(seat)]; }
    void raiseTop(std::int64_t to) { top = std::max(top, to); }

    int street = 0;     // 0: the first betting street
    int firstSeat = 0;  // where the odd chip's count starts: the dealer, or seat 0
    // Whether the next hand waits for the user's "rtable" (the tables with the ready logic), at most `nextHandMs`.
    bool readyDeals = false;

  private:
    enum class Due { Nothing, Deal, Bot, UserLapsed, Game };
    enum class Phase { Seated, Playing, Finished };

    void startHand(Time now);
    void botMove(Time now);
    void userMove(const std::string& evt, const rapidjson::Value& message, Time now);
    void userReady(Time now);
    void sendMove(int seat, Move move, int next);
    void finish(bool showdown, Time now);
    bool streetOver() const;
    int stillIn() const;
    int stillBetting() const;

    std::vector<Seat> table;  // by seat
    Phase phase = Phase::Seated;
    Due dueWhat = Due::Nothing;
    std::optional<Time> dueAt;
    int turnSeat = -1;
    std::int64_t top = 0;  // the highest total in the hand
    int dealt = 0;
};

}  // namespace devserver
