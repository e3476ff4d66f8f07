#pragma once
// The in-game-name dialog of the home screen, shown while an account signed in through the social network has
// no in-game name: the rules, a field and the register button. A press sends "RUF" with the name and waits for
// the server (a second press meanwhile sends nothing); the server's refusal shows in the dialog and ends the wait,
// its acceptance closes it. The server checks the name.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class InputField;
class Node;
class Text;
}  // namespace engine

class RegFBUserName : public engine::Behaviour {
  public:
    static constexpr const char* NAME = "RegFBUserName";

    // The dialog over the whole of `parent`.
    static RegFBUserName& make(engine::Node& parent);

    void start() override;
    // The register button: {"evt":"RUF","U":name}, unless a request is pending.
    void reg_username();
    bool pending() const;
    void dismiss();
    // The server's text (a refusal): shown, and the wait is over.
    void setResult(const std::string& text);

    engine::Ref<engine::Text> msg1, msg2, textBtnReg, result;
    engine::Ref<engine::InputField> input;
    engine::Ref<engine::Button> regButton;
};
