#pragma once
// What a dialog shows: its text, the captions of its answer buttons and the actions of two of them, and how many
// buttons it has (1, 2 or 3). The presets take their captions from the text table in use when they are read.
#include <functional>
#include <string>

class DialogInfo {
  public:
    std::string positiveText;
    std::string negativeText;
    std::string content;
    std::string neutralText;
    // Run by the positive and negative buttons, after the dialog has closed.
    std::function<void()> ePositive;
    std::function<void()> eNegative;
    bool oneChoiceForced = false;
    int count = 0;

    // OK and Cancel.
    static DialogInfo OKCancelDialog();
    // OK alone.
    static DialogInfo OneChoiceDialog();
    // Accept, deny and deny all.
    static DialogInfo ThreeChoicesDialog();
};
