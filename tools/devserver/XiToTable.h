#pragma once
// The demo's Xi To table (BettingTable.h): the user and four bots, five-card stud on the 32-card deck as the game
// server plays it, ranked by devserver's own rules (XiToRules.h).
//
// A hand: every seat antes the stake (the client takes the ante itself, 0.8 s into the deal, so it travels in no
// message) and gets two cards; "lc" (data: the JSON text of the user's two codes) deals the user's. Each seat then
// shows one of its two: the user by "fc" (C, one of its two codes), the bots their lower card; every choice goes
// out as "fc" (N, C), and a user who has not chosen when `turnMs` runs out shows the lower card. Once all have
// shown, "sbm" (Name) opens the first street: the seat whose open cards show best acts first. The move that ends
// a street names nobody; "dc" (data: the JSON text of [{"N", "C"}] for every seat still in) deals one more open
// card, and "sbm" opens the next street, four streets in all. At the showdown every seat still in ranks its five
// cards. A seat's finish record adds ArrCard (its cards at a showdown: the hidden one, the one it showed, then the
// three dealt open; else none) and ArrWin (none). The next hand is dealt when the user is ready ("rtable", or the
// host's "sgame"), at most `nextHandMs` after the finish; the bots' "rtable" go before it. The bots raise with a
// pair or better among their cards.
#include <string>
#include <vector>

#include "BettingTable.h"

namespace devserver {

class XiToTable : public BettingTable {
  public:
    static constexpr int SEATS = 5;

    XiToTable(DemoTableConfig config, std::uint32_t seed, Time now);

    bool choosing() const { return choosingNow; }

  private:
    void deal(Time now) override;
    int streets() const override { return 4; }
    void sendStreet() override;
    int firstToAct() const override;
    bool namesFirstOfNextStreet() const override { return false; }
    void sendRoundOpens(int seat) override;
    bool loses(int a, int b) const override;
    bool ties(int a, int b) const override;
    void writeResult(wire::Writer& out, int seat, bool showdown, bool won) const override;
    bool strong(int seat) const override;
    void gameStep(Time at) override;
    void onGameMessage(const std::string& evt, const rapidjson::Value& message, Time now) override;

    void show(int seat, int code);  // the face-up choice: the shown card goes second
    void openFirstStreet(Time now);
    Codes open(int seat) const;  // its cards on show: all but the first

    Codes rest;  // the deck after the opening deal, for the streets
    std::vector<bool> shown;
    bool choosingNow = false;
    bool botsChose = false;
    Time dealtAt{};
};

}  // namespace devserver
