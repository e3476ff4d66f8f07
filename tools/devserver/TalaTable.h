#pragma once
// The demo's Ta La table (DemoTable.h): the user and three bots, played as the game server plays it, by devserver's
// own rules (TalaRules.h).
//
// A hand: "lc" deals nine cards each and a tenth to the first player (the last winner; at the first hand a seat of
// the shuffle's choosing), who discards first; the other 15 are the stock. In turn each seat then takes a card:
// it eats the previous seat's last discard ("ac") or draws from the stock ("bc", the code to the user, 0 for a
// bot), then discards ("dc" with the next seat as "NN"). The turn in which a take leaves fewer cards in the stock
// than there are seats is the seat's lay turn: it lays its melds ("hc"), sends cards onto laid melds ("gc", only
// once it has laid one of its own) and discards. A seat whose ten cards all go into melds after a take has "Ù" and
// the hand ends at once; otherwise it ends after the discard that follows the stock's last draw.
//
// The count, devserver's own: an eat costs the discarder the stake for each card the eater has eaten this hand,
// four stakes once the table shows three discards a seat or more. At the end a seat that laid no meld is "móm"
// (V 5) and pays four stakes; the others are placed by the points left in their hands (fewest first, ties to the
// earlier seat from the first player): the first (V 1, D 1) takes, the second (V 2) pays one stake, the third
// (V 3) two, the fourth (V 4) three. An "Ù" (V 1, D 0) takes five stakes from each other seat. A seat pays what it
// has, never more.
//
// Bots eat a discard that completes a meld in their hand, else draw; discard their highest card outside a meld; in
// the lay turn lay every meld and send what fits. The user's "bc", "ac", "dc", "hc", "autod" (lay the best melds),
// "gc1" and "autoa" (send what fits) are answered in turn and refused with a server notice otherwise: out of turn,
// a card not held, an eat that makes no meld, a meld that is none, a lay or send outside the lay turn, a send
// before a meld of the user's own or of a card that fits no laid meld. A user's turn that runs out is played as a
// bot's. The next hand is dealt when the user is ready ("rtable") or `nextHandMs` after the finish.
#include <optional>
#include <string>
#include <vector>

#include "DemoTable.h"

namespace devserver {

class TalaTable : public DemoTable {
  public:
    static constexpr int SEATS = 4;
    static constexpr int HAND = 9;
    // The user's time, as the client's ring shows it: 25 s to take a card, then 20 s to discard, 50 s in the lay
    // turn.
    static constexpr int TAKE_MS = 25000;
    static constexpr int TURN_MS = 20000;
    static constexpr int LAY_TURN_MS = 50000;

    TalaTable(DemoTableConfig config, std::uint32_t seed, Time now);

    void onMessage(const rapidjson::Value& message, Time now) override;
    void advance(Time now) override;
    std::optional<Time> due() const override { return dueAt; }
    const Codes& hand(const std::string& name) const override;
    int handsDealt() const override { return dealt; }

    // For tests: whose turn it is ("" between hands), the stock's size, a seat's discards and laid melds.
    std::string turn() const;
    std::size_t stockLeft() const { return stock.size(); }
    const Codes& discardsOf(const std::string& name) const;
    const std::vector<Codes>& meldsOf(const std::string& name) const;

  private:
    enum class Stage { Take, Discard };
    enum class Due { Nothing, Deal, Bot, UserLapsed };

    struct Seat {
        Codes cards;
        Codes discards;
        std::vector<Codes> melds;
        int eats = 0;
        std::int64_t won = 0;
    };

    void deal(Time now);
    void giveTurn(int who, Stage stage, Time now);
    void botMove(Time now);
    // The moves, for a bot or for the user once checked.
    void draw(int who);
    void eat(int who);
    void lay(int who, const Codes& meld);
    // Sends every card of `cards` that fits a laid meld (a card may fit only after another went); those sent.
    Codes sendFitting(int who, const Codes& cards);
    void discard(int who, int code, Time now);
    void finish(int winner, bool u, Time now);
    bool layTurn() const { return layTurn_; }
    bool takeIsLayTurn() const { return stock.size() < static_cast<std::size_t>(SEATS); }
    void afterTake(int who, Time now);
    void pay(int from, int to, std::int64_t amount);
    int previous(int seat) const { return (seat + SEATS - 1) % SEATS; }
    int next(int seat) const { return (seat + 1) % SEATS; }
    const std::string& nameOf(int seat) const { return seats()[static_cast<std::size_t>(seat)].name; }
    Seat& at(int seat) { return table[static_cast<std::size_t>(seat)]; }
    const Seat& at(int seat) const { return table[static_cast<std::size_t>(seat)]; }
    int turnMs() const;
    bool userTurn(const char* what);

    void userDraws(Time now);
    void userEats(const rapidjson::Value& m, Time now);
    void userDiscards(const rapidjson::Value& m, Time now);
    void userLays(const rapidjson::Value& m);
    void userLaysAll();
    void userSends(const Codes& cards);
    void userReady(Time now);

    std::vector<Seat> table;
    Codes stock;
    bool playing = false;
    bool finished = false;
    bool layTurn_ = false;
    Stage stage = Stage::Take;
    int turnSeat = -1;
    int lastDiscarder = -1;
    int nextFirst = -1;
    int dealt = 0;
    Due dueWhat = Due::Nothing;
    std::optional<Time> dueAt;
};

}  // namespace devserver
