#pragma once
// What the leaderboards read of the boot configuration: the prize text ("gtcaothu").
#include <string>

class LeaderBoard {
  public:
    static inline std::string presents;
};
