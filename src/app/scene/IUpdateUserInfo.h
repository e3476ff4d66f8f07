#pragma once
// A screen that shows the user's balance and data (home, lobby, top-up): what the shell calls on the current
// scene when the server changes them.
class IUpdateUserInfo {
  public:
    virtual ~IUpdateUserInfo() = default;
    // Shows the user's name, balances and VIP level again.
    virtual void updateInfo() = 0;
    virtual void updateAvatar() {}
    virtual void showDailyBonus() {}
};
