/*
 * Builds the password form and checks its input on the client before a change request goes out.
 * The button calls send, which stops at the first failed check with a dialog or passes the old and
 * new texts to sendChangePass. The avatar block beside the form is refreshed when the user's data
 * changes.
 */
#include "commerce/profile/ChangePass.h"

#include "app/GameApplication.h"
#include "app/SoundManager.h"
#include "app/records/ScreenState.h"
#include "app/scene/SuperScene.h"
#include "commerce/CommerceSends.h"
#include "commerce/profile/ProfileForm.h"
#include "commerce/profile/UpdateAvatar.h"
#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/InputField.h"
#include "json/JSONNode.h"
#include "session/ServerClient.h"
#include "session/User.h"
#include "ui/Form.h"

namespace {

// Characters, not bytes: a letter with its Vietnamese marks counts once.
std::size_t characters(const std::string& text) {
    // In UTF-8 every byte after a letter's first has the form 10xxxxxx, which the mask filters
    // out: "Mật" is 5 bytes and counts as 3.
    std::size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace

ChangePass& ChangePass::make(engine::Node& panel) {
    auto& self = panel.add<ChangePass>();
    UpdateAvatar::make(panel);
    ProfileForm form(panel, "Đổi mật khẩu");
    self.mkold = &form.field("mkold", "Mật khẩu cũ", "Nhập mật khẩu hiện tại", true);
    self.mknew = &form.field("mknew", "Mật khẩu mới", "Ít nhất 6 kí tự", true);
    self.mknewr = &form.field("mknewr", "Nhập lại", "Nhập lại mật khẩu mới", true);
    self.bnt_send = &form.submit("bnt_send", "Đổi mật khẩu", [&self] {
        SoundManager::playButtonClicked();
        self.send();
    });
    return self;
}

void ChangePass::send() {
    if (!mkold || !mknew || !mknewr) return;
    const std::string old = mkold->text(), fresh = mknew->text(), again = mknewr->text();
    SuperScene* scene = SuperScene::instance();
    auto refuse = [scene](const char* why) {
        if (scene) scene->showInfoDialog(why);
    };
    // Compared with the password held in memory for this session; the server is not asked at this
    // point.
    if (old != GameApplication::user().loginInfo.password) return refuse(WRONG_OLD);
    if (fresh != again) return refuse(MISMATCH);
    if (characters(again) < MIN_LENGTH) return refuse(TOO_SHORT);
    sendChangePass(old, again);
}

void ChangePass::sendChangePass(const std::string& oldPassword, const std::string& newPassword) {
    const auto& connection = GameApplication::connection();
    // Without a connection nothing is sent and ScreenState::newPass keeps its earlier value.
    if (!connection) return;
    connection->send(CommerceSends::changePassword, oldPassword, newPassword);
    ScreenState::newPass = newPassword;
}

void ChangePass::userChanged() {
    UpdateAvatar::refreshIn(node());
}
