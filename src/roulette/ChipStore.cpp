/*
 * Keeps the bets as a map from cell name to amount and draws the chips of a cell afresh from that
 * map. Add, Restore and the two doubling methods write dict and push a copy of the whole map to
 * history, so after such a step history.back() is the current board and undo goes back by one
 * copy. Stakes are not stored but worked out from the BetHandle found on each board cell. Changes
 * of stake go out as differences through onChangeBet, and Save keeps the board that Restore and
 * doubleRebet bring back.
 */
#include "roulette/ChipStore.h"

#include <exception>
#include <stdexcept>

#include "app/records/RouletteEventSink.h"
#include "base/Debug.h"
#include "base/Gold.h"
#include "engine/Bounds.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/widgets/Image.h"
#include "roulette/BetHandle.h"

namespace Roulette {

void ChipStore::start() {
    dict = {};
    history.clear();
}

// A node that was asked to go can still be listed among the children, so it is passed over here.
engine::Node* ChipStore::cell(const std::string& name) const {
    if (!CellParent) return nullptr;
    for (const auto& child : CellParent->children())
        if (child->name() == name && !child->destroyRequested()) return child.get();
    return nullptr;
}

// A missing cell, or one without a BetHandle, counts 0 numbers, so its amount adds nothing to a
// total.
int ChipStore::covered(const std::string& cellName) const {
    engine::Node* c = cell(cellName);
    BetHandle* handle = c ? c->get<BetHandle>() : nullptr;
    return handle ? static_cast<int>(handle->Values.size()) : 0;
}

// 10 on a cell of two numbers and 5 on a cell of one come to 10 x 2 + 5 x 1 = 25.
int ChipStore::totalOf(const BetMap& map) const {
    std::int64_t total = 0;
    for (const auto& [key, amount] : map) total += Gold::product(amount, covered(key));
    return Gold::clamp(total);
}

int ChipStore::getTotal() const {
    return totalOf(dict);
}

int ChipStore::getTotalOld() const {
    return o_dict ? totalOf(*o_dict) : 0;
}

// With placeOnCell false the bet is split: a cell covering 1, 2 and 3 puts value on each of the
// three single cells, each with its own history step and event. The inner calls pass true, so the
// split goes one level deep.
void ChipStore::Add(engine::Node& g, int value, bool placeOnCell) {
    BetHandle* handle = g.get<BetHandle>();
    if (!handle) return;
    const std::vector<int> values = handle->Values;
    if (!placeOnCell) {
        for (int n : values)
            if (engine::Node* single = cell(BetHandle::cellName(n))) Add(*single, value, true);
        return;
    }
    const std::string& key = g.name();
    // dict must hold the new amount before the drawing, which reads it from there.
    dict[key] = Gold::clamp(Gold::sum(dict[key], value));
    history.push_back(dict);
    displayChipInCell(key);
    EventSink::onChangeBet(Gold::clamp(Gold::product(value, static_cast<std::int64_t>(values.size()))));
}

void ChipStore::destroyStack(const std::string& name) {
    for (const auto& child : node().children())
        if (child->name() == name && !child->destroyRequested()) child->destroy();
}

// Rebuilds the stack of one cell from its amount in dict. A failure is logged here and not passed
// on, so a loop over several cells goes on with the next one.
void ChipStore::displayChipInCell(const std::string& c) {
    try {
        engine::Node* boardCell = cell(c);
        if (!boardCell) throw std::runtime_error("no cell " + c);
        engine::Node* stack = nullptr;
        for (const auto& child : node().children())
            if (child->name() == c && !child->destroyRequested()) stack = child.get();
        if (!stack) stack = &node().addChild(c);
        stack->destroyChildren();
        if (!chipTemplate) return;
        const engine::Node& frame = space ? *space : node().root();
        const engine::Vec3 base = boardCell->transform().positionIn(frame);
        int remaining = dict.at(c);
        int index = static_cast<int>(unitInfo.size()) - 1;
        int level = 1;
        // Takes the chip values from the last entry down, which gives the fewest big steps first
        // when they rise: with 1, 5, 10, 50 and 100, an amount of 265 becomes 100, 100, 50, 10, 5.
        while (remaining >= 1 && index >= 0) {
            const UnitInfo& unit = unitInfo[static_cast<std::size_t>(index)];
            // Taking off 0 would never bring remaining down, and the loop would not end.
            if (unit.value <= 0) break;
            if (remaining >= unit.value) {
                remaining -= unit.value;
                // Past the limit the amount is still counted down, but no chip is made.
                if (level <= MAX_CHIPS_DRAWN) {
                    engine::Node& chip = chipTemplate(*stack);
                    chip.transform().setLocalScale(chip.transform().localScale() * 30.0f);
                    if (auto* picture = chip.get<engine::Image>()) picture->setSprite(unit.mat);
                    const int r = engine::Random::range(0, 5);
                    chip.transform().setRotationIn(frame, engine::Quat::euler({270, 0, static_cast<float>(r - 90)}));
                    float h = 0;
                    // The height is read after scaling and turning, since both change the bounds;
                    // chip number level then sits level x h above the cell.
                    if (auto* bounds = chip.get<engine::Bounds>()) h = bounds->boundsIn(frame).size().y;
                    chip.transform().setPositionIn(frame, {base.x, base.y + static_cast<float>(level) * h, base.z});
                    // chipsOn reads the value back from this name, so it has to stay a plain
                    // number.
                    chip.setName(std::to_string(unit.value));
                }
                ++level;
            }
            if (remaining < unit.value) --index;
        }
    } catch (const std::exception& e) {
        Debug::LogError(e.what());
    }
}

// Reports the whole stake as a change, which fits a board that counted as 0 before; Manage::rebet
// refuses when bets are already down.
void ChipStore::DisplayAllCell() {
    std::int64_t total = 0;
    for (const auto& [key, amount] : dict) {
        displayChipInCell(key);
        total += Gold::product(amount, covered(key));
    }
    EventSink::onChangeBet(Gold::clamp(total));
}

void ChipStore::Save() {
    o_dict = dict;
}

void ChipStore::Restore() {
    if (!o_dict) return;
    dict = *o_dict;
    history.push_back(dict);
    DisplayAllCell();
}

void ChipStore::doubleBet() {
    if (dict.empty()) return;
    std::int64_t added = 0;
    for (const std::string& key : dict.keys()) {
        // The amount before doubling is what doubling adds: 50 on a cell of two numbers reports
        // 100.
        int& amount = dict[key];
        added += Gold::product(amount, covered(key));
        amount = Gold::clamp(Gold::product(amount, 2));
        displayChipInCell(key);
    }
    history.push_back(dict);
    EventSink::onChangeBet(Gold::clamp(added));
}

// Replaces the board with the saved one, doubled, and reports the full doubled stake: a saved 50
// on two numbers reports 200.
void ChipStore::doubleRebet() {
    if (!o_dict) return;
    dict = *o_dict;
    std::int64_t added = 0;
    for (const std::string& key : dict.keys()) {
        int& amount = dict[key];
        amount = Gold::clamp(Gold::product(amount, 2));
        added += Gold::product(amount, covered(key));
        displayChipInCell(key);
    }
    history.push_back(dict);
    EventSink::onChangeBet(Gold::clamp(added));
}

// Raises no event, so the caller has to bring the shown total down itself. o_dict stays for a
// rebet.
void ChipStore::Clear() {
    dict = {};
    history.clear();
    node().destroyChildren();
}

// The last history entry is the state being undone, so the entry before it becomes the board. With
// a single entry there is none before it, and the handler of onClear empties the board.
void ChipStore::undo() {
    if (history.empty()) return;
    if (history.size() == 1) {
        history.clear();
        EventSink::onClear();
        return;
    }
    const int before = getTotal();
    const BetMap removed = history.back();
    history.pop_back();
    dict = history.back();
    const int after = getTotal();
    // Cells that the earlier state lacks lose their stack; the others are redrawn from the
    // restored dict.
    for (const auto& [key, amount] : removed) {
        if (dict.contains(key))
            displayChipInCell(key);
        else
            destroyStack(key);
    }
    EventSink::onChangeBet(Gold::clamp(Gold::sum(after, -static_cast<std::int64_t>(before))));
}

void ChipStore::Minus(const std::string& key, int value) {
    if (!dict.contains(key)) {
        Debug::LogError("key dont exist!");
        return;
    }
    if (dict.at(key) < value) {
        Debug::LogError("need value of " + key + " <= " + std::to_string(value));
        return;
    }
    dict[key] -= value;
    // Noted before the erase, because the choice between removing and redrawing the stack comes
    // after it.
    const bool gone = dict.at(key) == 0;
    if (gone) dict.erase(key);
    EventSink::onChangeBet(Gold::clamp(Gold::product(-static_cast<std::int64_t>(value), covered(key))));
    if (gone)
        destroyStack(key);
    else
        displayChipInCell(key);
}

// Turns bets per cell into stakes per number: 10 on a cell of 1 and 2 plus 5 on the cell of 1
// gives 15 on 1 and 10 on 2.
NumberStakes ChipStore::getSendString() const {
    NumberStakes result;
    for (const auto& [key, amount] : dict) {
        engine::Node* c = cell(key);
        BetHandle* handle = c ? c->get<BetHandle>() : nullptr;
        if (!handle) continue;
        for (int n : handle->Values) result[n] = Gold::clamp(Gold::sum(result[n], amount));
    }
    return result;
}

std::vector<int> ChipStore::chipsOn(const std::string& c) const {
    std::vector<int> out;
    for (const auto& child : node().children()) {
        if (child->name() != c || child->destroyRequested()) continue;
        for (const auto& chip : child->children())
            if (!chip->destroyRequested()) out.push_back(std::stoi(chip->name()));
    }
    return out;
}

}  // namespace Roulette
