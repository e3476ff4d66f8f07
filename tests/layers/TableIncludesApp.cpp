// Compiled as the table core's own source: the application shell lies below it, so its header is found.
#include "app/GameApplication.h"
