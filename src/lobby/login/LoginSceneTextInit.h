#pragma once
// The captions of the sign-in scene, from the text table in use when the scene starts.
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Text;
}

class LoginSceneTextInit : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> normalLoginButton, normalSignUpButton, normalForgetPassButton, guestLoginButton,
        loginToGameWithFBAcc, logoutFB, lbLoginName, lbLoginPass, lbRepeatPass;

    void start() override;
};
