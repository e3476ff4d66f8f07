// The dialog operations of the scene base: the one dialog, the waiting overlay, the toast and the notice bar.
#include <regex>

#include "app/dialogs/DialogInfo.h"
#include "app/dialogs/SDialog.h"
#include "app/dialogs/Toast.h"
#include "app/dialogs/WaitingDialog.h"
#include "app/scene/SuperScene.h"
#include "base/Debug.h"
#include "engine/widgets/Canvas.h"

// Each message goes to one widget that the scene holds, tested for null first, so a scene without
// that widget skips the step. Information dialogs fill a DialogInfo and end in showDialog, which
// reuses the single dialog instance and returns it, or null when there is none. Both toast methods
// set a place and meet in showToastHere, whose timer routine later empties and hides the toast.
// The notice overloads fill in defaults and end in the four-argument form, which strips markup and
// turns to the table's own notice when there is no notice bar.
SDialog* SuperScene::showDialog(const DialogInfo& info) {
    if (!dialogInstance) return nullptr;
    if (mainCanvas) mainCanvas->setReceivesPointer(false);
    dialogInstance->show(info);
    dialogInstance->bringToFront();
    return dialogInstance.get();
}

SDialog* SuperScene::showInfoDialogWithAction(const std::string& message, Utils::Executor action) {
    DialogInfo info = DialogInfo::OneChoiceDialog();
    info.content = message;
    // The dialog closes before the action runs, so an action that opens the next dialog keeps it open.
    info.ePositive = std::move(action);
    return showDialog(info);
}

SDialog* SuperScene::showInfoDialog(const std::string& message) {
    return showInfoDialogWithAction(message, nullptr);
}

// Takes down the waiting overlay as well, so a caller that must keep the overlay up cannot use
// this to close the dialog alone.
void SuperScene::dismissDialog() {
    if (dialogInstance) dialogInstance->dismiss();
    dismissWaittingDialog();
}

void SuperScene::showWaittingDialog(const std::string& content, Utils::Executor callBackIfFailed,
                                    std::function<void()> onCancel) {
    if (waittingDialog) waittingDialog->show(content, std::move(callBackIfFailed), std::move(onCancel));
}

void SuperScene::showWaittingDialog(const std::string& content, float maxVisibleTime) {
    if (!waittingDialog) return;
    waittingDialog->show(content);
    // Set after the show on purpose: showing puts the scene's own limit in place, which would
    // overwrite a value set earlier.
    waittingDialog->maxVisibleTimeInSecond = maxVisibleTime;
}

void SuperScene::showWaittingDialog(const std::string& content) {
    if (waittingDialog) waittingDialog->show(content);
}

void SuperScene::showWaittingDialog(const std::string& content, float time, Utils::Executor callBackIfFailed,
                                    std::function<void()> onCancel) {
    if (!waittingDialog) return;
    // Kept only during a sign-in from the login form: otherwise the showing sets the scene's own limit.
    waittingDialog->maxVisibleTimeInSecond = time;
    waittingDialog->show(content, std::move(callBackIfFailed), std::move(onCancel));
}

void SuperScene::dismissWaittingDialog() {
    if (waittingDialog) waittingDialog->dismiss();
}

void SuperScene::showToast(const std::string& content) {
    if (toastInstance) toastInstance->setPlace(Toast::Place::Bottom);
    showToastHere(content);
}

void SuperScene::showToastAtTop(const std::string& content) {
    if (toastInstance) toastInstance->setPlace(Toast::Place::Top);
    showToastHere(content);
}

// The place must be set before this call, because this method shows the toast wherever it was last
// put.
void SuperScene::showToastHere(const std::string& content) {
    Debug::Log("Toast: " + content);
    if (!toastInstance) return;
    toastInstance->setShown(true);
    toastInstance->setText(content);
    // A new toast replaces the old one and gets its full time.
    toastIEnumerator.stop();
    // The handle is kept so that the next toast can stop this timer; left running, the old timer
    // would blank the newer text before its time was up.
    toastIEnumerator = startRoutine(toastTimer());
}

engine::Routine SuperScene::toastTimer() {
    co_await engine::seconds(Toast::SHOWN_FOR);
    // Tested again because the wait lies between the start of the routine and this point.
    if (toastInstance) {
        toastInstance->setText("");
        toastInstance->setShown(false);
    }
}

std::string SuperScene::plainNotice(const std::string& content) {
    // Static, so the pattern is compiled once. A tag needs at least one character between its
    // brackets, so "<>" stays in the text, and "&nbsp;" is removed rather than turned into a
    // space: "a&nbsp;b" becomes "ab".
    static const std::regex markup("<[^>]+>|&nbsp;");
    std::string text = std::regex_replace(content, markup, "");
    const char* blanks = " \t\r\n";
    std::size_t first = text.find_first_not_of(blanks);
    // A notice of nothing but markup and blanks gives an empty string; without this return, substr
    // would be called with npos and throw.
    if (first == std::string::npos) return {};
    // For "  Hi " the first kept index is 2 and the last is 3, so the length is 3 - 2 + 1 = 2.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

void SuperScene::showServerNotification(NotificationCenter::Type type, const std::string& content, int repeat,
                                        float time) {
    // The type, repeat count and time reach only the notice bar; a table is handed just the plain
    // text, and the log line is written when neither takes it.
    std::string text = plainNotice(content);
    if (notificationCenter) {
        notificationCenter->setText(text);
        notificationCenter->showNotification(type, repeat, time);
    } else if (!(isTableScene() && showTableNotice(text))) {
        Debug::Log("NotificationCenter null");
    }
}

void SuperScene::showServerNotification(const std::string& content) {
    showServerNotification(NotificationCenter::Type::normal, content, 1, 30);
}

void SuperScene::showServerNotification(NotificationCenter::Type type, const std::string& content) {
    showServerNotification(type, content, 1, 30);
}

void SuperScene::showServerNotification(const std::string& content, int repeat, float time) {
    showServerNotification(NotificationCenter::Type::normal, content, repeat, time);
}

void SuperScene::dismissServerNotification() {
    if (notificationCenter) notificationCenter->showStaticMessage();
}
