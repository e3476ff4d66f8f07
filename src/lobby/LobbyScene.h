#pragma once
// The least lobby of one game, until the lobby is built: the game's name, the user's panel, the stake ladder,
// the rooms, the table list ("TableList") and the new-table options. Choosing a room sends the room choice;
// the server's answer subscribes to the room's tables, whose list fills the table list; choosing a table sends
// the join for any seat.
#include <string>

#include "app/scene/ILobbyScreen.h"
#include "app/scene/IUpdateUserInfo.h"
#include "app/scene/SuperScene.h"
#include "lobby/ScreenChrome.h"
#include "session/RoomGame.h"

class ScreenList;
class TableGame;

class LobbyScene : public SuperScene, public IUpdateUserInfo, public ILobbyScreen {
  public:
    static constexpr int MAX_STAKE_BUTTONS = 8;
    // A feature id in OperatorGame::disableGames that hides the bank button.
    static constexpr int BANK_FEATURE = 1112;
    static void registerScene();

    void start() override;
    void updateInfo() override;
    void dismissTablelistWaitingDialog() override;
    void showTableListWaitingDialog();
    void updateRoomSB() override;
    void showNewTableOption() override;
    void dismissNewTableOption() override;
    void regShowInviteBox(const std::string& n, int ag, const std::string& t, int tid, int agu) override;

    void chooseRoom(const RoomGame& room);
    void chooseTable(const TableGame& table);
    // A join by number: the lobby answers itself as the server would, through the session's join handling.
    void sendjoinTable(int tableId);
    void backToHome();

  private:
    void showRooms();
    engine::Routine inviteLater(std::string text);

    ScreenChrome::UserPanel user_;
};
