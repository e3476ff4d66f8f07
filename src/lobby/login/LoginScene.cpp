// The sign-in scene: its screen, its start and its buttons. The configuration chain is in LoginSceneChain.cpp,
// the sign-in attempts in LoginSceneSignIn.cpp.
#include "lobby/login/LoginScene.h"

#include "app/DB.h"
#include "app/GameApplication.h"
#include "app/SoundManager.h"
#include "app/WebPageHosts.h"
#include "app/tracking/KWOFBEvent.h"
#include "base/Debug.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/services/Device.h"
#include "engine/services/Services.h"
#include "engine/services/SocialNetwork.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Text.h"
#include "hub/ScreenChrome.h"
#include "lobby/login/LoginSceneTextInit.h"
#include "lobby/login/SignUpPanel.h"
#include "session/ServerClient.h"
#include "session/User.h"
#include "session/cmsg.h"
#include "texts/Strings.h"
#include "ui/Build.h"
#include "ui/Form.h"

using engine::TextAlign;

namespace {

// Shared by the captions, the fields and the main buttons of both panels so that their edges line
// up; in a panel 470 wide it leaves 35 on each side.
constexpr float FIELD_W = 400;
const ui::TextStyle FIELD_CAPTION = ui::type::CAPTION.withAlign(TextAlign::Left).withColour(ui::palette::DIM);

// A caption over a field of the form, `top` units below the panel's top edge; the field 36 units under it.
engine::InputField& captionedField(engine::Node& panel, const std::string& name, float top, bool password,
                                   engine::Text** caption) {
    engine::Text& label =
        ui::label(panel, name + "Caption", {.anchor = {0.5f, 1}, .position = {0, -top}, .size = {FIELD_W, 26}}, "",
                  FIELD_CAPTION);
    // The label is created without text. The caller gets it back here, either to pass it to
    // LoginSceneTextInit or to set the text itself.
    if (caption) *caption = &label;
    engine::InputField& field =
        ui::field(panel, name, {.anchor = {0.5f, 1}, .position = {0, -top - 38}, .size = {FIELD_W, 56}}, "");
    field.setPassword(password);
    // The limit holds for names and passwords alike, in both panels.
    field.setCharacterLimit(40);
    return field;
}

// Relies on the button's caption being a child node called "Text"; without such a child the result
// is null.
engine::Text* captionOf(engine::Button& button) {
    engine::Node* text = button.node().findChild("Text");
    return text ? text->get<engine::Text>() : nullptr;
}

// Builds the widgets without any click action; LoginScene::start attaches those later. The node
// names are part of the contract: awake and start find the widgets by paths such as
// "LoginPanel/FBLogin/Busy", so a renamed node has to be renamed there too. Captions created empty
// are handed to LoginSceneTextInit through its references.
void buildLoginPanel(engine::Node& root, LoginSceneTextInit& captions) {
    const Strings& t = *Strings::instance();
    engine::Node& panel =
        ui::panel(root, "LoginPanel", {.anchor = {0.73f, 0.5f}, .position = {0, -4}, .size = {470, 600}}, "login_panel")
            .node();
    ui::label(panel, "Title", {.anchor = {0.5f, 1}, .position = {0, -46}, .size = {400, 44}},
              t.loginscene_normal_login_button(), ui::type::HEADING.withColour(ui::palette::GOLD));
    engine::Text* name = nullptr;
    engine::Text* pass = nullptr;
    // The rows lie 90 units apart, at 96 and 186; the sign-up panel continues the same spacing
    // with a third row at 276.
    engine::InputField& account = captionedField(panel, "Account", 96, false, &name);
    engine::InputField& password = captionedField(panel, "Password", 186, true, &pass);
    captions.lbLoginName = name;
    captions.lbLoginPass = pass;
    engine::Button& forget = ScreenChrome::textLink(
        panel, "ForgetPassButton", {.anchor = {0.5f, 1}, .position = {100, -296}, .size = {200, 30}}, "",
        ui::type::CAPTION.withAlign(TextAlign::Right).withColour(ui::palette::GOLD));
    captions.normalForgetPassButton = captionOf(forget);
    engine::Button& guest =
        ScreenChrome::textLink(panel, "GuestButton", {.anchor = {0.5f, 1}, .position = {-100, -296}, .size = {200, 30}},
                               "", ui::type::CAPTION.withAlign(TextAlign::Left).withColour(ui::palette::GOLD));
    captions.guestLoginButton = captionOf(guest);
    // No guest play on this platform: the link is there for its caption only.
    guest.node().setActive(false);
    engine::Button& signIn = ui::button(
        panel, "LoginButton", {.anchor = {0.5f, 1}, .position = {0, -350}, .size = {FIELD_W, 64}}, "btn_green", "");
    captions.normalLoginButton = captionOf(signIn);
    engine::Button& signUp =
        ui::button(panel, "SignUpButton", {.anchor = {0.5f, 1}, .position = {0, -424}, .size = {FIELD_W, 56}},
                   "btn_amber", "", {}, ui::type::BUTTON.withSize(24));
    captions.normalSignUpButton = captionOf(signUp);

    // The social network: its button (busy until the network is ready), or, once signed in there, its way in
    // and its way out.
    engine::Button& social =
        ui::button(panel, "FBLogin", {.anchor = {0.5f, 1}, .position = {0, -500}, .size = {FIELD_W, 56}}, "btn_blue",
                   "", {}, ui::type::BUTTON.withSize(20));
    captions.loginToGameWithFBAcc = captionOf(social);
    // Moves the caption to the right to make room for the icon at the button's left end.
    if (engine::Text* text = captionOf(social)) text->node().transform().setAnchoredPosition({18, 0});
    ui::image(social.node(), "Icon", {.anchor = {0, 0.5f}, .position = {36, 0}, .size = {34, 34}}, "icon_social");
    engine::Node& busy =
        ui::image(social.node(), "Busy", {.anchor = {1, 0.5f}, .position = {-32, 0}, .size = {30, 30}}, "spinner")
            .node();
    // Hidden at first; setSocialBusy shows it while the social network is not ready.
    busy.setActive(false);
    // The alternative to the button above, for a user already signed in to the social network. It
    // stays hidden here, and awake hides it again, so that the two do not start out overlapping.
    engine::Node& logged =
        ui::node(panel, "FBLoggedOption", {.anchor = {0.5f, 1}, .position = {0, -528}, .size = {FIELD_W, 110}});
    ui::button(logged, "PlayButton", {.anchor = {0.5f, 1}, .position = {0, 28}, .size = {FIELD_W, 56}}, "btn_blue",
               t.loginscene_logintogame_withfbacc(), {}, ui::type::BUTTON.withSize(21));
    engine::Button& out = ScreenChrome::textLink(logged, "LogoutButton",
                                                 {.anchor = {0.5f, 1}, .position = {0, -28}, .size = {FIELD_W, 30}}, "",
                                                 ui::type::CAPTION.withColour(ui::palette::GOLD));
    captions.logoutFB = captionOf(out);
    logged.setActive(false);

    // The account comes before the password in the form's order. No submit action is given yet
    // because it calls LoginScene::login, and that component is added only after the panels are
    // built; start sets it.
    panel.add<ui::Form>().addField(account).addField(password);
}

// Has the same place and size as the login panel, so only one of the two may be visible at a time;
// start and showSignUpPanel do the switching.
void buildSignUpPanel(engine::Node& root, LoginSceneTextInit& captions) {
    const Strings& t = *Strings::instance();
    engine::Node& panel = ui::panel(root, "SignUpPanel",
                                    {.anchor = {0.73f, 0.5f}, .position = {0, -4}, .size = {470, 600}}, "login_panel")
                              .node();
    ui::label(panel, "Title", {.anchor = {0.5f, 1}, .position = {0, -46}, .size = {400, 44}},
              t.loginscene_normal_signup_button(), ui::type::HEADING.withColour(ui::palette::GOLD));
    engine::Text* name = nullptr;
    engine::Text* pass = nullptr;
    engine::Text* repeat = nullptr;
    engine::InputField& a = captionedField(panel, "Name", 96, false, &name);
    engine::InputField& b = captionedField(panel, "Password", 186, true, &pass);
    engine::InputField& c = captionedField(panel, "Repeat", 276, true, &repeat);
    // These two captions are set directly because the name and password references of
    // LoginSceneTextInit already point to the login panel's labels. Only the repeat caption is
    // handed over.
    name->setText(t.loginscene_label_name());
    pass->setText(t.loginscene_label_pass());
    captions.lbRepeatPass = repeat;
    ui::button(panel, "SignUpButton", {.anchor = {0.5f, 1}, .position = {0, -420}, .size = {FIELD_W, 64}}, "btn_green",
               t.loginscene_normal_signup_button());
    ui::button(panel, "BackButton", {.anchor = {0.5f, 1}, .position = {0, -496}, .size = {FIELD_W, 56}}, "btn_grey",
               "Trở lại", {}, ui::type::BUTTON.withSize(24));
    // The control sits on the same node as the form, and the form's submit action keeps a
    // reference to it. The form therefore must not outlive the control.
    auto& panelControl = panel.add<SignUpPanel>();
    panel.add<ui::Form>().addField(a).addField(b).addField(c).setSubmit([&panelControl] { panelControl.signup(); });
}

// The row names "Vietnamese" and "English" are looked up by path in awake, so they are identifiers
// and not captions.
void buildLanguage(engine::Node& root) {
    ScreenChrome::imageButton(root, "LanguageButton", {.anchor = {1, 1}, .position = {-64, -44}, .size = {60, 40}},
                              "flag_vn");
    engine::Node& chooser = ui::panel(root, "LanguageChoser",
                                      {.anchor = {1, 1}, .position = {-150, -150}, .size = {260, 140}}, "panel_info")
                                .node();
    const std::pair<const char*, const char*> rows[] = {{"Vietnamese", "flag_vn"}, {"English", "USA-Flag"}};
    // Each language is written in itself and not taken from the text table, so users can find
    // theirs whatever language is in use.
    const char* names[] = {"Tiếng Việt", "English"};
    // Both arrays are indexed together and need the same order. The rows lie 60 apart: row 0 at
    // -40, row 1 at -100.
    for (int i = 0; i < 2; ++i) {
        engine::Button& row = ScreenChrome::textLink(
            chooser, rows[i].first, {.anchor = {0.5f, 1}, .position = {0, -40.0f - 60 * i}, .size = {220, 50}},
            names[i], ui::type::BODY.withAlign(TextAlign::Left));
        // Shifts the name to the right of the flag, which is 48 wide and placed at the row's left
        // end.
        if (engine::Node* text = row.node().findChild("Text")) text->transform().setAnchoredPosition({56, 0});
        ui::image(row.node(), "Flag", {.anchor = {0, 0.5f}, .position = {28, 0}, .size = {48, 32}}, rows[i].second);
    }
    chooser.setActive(false);
}

}  // namespace

