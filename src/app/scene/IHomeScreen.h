#pragma once
// The home screen as the shell reaches it: its user-name registration panel for social-network accounts, and
// the channel chooser of the load balancer.
#include <functional>
#include <string>
#include <vector>

#include "session/LoadBalancer.h"

class IHomeScreen {
  public:
    virtual ~IHomeScreen() = default;
    virtual bool regFBUserNameOpen() const = 0;
    virtual void setRegFBUserNameResult(const std::string& text) = 0;
    virtual void dismissRegFBUserName() = 0;
    // The user picks one of several channels of the game; `done` gets false after a choice the balance allows.
    virtual void showChannelChooser(const std::vector<IPConfig>& channels, int gameId, std::function<void(bool)> done) {
    }
};
