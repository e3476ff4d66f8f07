#pragma once
// Developer scenes of the Mau Binh table without a server: the table scene with a signed-in user on a connection
// that never connects, fed the table messages a server would send.
//   binh-arrange   four seats, the user's 13 cards dealt in their rows with the live label and the countdown,
//                  two other players already submitted
//   binh-showdown  the same table's showdown: two regular hands compared row by row with their money, a fouled
//                  hand and a dragon shown whole; the result popup opens 10 s in
// Each is a script of the scripted table (ScriptedTable), which puts back what it set up when it goes. And the
// family's seats scene (SeatsDemo::registerScene):
//   seats-binh     the user's hand in its three rows, the others' hands gathered or spread, a row's value and a
//                  gold change
#include <string>
#include <vector>

#include "table/scene/ScriptedTable.h"

class BinhDemo {
  public:
    enum class Kind { Arrange, Showdown };
    static constexpr const char* USER = TableDemo::USER;

    static void registerScenes();

    // The table messages of the scene, in order: before the deal, and after it.
    static std::vector<std::string> table();
    static std::string deal();
    static std::vector<std::string> afterDeal(Kind kind);
    static DemoScript script(Kind kind);
};
