/*
 * Each preset fills the captions and the button count of a fresh DialogInfo and leaves content and
 * actions to the caller; SDialog::show picks its layout by that count, so a caption beyond it
 * lands on a hidden button.
 */
#include "app/dialogs/DialogInfo.h"

#include "texts/Strings.h"

DialogInfo DialogInfo::OKCancelDialog() {
    DialogInfo info;
    info.positiveText = Strings::instance()->dialog_common_ok();
    info.negativeText = Strings::instance()->dialog_common_cancel();
    info.count = 2;
    return info;
}

DialogInfo DialogInfo::OneChoiceDialog() {
    DialogInfo info;
    info.positiveText = Strings::instance()->dialog_common_ok();
    info.oneChoiceForced = true;
    info.count = 1;
    return info;
}

DialogInfo DialogInfo::ThreeChoicesDialog() {
    DialogInfo info;
    info.positiveText = Strings::instance()->dialog_common_accept();
    info.negativeText = Strings::instance()->dialog_common_deny();
    info.neutralText = Strings::instance()->dialog_common_deny_all();
    info.count = 3;
    return info;
}
