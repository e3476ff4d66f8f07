#pragma once
// The right-hand part of a profile panel: a titled box of labelled fields and its main button, behaving as a
// form (the first field focused, Tab to the next, Enter submits).
#include <functional>
#include <string>

namespace engine {
class Button;
class InputField;
class Node;
class Text;
}  // namespace engine
namespace ui {
class Form;
}

class ProfileForm {
  public:
    ProfileForm(engine::Node& panel, const std::string& title);

    // The next field down, with its caption on the left (handed back through `captionText` when asked).
    engine::InputField& field(const std::string& name, const std::string& caption, const std::string& placeholder,
                              bool password = false, engine::Text** captionText = nullptr);
    // A note below the fields.
    engine::Text& note(const std::string& name, const std::string& text);
    // The main button under it all, also what Enter does.
    engine::Button& submit(const std::string& name, const std::string& caption, std::function<void()> action);

    engine::Node& box() const { return *box_; }

  private:
    engine::Node* box_;
    ui::Form* form_;
    float y_ = -110;
};
