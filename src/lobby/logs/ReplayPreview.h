#pragma once
// A developer preview of the replay: "preview-replay" opens the table scene in replay mode on a recorded Tien
// Len hand of four seats (the recorder's seat is the made-up user's), feeds its first events, starts automatic
// play and pauses it mid-hand.
class ReplayPreview {
  public:
    static void registerScenes();
};
