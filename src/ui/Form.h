#pragma once
// A form of text fields, as a desktop user expects one to behave: the first field takes the keyboard focus when
// the form starts (or is shown again through focusFirst), Tab moves to the next field (from the last back to the
// first), and Enter in any field submits the form, as its main button does.
//
//     auto& form = panel.add<ui::Form>();
//     form.addField(*account).addField(*password).setSubmit([this] { login(); });
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class InputField;
}

namespace ui {

class Form : public engine::Behaviour {
  public:
    Form& addField(engine::InputField& field);
    Form& setSubmit(std::function<void()> action);
    // Focuses the first field that can be edited.
    void focusFirst();
    void start() override;

    std::size_t fieldCount() const { return fields_.size(); }

  private:
    void next(std::size_t from);

    std::vector<engine::Ref<engine::InputField>> fields_;
    std::function<void()> submit_;
};

}  // namespace ui
