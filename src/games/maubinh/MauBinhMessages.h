#pragma once
// The Mau Binh table's own rows of the table router (game id 8004), each after the common row of its evt where
// there is one:
//   "lc"       data: the user's 13 card codes. The deal; packets wait 1 s, then the panel and its countdown show
//              and the hand may move.
//   "finish"   data: the finish list (entries "N", "M", "MB", "BL", "AG", "ArrCard"). The showdown; packets wait 13 s.
//   "vtable"   data: {"T": seconds of the arrangement spent, "ArrP": [{"N", "A"}]}: the user watches; every seat
//              gets 13 face-down cards, fanned when "A" is false (submitted).
//   "rjtable"  data: as the table record, its "ArrP" entries also with "A" and "Arr" (13 codes), and "T": the user
//              comes back; the user's hand, the panel and the remaining time (and its automatic submission) are
//              rebuilt, every other seat gets its 13 face-down cards.
//   "fsc" / "ufsc"  "Name": the server accepted that player's submission / reopened that player's hand.
//   "jackpot"  "Name": the server toggled that player's part in the jackpot (only the user's changes the switch).
//   "jackpotG" "G": the jackpot fee charged to the user.
// A name that matches no seat is logged and changes nothing; the other seats still show.
#include <vector>

#include "session/routing/TableMessageRouter.h"

class MauBinhMessages {
  public:
    static constexpr float DEAL_GATE_SECONDS = 1;
    static constexpr float FINISH_GATE_SECONDS = 13;
    static constexpr int ARRANGE_SECONDS = 90;

    static std::vector<GameRow> rows();
};
