/*
 * Shows the dialog that asks for an in-game name and sends the chosen name to the server. The text
 * of the result label doubles as the request state: reg_username writes the loading text there,
 * pending compares against it, and setResult overwrites it with the server's words, which allows
 * the next try. The button and Enter both lead to reg_username.
 */
#include "commerce/profile/RegFBUserName.h"

#include "app/GameApplication.h"
#include "app/SoundManager.h"
#include "commerce/CommerceSends.h"
#include "commerce/ShadedDialog.h"
#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Markup.h"
#include "engine/widgets/Text.h"
#include "json/JSONNode.h"
#include "session/ServerClient.h"
#include "texts/Strings.h"
#include "ui/Build.h"
#include "ui/Form.h"

RegFBUserName& RegFBUserName::make(engine::Node& parent) {
    const ShadedDialog dialog = ShadedDialog::make(parent, NAME, {760, 440});
    engine::Node& shade = dialog.shade;
    engine::Node& box = dialog.box;
    auto& self = shade.add<RegFBUserName>();
    self.msg1 = &ui::label(box, "msg1", {.anchor = {0.5f, 1}, .position = {0, -56}, .size = {680, 44}}, "",
                           ui::type::TITLE.withColour(ui::palette::GOLD));
    self.msg2 = &ui::label(box, "msg2", {.anchor = {0.5f, 1}, .position = {0, -130}, .size = {660, 80}}, "",
                           ui::type::BODY.wrapped());
    engine::InputField& field =
        ui::field(box, "input", {.anchor = {0.5f, 0.5f}, .position = {0, -20}, .size = {520, 60}}, "");
    field.setCharacterLimit(30);
    self.input = &field;
    self.result = &ui::label(box, "result", {.anchor = {0.5f, 0.5f}, .position = {0, -76}, .size = {660, 34}}, "",
                             ui::type::BODY.withColour(ui::palette::GOLD));
    self.regButton = &ui::button(box, "BtnReg", {.anchor = {0.5f, 0}, .position = {0, 60}, .size = {260, 64}},
                                 "btn_green", "", [&self] {
                                     SoundManager::playButtonClicked();
                                     self.reg_username();
                                 });
    // Relies on the button having a child named "Text" that carries a Text; neither lookup is
    // checked.
    self.textBtnReg = self.regButton->node().findChild("Text")->get<engine::Text>();
    // Enter takes the same guarded path as the button, only without the click sound.
    box.add<ui::Form>().addField(field).setSubmit([&self] { self.reg_username(); });
    return self;
}

void RegFBUserName::start() {
    const Strings& t = *Strings::instance();
    if (msg1) msg1->setText(t.home_dialog_reg_name_tile());
    if (msg2) msg2->setText(t.home_dialog_reg_rules());
    if (input) input->setPlaceholder(t.home_dialog_reg_placeholder());
    if (textBtnReg) textBtnReg->setText(t.home_dialog_reg_text_button_reg());
    // Hidden until setResult has something to show.
    if (result) result->node().setActive(false);
}

// There is no separate flag, so any other write to the result label while a request is out would
// end the wait and let a second one through.
bool RegFBUserName::pending() const {
    return result && result->text() == Strings::instance()->home_dialog_reg_loading();
}

void RegFBUserName::reg_username() {
    // Without the label there is nowhere to keep the pending mark, so nothing is sent either.
    if (!result || pending()) return;
    // Pending until the server's text comes: the loading text is the mark, and stays hidden.
    result->setText(Strings::instance()->home_dialog_reg_loading());
    if (const auto& connection = GameApplication::connection())
        connection->send(CommerceSends::registerName, input ? input->text() : std::string());
}

// Hides the shade node this component sits on; nothing is destroyed, and the texts stay as they
// were.
void RegFBUserName::dismiss() {
    node().setActive(false);
}

void RegFBUserName::setResult(const std::string& text) {
    if (!result) return;
    // Replacing the loading text is what makes pending() false again.
    result->setText(text);
    result->node().setActive(true);
}
