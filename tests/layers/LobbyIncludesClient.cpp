// Compiled as a lobby source: the composition root registers the lobby from above, so its header is not found.
#include "client/ClientScenes.h"
