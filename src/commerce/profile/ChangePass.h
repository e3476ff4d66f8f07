#pragma once
// The password form of the profile hub ("change_pass"): the old password, the new one and the new one again.
// The old one must be the signed-in record's, the two new ones alike and at least 6 characters; the request
// carries both passwords as texts, whole (a password of digits with a leading zero arrives as typed), and keeps
// the new one until the server answers. No password goes into a log line.
#include <string>

#include "engine/Ref.h"
#include "hub/HubPanel.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine

class ChangePass : public HubPanel {
  public:
    static constexpr const char* NAME = "change_pass";
    static constexpr const char* WRONG_OLD = "Mật khẩu nhập không đúng";
    static constexpr const char* MISMATCH = "Mật khẩu nhập lại không đúng, vui lòng kiểm tra lại";
    static constexpr const char* TOO_SHORT = "Mật khẩu phải lớn hơn 6 kí tự, vui lòng nhập lại";
    static constexpr std::size_t MIN_LENGTH = 6;

    static ChangePass& make(engine::Node& panel);
    void userChanged() override;

    // The send button: checks the three fields in order, the first failure in a dialog; else sends.
    void send();
    // {"evt":"changepass","OP":old,"NP":new}; the new password is held for the answer.
    static void sendChangePass(const std::string& oldPassword, const std::string& newPassword);

    engine::Ref<engine::InputField> mkold, mknew, mknewr;
    engine::Ref<engine::Button> bnt_send;
};
