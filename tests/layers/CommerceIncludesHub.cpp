// Compiled as a commerce source: the tab hub lies below the commerce screens, so its header is found.
#include "hub/HubPanel.h"
