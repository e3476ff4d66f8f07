#pragma once
// The service-channel commands of commerce, mail, chat and the mini-games: the slot spin, roulette, lottery and
// football bets, the Mau Binh jackpot, new mail and the mail lists, gold from mail, chat lines, gifts, store
// purchases and cash-outs. Each updates the balances and the state the owning screen reads, closes the waiting
// overlay where the request opened one, and shows the result. Main thread.
#include "json/JSONNode.h"

class ServiceCommands {
  public:
    static void slot(JSONNode& message);
    static void rouletteSpin(JSONNode& message);    // "rl"
    static void rouletteFinish(JSONNode& message);  // "frl"
    static void goldAdded(JSONNode& message);       // "am"
    static void lotteryBet(JSONNode& message);      // "xs"
    static void jackpot(JSONNode& message);
    static void jackpotWin(JSONNode& message);     // "jackpotwin"
    static void newMail(JSONNode& message);        // "15"
    static void mailList(JSONNode& message);       // "20", "21", "22"
    static void goldFromMail(JSONNode& message);   // "31"
    static void footballBet(JSONNode& message);    // "fb"
    static void storePurchase(JSONNode& message);  // "iap_ios"
    static void cashout(JSONNode& message);
    static void gift(JSONNode& message);            // "7"
    static void chatLine(JSONNode& message);        // "16"
    static void cashoutHistory(JSONNode& message);  // "getListCashOut"
    static void cashoutDeleted(JSONNode& message);  // "deleteCardByID"
};
