#pragma once
// The tab the tab hub opens on and the position within it: the scene base's navigation sets them before it loads
// the tab hub, which reads them when it starts (and the service router reads which tab is open).
enum class STabType {
    XOSO = 0,
    BANK = 1,
    MAIL = 2,
    FEEDBACK = 3,
    PAYMENT = 4,
    LEADERBOARD = 5,
    LEADERBOARD_GAME = 6,
    HEROBOARD = 7,
    NEWS = 8,
    HELP = 9,
    PERSONAL = 10,
    CASHOUT = 11,
    BONGDA = 12,
    CHATROOM = 13,
};

class TabRequest {
  public:
    // A hub opened without a request opens the mail.
    static inline STabType tabsType = STabType::MAIL;
    static inline int currentTabPos = 0;

    // The tab's name as the screens and logs show it ("MAIL").
    static const char* nameOf(STabType type);
};