// Only stores a builder. The texts and the version name are read when the builder runs, so they
// reflect the language in use at that moment.
void LoginScene::registerScene() {
    engine::Scenes::add(GameApplication::LOGINSCENE, [] {
        engine::Node& root = ScreenChrome::root("LoginCanvas", "login_bg");
        ui::image(root, "Logo", {.anchor = {0.3f, 0.5f}, .position = {0, 132}, .size = {460, 250}}, "logo_ferro");
        ui::label(root, "Tagline", {.anchor = {0.3f, 0.5f}, .position = {0, -26}, .size = {560, 30}},
                  "Tiến lên · Mậu Binh · Phỏm · Xì tố · Poker", ui::type::BODY.withSize(21));
        // Added before the panels because both panel builders write their labels into its
        // references.
        auto& captions = root.add<LoginSceneTextInit>();
        buildLoginPanel(root, captions);
        buildSignUpPanel(root, captions);
        buildLanguage(root);
        ui::label(root, "Hotline", {.anchor = {0, 0}, .position = {220, 28}, .size = {400, 28}}, "",
                  ui::type::CAPTION.withAlign(TextAlign::Left).withColour(ui::palette::CREAM));
        ui::label(root, "Version", {.anchor = {1, 0}, .position = {-130, 28}, .size = {220, 28}},
                  "Phiên bản " + GameApplication::versionname, ui::type::CAPTION.withAlign(TextAlign::Right));
        // Added last, so that everything awake looks up by path is already in the tree.
        root.add<LoginScene>();
    });
}

