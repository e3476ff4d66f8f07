#pragma once
// Developer scenes of the Ta La table without a server: the table scene with a signed-in user on a connection that
// never connects, fed the table messages a server would send.
//   tala-lay  four seats rebuilt in the lay phase: the user's turn after drawing from a stock of 4 (3 left), a meld
//             laid by the user and by two others, an eaten card at the right seat and in the user's hand, discards
//             grey at the seats that hold four, the three nines of the user's hand lifted
//   tala-melds  the same table later: the user has laid three melds and holds three cards, every other seat one
//   tala-turn   a fresh deal: the user plays first, ten cards in hand and the turn buttons beside them
// Each is a script of the scripted table (ScriptedTable), which puts back what it set up when it goes.
#include <string>
#include <vector>

#include "table/scene/ScriptedTable.h"

class TalaDemo {
  public:
    enum class Kind { Lay, Melds, Turn };
    static constexpr const char* USER = TableDemo::USER;
    // The cards have settled by then.
    static constexpr float LIFT_AFTER = 0.6f;

    static void registerScenes();
    // The table messages of the scenes, in order.
    static std::vector<std::string> layPhase();
    static std::vector<std::string> messages(Kind kind);
    static DemoScript script(Kind kind);
};
