#pragma once
// Shows on an image whether a text field has the keyboard focus: one sprite while it has, another while not
// (ui::field puts it on the field's frame).
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class InputField;
}  // namespace engine

namespace ui {

class FocusLook : public engine::Behaviour {
  public:
    void watch(engine::InputField& field, engine::Image& frame, std::string idle, std::string focused);
    void update() override;
    // It follows the focus, which only input moves (in the frame that takes it, before this update).
    engine::Due nextDue() const override { return engine::Due::never(); }
    const std::string& idleSprite() const { return idle_; }
    const std::string& focusedSprite() const { return focused_; }

  private:
    engine::Ref<engine::InputField> field_;
    engine::Ref<engine::Image> frame_;
    std::string idle_, focused_;
    bool shown_ = false;
};

}  // namespace ui
