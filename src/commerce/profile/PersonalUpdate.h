#pragma once
// The profile form of the profile hub ("personal_updateInfo"): the full name and the phone number, sent as "pf"
// with the fixed and empty fields the server expects. A phone number the account already has shows and cannot be
// changed (it is entered once). The phone number travels as a text, whole ("0750913" arrives as typed).
#include <string>

#include "engine/Ref.h"
#include "hub/HubPanel.h"

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine

class PersonalUpdate : public HubPanel {
  public:
    static constexpr const char* NAME = "personal_updateInfo";
    static constexpr const char* BIRTHDAY = "11/11/1989";

    static PersonalUpdate& make(engine::Node& panel);
    void userChanged() override;

    void start() override;
    // Fills the labels and the phone field.
    void init();
    // {"evt":"pf","G":1,"N":name,"Id":"","M":phone,"J":"","A":"","E":"","D":"11/11/1989"}
    void sendUpdateInfo();

    engine::Ref<engine::Text> note1, note2, name, sdt;
    engine::Ref<engine::Button> bt_ok;
    engine::Ref<engine::InputField> i_name, i_sdt;
    // What was sent last.
    std::string n_name, n_phone;
};
