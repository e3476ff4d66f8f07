#pragma once
// The registration panel of the sign-in scene: account name, password and its repeat, the register button and the
// way back to the sign-in form.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine

class SignUpPanel : public engine::Behaviour {
  public:
    engine::Ref<engine::InputField> edtName, edtPass, edtRepeat;
    engine::Ref<engine::Button> btnSignUp, btnBack;

    void awake() override;
    // Registration with the panel's fields, when the sign-in scene is the current scene.
    void signup();
    // Back to the sign-in form.
    void hideSignUpPanel();
    static bool isNullOrEmpty(const std::string* text) { return !text || text->empty(); }
};
