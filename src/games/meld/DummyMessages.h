#pragma once
// The Dummy table's own rows of the table router (game id 8021). Codes are Dummy codes (rank + 13 suit - 14; a
// code above 100 is the card of code - 100 with its star):
//   "lc"       "Arr" the user's hand, "NName" the first seat: the deal; that seat's 25 s turn.
//   "vtable"   data {"ArrP": [{"N", "Arr", "ArrH"}], "ArrD"}: the user watches; hands face down, laid melds, the row.
//   "rjtable"  data as "vtable" with "CN" the seat on turn and "CT" its seconds left: the user comes back.
//   "fc"       "C" the head card (0 none): the pile and the head card on a new row.
//   "db"       as "lc" without the melds' reset and the first turn.
//   "dc"       "C", "N", "NN", "M": a discard to the row; packets wait 0.6 s.
//   "ac", "cc" read and left alone.
//   "bc"       "C", "A" (3: the user may knock), "N": a draw; packets wait 0.6 s.
//   "hc"       "Arr", "N", "A", "NN", "M", "AT", "DT", "CM", "NNCM": a lay, with the row cards after the deepest
//              one taken coming into the layer's hand.
//   "gc"       "Arr" {"Arr": the receiving meld, "N": its owner}, "N" the sender, "C", "CM", "NNCM": a send.
//   "finish"   data: the results, best first (GameDummy's hand end); packets wait 5 s.
// The pile after a rebuild counts the cards that are nowhere on the table: 52 less the hands, the laid cards and
// the row. A name, card or meld a message names but the table lacks is logged and skipped; the rest shows.
#include <vector>

#include "session/routing/TableMessageRouter.h"

class DummyMessages {
  public:
    static constexpr float PLAY_GATE_SECONDS = 0.6f;
    static constexpr float FINISH_GATE_SECONDS = 5;
    static constexpr int DECK = 52;
    static constexpr int TURN_SECONDS = 25;
    static constexpr float REJOIN_TURN_DELAY = 0.1f;

    static std::vector<GameRow> rows();
};
