#pragma once
// The templates of the settings panels: the menu ("prefabs/SettingMenu") with its header, row, divider, language
// row, version and account pages ("prefabs/setting/..."), and the in-game panel ("prefabs/GSetting").
class SettingTemplates {
  public:
    static void registerAll();
};
