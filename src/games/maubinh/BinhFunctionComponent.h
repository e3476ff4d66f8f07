#pragma once
// The arrange panel's parts as the Mau Binh table shows them (the panel is the node made from "Binh/BinhFunction",
// with BinhFunction on it): the submit, arrange and swap-rows buttons, the live row label under the rows, and the
// countdown of the 90 s allowed for arranging with its background.
//
// The submit button's caption is the panel's only record of the submission: "So Bài" while arranging, "Xếp Lại"
// once the server confirmed the user's submission. The countdown runs on the scene's frames (showBinhTime()); it
// triggers nothing itself: the automatic submission is the table model's. Missing parts are skipped.
#include <string>

#include "engine/Ref.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

class BinhFunctionComponent {
  public:
    static constexpr float TIME_MAX_SECONDS = 90;

    // Finds the parts below the panel's root and gives the buttons their captions.
    explicit BinhFunctionComponent(engine::Node& panel);

    engine::Ref<engine::Node> btnSoBai, btnXepBai, btnDoiChi, textBinh, binhTime, pnlBinhTime;
    float TIME_MAX = TIME_MAX_SECONDS;
    float TIME_CURRENT = TIME_MAX_SECONDS;
    bool IS_COUNT_DOWN = false;

    // A hand was dealt or rebuilt: the buttons (submit captioned "So Bài"), the empty label and the countdown
    // show, and the countdown runs on from the time it holds.
    void showBinhFunc();
    // The hand is over: all but the label go, the label empties, the time is back to 90 s.
    void hideBinhFunc();
    // The countdown shows and runs from t seconds.
    void showBinhTime(int t);
    // One frame of the countdown: the whole seconds left, blank once below zero or while it does not run.
    void showBinhTime();

    // A button's caption (the first text below it) and the label.
    static void setText(const engine::Ref<engine::Node>& go, const std::string& s);
    static std::string getText(const engine::Ref<engine::Node>& go);
    void setTextBinh(const std::string& s);
    std::string getTextBinh() const;
    // Whether the submit button reads "So Bài" (the user has not submitted).
    bool checkSoBaiBtn() const;

  private:
    static void show(const engine::Ref<engine::Node>& go, bool on);
};
