#pragma once
// The lobby of one game as the shell reaches it: the session handlers and the service router test the current
// scene for it and call these. The lobby screen implements them.
#include <cstdint>
#include <string>

class ILobbyScreen {
  public:
    virtual ~ILobbyScreen() = default;
    virtual void dismissTablelistWaitingDialog() = 0;
    // The stake buttons from GameApplication::stakeList and ccusList (this edition's lobby).
    virtual void updateRoomSB() = 0;
    // The room choice of the editions whose lobby lists rooms.
    virtual void updateRoomKR() {}
    virtual void updateRoomWP() {}
    // Opens the new-table options with TableGame::tableOptionList; closes them.
    virtual void showNewTableOption() = 0;
    virtual void dismissNewTableOption() = 0;
    // An invitation to a table: inviter `n` (a player's name), their gold, a text, the table id and the stake.
    virtual void regShowInviteBox(const std::string& n, std::int64_t ag, const std::string& t, int tid,
                                  std::int64_t agu) = 0;
};
