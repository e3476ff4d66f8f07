#pragma once
// Developer scenes of the Chan table without a server: the table scene with a signed-in user on a connection that
// never connects, fed the table messages a server would send.
//   chan-hand     four seats in a hand: the user's fanned hand of 18, the rows of discarded and drawn cards,
//                 eaten pairs at three seats, and a chíu offered to the user (the chíu buttons, the 5 s ring)
//   chan-declare  the user has won: the winning hand laid out in its three rows and the declaration panel over
//                 it, two patterns chosen
// Each is a script of the scripted table (ScriptedTable), which puts back what it set up when it goes.
#include <string>
#include <vector>

#include "table/scene/ScriptedTable.h"

class ChanDemo {
  public:
    enum class Kind { Hand, Declare };
    static constexpr const char* USER = TableDemo::USER;

    static void registerScenes();
    // The table messages of the scene before and after the deal, in order.
    static std::vector<std::string> seating();
    static std::string deal();
    static std::vector<std::string> play();
    static std::string win();
    static DemoScript script(Kind kind);
};
