#pragma once
// Developer scenes of the Xoc Dia table without a server: the table scene with a signed-in user on a connection
// that never connects, fed the table messages a server would send.
//   xocdia-betting  seven seats in the betting phase with 15 s on the clock: a snapshot with bets on every door
//                   and 23 earlier results, then bets of the user and of two others flying to their doors
//   xocdia-reveal   the same table, then the bowl opens on result 5 (three red coins): doors 2 and 5 light up,
//                   the chips on them fly back to their seats and the others go; the game clock stands still
//                   0.6 s into the reveal, so that the picture holds it
// Each is a script of the scripted table (ScriptedTable), which puts back what it set up when it goes.
#include <string>
#include <vector>

#include "table/scene/ScriptedTable.h"

class XocDiaDemo {
  public:
    enum class Kind { Betting, Reveal };
    static constexpr const char* USER = TableDemo::USER;
    static constexpr int REVEAL_RESULT = 5;

    static void registerScenes();
    // The table messages of the scene, in order.
    static std::vector<std::string> betting();
    static std::string reveal();
    static DemoScript script(Kind kind);
};
