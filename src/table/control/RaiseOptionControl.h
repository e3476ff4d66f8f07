#pragma once
// The raise control of the betting tables: a vertical slider from the smallest raise (0) to all the user's gold
// (1), marks beside it at 0, 0.4, 0.7 and 0.84, the chosen amount on a tag that follows the knob, plus and minus
// buttons that move the amount by one table stake, and the all-in switch of the third betting button.
//
// One formula gives every amount it shows and the one it sends: amountAt(v) = min + whole part of (d x v), with
// d = max - min, clamped to the 32-bit range; a range of zero width stands at its one amount.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class Image;
class Node;
class Slider;
class Text;
}  // namespace engine

class RaiseOptionControl : public engine::Behaviour {
  public:
    static constexpr float ALL_IN_FROM = 0.95f;
    // The tag stands beside the slider at y = value x TAG_SPAN + TAG_BOTTOM (the slider spans the same range).
    static constexpr float TAG_SPAN = 415;
    static constexpr float TAG_BOTTOM = -105;

    void awake() override;
    void update() override;

    void updateValues(int minStake, int maxStake);
    // The amount at a slider value, and at the slider's own.
    int amountAt(float value) const;
    int getStakeValue() const;
    bool isMaxStake() const;
    void increaseValue();
    void decreaseValue();
    void allIn();
    // The slider moved (by the user, or by setValue).
    void updateStakeView(float value);
    // Moves the slider there and shows it.
    void setValue(float value);

    engine::Ref<engine::Text> textP84, textP70, textP40, textP00, stakeView;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Button> plus, minus;
    engine::Ref<engine::Node> panel;
    std::string allin = "sprite_btn_allin", confirm = "sprite_btn_confirm";
    engine::Ref<engine::Image> btn3_image;
    float minStake = 0, maxStake = 0;

  private:
    // The slider value whose amount is `amount`.
    float valueOf(double amount) const;
    double range() const { return static_cast<double>(maxStake) - minStake; }
};
