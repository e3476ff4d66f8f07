#pragma once
// The demo's Dummy table (DemoTable.h): the user and one to three bots, played by devserver's own Dummy rules
// (DummyRules.h).
//
// A hand: "stable" seats everyone (once, at the start); "lc" deals the user's hand ("Arr", lowest rank first) and
// names the first seat ("NName"), "fc" turns the head card ("C") onto the row; the rest is the draw pile. On its
// turn a seat either picks up from the row (a lay "hc" that takes a row card; every row card after it comes into
// the seat's hand) or draws "bc" ("C" the card for the user, 0 for a bot; "A" 3 when the user could go out), then
// may lay melds of its hand "hc", send cards to laid melds "gc", and ends the turn with a discard "dc" ("NN" the
// next seat). A seat's first lay must take a row card. The hand ends when a seat's discard (or its knock,
// "finishU") empties its hand, or after the discard that follows the pile's last card; "finish" lists the seats
// best first with "M" (gold), "AG", "MD" (points laid), "MF" (minus the points left), "MB" (the bonuses), "ArrC"
// (cards left), "ArrD" (cards laid), "ArrBT"/"ArrBM" (bonus types and amounts: 1 going out, 2 the head card, 50
// each). Every seat behind the first pays it the stake. The user's "hc" carries the codes to lay ("Arr"),
// "autod" asks the table to lay the best meld it finds, "gc" sends "C" (acted on at "T" 1; the "T" 0 that follows
// is taken as read). Bots pick up when a row card makes a meld with their hand, else draw; lay every meld; send
// what fits; discard their highest card outside a meld. A move the rules refuse changes nothing and gets the
// server notice. The next hand is dealt when the user is ready ("rtable") or `nextHandMs` after the finish: by
// default the result panel's own time, so that no hand is played behind it.
#include <optional>
#include <string>
#include <vector>

#include "DemoTable.h"
#include "DummyRules.h"

namespace devserver {

class DummyTable : public DemoTable {
  public:
    static constexpr int TURN_MS = 25000;  // the user's time for a turn unless the scenario gives one
    // The client's result panel stays up this long after the result unless the user is ready first.
    static constexpr int RESULT_PANEL_MS = 20000;

    // The table's seats are the user and the config's bots (two to four seats).
    DummyTable(DemoTableConfig config, std::uint32_t seed, Time now);

    void onMessage(const rapidjson::Value& message, Time now) override;
    void advance(Time now) override;
    std::optional<Time> due() const override { return dueAt; }

    const Codes& hand(const std::string& name) const override;
    int handsDealt() const override { return dealt; }

    // For the tests.
    std::string turn() const;  // "" between hands
    const Codes& row() const { return rowCards; }
    int pileLeft() const { return static_cast<int>(pile.size()); }
    const std::vector<Codes>& laid(const std::string& name) const;
    int score(const std::string& name) const;  // the points laid so far in this hand

  private:
    enum class Phase { Seated, Playing, Finished };

    struct Seat {
        Codes cards;
        std::vector<Codes> melds;
        int laidPoints = 0;
        bool headLaid = false;
    };

    void deal(Time now);
    void giveTurn(int who, Time now);
    void botTurn(int who, Time now);
    // The moves; each tells the table and keeps the rules' books. `lay` takes its row cards from the row.
    void draw(int who);
    void lay(int who, const Codes& meld);
    bool sendCard(int who, int card);
    void discard(int who, int card, Time now);
    void finish(int wentOut, Time now);

    void userMessage(const std::string& evt, const rapidjson::Value& message, Time now);
    bool userLays(const Codes& meld);
    bool userKnocks(Time now);
    // The best meld the user may lay now, for "autod".
    std::optional<Codes> autoMeld() const;
    // The meld of the row card at `index` and hand cards the user or a bot may lay, checked by the rules.
    bool mayLay(int who, const Codes& meld) const;
    // The seat's hand could go out: at most one card left outside its melds and the sends it could make.
    bool couldGoOut(int who) const;
    // A laid meld (owner, index) the card extends, if any.
    std::optional<std::pair<int, int>> receiver(int card) const;

    int next(int who) const { return (who + 1) % static_cast<int>(table.size()); }
    const std::string& nameOf(int seat) const { return seats()[static_cast<std::size_t>(seat)].name; }
    int turnMs() const { return config.turnMs.value_or(TURN_MS); }

    std::vector<Seat> table;  // by seat
    Codes pile;
    Codes rowCards;
    int head = 0;
    Phase phase = Phase::Seated;
    int turnSeat = -1;
    bool acted = false;  // the seat on turn has drawn, laid or sent
    int firstSeat = 0;
    int dealt = 0;
    enum class Due { Nothing, Deal, Bot, UserLapsed } dueWhat = Due::Nothing;
    std::optional<Time> dueAt;
};

}  // namespace devserver
