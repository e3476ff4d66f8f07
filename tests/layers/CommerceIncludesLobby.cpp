// Compiled as a commerce source: the lobby opens the commerce screens from above, so its header is not found.
#include "lobby/home/HomeScene.h"
