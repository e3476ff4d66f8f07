#pragma once
// What the seats' developer scenes show once their table is set (TableDemo plays their table messages first):
//   "seats-demo"     a Tien Len hand: the user's dealt thirteen cards (a pair chosen), the three other seats'
//                    stacks, the pair another seat just played, the next seat's turn ring half run, a chat line and
//                    a thrown item crossing the table;
//   "seats-meld"     a Dummy hand that re-orders by dragging, with the cards that cannot be chosen darkened, the
//                    Dummy stars, and the user's turn in the enlarged look;
//   "seats-widgets"  the seat menu open over a seat, result badges, hole cards, the win mark, gold labels, the
//                    status text, and the VIP stars, progress bar and title of the profile widgets;
//   "seats-option"   the second seat panel with its kick;
// and a family's own seats scenes (TableDemo::registerSeatsScene), at the same four seats.
#include "engine/Routine.h"
#include "table/scene/TableDemo.h"

class Game;
class GameScene;

class SeatsDemo {
  public:
    static bool stages(TableDemo::Kind kind);
    // Run on the demo's own behaviour after the table messages: the scene's stage a frame later, once the seats
    // and their views are there, with the ready and start button hidden.
    static engine::Routine stage(TableDemo::Kind kind, GameScene& scene);
    static engine::Routine stage(TableDemo::SeatsStage run, GameScene& scene);
    // Every seat into play: the user's at its playing place.
    static void startHand(Game& game);
};
