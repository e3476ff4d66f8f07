/*
 * Lays out a titled box from top to bottom and ties its inputs and button into one ui::Form. A
 * running offset, y_, places each field or note and then moves down, so the order of calls is the
 * order on screen. The submit button is anchored to the bottom of the box and does not depend on
 * that offset.
 */
#include "commerce/profile/ProfileForm.h"

#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Text.h"
#include "ui/Build.h"
#include "ui/Form.h"

namespace {
using engine::TextAlign;
constexpr float ROW = 78;
}  // namespace

ProfileForm::ProfileForm(engine::Node& panel, const std::string& title) {
    box_ =
        &ui::panel(panel, "FormBox", {.anchor = {1, 0.5f}, .position = {-410, -10}, .size = {780, 470}}, "profile_form")
             .node();
    ui::label(*box_, "FormTitle", {.anchor = {0.5f, 1}, .position = {0, -40}, .size = {700, 40}}, title,
              ui::type::TITLE.withColour(ui::palette::GOLD));
    form_ = &box_->add<ui::Form>();
}

engine::InputField& ProfileForm::field(const std::string& name, const std::string& caption,
                                       const std::string& placeholder, bool password, engine::Text** captionText) {
    engine::Text& label =
        ui::label(*box_, name + "Caption", {.anchor = {0, 1}, .position = {130, y_}, .size = {200, 36}}, caption,
                  ui::type::BODY.withColour(ui::palette::DIM).withAlign(TextAlign::Right));
    engine::InputField& input =
        ui::field(*box_, name, {.anchor = {0, 1}, .position = {470, y_}, .size = {440, 56}}, placeholder);
    if (captionText) *captionText = &label;
    input.setPassword(password);
    input.setCharacterLimit(64);
    form_->addField(input);
    // From the starting -110, two fields land at -110 and -188 and leave y_ at -266; with a height
    // of 56 each, 22 units stay free between them.
    y_ -= ROW;
    return input;
}

engine::Text& ProfileForm::note(const std::string& name, const std::string& text) {
    // Raised by 10 from the running offset: after two fields the first note sits at -256 and the
    // second at -314 + 10 = -304.
    engine::Text& t = ui::label(*box_, name, {.anchor = {0.5f, 1}, .position = {0, y_ + 10}, .size = {700, 56}}, text,
                                ui::type::CAPTION.withAlign(TextAlign::Left).wrapped());
    y_ -= 58;
    return t;
}

engine::Button& ProfileForm::submit(const std::string& name, const std::string& caption, std::function<void()> action) {
    engine::Button& button = ui::button(*box_, name, {.anchor = {0.5f, 0}, .position = {0, 56}, .size = {280, 64}},
                                        "btn_green", caption, action);
    // The button got its copy above, so the form may take the original; moving it any earlier
    // would leave the button an empty action.
    form_->setSubmit(std::move(action));
    return button;
}
