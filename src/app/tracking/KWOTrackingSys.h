#pragma once
// Receives the push service's device token. The token is a secret of the device: it is kept, never logged.
#include <string>

#include "app/GameApplication.h"

class KWOTrackingSys {
  public:
    static void setDeviceToken(const std::string& deviceToken) { GameApplication::apnDeviceToken = deviceToken; }
};
