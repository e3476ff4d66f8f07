// Compiled as the table core's own source: the screens are a higher layer, so their header is not found.
#include "lobby/home/HomeScene.h"
