#pragma once
// The raise control of the betting tables: a vertical slider from the smallest raise (0) to all the user's gold
// (1), marks beside it at 0, 0.4, 0.7 and 0.84, the chosen amount on a tag that follows the knob, plus and minus
// buttons that move the amount by one table stake, and the all-in switch of the third betting button.
//
// With d = max - min, the raise chosen at slider value v is the whole part of (d x v): the amount the tag shows
// and the raise sends, which the server adds over the call. The marks beside the slider read the total the raise
// reaches, min + whole part of (d x p) at p = 0, 0.4, 0.7, 0.84. A range of zero width stands at 0.
#include <string>

#include "base/Gold.h"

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
    // Its update only looks for a button that frames build.
    engine::Due nextDue() const override { return engine::Due::never(); }

    void updateValues(Gold::Amount minStake, Gold::Amount maxStake);
    // The raise at a slider value, and at the slider's own; the total a mark at a slider value reads.
    Gold::Amount amountAt(float value) const;
    Gold::Amount getStakeValue() const;
    Gold::Amount markAt(float value) const;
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
    double minStake = 0, maxStake = 0;

  private:
    // The slider value whose raise is `amount`.
    float valueOf(double amount) const;
    double range() const { return maxStake - minStake; }
};
