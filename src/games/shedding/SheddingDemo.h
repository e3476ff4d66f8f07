#pragma once
// Developer scenes of the Tien Len and Sam tables without a server: the table scene with a signed-in user on a
// connection that never connects, fed the messages a server would send, in time:
//   tienlen-hand  four seats in the middle of a hand: the others' stacks, the last play on the table, the user's
//                 turn with its ring running and the suggested pair lifted
//   sam-declare   four seats at a Sam table in the declaration phase: the panel open, two answers in
//   sam-finish    the end of a Sam hand after a standing declaration: results, the losers' chips flying
// Each is a script of the scripted table (ScriptedTable), which puts back what it set up when it goes.
#include <vector>

#include "table/scene/ScriptedTable.h"

class SheddingDemo {
  public:
    enum class Kind { TienLenHand, SamDeclare, SamFinish };
    static constexpr const char* USER = TableDemo::USER;

    static void registerScenes();

    // The messages of the scene, each with the wait before it.
    static std::vector<DemoStep> messages(Kind kind);
    static int gameIdOf(Kind kind);
    static DemoScript script(Kind kind);
};