// Collects the widgets by the names the builders gave them. The code that uses these references
// tests them first, so a layout without one of the widgets loses that function and the rest of the
// screen still works.
void LoginScene::awake() {
    hotline = bind<engine::Text>("Hotline");
    loginPanel = bind<engine::Node>("LoginPanel");
    text_acc = bind<engine::InputField>("LoginPanel/Account/Text");
    text_pass = bind<engine::InputField>("LoginPanel/Password/Text");
    fbLogin = bind<engine::Button>("LoginPanel/FBLogin");
    fbWaitingDialog = bind<engine::Node>("LoginPanel/FBLogin/Busy");
    fbLoggedOption = bind<engine::Node>("LoginPanel/FBLoggedOption");
    signUpPanel = bind<SignUpPanel>("SignUpPanel");
    languageChoser = bind<engine::Node>("LanguageChoser");
    vietnamese = bind<engine::Button>("LanguageChoser/Vietnamese");
    english = bind<engine::Button>("LanguageChoser/English");

    if (fbLogin) fbLogin->node().setActive(true);
    if (fbLoggedOption) fbLoggedOption->setActive(false);
    engine::SocialNetwork& social = *engine::Services::current().social;
    // Requested here and not in start, so that an answer given during this very call is already
    // noted when start chooses the state of the social button.
    social.init([this] {
        Debug::Log("social network: activated");
        socialAnswered_ = true;
        if (SuperScene::instance() != this) return;
        setSocialBusy(false);
        GameApplication::user().setDisplayName("");
    });
    Debug::Log("carrier: " + engine::Services::current().analytics->carrierName());
}

