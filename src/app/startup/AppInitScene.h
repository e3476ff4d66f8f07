#pragma once
// Starts the push-notification and install-attribution services when the first scene starts. Their app ids and
// keys are deployment settings.
#include "engine/Behaviour.h"

namespace engine {
struct PushNotification;
}

class AppInitScene : public engine::Behaviour {
  public:
    void start() override;
    // A notification's message goes to the log; its extra data changes nothing.
    static void onNotification(const engine::PushNotification& notification);
};
