/*
 * Calls the registration of each game family in turn, so a new family needs its own call here
 * before its tables can be found.
 */
#include "games/Games.h"

#include "games/betting/BettingGames.h"
#include "games/chan/ChanGames.h"
#include "games/maubinh/MauBinhGames.h"
#include "games/meld/MeldGames.h"
#include "games/shedding/SheddingGames.h"
#include "games/xocdia/XocDiaGames.h"

void Games::registerAll() {
    SheddingGames::registerAll();
    MauBinhGames::registerAll();
    BettingGames::registerAll();
    XocDiaGames::registerAll();
    ChanGames::registerAll();
    MeldGames::registerAll();
}
