#pragma once
// The bets on the roulette board while a spin is prepared: the amount per cell, the undo history, the bets of the
// last finished spin (for rebet), and a stack of chips drawn on each cell. Every change of the total stake is
// raised on the event bus (onChangeBet); an undo of the only bet step left raises onClear. Amounts are per covered
// number: a bet a on a cell of k numbers stakes a x k. Sums and products are taken in 64 bits and clamped.
//
// Positions and heights are read in the space of `space` (the table's root), so the view's tilt and zoom do not
// change them. The store's node holds one child per drawn cell, named like the cell, holding its chips.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "roulette/BetMap.h"
#include "roulette/UnitInfo.h"

namespace Roulette {

class ChipStore : public engine::Behaviour {
  public:
    // Chips drawn on one cell at most; the amount itself stays whole.
    static constexpr int MAX_CHIPS_DRAWN = 40;

    engine::Ref<engine::Node> CellParent;
    std::array<UnitInfo, 5> unitInfo;
    // Makes one chip under the given stack (a picture with its Bounds), before it is scaled by 30 and turned.
    std::function<engine::Node&(engine::Node& stack)> chipTemplate;
    // The space positions and heights are read in; none: the world.
    engine::Ref<engine::Node> space;

    BetMap dict;
    std::optional<BetMap> o_dict;
    std::vector<BetMap> history;

    void start() override;

    void Add(engine::Node& cell, int value, bool placeOnCell);
    void displayChipInCell(const std::string& cell);
    void DisplayAllCell();
    void Save();
    void Restore();
    void doubleBet();
    void doubleRebet();
    int getTotal() const;
    int getTotalOld() const;
    void Clear();
    void undo();
    void Minus(const std::string& key, int value);
    NumberStakes getSendString() const;

    // The values of the chips drawn on a cell, bottom first (none when nothing is drawn).
    std::vector<int> chipsOn(const std::string& cell) const;

  private:
    engine::Node* cell(const std::string& name) const;
    int covered(const std::string& cellName) const;
    int totalOf(const BetMap& map) const;
    void destroyStack(const std::string& name);
};

}  // namespace Roulette
