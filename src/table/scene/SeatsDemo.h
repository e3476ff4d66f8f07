#pragma once
// What the seats' developer scenes show once their table is set (TableDemo plays their table messages first):
//   "seats-demo"     a Tien Len hand: the user's dealt thirteen cards (a pair chosen), the three other seats'
//                    stacks, the pair another seat just played, the next seat's turn ring half run, a chat line and
//                    a thrown item crossing the table;
//   "seats-widgets"  the seat menu open over a seat, result badges, hole cards, the win mark, gold labels, the
//                    status text, and the VIP stars, progress bar and title of the profile widgets;
//   "seats-option"   the second seat panel with its kick.
// A family's own seats scene (registerScene) is the same four-seat table at a table of its game, then its stage.
#include "engine/Routine.h"
#include "table/scene/TableDemo.h"

class Game;
class GameScene;

class SeatsDemo {
  public:
    using Stage = engine::Routine (*)(Game& game, GameScene& scene);

    static bool stages(TableDemo::Kind kind);
    // Run on the demo's own behaviour after the table messages.
    static engine::Routine stage(TableDemo::Kind kind, GameScene& scene);

    // A developer scene of that name: the seats scenes' four-seat table at a table of `gameId`, then `stage`.
    static void registerScene(const char* name, int gameId, Stage stage);
    // Every seat into play: the user's at its playing place.
    static void startHand(Game& game);
    // Every other seat gets its face-down stack of `cards`.
    static void dealStacks(Game& game, GameScene& scene, int cards);
};
