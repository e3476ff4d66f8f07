// Compiled as a mini-game source: the commerce screens stand beside the mini-games, so their header is not found.
#include "commerce/CommercePanels.h"
