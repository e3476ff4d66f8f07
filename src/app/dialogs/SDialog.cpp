/*
 * Fills the dialog from a DialogInfo, lays its buttons out by count and closes it again. Answers,
 * the close button, Escape and the automatic closing all end in dismiss, which hides the dialog,
 * resets the timer and then runs the close action. An answer's own action follows after that, so
 * on an answer the close action comes first.
 */
#include "app/dialogs/SDialog.h"

#include "app/GameApplication.h"
#include "app/SoundManager.h"
#include "app/dialogs/DialogInfo.h"
#include "app/scene/SuperScene.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Text.h"

namespace {

void place(const engine::Ref<engine::Button>& button, bool shown, engine::Vec2 at) {
    if (!button) return;
    button->node().setActive(shown);
    button->node().transform().setAnchoredPosition(at);
}

void showButton(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) button->node().setActive(shown);
}

// Captions on the answer buttons: white on the plates of Sablon and GWispa, black on the others'.
engine::Colour captionColour(GameApp app) {
    return app == GameApp::Sablon || app == GameApp::GWispa ? engine::Colour::white() : engine::Colour::black();
}

}  // namespace

void SDialog::awake() {
    panel = bind<engine::Node>("Panel");
    content = bind<engine::Text>("Panel/Content");
    positive = bind<engine::Button>("Panel/Positive");
    negative = bind<engine::Button>("Panel/Negative");
    neutral = bind<engine::Button>("Panel/Neutral");
    cancel = bind<engine::Button>("Panel/Close");
    positiveText = bind<engine::Text>("Panel/Positive/Text");
    negativeText = bind<engine::Text>("Panel/Negative/Text");
    neutralText = bind<engine::Text>("Panel/Neutral/Text");
}

// Replaces a waiting close action without running it.
void SDialog::setOnDismiss(std::function<void()> action) {
    onDismiss_ = std::move(action);
    showedTime = 0;
}

// Clears the button's earlier listeners first, so a dialog shown twice does not run the answers of
// both showings. The caller keeps the returned subscription in the field of that button.
engine::Subscription SDialog::answer(engine::Button& button, std::function<void()> action) {
    button.removeAllListeners();
    return button.onClick([this, action = std::move(action)] {
        dismiss();
        if (action) action();
    });
}

void SDialog::show(const DialogInfo& info) {
    setShown(true);
    showButton(cancel, true);
    if (content) content->setText(info.content);
    if (positiveText) positiveText->setText(info.positiveText);
    if (negativeText) negativeText->setText(info.negativeText);
    if (neutralText) neutralText->setText(info.neutralText);

    if (positive) positiveClick = answer(*positive, info.ePositive);
    if (negative) negativeClick = answer(*negative, info.eNegative);
    // The neutral button only closes the dialog at first, and each showing resets it, so
    // setNeutralAction has to be called after show.
    if (neutral) neutralClick = answer(*neutral, nullptr);
    if (cancel) {
        // The close button reacts again at each showing, whatever the last showing made of it.
        cancel->setInteractable(true);
        cancel->removeAllListeners();
        cancelClick = cancel->onClick([this] {
            dismiss();
            SoundManager::playButtonClicked();
        });
    }

    auto width = [this](float w) {
        if (panel) panel->transform().setSize({w, panel->transform().size().y});
    };
    // A count outside 1 to 3 keeps the frame width and button places of the last showing.
    switch (info.count) {
        // With plates 250 wide, centres at -286, 0 and 286 leave gaps of 36 and reach 411 to each
        // side, inside the half width of 455. The positive button stands left here, but right in
        // the two-button layout.
        case 3:
            width(WIDE);
            place(positive, true, {-286, BUTTON_Y});
            place(negative, true, {286, BUTTON_Y});
            place(neutral, true, {0, BUTTON_Y});
            showButton(cancel, true);
            break;
        case 2:
            width(NARROW);
            place(positive, true, {180, BUTTON_Y});
            place(negative, true, {-180, BUTTON_Y});
            showButton(neutral, false);
            showButton(cancel, true);
            break;
        case 1:
            width(NARROW);
            place(positive, true, {0, BUTTON_Y});
            showButton(negative, false);
            showButton(neutral, false);
            showButton(cancel, false);
            break;
        default:
            break;
    }

    engine::Colour caption = captionColour(GameApplication::gameApp);
    for (auto* text : {positiveText.get(), negativeText.get(), neutralText.get()})
        if (text) text->setColour(caption);
}

void SDialog::setNeutralAction(std::function<void()> action) {
    if (neutral) neutralClick = answer(*neutral, std::move(action));
}

// The state is reset before the close action runs, because that action may show the dialog again
// or destroy it.
void SDialog::dismiss() {
    setShown(false);
    if (SuperScene* scene = SuperScene::instance(); scene && scene->mainCanvas)
        scene->mainCanvas->setReceivesPointer(true);
    // Automatic closing holds for one showing; the next one has to switch it on again.
    autoDismiss = false;
    autoDismissTime = AUTO_DISMISS_TIME;
    showedTime = 0;
    // Runs once: an action set while it runs is dropped with it, and one that closes the dialog again finds none.
    // The action may load a scene, which closes the modal layers and destroys this dialog on the spot: after it,
    // the dialog is touched only while it still lives.
    auto action = std::move(onDismiss_);
    // A moved-from std::function may still hold something, so it is emptied by hand before the
    // action can call dismiss again.
    onDismiss_ = nullptr;
    if (!action) return;
    engine::Ref<SDialog> self(*this);
    action();
    if (self) onDismiss_ = nullptr;
}

void SDialog::invisibleXbutton() {
    showButton(cancel, false);
}

// Goes through the button's own listener, so Escape also plays the click sound.
void SDialog::escape() {
    if (cancel && cancel->node().activeInHierarchy() && cancel->interactable()) cancel->invoke();
}

// Closes on the first fixed step past the limit. show does not touch showedTime, so new content
// put into an open dialog does not lengthen the count; setOnDismiss starts it from zero.
void SDialog::fixedUpdate() {
    if (!autoDismiss) return;
    showedTime += engine::Time::fixedDeltaTime();
    if (showedTime > autoDismissTime) dismiss();
}
