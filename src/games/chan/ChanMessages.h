#pragma once
// The Chan table's own rows of the table router (game id 8007). "ctable", "stable", "vtable", "rjtable" and
// "finish" run after the common row of their evt; "lc" and "cc" run instead of theirs; the rest run alone. Keys
// ("data" is JSON text, parsed a second time):
//   ctable, stable  data {"G" hints, "F" compensation}
//   vtable          data {"G", "F", "ArrP"[i] {"N", "ArrD" the seat's row, "ArrH" its eaten pairs, two codes each}}
//   rjtable         as vtable, with "Arr" the user's hand in the user's entry, "CN" the seat on turn, "CA" its
//                   panel (0 eat and pass, 1 draw and eat, 2 discard, 3 chíu, 4 none), "CT" seconds left
//   lc              "N" the seat the face-up card "C" goes to, "NN" the first to play, "Arr" the user's hand
//   dc              "N" discards "C" into the row of "ND"; "NN" is next, "T" 0 or 25 opens draw and eat to the user
//                   (anything else eat and pass), "CA" the hinted card
//   ac "N" eats "Arr"[0..1]   bc "N" draws "C" ("CA" hint)   np "N" passes, "NN" next ("CA" hint)
//   kc "NN" takes the chíu "CI" from "N"      nt the chíu is refused: "N" on turn ("T" 25 draw and eat, 24 eat and
//   pass) cc "N" puts out "CI" (drawn when "T" is 25, else discarded) and "NN" may chíu it, 1 s later kg data {"N"
//   winner, "M" points, "C" text, "CE" note, "ArrMark"[i] {"N", "A" gold after}, "G" gà} fbc "N" draws the last card
//   "C": the hand ends level     Error "data" a notice finish data {"C" chíu flag, "TC" 25 when drawn, "I" the last
//   card, "N" the winner, "Arr" the winning hand}
// Packets wait: "lc" until the deal is laid out, "kg" 3 s, "fbc" 2 s, "finish" 2.5 s; each gate opens just after
// the step it waits for, so that what comes next finds the table already in the state that step leaves.
// A seat a message names but the table lacks, a card list past its size or an odd last code of "ArrH" is logged
// and that part skipped; the rest shows.
#include <vector>

#include "session/routing/TableMessageRouter.h"

class ChanMessages {
  public:
    static constexpr float KG_SECONDS = 3;
    static constexpr float FBC_SECONDS = 2;
    static constexpr float FINISH_GATE_SECONDS = 2.5f;
    static constexpr float SHOWING_AFTER = 0.8f;
    static constexpr float CHIU_OFFER_AFTER = 1;
    static constexpr float RING_AFTER_REJOIN = 0.1f;
    static constexpr float LEAVE_RETURNS_AFTER = 1;
    // A gate opens this long after the step it waits for.
    static constexpr float GATE_MARGIN = 0.05f;
    // The most cards one seat's row or eaten pairs hold.
    static constexpr std::size_t ROW_CARDS = 40;

    static std::vector<GameRow> rows();
};
