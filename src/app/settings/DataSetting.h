#pragma once
// One group of the settings menu: its header and rows; and the fixed menu of the client.
#include <string>
#include <vector>

#include "app/settings/SettingItem.h"

class DataSetting {
  public:
    std::string header;
    std::vector<SettingItem> listData;

    // The rows plus the header row.
    int getDataCount() const { return static_cast<int>(listData.size()) + 1; }

    // The account, help and game-option groups; the switches start as the stored preferences stand now.
    static std::vector<DataSetting> getList();
};
