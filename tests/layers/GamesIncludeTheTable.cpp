// Compiled as a game's own source: the table core stands below the games, so its header is found.
#include "games/xocdia/GameXocDia.h"
#include "table/model/Game.h"
