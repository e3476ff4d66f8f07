/*
 * Swaps a frame's sprite as a text field gains or loses focus: watch() sets the starting sprite,
 * and update() changes it only when the focus differs from the last one shown.
 */
#include "ui/FocusLook.h"

#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"

namespace ui {

void FocusLook::watch(engine::InputField& field, engine::Image& frame, std::string idle, std::string focused) {
    field_ = &field;
    frame_ = &frame;
    idle_ = std::move(idle);
    focused_ = std::move(focused);
    shown_ = field.focused();
    frame.setSprite(shown_ ? focused_ : idle_);
}

void FocusLook::update() {
    engine::InputField* field = field_.get();
    engine::Image* frame = frame_.get();
    // Either reference may be empty, as both are before watch().
    if (!field || !frame || field->focused() == shown_) return;
    shown_ = field->focused();
    frame->setSprite(shown_ ? focused_ : idle_);
}

}  // namespace ui
