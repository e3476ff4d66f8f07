#pragma once
// The clamped gold arithmetic lives below the session, where the mail's gold is added as well.
#include "base/Gold.h"
