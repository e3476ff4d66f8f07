#pragma once
// The application's answers to the server, on the kit's routers: the session packets by class id, and the fixed
// chain of service commands by "evt". The program makes one at start-up and keeps it for the run; a test makes
// one for the flow it drives. While it lives each scene change is logged ("scene: <name>"), so the log shows
// where the client is.
//
//     SessionFlow flow;   // main(), before the first scene
#include <vector>

#include "engine/Subscription.h"
#include "session/routing/ChannelRouter.h"

class SessionFlow {
  public:
    SessionFlow();
    SessionFlow(const SessionFlow&) = delete;
    SessionFlow& operator=(const SessionFlow&) = delete;

    // The service commands in the order the keys are compared; every "evt" has one row, so the first match is
    // the only one. A key without a command ("slotmini", "dp", ...) is known and does nothing.
    static std::vector<MessageRow> serviceRows();

  private:
    engine::Subscription packets_, services_, sceneLog_;
};
