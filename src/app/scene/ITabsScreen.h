#pragma once
// The tab hub as the service router reaches it: the views of its tabs that answers refresh.
#include <string>

class ITabsScreen {
  public:
    virtual ~ITabsScreen() = default;
    // The user and admin inbox views that are open.
    virtual void refreshMail() = 0;
    // The chat room of that type (1 world, 4 private, 2 game); others do nothing.
    virtual void refreshChat(int type) = 0;
    virtual void updateListMailWhenGetGoldOK() = 0;
    virtual void closeDialogDatcuocbongda() = 0;
    // The cash-out history, as the whole message text that the history view parses.
    virtual void updateListCarshOut(const std::string& text) = 0;
    // The lottery bet panel's history.
    virtual void updateBetHistory() = 0;
    // The user's record changed (the server took a new picture).
    virtual void userChanged() {}
};
