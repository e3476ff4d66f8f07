#pragma once
// One chip value of the roulette table: the chip's selector (grown while the chip is in hand), its value and the
// picture of a chip of that value.
#include <array>
#include <cstdint>
#include <string>

#include "engine/Ref.h"

namespace engine {
class Node;
}

namespace Roulette {

struct UnitInfo {
    int id = 0;
    engine::Ref<engine::Node> selector;
    int value = 0;
    std::string mat;  // the chip's sprite
};

// The chip ladders: below 100000 gold the small one, else the large one.
struct ChipLadder {
    static constexpr int HIGH_FROM = 100000;
    static constexpr std::array<int, 5> LOW{10, 20, 100, 200, 1000};
    static constexpr std::array<int, 5> HIGH{100, 500, 1000, 5000, 10000};
    static constexpr std::array<const char*, 5> LOW_LABELS{"10", "20", "100", "200", "1K"};
    static constexpr std::array<const char*, 5> HIGH_LABELS{"100", "500", "1K", "5K", "10K"};
    static const std::array<int, 5>& values(std::int64_t gold) { return gold < HIGH_FROM ? LOW : HIGH; }
    static const std::array<const char*, 5>& labels(std::int64_t gold) {
        return gold < HIGH_FROM ? LOW_LABELS : HIGH_LABELS;
    }
};

}  // namespace Roulette
