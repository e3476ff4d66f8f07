#pragma once
// The demo's Mau Binh table (DemoTable.h): the user and three bots, played as the game server plays it.
//
// A hand: "stable" seats everyone (once, at the start); "lc" deals the user 13 cards ("data": the text of the
// codes, lowest rank first), and each seat arranges them. A bot submits its arrangement `botMs` after the deal (one
// after the other); the user submits with "fsc" ("Arr": the 13 codes arranged, front row first), which must hold
// exactly the cards dealt, and may take it back with "ufsc" until the showdown. Every accepted submission and
// every taking back is told to all ("fsc" / "ufsc" with "Name"). When every seat has submitted, the showdown
// follows `botMs` later; should the user's arrangement time (`turnMs`, 95 s when the scenario gives none) run out
// first, the table submits the user's hand as it was dealt. "finish" gives every seat, in seat order, its result:
// "M" the gold won or lost, "MB" its special hand (0 none), "BL" true for a fouled hand, "AG" its gold after,
// "D" 0, "ArrCard" its arranged hand; each pair of seats settles by MauBinhRules' stakesWon, times the stake, a
// seat paying what it has at most. The next hand is dealt when the user is ready ("rtable") or `nextHandMs` after
// the finish, the bots' "rtable" going first.
#include <optional>
#include <string>
#include <vector>

#include "DemoTable.h"

namespace devserver {

class MauBinhTable : public DemoTable {
  public:
    static constexpr int ARRANGE_MS = 95000;  // the user's time to arrange unless the scenario gives one

    MauBinhTable(DemoTableConfig config, std::uint32_t seed, Time now);

    void onMessage(const rapidjson::Value& message, Time now) override;
    void advance(Time now) override;
    std::optional<Time> due() const override;

    // The cards dealt, or the arrangement once submitted.
    const Codes& hand(const std::string& name) const override;
    int handsDealt() const override { return dealt; }
    bool submitted(const std::string& name) const;

  private:
    enum class Phase { Seated, Arranging, Finished };

    struct Hand {
        Codes cards;  // as dealt, then as arranged
        bool submitted = false;
    };

    void deal(Time now);
    void submit(int seat, Codes arranged, Time now);
    void showdown(Time now);
    void userSubmits(const rapidjson::Value& message, Time now);
    void userReopens(Time now);
    void userReady(Time now);
    void scheduleShowdown(Time now);
    void named(const char* evt, int seat);

    std::vector<Hand> hands;  // by seat
    Phase phase = Phase::Seated;
    int dealt = 0;
    std::optional<Time> dealAt;
    std::vector<std::pair<Time, int>> botsDue;  // (when, seat), in order
    std::optional<Time> userLapsesAt;
    std::optional<Time> showdownAt;
};

}  // namespace devserver
