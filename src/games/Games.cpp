#include "games/Games.h"

#include "games/maubinh/MauBinh.h"
#include "games/shedding/SheddingGames.h"
#include "games/xocdia/XocDiaGames.h"

void Games::registerAll() {
    SheddingGames::registerAll();
    MauBinh::registerAll();
    XocDiaGames::registerAll();
}
