/*
 * Binds the registration form's fields and buttons by child path and passes what was typed to the
 * current scene. awake() has to run first; a click then leads to signup(), which hands name,
 * password and repeat as typed to LoginScene::regAccount(), or to hideSignUpPanel(), which swaps
 * this panel for the sign-in one.
 */
#include "lobby/login/SignUpPanel.h"

#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/InputField.h"
#include "lobby/login/LoginScene.h"

void SignUpPanel::awake() {
    edtName = bind<engine::InputField>("Name/Text");
    edtPass = bind<engine::InputField>("Password/Text");
    edtRepeat = bind<engine::InputField>("Repeat/Text");
    btnSignUp = bind<engine::Button>("SignUpButton");
    btnBack = bind<engine::Button>("BackButton");
    if (btnSignUp) own(btnSignUp->onClick([this] { signup(); }));
    if (btnBack) own(btnBack->onClick([this] { hideSignUpPanel(); }));
}

void SignUpPanel::signup() {
    auto* login = dynamic_cast<LoginScene*>(SuperScene::instance());
    if (!login) return;
    login->regAccount(edtName ? edtName->text() : "", edtPass ? edtPass->text() : "",
                      edtRepeat ? edtRepeat->text() : "");
}

void SignUpPanel::hideSignUpPanel() {
    node().setActive(false);
    if (auto* login = dynamic_cast<LoginScene*>(SuperScene::instance()); login && login->loginPanel)
        login->loginPanel->setActive(true);
}
