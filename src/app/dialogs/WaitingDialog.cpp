/*
 * Runs the waiting overlay as a timer with one retry. show() stores the message and callback, and
 * fixedUpdate() adds up time until the limit, then closes the dialog, runs the callback or reveals
 * Retry. The `tried` flag, set by the Retry handler and cleared by a fresh showing, decides
 * whether the next time-out offers Retry again or forces a reconnect. awake() binds the widgets,
 * and the other methods test each one before use.
 */
#include "app/dialogs/WaitingDialog.h"

#include "app/GameApplication.h"
#include "app/scene/SuperScene.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "session/User.h"
#include "texts/Strings.h"

void WaitingDialog::awake() {
    content = bind<engine::Text>("Box/Content");
    retry = bind<engine::Button>("Box/Retry");
    retry_text = bind<engine::Text>("Box/Retry/Text");
    // The Cancel button is optional in the template.
    if (engine::Node* c = node().findChild("Box/Cancel")) {
        cancel = c->get<engine::Button>();
        if (engine::Node* t = c->findChild("Text")) cancel_text = t->get<engine::Text>();
    }
}

void WaitingDialog::start() {
    if (retry_text) retry_text->setText(Strings::instance()->common_retry());
    if (cancel_text) cancel_text->setText(Strings::instance()->dialog_common_cancel());
}

bool WaitingDialog::retryShown() const {
    return retry && retry->node().activeSelf();
}

void WaitingDialog::show(const std::string& value, Utils::Executor callback, std::function<void()> onCancel) {
    exe = std::move(callback);
    message = value;
    if (!isShown()) {
        // A showing over one already under way keeps its text, time and Retry: only the callback changes.
        if (content) content->setText(message);
        setShown(true);
        totalVisibleTime = 0;
        tried = false;
        if (retry) {
            // A Retry left active by an earlier showing would make fixedUpdate() return at once
            // and stop the clock, so it is hidden here.
            retry->node().setActive(false);
            retry->removeAllListeners();
            retryClick.reset();
        }
    }
    if (cancel) {
        // Cancel follows the newest call even when the dialog is already up: without an onCancel
        // the button is hidden and the old handler dropped.
        cancel->node().setActive(static_cast<bool>(onCancel));
        cancel->removeAllListeners();
        cancelClick = onCancel ? cancel->onClick(std::move(onCancel)) : engine::Subscription();
    }
    // Runs after both buttons' active states are settled, since the positions depend on them.
    layoutButtons();
    if (!GameApplication::isClicklogin) {
        SuperScene* scene = SuperScene::instance();
        maxVisibleTimeInSecond = scene && (scene->isLoginScene() || scene->isHomeScene()) ? LONG_LIMIT : SHORT_LIMIT;
    }
}

void WaitingDialog::layoutButtons() {
    bool both = retryShown() && cancel && cancel->node().activeSelf();
    if (retry) retry->node().transform().setAnchoredPosition({both ? -BUTTON_X : 0, BUTTON_Y});
    if (cancel) cancel->node().transform().setAnchoredPosition({both ? BUTTON_X : 0, BUTTON_Y});
}

void WaitingDialog::dismiss() {
    if (!isShown()) return;
    totalVisibleTime = 0;
    exe = nullptr;
    message.clear();
    if (content) content->setText("");
    setShown(false);
}

void WaitingDialog::fixedUpdate() {
    if (retryShown()) return;
    totalVisibleTime += engine::Time::fixedDeltaTime();
    if (totalVisibleTime <= maxVisibleTimeInSecond) return;
    if (!exe) {
        dismiss();
        if (SuperScene* scene = SuperScene::instance()) scene->showToast(Strings::instance()->common_network_error());
        return;
    }
    if (tried) {
        dismiss();
        GameApplication::user().loginInfo.gameID = 8005;
        if (SuperScene* scene = SuperScene::instance()) scene->forcedReconnect();
        return;
    }
    // Restarts the count for either path below: automatic runs are a full limit apart, and the
    // wait after a Retry press starts from zero because the clock stands still while the button
    // shows.
    totalVisibleTime = 0;
    if (GameApplication::isClicklogin) {
        exe();
        return;
    }
    if (content) content->setText(Strings::instance()->common_network_error());
    if (!retry) return;
    retry->node().setActive(true);
    layoutButtons();
    retry->removeAllListeners();
    retryClick = retry->onClick([this] {
        // `exe` is read at the press, so a show() made while Retry waits replaces what the press
        // runs.
        if (exe) exe();
        if (retry) retry->node().setActive(false);
        layoutButtons();
        tried = true;
        if (content) content->setText(message);
    });
}
