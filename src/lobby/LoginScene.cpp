/*
 * Builds the sign-in form and turns its two fields into a login on a new connection. A tap reads
 * the fields, checks them, stores the record in pending_ and signs in over IPv4; if the overlay
 * times out, the same record is used once more over IPv6. pending_ and triedIpv6_ carry the
 * attempt between those steps.
 */
#include "lobby/LoginScene.h"

#include "app/GameApplication.h"
#include "app/scene/ShellLook.h"
#include "base/Debug.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Text.h"
#include "session/GetIPConfig.h"
#include "session/ServerClient.h"
#include "session/User.h"
#include "session/cmsg.h"
#include "texts/Strings.h"
#include "ui/Build.h"

void LoginScene::registerScene() {
    engine::Scenes::add(GameApplication::LOGINSCENE, [] {
        engine::Node& root = ShellLook::backdrop("LoginCanvas");
        const Strings& t = *Strings::instance();
        engine::Node& form =
            ui::panel(root, "LoginForm", {.anchor = {0.5f, 0.5f}, .position = {0, -110}, .size = {560, 300}},
                      "panel_info")
                .node();
        ui::field(form, "Account", {.anchor = {0.5f, 1}, .position = {0, -56}, .size = {460, 56}},
                  t.loginscene_label_name());
        ui::field(form, "Password", {.anchor = {0.5f, 1}, .position = {0, -128}, .size = {460, 56}},
                  t.loginscene_label_pass())
            .setPassword(true);
        ui::button(form, "LoginButton", {.anchor = {0.5f, 0}, .position = {0, 62}, .size = {260, 68}}, "btn_green",
                   t.loginscene_normal_login_button());
        root.add<LoginScene>();
    });
}

void LoginScene::start() {
    SuperScene::start();
    cmsg::reset();
    // The input field is on the "Text" child of the node named in the builder, hence the extra
    // step in the path.
    account = bind<engine::InputField>("LoginForm/Account/Text");
    password = bind<engine::InputField>("LoginForm/Password/Text");
    if (auto button = bind<engine::Button>("LoginForm/LoginButton")) own(button->onClick([this] { attemptLogin(); }));
}

void LoginScene::attemptLogin() {
    // A field that was not bound counts as empty, so the user gets the fill-in warning.
    attemptLogin(account ? account->text() : std::string(), password ? password->text() : std::string());
}

void LoginScene::attemptLogin(const std::string& name, const std::string& pass) {
    const Strings& t = *Strings::instance();
    if (name.empty() || pass.empty()) {
        showInfoDialog(t.loginscene_warning_fill_all_fields());
        return;
    }
    // size() counts bytes, so an accented letter in UTF-8 counts as two or more.
    if (pass.size() < MIN_PASSWORD) {
        showInfoDialog(t.common_login_error_2());
        return;
    }
    // Starting from a blank record keeps values of an earlier attempt out of this one.
    pending_ = LoginInfo{};
    pending_.name = name;
    pending_.password = pass;
    pending_.operatorID = GameApplication::operatorID;
    pending_.gameID = DEFAULT_GAME;
    pending_.host = GetIPConfig::getIpByGameId(DEFAULT_GAME).value_or(ServerClient::HOST);
    GameApplication::user().loginInfo = pending_;
    GameApplication::isClicklogin = true;
    triedIpv6_ = false;
    // While no packet has arrived the overlay runs this at each time-out: the same login, once over IPv6.
    showWaittingDialog(
        t.common_waitingdialog_loading(), GameApplication::timeLoginV4,
        [this] {
            // The first time-out passes and sets the flag; later ones return here, as do those
            // that come once isClicklogin is false.
            if (!GameApplication::isClicklogin || triedIpv6_) return;
            triedIpv6_ = true;
            Debug::LogWarning("no answer over IPv4: signing in over IPv6");
            // The old connection is closed before signIn() puts the new one in its place, since
            // connection() would no longer reach it afterwards.
            if (connection()) connection()->disconnect();
            signIn(true);
        },
        nullptr);
    signIn(false);
}

void LoginScene::signIn(bool ipv6) {
    auto client = ServerClient::create(ipv6);
    // Set before login() so that connection() already gives this client while it signs in.
    setConnection(client);
    client->login(pending_, 0);
}
