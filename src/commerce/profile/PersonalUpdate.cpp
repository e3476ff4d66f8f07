/*
 * Builds the personal-details form beside the user card, writes its texts once started and sends
 * what was typed. The widgets are made with empty captions and kept as references, which init
 * later fills from Strings. The button and Enter share one path, which reads both fields and sends
 * them over the current connection.
 */
#include "commerce/profile/PersonalUpdate.h"

#include "app/GameApplication.h"
#include "app/SoundManager.h"
#include "app/Utils.h"
#include "commerce/CommerceSends.h"
#include "commerce/profile/ProfileForm.h"
#include "commerce/profile/UpdateAvatar.h"
#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Text.h"
#include "json/JSONNode.h"
#include "session/ServerClient.h"
#include "session/User.h"
#include "texts/Strings.h"

PersonalUpdate& PersonalUpdate::make(engine::Node& panel) {
    auto& self = panel.add<PersonalUpdate>();
    UpdateAvatar::make(panel);
    // The builder is only a local: its widgets hang under the panel, and the references copied
    // into self are what later calls use.
    ProfileForm form(panel, "Thông tin cá nhân");
    engine::Text *nameCaption = nullptr, *phoneCaption = nullptr;
    self.i_name = &form.field("i_name", "", "Nhập họ tên", false, &nameCaption);
    self.i_sdt = &form.field("i_sdt", "", "Nhập số điện thoại", false, &phoneCaption);
    self.i_sdt->setContentType(engine::InputField::ContentType::IntegerNumber);
    self.i_sdt->setCharacterLimit(15);
    self.name = nameCaption;
    self.sdt = phoneCaption;
    self.note1 = &form.note("note1", "");
    self.note2 = &form.note("note2", "");
    self.bt_ok = &form.submit("bt_ok", "", [&self] {
        SoundManager::playButtonClicked();
        self.sendUpdateInfo();
    });
    return self;
}

void PersonalUpdate::start() {
    init();
}

void PersonalUpdate::init() {
    const Strings& t = *Strings::instance();
    if (note1) note1->setText(t.person_info_note1());
    if (note2) note2->setText(Utils::replaceAll(t.person_info_note2(), "(GAME)", GameApplication::gameName));
    if (bt_ok)
        if (engine::Node* caption = bt_ok->node().findChild("Text"))
            if (auto* text = caption->get<engine::Text>()) text->setText(t.person_info_update());
    if (name) name->setText(t.person_info_name());
    if (sdt) sdt->setText(t.person_info_sdt());
    // A number the account already has is locked but still sent with the form, because
    // sendUpdateInfo reads the field and not User::mobile.
    if (i_sdt && !User::mobile.empty()) {
        i_sdt->setText(User::mobile);
        i_sdt->setInteractable(false);
    }
}

void PersonalUpdate::sendUpdateInfo() {
    // An unbound field counts as empty text.
    n_name = i_name ? i_name->text() : std::string();
    n_phone = i_sdt ? i_sdt->text() : std::string();
    const auto& connection = GameApplication::connection();
    if (!connection) return;
    connection->send(CommerceSends::profile, n_name, n_phone, BIRTHDAY);
}

// Reads only the card again, so whatever is typed in the fields stays.
void PersonalUpdate::userChanged() {
    UpdateAvatar::refreshIn(node());
}
