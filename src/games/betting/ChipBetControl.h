#pragma once
// The chip marker in front of a seat: a chip picture that names the seat's last action and its bet in compact
// form, the label on the side away from the table's edge. Made on the table scene's chip-marker template
// ("prefabs/ChipBet", GameScene::ChipBet), one per bet, and one for the pot.
#include <string>

#include "base/Gold.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

class ChipBetControl : public engine::Behaviour {
  public:
    static constexpr const char* TEMPLATE = "prefabs/ChipBet";
    // A marker made from the template `templateName` inside `parent`; none when there is no such template.
    static ChipBetControl* make(const std::string& templateName, engine::Node* parent = nullptr);

    void awake() override;

    // The local position, depth kept.
    void setPosition(float x, float y);
    // Adds to the amount shown (64-bit, clamped) and shows it.
    void updateValue(const std::string& code, Gold::Amount plusValue);
    // "Check", "SmallBlind", "BigBlind", "Call", "Raise", "Fold" or "AllIn" chooses the picture; any other code
    // keeps it. The label stands right of a marker on the left half (local x >= 0) and left of one on the right.
    void updateValue(const std::string& code, const std::string& value);
    void destroy();

    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> image;
    std::string Check_Left = "chip_blue", Check_Right = "chip_blue", SB_Left = "chip_green", SB_Right = "chip_green",
                BB_Left = "chip_amber", BB_Right = "chip_amber", Call_Left = "chip_green", Call_Right = "chip_green",
                Raise_Left = "chip_red", Raise_Right = "chip_red", Fold_Left = "chip_black", Fold_Right = "chip_black",
                Allin_Left = "chip_violet", Allin_Right = "chip_violet";
    float cheight = 35;
    Gold::Amount totalValue = 0;
};
