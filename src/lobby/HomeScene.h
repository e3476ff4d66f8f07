#pragma once
// The least home screen, until the home screen is built: the user's panel, the game grid, the mail, bank and
// top-up buttons and the settings menu. Choosing a table game signs the session into that game (on this server,
// or on the game's own after the switch pause); the room list that answers moves the user to the lobby.
#include <vector>

#include "app/scene/IHomeScreen.h"
#include "app/scene/IUpdateUserInfo.h"
#include "app/scene/SuperScene.h"
#include "lobby/ScreenChrome.h"

class HomeScene : public SuperScene, public IUpdateUserInfo, public IHomeScreen {
  public:
    bool isHomeScene() const override { return true; }
    static void registerScene();

    void start() override;
    void updateInfo() override;
    bool regFBUserNameOpen() const override { return false; }
    void setRegFBUserNameResult(const std::string& text) override {}
    void dismissRegFBUserName() override {}

    // The game grid: the operator's games less the disabled ones.
    static std::vector<int> gridGames();
    void loginToGame(int gameId);

  private:
    void buildGrid();
    ScreenChrome::UserPanel user_;
};
