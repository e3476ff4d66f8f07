#pragma once
// The scene's busy overlay. It counts its time on the fixed step while shown; past its limit (60 s in the login and
// home scenes, 20 s elsewhere, unless a sign-in from the login form set its own) it either closes with the toast
// "network error" (no failure callback), or shows "network error" and a Retry button whose press runs the callback
// once and starts the time again; the next time-out after Retry closes it and offers the lost-connection dialog.
// During a sign-in from the login form the callback runs by itself at each time-out instead. The time stands still
// while Retry waits for the user.
//
// The template ("prefabs/FPWaitingDialogPanel") names its parts: "Box/Content", "Box/Retry" with "Box/Retry/Text",
// and, when it has one, "Box/Cancel" with "Box/Cancel/Text".
#include <functional>
#include <string>

#include "app/Utils.h"
#include "app/dialogs/ModalPanel.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class WaitingDialog : public ModalPanel {
  public:
    static constexpr float LONG_LIMIT = 60;   // the login and home scenes
    static constexpr float SHORT_LIMIT = 20;  // every other scene
    static constexpr float FIRST_LIMIT = 45;  // until the first showing sets one
    // Retry and Cancel side by side; either alone stands in the middle.
    static constexpr float BUTTON_X = 120;
    static constexpr float BUTTON_Y = -80;

    engine::Ref<engine::Text> content, retry_text, cancel_text;
    engine::Ref<engine::Button> retry, cancel;
    std::string message;
    float totalVisibleTime = 0;
    Utils::Executor exe;
    bool tried = false;
    float maxVisibleTimeInSecond = FIRST_LIMIT;

    void awake() override;
    void start() override;
    void fixedUpdate() override;

    void show(const std::string& value, Utils::Executor callback, std::function<void()> onCancel);
    void show(const std::string& value) { show(value, nullptr, nullptr); }
    void dismiss();

    bool retryShown() const;

  private:
    void layoutButtons();

    engine::Subscription retryClick, cancelClick;
};
