#pragma once
// The scene's one dialog: a text and one, two or three answer buttons on a frame 780 or 910 units wide, with a
// close button (X) in the two- and three-button layouts. Showing it again replaces its texts, buttons and actions.
//
// Every answer button closes the dialog before its action runs, so an action may open the next dialog. The close
// action (onDismiss) runs once per showing, whichever way the dialog closes.
//
// The template ("prefabs/PFDialog") names its parts: "Panel" (the frame), "Panel/Content", the buttons
// "Panel/Positive", "Panel/Negative", "Panel/Neutral" with their captions in a child "Text", and "Panel/Close".
#include <functional>
#include <string>

#include "app/dialogs/ModalPanel.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

class DialogInfo;

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

class SDialog : public ModalPanel {
  public:
    static constexpr float WIDE = 910;    // three buttons
    static constexpr float NARROW = 780;  // one or two
    static constexpr float BUTTON_Y = -100;
    static constexpr float AUTO_DISMISS_TIME = 4;

    engine::Ref<engine::Button> cancel, positive, negative, neutral;
    engine::Ref<engine::Node> panel;
    engine::Ref<engine::Text> content, positiveText, negativeText, neutralText;
    // Automatic closing: while set, the dialog closes once it has been shown longer than autoDismissTime.
    bool autoDismiss = false;
    float autoDismissTime = AUTO_DISMISS_TIME;
    float showedTime = 0;

    const std::function<void()>& onDismiss() const { return onDismiss_; }
    // Also starts the automatic-closing time again.
    void setOnDismiss(std::function<void()> action);

    void awake() override;
    void fixedUpdate() override;
    // Only a closing on its own counts the steps; otherwise an answer (input) is all it waits for.
    engine::Due nextDue() const override { return autoDismiss ? engine::Due::step() : engine::Due::never(); }

    void show(const DialogInfo& info);
    void dismiss();
    void invisibleXbutton();
    // The neutral button's action (the three-button layout); like the others it runs after the dialog closed.
    void setNeutralAction(std::function<void()> action);
    // Escape does what the close button does, while the close button is shown and reacts; otherwise the dialog
    // waits for an answer.
    void escape();

  private:
    engine::Subscription answer(engine::Button& button, std::function<void()> action);

    std::function<void()> onDismiss_;
    engine::Subscription positiveClick, negativeClick, neutralClick, cancelClick;
};
