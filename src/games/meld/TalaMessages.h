#pragma once
// The Ta La table's own rows of the table router (game id 8006). Codes are Ta La card codes (1..52; 0 a face-down
// card; in a rebuilt hand a code above 100 is a card the seat ate, code - 100). Seats are named by login name.
//   lc      "Arr" the user's dealt codes, "NName" the first player: a new hand (the common row does not run)
//   db      the same, the seats' laid-meld rows kept
//   vtable  data {"ArrP"[{"N", "Arr" hand (0 hidden, else an eaten card face up), "ArrD" discards,
//           "ArrH" laid melds}]}: the user watches; every seat rebuilt, the stock counted (after the common row)
//   rjtable data as vtable, with "CN" the seat on turn and "CT" its seconds left: the user is back in the hand,
//           the user's own discards and melds rebuilt like the others' (after the common row)
//   dc      "C" code, "A", "N" discarder, "NN" next player        ac  "C" code, "N" the eater
//   cc      "C" code, "N" giver, "NN" receiver                      bc  "C" code (0 face down), "N" who drew
//   hc      "Arr" one meld, "N" who laid                            gc  "N" sender, "Arr"[{"N" receiver, "Arr"}]
//   finish  data [{"N", "M", "V", "AG", "D", "ArrCard"}]: the results; packets wait 3 s (after the common row)
// The stock count of a rebuild is 13 a playing seat (the watching user is listed but does not play) less every
// listed seat's hand, discards and laid cards. A seat or card a message names that the table lacks is logged and
// skipped; the rest still shows.
#include <cstddef>
#include <vector>

#include "session/routing/TableMessageRouter.h"

class TalaMessages {
  public:
    static constexpr float FINISH_GATE_SECONDS = 3;
    static constexpr float REJOIN_TURN_DELAY = 0.1f;
    static constexpr int TURN_SECONDS = 25;
    // A code above this in a rebuilt hand is a card the seat ate.
    static constexpr int EATEN_CODE = 100;
    // A seat holds this many cards between its turns (the first player one more after the deal).
    static constexpr std::size_t HAND_CARDS = 9;

    static std::vector<GameRow> rows();
};
