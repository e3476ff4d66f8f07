#pragma once
// The Xoc Dia table's own rows of the table router (game id 8013). "startgame", "finish", "stable", "ctable" and
// "jtable" run after the common row of their evt; the others run alone. Keys read ("data" is JSON text, parsed a
// second time; a semicolon list is one text in which every item is followed by ";"):
//   startgame    the bowl shakes; packets wait for the shake (3 s), then the betting phase begins
//   bet          "N" the seat, "Num" doors and "M" amounts (one each, or two semicolon lists, item i with item i)
//   unbet        "N" the seat whose bets of the hand go back to it
//   dc           "Arr" Tien Len codes played, "N", "NN", "MC" (as at Tien Len)
//   finish       "result" the result code 1..6, data: [{"N", "M" winnings, "AG" gold after}]; packets wait 3 s
//   stable       data {"S" 0 waiting / 1 betting / 2 sale, "T" seconds left, "H" results (semicolon list),
//                "ArrP"[i] {"N", "D" banker, "Arr" [{"N" door, "M" amount}]}}, "TS" {"M" amount, "N" door} on sale
//   ctable       the history counters read 0
//   dealer       data: the new banker's name            canceldealer  the user is no longer the banker
//   startsell    the banker's sale begins (20 s)        cancelsell    the sale is cancelled
//   sellbet      "N" seller, "Num" door (1 even, else odd), "M" amount     buybet  the same for the buyer
// A door outside 1..6, a name at no seat, "Num" and "M" lists of different lengths or an amount that is no number
// skip that bet or entry (logged); the others still show. Every amount is summed without overflow.
#include <vector>

#include "session/routing/TableMessageRouter.h"

class XocDiaMessages {
  public:
    // The bowl reopens the gate when its 3 s shake ends; the gate's own timer, a little later, only stands in for a
    // bowl that is gone, so that what waited behind the shake still comes after it.
    static constexpr float SHAKE_GATE_SECONDS = 3.5f;
    static constexpr float FINISH_GATE_SECONDS = 3;
    static constexpr int SALE_SECONDS = 20;

    static std::vector<GameRow> rows();
};
