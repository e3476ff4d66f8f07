#pragma once
// The least sign-in screen, until the sign-in screen with its configuration chain is built: the backdrop with the
// game's name, an account and a password field and the sign-in button. It is what the loading screen opens; the
// shell treats it as the login scene (no ping, no reconnection, the long waiting-overlay limit).
//
// A sign-in shows the waiting overlay with the IPv4 limit; when it passes before any packet arrived, the same
// login is tried once over IPv6. The server's answers (the login response, the login data, the room list) move
// the user on.
#include <string>

#include "app/scene/SuperScene.h"
#include "session/LoginInfo.h"

namespace engine {
class InputField;
}

class LoginScene : public SuperScene {
  public:
    static constexpr int DEFAULT_GAME = 8005;
    static constexpr std::size_t MIN_PASSWORD = 6;

    bool isLoginScene() const override { return true; }
    void start() override;
    static void registerScene();

    // Signs in with what the fields hold.
    void attemptLogin();
    void attemptLogin(const std::string& name, const std::string& password);

    engine::Ref<engine::InputField> account, password;

  private:
    void signIn(bool ipv6);

    LoginInfo pending_;
    bool triedIpv6_ = false;
};
