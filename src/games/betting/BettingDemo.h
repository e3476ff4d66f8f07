#pragma once
// Developer scenes of the betting tables without a server: the table scene on a connection that never connects,
// fed the messages a server would send, in time:
//   poker-street   nine seats in the second street of a Poker hand: the dealer's mark, the flop, the markers of
//                  this street, the pot of the last one, a folded seat, the turn ring on another seat and the
//                  user's pre-select panel with a choice made
//   xito-showdown  the end of a four-seat Xi To hand: every hand laid open, the results, the pot to the winner
//   ninek-table    nine seats in the second series of a 9K hand on 9K's own table: the dealer behind it, every
//                  seat's three cards, the antes and bets, two folded seats and the turn ring on another seat
//   poker-turn     the same Poker street at the user's own turn: the turn request, the turn buttons and the raise
//                  panel opened
//   poker-finish   the end of a nine-seat Poker hand: the five board cards, the seats' cards laid open, the pot
//                  shared by two winners and the best hand's name
//   lieng-finish   the end of a six-seat Lieng hand: every hand laid open with its result and the pot to the winner
// Each is a script of the scripted table (ScriptedTable), which puts back what it set up when it goes.
#include <vector>

#include "table/scene/ScriptedTable.h"

class BettingDemo {
  public:
    enum class Kind { PokerStreet, XiToShowdown, NineKTable, PokerTurn, PokerFinish, LiengFinish };
    static constexpr const char* USER = TableDemo::USER;

    static void registerScenes();

    // The messages of the scene, each with the wait before it.
    static std::vector<DemoStep> messages(Kind kind);
    static int gameIdOf(Kind kind);
    static DemoScript script(Kind kind);
};