// Prepares the connection and the buttons first and requests the configuration near the end, so
// the screen is already wired when the chain begins.
void LoginScene::start() {
    SuperScene::start();
    GameApplication::getUniqueIdentifier();
    // Every start of the scene gets a new client, so a return to the sign-in does not continue on
    // the connection of the session before.
    setConnection(ServerClient::create());
    // Without an answer yet, the button is off and the spinner turns until the callback from awake
    // clears both.
    setSocialBusy(!engine::Services::current().social->isInitialised());
    // A network that has answered and is still not ready is not on this device: its button stays off, without a
    // wait that would never end.
    if (socialAnswered_ && fbWaitingDialog) fbWaitingDialog->setActive(false);

    if (vietnamese) own(vietnamese->onClick([this] { changeLanguage(std::string(Strings::LANGUAGE_VI)); }));
    if (english) own(english->onClick([this] { changeLanguage(std::string(Strings::LANGUAGE_EN)); }));
    if (auto chooser = bind<engine::Button>("LanguageButton"))
        own(chooser->onClick([this] {
            if (languageChoser) languageChoser->setActive(!languageChoser->activeSelf());
        }));
    // Shortens the calls below; the paths start at the scene's root and must match the names used
    // by the builders.
    auto wire = [this](const char* path, std::function<void()> action) {
        ScreenChrome::wire(*this, path, std::move(action));
    };
    wire("LoginPanel/LoginButton", [this] { login(); });
    wire("LoginPanel/SignUpButton", [this] { showSignUpPanel(); });
    wire("LoginPanel/FBLogin", [this] { FBlogin(); });
    wire("LoginPanel/FBLoggedOption/PlayButton", [this] { FBlogin(); });
    wire("LoginPanel/FBLoggedOption/LogoutButton", [this] { logoutFB(); });
    wire("LoginPanel/ForgetPassButton", [this] {
        SoundManager::playButtonClicked();
        showInfoDialog(Strings::instance()->common_comming_soon());
    });
    // Submitting the form takes the same way as a click on the sign-in button.
    if (auto form = bind<ui::Form>("LoginPanel")) form->setSubmit([this] { login(); });

    // The applications sign up in different ways. Sablon has a separate panel, so the login panel
    // is put in front here; the other three use one panel and start with the repeated password
    // hidden. showSignUpPanel has the matching cases, and a new application needs an entry in
    // both.
    switch (GameApplication::gameApp) {
        case GameApp::Sablon:
            if (signUpPanel) signUpPanel->node().setActive(false);
            if (loginPanel) loginPanel->setActive(true);
            break;
        case GameApp::GKR:
        case GameApp::GWispa:
        case GameApp::GNX:
            if (text_repeat_pass) text_repeat_pass->node().setActive(false);
            break;
        default:
            break;
    }
    // A debug run forgets the stored distribution id and sign-in. This has to happen before
    // getConfigLinks, so that the chain starts without them, as on a first launch.
    if (GameApplication::DEBUG_ON) {
        DB::getInstance().deleteStoredDisID();
        DB::getInstance().storeUserLoginInfo(std::nullopt);
    }
    getConfigLinks(true);
    // The user record is shared by the whole application, so the name and picture of an account
    // used before are cleared here.
    GameApplication::user().setDisplayName("");
    GameApplication::user().setAvatarSprite(nullptr);
    cmsg::reset();
    KWOFBEvent::LogAppEvent(KWOFBEvent::LumoAppLaunch, 1, KWOFBEvent::defaultParams());
}

