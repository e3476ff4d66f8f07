// Compiled as the table core's own source: the games stand above the core, so a game's header is not found.
#include "games/xocdia/GameXocDia.h"
