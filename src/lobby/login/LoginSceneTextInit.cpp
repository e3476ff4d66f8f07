/*
 * Puts the sign-in captions from the string table into their labels when the component starts.
 * Each label goes through one small helper that skips an unset reference, so a scene laid out
 * without some of them still gets the rest.
 */
#include "lobby/login/LoginSceneTextInit.h"

#include "engine/widgets/Text.h"
#include "texts/Strings.h"

void LoginSceneTextInit::start() {
    const Strings& t = *Strings::instance();
    auto set = [](engine::Ref<engine::Text>& label, const std::string& text) {
        if (label) label->setText(text);
    };
    set(normalLoginButton, t.loginscene_normal_login_button());
    set(normalSignUpButton, t.loginscene_normal_signup_button());
    set(normalForgetPassButton, t.loginscene_normal_forgetpass());
    set(guestLoginButton, t.loginscene_guestlogin());
    set(loginToGameWithFBAcc, t.loginscene_logintogame_withfbacc());
    set(logoutFB, t.loginscene_fb_lougout());
    set(lbLoginName, t.loginscene_label_name());
    set(lbLoginPass, t.loginscene_label_pass());
    set(lbRepeatPass, t.loginscene_label_repeatpass());
}
