#pragma once
// The table messages of Poker (8008), Lieng (8010), 9K (8020) and Xi To (8003), as rows of the table router by
// game. "lc", "vtable", "rjtable" and "finish" run after the common row of their evt; the others alone. The server
// runs every hand; these only show it. Keys read ("data" is JSON text, parsed a second time; "Arr" an array or
// the JSON text of one):
//   lc      "Arr" the user's cards (Xi To: "data"), "Dealer" the dealer (Poker) or the seat that acts first
//           (Lieng, 9K)
//   bm      "N" the seat that bet, "NN" the next seat, "AG" the seat's new total for the hand ("TotalAG" unread)
//   bd      "N" the seat that folded, "NN" the next seat
//   cc      Poker: data the board cards so far
//   bc      9K: "C" the user's third card
//   sbm     9K, Xi To: "Name" the seat that opens the betting round
//   fc      Xi To: "N" a seat, "C" the card it shows face up
//   dc      Xi To: data [{"N", "C"}] a street of open cards
//   vtable  Lieng, 9K, Xi To: data "ArrP"[i]: "N", "Arr" its cards, "AGC" its total so far, "A" false once folded
//   rjtable data "ArrP"[i] as vtable ("Arr" the user's own codes), "LC" the board (Poker), "CN" whose turn it
//           is, "CT" the seconds left of it
//   finish  data: the result array (BettingGame.h)
// 9K reads a message without "evt" (or with an empty one) by its "N", for the names of its own events only.
// Packet pauses: Poker "cc" 1.4 s and "finish" 3 s; Lieng and 9K "lc" 0.8 s and "finish" 4 s; 9K "bc" 1 s; Xi To
// "lc" 3 s, "dc" 1 s, "finish" 4 s.
#include <vector>

#include "session/routing/TableMessageRouter.h"

class BettingMessages {
  public:
    static constexpr float STREET_GATE = 1.4f;
    static constexpr float STREET_DEAL_DELAY = 0.8f;
    static constexpr float DEAL_GATE = 0.8f;
    static constexpr float XITO_DEAL_GATE = 3;
    static constexpr float CARD_GATE = 1;
    static constexpr float POKER_FINISH_GATE = 3;
    static constexpr float FINISH_GATE = 4;
    static constexpr float REJOIN_TURN_DELAY = 0.1f;

    static std::vector<GameRow> pokerRows();
    static std::vector<GameRow> liengRows();
    static std::vector<GameRow> nineKRows();
    static std::vector<GameRow> xiToRows();
};
