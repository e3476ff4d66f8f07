/*
 * Shows one notice at a time and hides its own node when the notice goes. Both ways of showing
 * pass through show(), which rejects empty text, converts the markup and activates the node; the
 * timed one then starts a countdown that ends in dismiss(). Empty content stands for "no notice"
 * throughout.
 */
#include "table/scene/GameNotification.h"

#include "base/Debug.h"
#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"

namespace {

void replaceAll(std::string& text, std::string_view what, std::string_view with) {
    // The search resumes behind the inserted text, so a replacement is not scanned again. An empty
    // `what` would match forever.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

void GameNotification::awake() {
    close = bind<engine::Button>("Close");
    content = bind<engine::Text>("Content");
    if (close) closeListener_ = close->onClick([this] { dismiss(); });
    if (content && content->text().empty()) node().setActive(false);
}

std::string GameNotification::toWidgetMarkup(std::string text) {
    replaceAll(text, "<font color=", "<color=");
    replaceAll(text, "</font>", "</color>");
    return text;
}

bool GameNotification::show(const std::string& text) {
    if (text.empty()) {
        Debug::LogWarning("null content");
        return false;
    }
    if (content) content->setText(toWidgetMarkup(text));
    node().setActive(true);
    return true;
}

void GameNotification::showNotification(const std::string& text) {
    show(text);
}

void GameNotification::showNotificationAutoDismiss(const std::string& text) {
    if (!show(text)) return;
    // Stops the earlier countdown so that it can't cut the new notice short: notices shown at 0 s
    // and 3 s leave the second up until 7 s, not 4 s.
    delayDismiss.stop();
    delayDismiss = startRoutine(dismissLater());
}

engine::Routine GameNotification::dismissLater() {
    co_await engine::seconds(AUTO_DISMISS);
    dismiss();
}

void GameNotification::setOnDismiss(std::function<void()> action) {
    if (!close) return;
    // Overwrites the subscription made in awake; an action that should also hide the banner has to
    // call dismiss itself.
    closeListener_ = close->onClick(std::move(action));
}

void GameNotification::dismiss() {
    delayDismiss.stop();
    if (content) content->setText("");
    node().setActive(false);
}

bool GameNotification::isShowing() const {
    return node().activeSelf() && content && !content->text().empty();
}
