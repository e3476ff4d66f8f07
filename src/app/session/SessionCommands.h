#pragma once
// The service-channel commands of the session, the account, the lobby and the server notices: the login data and
// the room list that move the user from the login scene to the home scene and on to the lobby, the room choice,
// the stake list and table options, balances, server texts and notices, invitations, and the reconnection with
// its answer. Each takes the parsed message; what a message lacks reads as 0 or the empty text. Main thread.
//
// A command whose nested document is not what it must be, or that needs a scene or game that is not there,
// changes nothing it cannot finish and says so in one log line.
#include "json/JSONNode.h"

class SessionCommands {
  public:
    static constexpr const char* PASSWORD_CHANGED = "Chúc mừng bạn đã đổi mật khẩu thành công!";
    static constexpr const char* PASSWORD_NOT_CHANGED = "Đổi mật khẩu không thành công, vui lòng kiểm tra lại!";
    static constexpr const char* PROFILE_NOT_SAVED = "Cập nhật thông tin không thành công, vui lòng thử lại!";

    static void changepass(JSONNode& message);
    static void loginData(JSONNode& message);     // "0"
    static void roomList(JSONNode& message);      // "2", "getLR"
    static void roomSelected(JSONNode& message);  // "3", "selectR"
    static void inGameName(JSONNode& message);    // "ca"
    static void stakeList(JSONNode& message);     // "ltv"
    static void tableOptions(JSONNode& message);  // "pctable"
    static void serverNotice(JSONNode& message);  // "100"
    static void vipReached(JSONNode& message);    // "uvip"
    static void balances(JSONNode& message);      // "uag"
    static void promotionOn(JSONNode& message);   // "SAON"
    static void promotionOff(JSONNode& message);  // "SAOFF"
    static void alert(JSONNode& message);         // "salert"
    static void autoExit(JSONNode& message);
    static void serverTextWithCoin(JSONNode& message);  // "10"
    static void serverText(JSONNode& message);          // "13"
    static void invitation(JSONNode& message);          // "ivp"
    static void userNameRegistered(JSONNode& message);  // "RUF"
    static void reconnect(JSONNode& message);
    static void profileSaved(JSONNode& message);     // "pf"
    static void avatarChanged(JSONNode& message);    // "changea"
    static void quickJoinFailed(JSONNode& message);  // "searchTErr"
};
