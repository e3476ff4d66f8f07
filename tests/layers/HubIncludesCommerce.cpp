// Compiled as the tab hub's own source: the commerce screens stand on the hub, so their header is not found.
#include "commerce/CommercePanels.h"
