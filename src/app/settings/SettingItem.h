#pragma once
// One row of the settings menu: an action, a link or an on/off switch, with what it runs when used. Built in one
// chain:
//
//     SettingItem(SettingItem::Type::onoff, texts.common_setting_sound())
//         .setStatus(DB::getInstance().getSettingSoundOn())
//         .setExeOn([] { DB::getInstance().storeSettingSoundOn(1); })
//         .setExeOff([] { DB::getInstance().storeSettingSoundOn(0); });
#include <string>
#include <utility>

#include "app/Utils.h"

class SettingItem {
  public:
    enum class Type { action = 0, onoff = 1, link = 2 };

    SettingItem(Type type, std::string title) : type(type), title(std::move(title)) {}

    bool status = false;  // the first state of an on/off row
    Type type;
    std::string title;
    Utils::Executor exeAction;  // an action or link row is used
    Utils::Executor exe_on, exe_off;
    std::string sprite;  // an icon of the row's own (action and link rows); empty: none

    SettingItem& setExeAction(Utils::Executor action) {
        exeAction = std::move(action);
        return *this;
    }
    SettingItem& setExeOn(Utils::Executor action) {
        exe_on = std::move(action);
        return *this;
    }
    SettingItem& setExeOff(Utils::Executor action) {
        exe_off = std::move(action);
        return *this;
    }
    SettingItem& setStatus(bool on) {
        status = on;
        return *this;
    }
    SettingItem& setSprite(std::string name) {
        sprite = std::move(name);
        return *this;
    }
};
