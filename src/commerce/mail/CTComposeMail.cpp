/*
 * Builds the form for writing a mail and sends what was typed. The send button and a submit in the
 * content field both end in `send`, which checks the two fields and passes them to the static
 * `sendMail`. `make` creates the parts and `start` fills in the placeholders, so the form needs
 * both.
 */
#include "commerce/mail/CTComposeMail.h"

#include "app/GameApplication.h"
#include "app/SoundManager.h"
#include "app/scene/SuperScene.h"
#include "commerce/CommerceSends.h"
#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Text.h"
#include "json/JSONNode.h"
#include "session/ServerClient.h"
#include "texts/Strings.h"
#include "ui/Build.h"

CTComposeMail& CTComposeMail::make(engine::Node& parent, std::function<void()> close) {
    // Decides the layout as well: with a close button the two stand side by side at -130 and 130,
    // each 220 wide, which leaves 40 between them; without it the send button is centred at 0.
    const bool closable = static_cast<bool>(close);
    engine::Node& form = ui::node(parent, PART, ui::Place::fill());
    ui::panel(form, "Paper", {.anchor = {0.5f, 0.5f}, .position = {0, 10}, .size = {1000, 360}}, "mail_paper");
    auto& self = form.add<CTComposeMail>();
    ui::label(form, "Heading", {.anchor = {0.5f, 0.5f}, .position = {0, 152}, .size = {600, 40}}, "Soạn thư",
              ui::type::HEADING.withColour(engine::Colour::black()));
    self.EdtReceiver =
        &ui::field(form, "EdtReceiver", {.anchor = {0.5f, 0.5f}, .position = {0, 84}, .size = {900, 60}}, "");
    self.EdtContent =
        &ui::field(form, "EdtContent", {.anchor = {0.5f, 0.5f}, .position = {0, 4}, .size = {900, 80}}, "");
    self.BtnSend = &ui::button(
        form, "BtnSend", {.anchor = {0.5f, 0.5f}, .position = {closable ? 130.0f : 0.0f, -110}, .size = {220, 64}},
        "btn_green", Strings::instance()->stabs_mail_send(), [&self] {
            SoundManager::playButtonClicked();
            self.send();
        });
    if (engine::Node* caption = self.BtnSend->node().findChild("Text")) self.TSend = caption->get<engine::Text>();
    // The handler captures its own copy of `close`, which therefore outlives this call.
    if (closable)
        ui::button(form, "BtnClose", {.anchor = {0.5f, 0.5f}, .position = {-130, -110}, .size = {220, 64}}, "btn_grey",
                   "Đóng", [close] {
                       SoundManager::playButtonClicked();
                       close();
                   });
    self.own(self.EdtContent->onSubmit([&self] { self.send(); }));
    return self;
}

void CTComposeMail::start() {
    const Strings& t = *Strings::instance();
    if (EdtReceiver) EdtReceiver->setPlaceholder(t.stabs_mail_placeholder_to());
    if (EdtContent) EdtContent->setPlaceholder(t.stabs_mail_placeholder_content());
}

void CTComposeMail::send() {
    const std::string receiver = EdtReceiver ? EdtReceiver->text() : std::string();
    const std::string content = EdtContent ? EdtContent->text() : std::string();
    // Only empty texts are refused; a field holding just blanks counts as filled.
    if (receiver.empty() || content.empty()) {
        if (SuperScene* scene = SuperScene::instance())
            scene->showInfoDialog(Strings::instance()->dialog_alert_lackof_info());
        return;
    }
    // The fields are not cleared, so the text is still there after sending.
    sendMail(receiver, content);
}

void CTComposeMail::sendMail(const std::string& receiver, const std::string& content) {
    const auto& connection = GameApplication::connection();
    // Without a connection nothing is sent and the caller is not told.
    if (!connection) return;
    // The receiver and the text as they were typed: "0123456" and "007" stay texts.
    connection->send(CommerceSends::mailSend, receiver, content);
}
