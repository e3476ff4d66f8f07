// Compiled as the engine's own source: the application shell is a higher layer, so its header is not found.
#include "app/GameApplication.h"
