#pragma once
// The in-game settings panel ("prefabs/GSetting"): it slides in over a table with the sound switch and a forced
// reconnection. Its root is 304 units wide with its pivot at its right edge, anchored at the middle of the
// screen: at x 640 it stands against the right edge, at 944 just outside it.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

namespace engine {
class Image;
}

class GSetting : public engine::Behaviour {
  public:
    static constexpr const char* TEMPLATE = "prefabs/GSetting";
    static constexpr float SHOWN_X = 640;
    static constexpr float HIDDEN_X = 944;
    static constexpr float SLIDE_TIME = 0.2f;

    std::string scheck_yes = "toggle_on";
    std::string scheck_no = "toggle_off";
    engine::Ref<engine::Image> sound_img;
    std::string bg_wispa = "panel_info";

    void awake() override;
    void start() override;

    void toogleSound();
    void showGSetting(bool show);
    void hide() { showGSetting(false); }
    // Asks first; a yes drops the table and goes back to the login scene, which signs in again.
    void forcedLogout();
};
