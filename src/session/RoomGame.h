#pragma once
// One room of a game's lobby, and the lobby's stake ladder.
#include <string>
#include <vector>

class RoomGame {
  public:
    int id = 0;
    std::string name;
    int maxTable = 0;
    int curPlay = 0;
    int maxPlay = 0;
    int curTable = 0;
    bool isFree = false;

    // The stake ladder, refilled in order from the "mark" of each entry of the service message "ltv". Entry 1 is
    // the stake ceiling of accounts of VIP level 0.
    static inline std::vector<int> visibleList;
};
