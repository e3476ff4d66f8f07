#pragma once
// A board cell of the roulette table: the numbers it covers, the buttons lit when its number wins, and whether a
// bet on it lies on the cell itself or is spread over its single-number cells. The cell's name is its key in the
// bets; the single-number cell of n is named "Cell_<n>".
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Button;
}

namespace Roulette {

class BetHandle : public engine::Component {
  public:
    static std::string cellName(int number) { return "Cell_" + std::to_string(number); }

    std::vector<int> Values;
    std::vector<engine::Ref<engine::Button>> CellShowIfWin;
    bool PlaceChipAtCell = true;
};

}  // namespace Roulette
