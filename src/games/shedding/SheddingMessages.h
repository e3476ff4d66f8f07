#pragma once
// The table messages of Tien Len (8005) and Sam (8012), as rows of the table router by game. "lc", "vtable",
// "rjtable" and "finish" run after the common row of their evt; "dc" and the Sam declaration's "asam", "sdc" and
// "bao" run alone; everything else is the common table's. The server decides every play, pass, turn and result;
// these only show them. Keys read ("data" is JSON text, parsed a second time):
//   lc       "Arr" the user's new hand (Tien Len codes), "NName" who plays first (Sam: nobody, everyone declares)
//   vtable   data "ArrP"[i]: "N" a seat, "Arr" its hidden hand (only its length counts)
//   rjtable  data "ArrP"[i]: "N", "Arr" (the user's codes; another seat's length), "LC" the cards on the table,
//            "CN" whose turn it is, "CT" the seconds left of it
//   dc       "Arr" the cards played, "N" who played, "NN" who plays next, "MC" stakes the player takes from the
//            seat that played before (a chop), 0 for none
//   finish   data: the result array (SheddingGame.h)
//   asam     "N" who answered, "sam" 2 asks to declare, 1 declines
//   sdc      "N" who plays first (the declarer when there is one), "sam" 1 a declaration stands
//   bao      "N" a seat with one card left
// After "finish" packet processing stays closed for 3 s: what arrives meanwhile waits for the result display.
#include <vector>

#include "session/routing/TableMessageRouter.h"

class SheddingMessages {
  public:
    static constexpr float FINISH_GATE_SECONDS = 3;
    // A rejoin's turn ring starts this long after the hands and table cards are laid.
    static constexpr float REJOIN_TURN_DELAY = 0.1f;

    static std::vector<GameRow> tienLenRows();
    static std::vector<GameRow> samRows();
};
