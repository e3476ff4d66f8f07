#pragma once
// Two requests carried across a scene change: the home scene opens the friend invitation once when it starts,
// and the lobby opens the top-up screen once. Whoever leaves for those scenes sets them; the scene that honours one
// clears it.
class SceneControl {
  public:
    static inline bool showInviteFriendOnStart = false;
    static inline bool showBuyGoldOnStart = false;
};
