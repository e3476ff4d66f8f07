#pragma once
// The Mau Binh table's templates: the arrange panel "Binh/BinhFunction" (buttons "btnSoBai", "btnXepBai",
// "btnDoiChi", the live label "textBinh", the countdown "binhTime" on "pnl_binhTime"), the jackpot widget
// "Binh/JackPot" (digit slots "Digits/n0".."n9", the switch "Switch"), the result popup "Binh/ResultBinh" ("close",
// "itemList") and its row "Binh/pfBinhItem" ("player", "mark", "note"), and the two floating texts
// (BinhFloatingTexts) "Binh/BinhTextChi" and "Binh/agPlus" ("Text").
class BinhTemplates {
  public:
    // The panel's places, in the control layer's space (from its centre): the buttons right of the hand's rows,
    // the label right of the front row, the countdown left of it.
    static constexpr float BUTTONS_X = 520;
    static constexpr float BUTTON_TOP_Y = -140;
    static constexpr float BUTTON_STEP = 76;

    static void registerAll();
};
