#pragma once
// A content panel of the tab hub: the component on a panel node under the hub's content area. The hub and the
// service router reach a panel only through these operations; each does nothing unless the panel's screen
// overrides it (the inbox redraws its mail, the leaderboard loads a board, ...).
//
// The panels are made by name ("mail_Inbox", "leaderBoard", "rules", ...) from a registry: a screen registers
// the maker of its panels when its issue lands, and a name without a maker gets NotAvailablePanel, which says so.
#include <functional>
#include <string>

#include "engine/Behaviour.h"

namespace engine {
class Node;
}

class HubPanel : public engine::Behaviour {
  public:
    // Builds the panel's content under `panel` (a node filling the hub's content area) and adds its HubPanel.
    using Maker = std::function<HubPanel&(engine::Node& panel)>;

    static void registerPanel(const std::string& name, Maker maker);
    // The maker of a panel class that builds itself with `static T& make(engine::Node& panel)`.
    template <class T>
    static Maker makerOf() {
        return [](engine::Node& panel) -> HubPanel& { return T::make(panel); };
    }
    static bool hasMaker(const std::string& name);
    // The panel of that name under `parent`, inactive, from its maker (or the not-available panel).
    static HubPanel& make(engine::Node& parent, const std::string& name);

    // Mail (the inbox and admin inbox): redraw the list; drop the mail being read; the compose part's receiver.
    virtual void refreshMail() {}
    virtual void updateViewDeleteReadingMail() {}
    virtual void setReceiver(const std::string& receiver) {}
    // Shows or hides the compose part that an inbox may hold ("panelComposeMail"); false: it has none.
    virtual bool showComposePart(bool shown) { return false; }
    // Top-up by the store: list the store's products.
    virtual void showItems() {}
    // Football: the bet dialog closes after the server's answer.
    virtual void closeBetDialog() {}
    // Cash-out history: the whole "getListCashOut" message text.
    virtual void updateData(const std::string& text) {}
    // Lottery bets: the bet history again.
    virtual void updateHistory() {}
    // Leaderboards: load the board at this address (an empty address loads nothing).
    virtual void getLeaderBoard(const std::string& url) {}
    // Chat: rebuild the list for the hub's current tab.
    virtual void init() {}
    // The user's record changed (a new picture): the panels that show it show it again.
    virtual void userChanged() {}
};
