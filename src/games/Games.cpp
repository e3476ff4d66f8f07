#include "games/Games.h"

#include "games/betting/BettingGames.h"
#include "games/maubinh/MauBinh.h"
#include "games/shedding/SheddingGames.h"

void Games::registerAll() {
    SheddingGames::registerAll();
    MauBinh::registerAll();
    BettingGames::registerAll();
}
