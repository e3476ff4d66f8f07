#pragma once
// The sign-in scene: the first scene after the content is loaded. Before any game-server connection it fetches
// the boot documents in a chain (link list, distribution registration when needed, update information), which
// fill the configuration, may show the update dialog and end in the automatic sign-in with the remembered record.
// The form signs in with an account name and password, registers a new account (the sign-up panel) or signs in
// through the social network.
//
// Every sign-in is one attempt (attemptLogin): the record's game and server are chosen, the connection signs in on
// a worker (the screen keeps drawing), and the waiting overlay's time limit (the configuration's "ipv4_to_v6")
// tries the same sign-in once more over IPv6 when nothing has arrived by then.
#include <optional>
#include <string>

#include "app/scene/SuperScene.h"
#include "engine/Ref.h"
#include "lobby/login/BootConfig.h"
#include "session/LoginInfo.h"

class SignUpPanel;
namespace engine {
class Button;
class InputField;
class Node;
class Text;
}  // namespace engine
namespace ui {
class Form;
}

class LoginScene : public SuperScene {
  public:
    static constexpr int DEFAULT_GAME = 8005;
    static constexpr std::size_t MIN_NAME = 6;
    // The account name of a social-network sign-in; its password is the network's access token.
    static constexpr const char* SOCIAL_ACCOUNT = "1";
    // An update information with "status" false asks for a new registration; at most this many, each after a
    // pause twice the one before (REGISTRATION_PAUSE first), before the chain gives up with the network message.
    static constexpr int REGISTRATION_RETRIES = 3;
    static constexpr float REGISTRATION_PAUSE = 1.0f;
    static constexpr const char* SOCIAL_PERMISSIONS[] = {"public_profile", "email", "user_friends", "user_likes"};
    // A registration's password is held to the sign-in's rule too.
    static constexpr const char* PASSWORD_TOO_SHORT = "Mật khẩu không được ít hơn 6 ký tự.";

    enum class SignInPath { Normal, Resume, Register };

    bool isLoginScene() const override { return true; }
    static void registerScene();

    void awake() override;
    void start() override;

    // The configuration chain.
    void getConfigLinks(bool isShowDialog);
    void regDisIDAndGetUpdateInfo();
    void getUpdateInfo(int storedDisID, bool isShowDialog);
    // An update information given as plain JSON text, applied as a reply is (nothing calls it).
    void loadDefaulConfig(const std::string& result);
    void getConfig(const JSONNode& jsonResult);
    void changeLanguage(const std::string& lan);
    // Opens an http or https address in the platform's browser (nothing calls it).
    void gotoAppStore(const std::string& target);

    // The form and its panels.
    void login();
    void showSignUpPanel();
    void regAccount(const std::string& name, const std::string& pass, const std::string& repeat);
    void attemptLogin(const std::string& username, const std::string& password, bool onRegister);
    void FBlogin();
    void logoutFB();
    void getFBInfoByAccesstoken(const std::string& token);
    void tryAutoLogin();

    // The attempt under way (none before the first).
    std::optional<SignInPath> attemptPath() const { return path_; }
    int registrationRetries() const { return registrationRetries_; }

    engine::Ref<engine::Text> hotline;
    engine::Ref<engine::Node> fbWaitingDialog;
    engine::Ref<engine::Button> fbLogin;
    engine::Ref<engine::Node> fbLoggedOption;
    engine::Ref<engine::Button> vietnamese, english;
    engine::Ref<engine::Node> languageChoser;
    engine::Ref<engine::Node> loginPanel;
    engine::Ref<SignUpPanel> signUpPanel;
    engine::Ref<engine::InputField> text_acc, text_pass, text_repeat_pass;

  private:
    void onLinks(const std::string& reply, bool isShowDialog);
    void onRegistered(const std::string& reply);
    void onUpdateInfo(const std::string& reply);
    void applyDocument(const JSONNode& doc);
    void applyRule(const BootConfig::UpdateRule& rule, const JSONNode& doc);
    void chainFailed(const std::string& why);
    engine::Routine registerAgainLater(float pause);
    void profileStep();
    void signIn(const LoginInfo& record, int reg);
    void failureStep();
    void cancelStep();
    engine::Routine watchSignOut();
    void setSocialBusy(bool busy);

    std::optional<SignInPath> path_;
    int registrationRetries_ = 0;
    engine::Subscription socialInit_;
    bool socialAnswered_ = false;
};