// Spinner and button are opposites: busy shows the one and disables the other. The remaining
// state, a disabled button without a spinner, is made by start, which hides the spinner after this
// call.
void LoginScene::setSocialBusy(bool busy) {
    if (fbWaitingDialog) fbWaitingDialog->setActive(busy);
    if (fbLogin) fbLogin->setInteractable(!busy);
}

// The language is switched before the message is fetched, so the confirmation comes from the newly
// chosen table.
void LoginScene::changeLanguage(const std::string& lan) {
    Strings::setCurrentLanguage(lan);
    showInfoDialog(Strings::instance()->common_change_language());
    if (languageChoser) languageChoser->setActive(false);
}

// An address must pass two tests: it has to be http or https, and its host has to be allowed by
// WebPageHosts. A store link with a scheme of its own, such as "market:", already stops at the
// first. This method logs only that first refusal; a host that is not allowed simply opens
// nothing.
void LoginScene::gotoAppStore(const std::string& target) {
    if (!engine::Device::isWebAddress(target)) {
        Debug::LogWarning("not an http or https address: not opened");
        return;
    }
    if (WebPageHosts::allows(target)) engine::Device::openUrl(target);
}

// The same button has two meanings. In Sablon it swaps the login panel for the sign-up panel; in
// the three applications with a single panel it first reveals the repeat field and later sends the
// registration.
void LoginScene::showSignUpPanel() {
    switch (GameApplication::gameApp) {
        case GameApp::Sablon:
            SoundManager::playButtonClicked();
            if (loginPanel) loginPanel->setActive(false);
            if (!signUpPanel) return;
            signUpPanel->node().setActive(true);
            // What was already typed is carried over so the user need not enter it again. The
            // repeated password is not filled, as it has to be typed to confirm the first.
            if (signUpPanel->edtName && text_acc) signUpPanel->edtName->setText(text_acc->text());
            if (signUpPanel->edtPass && text_pass) signUpPanel->edtPass->setText(text_pass->text());
            // Puts the cursor in the name field, the first one added to this form.
            if (auto form = signUpPanel->node().get<ui::Form>()) form->focusFirst();
            break;
        case GameApp::GKR:
        case GameApp::GWispa:
        case GameApp::GNX:
            // The first press only shows the repeat field and returns; the registration goes out
            // on the next press, when the field is visible.
            if (text_repeat_pass && !text_repeat_pass->node().activeSelf()) {
                text_repeat_pass->node().setActive(true);
                return;
            }
            // A field that is not bound is passed as an empty text. The two passwords are not
            // compared here; regAccount receives both.
            regAccount(text_acc ? text_acc->text() : "", text_pass ? text_pass->text() : "",
                       text_repeat_pass ? text_repeat_pass->text() : "");
            break;
        default:
            break;
    }
}
