#pragma once
// Which tabs each of the tab hub's fourteen kinds has, in order, with the panel each tab shows, the title, the
// tab it opens on and the edition's differences: one pure function of the kind, the requested tab, the edition
// and the few settings that switch tabs on (the top-up methods, the cash-out feature, a password sign-in).
#include <optional>
#include <string>
#include <vector>

#include "app/Edition.h"
#include "app/records/TabRequest.h"
#include "engine/Math.h"

struct HubTab {
    std::string caption;
    std::string panel;  // the content panel's name; several tabs may show one panel
};

// The offsets of a panel's lower-left (min) and upper-right (max) edges from its anchors, in canvas units.
struct PanelOffsets {
    engine::Vec2 min, max;
};

struct HubLayout {
    std::string title;
    std::vector<HubTab> tabs;
    int position = 0;                          // the tab to open (may lie outside the tabs: none is selected)
    std::optional<PanelOffsets> inboxOffsets;  // of the panel "mail_Inbox"
    bool hideInboxCompose = false;             // the compose part of "mail_Inbox" hidden
    bool adminCompose = false;                 // the compose part of "mail_Inbox_admin" shown, to the admin
    std::optional<float> captionSize;          // every tab caption at this size
};

struct HubSwitches {
    bool card = false, sms = false, iap = false, rate = false, atm = false;  // the top-up methods
    bool cashoutDisabled = false;  // feature 1001 switched off: no hero-board introduction
    std::string loginName;         // "1" for a social-network sign-in (it has no password)

    // The application's switches now.
    static HubSwitches current();
};

class TabTable {
  public:
    // Panel names.
    static constexpr const char* LEADERBOARD = "leaderBoard";
    static constexpr const char* CHATROOM = "chatRoom";
    static constexpr const char* INBOX = "mail_Inbox";
    static constexpr const char* INBOX_ADMIN = "mail_Inbox_admin";
    static constexpr const char* COMPOSE = "mail_Compose";

    static HubLayout of(STabType type, int requestedPosition, GameApp edition, const HubSwitches& switches);
    // The hub's title for the kind.
    static std::string titleOf(STabType type, GameApp edition);
    // Every content panel a hub may show, in the scene's order.
    static const std::vector<std::string>& panelNames();
};
