#pragma once
// The community and profile panels of the tab hub: leaderboards, news, and the profile forms.
class CommunityPanels {
  public:
    static void registerAll();
};
