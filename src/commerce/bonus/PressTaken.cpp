/*
 * Swaps the button's caption for the notice, then puts the stored one back from a delayed routine;
 * a missing button or text is skipped both times.
 */
#include "commerce/bonus/PressTaken.h"

#include "engine/Behaviour.h"
#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"

namespace {

engine::Text* captionOf(const engine::Ref<engine::Button>& button) {
    engine::Node* text = button ? button->node().findChild("Text") : nullptr;
    return text ? text->get<engine::Text>() : nullptr;
}

}  // namespace

PressTaken::PressTaken(engine::Button& button, std::string caption) : button_(button), caption_(std::move(caption)) {}

void PressTaken::show(engine::Behaviour& owner) {
    if (engine::Text* text = captionOf(button_)) text->setText(SENT);
    // Without this stop, presses at 0 s and 1.5 s would bring the caption back at 2 s instead of
    // 3.5 s.
    waiting_.stop();
    waiting_ = owner.startRoutine(restore());
}

engine::Routine PressTaken::restore() {
    co_await engine::seconds(SECONDS);
    if (engine::Text* text = captionOf(button_)) text->setText(caption_);
}
