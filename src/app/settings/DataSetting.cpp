/*
 * Builds the settings menu anew at each call, as three groups of rows. A switch with a stored
 * preference takes its first state from DB and writes back through its own on and off actions,
 * while a link calls a method of the scene. The caller gets plain data and has to run the actions
 * itself.
 */
#include "app/settings/DataSetting.h"

#include "app/DB.h"
#include "app/scene/SuperScene.h"
#include "texts/Strings.h"

namespace {

// The row's action on the scene current when the row is used.
Utils::Executor onScene(void (SuperScene::*operation)()) {
    // Only the method pointer is captured, so a row may outlive the scene it was built in. With no
    // scene the click does nothing.
    return [operation] {
        if (SuperScene* scene = SuperScene::instance()) (scene->*operation)();
    };
}

}  // namespace

std::vector<DataSetting> DataSetting::getList() {
    const Strings& t = *Strings::instance();
    // Used only to read the first states. The actions run after this function has returned, so
    // they fetch DB again and do not capture this local reference.
    DB& db = DB::getInstance();
    using T = SettingItem::Type;
    // The groups are filled by index, 0 to 2; a fourth needs a larger count here, or its index is
    // out of range.
    std::vector<DataSetting> groups(3);

    groups[0].header = t.common_setting_account();
    groups[0].listData = {
        // Off: the login data stores no login record, and the one stored is deleted at once.
        SettingItem(T::onoff, t.common_setting_rememberaccount())
            .setStatus(db.getRememberAccount())
            .setExeOn([] { DB::getInstance().setRememberAccount(true); })
            .setExeOff([] { DB::getInstance().setRememberAccount(false); }),
        SettingItem(T::link, t.common_setting_signout()).setExeAction(onScene(&SuperScene::showConfirmSignOut)),
        SettingItem(T::link, t.common_setting_exit()).setExeAction(onScene(&SuperScene::showConfirmExit)),
    };

    groups[1].header = t.common_setting_help();
    groups[1].listData = {
        // The help hub: the games' rules, the terms and the guide.
        SettingItem(T::link, t.common_setting_game_rules()).setExeAction(onScene(&SuperScene::gotoHelpScreen)),
        SettingItem(T::link, t.common_setting_fanpage()).setExeAction(onScene(&SuperScene::gotoFanpage)),
        SettingItem(T::link, t.common_setting_feedback()).setExeAction(onScene(&SuperScene::gotoFeedBackScreen)),
    };

    groups[2].header = t.common_setting_gameoptions();
    // The invitation value is stored the other way round from the sound value: 0 means invitations
    // are on and 1 off, while sound stores 1 for on and 0 for off. A stored invitation value of 1
    // therefore starts that switch as off.
    groups[2].listData = {
        SettingItem(T::onoff, t.common_setting_invite())
            .setStatus(db.getInviteLobby() == 0)
            .setExeOn([] { DB::getInstance().setInviteLobby(0); })
            .setExeOff([] { DB::getInstance().setInviteLobby(1); }),
        SettingItem(T::onoff, t.common_setting_sound())
            .setStatus(db.getSettingSoundOn())
            .setExeOn([] { DB::getInstance().storeSettingSoundOn(1); })
            .setExeOff([] { DB::getInstance().storeSettingSoundOn(0); }),
        SettingItem(T::onoff, t.common_setting_vibrate()).setStatus(false),
        SettingItem(T::onoff, t.common_setting_notification()).setStatus(true),
    };
    return groups;
}
