#pragma once
// Developer scenes of the Dummy table without a server: the table scene with a signed-in user on a connection that
// never connects, fed the table messages a server would send.
//   dummy-lay     four seats, the user on turn before drawing: the row (the starred head card 7H, QS and 10S), two
//                 melds laid by others with their points, the lay button pressed: 5H 6H 7H lifted with the head
//                 card, the cards outside every candidate greyed, Confirm and Cancel
//   dummy-finish  the same hand's result: the detailed panel with the places, the three parts of each score, the
//                 laid cards, the cards left and the bonus badges
//   dummy-turn    the same hand, its last lay (Thu Hà's, with the head card) and discard given once the table has
//                 settled: her burst and lay effect playing, the turn light passing from her to the user
// Each is a script of the scripted table (ScriptedTable), which puts back what it set up when it goes. And one of
// the seats scenes (SeatsDemo):
//   seats-meld    a Dummy hand that re-orders by dragging, with the cards that cannot be chosen darkened, the
//                 stars, and the user's turn in the enlarged look
#include <string>
#include <vector>

#include "table/scene/ScriptedTable.h"

class DummyDemo {
  public:
    enum class Kind { Lay, Finish, Turn };
    static constexpr const char* USER = TableDemo::USER;

    static void registerScenes();
    // The table messages of the scene, in order.
    static std::vector<std::string> hand();
    static std::string result();
    static DemoScript script(Kind kind);
};
