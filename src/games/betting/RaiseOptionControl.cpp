/*
 * Converts between the slider's position and a raise in gold, and keeps the slider, the tag and
 * the third button's picture in step. A drag arrives through the slider's callback, plus, minus
 * and all-in through setValue, and both paths end in updateStakeView. The raise itself is not
 * stored: getStakeValue works it out from the slider at each call. updateValues has to come first,
 * since with both bounds still at 0 every position gives a raise of 0.
 */
#include "games/betting/RaiseOptionControl.h"

#include <algorithm>
#include <cmath>

#include "app/GameApplication.h"
#include "app/Utils.h"
#include "base/Debug.h"
#include "base/Gold.h"
#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "games/betting/BettingScene.h"
#include "table/model/Game.h"

void RaiseOptionControl::awake() {
    textP84 = bind<engine::Text>("Marks/P84");
    textP70 = bind<engine::Text>("Marks/P70");
    textP40 = bind<engine::Text>("Marks/P40");
    textP00 = bind<engine::Text>("Marks/P00");
    slider = bind<engine::Slider>("Slider");
    panel = bind<engine::Node>("Tag");
    stakeView = bind<engine::Text>("Tag/Value");
    plus = bind<engine::Button>("Plus");
    minus = bind<engine::Button>("Minus");
    if (plus) own(plus->onClick([this] { increaseValue(); }));
    if (minus) own(minus->onClick([this] { decreaseValue(); }));
    if (slider) own(slider->onValueChanged([this](float v) { updateStakeView(v); }));
    // The table scene starts with the slider at the smallest raise.
    if (slider) slider->setValue(0, false);
}

// Tries again at each update until the third betting button exists; until then updateStakeView
// leaves its picture alone.
void RaiseOptionControl::update() {
    if (btn3_image) return;
    try {
        BettingControls* controls = BettingScene::controlsOf(GameApplication::gameScene());
        if (controls && controls->btn_f3) btn3_image = controls->btn_f3->node().get<engine::Image>();
    } catch (const std::exception& failure) {
        Debug::LogException(failure);
    }
}

// Redraws the marks only; the tag keeps its text until the next updateStakeView. With 2,000 and
// 12,000 the marks read 2,000, 6,000, 9,000 and 10,400.
void RaiseOptionControl::updateValues(Gold::Amount minValue, Gold::Amount maxValue) {
    minStake = static_cast<double>(minValue);
    maxStake = static_cast<double>(maxValue);
    auto mark = [this](engine::Ref<engine::Text>& label, float at) {
        if (label) label->setText(Utils::formatCurrency(markAt(at), true));
    };
    mark(textP00, 0);
    mark(textP40, 0.4f);
    mark(textP70, 0.7f);
    mark(textP84, 0.84f);
}

Gold::Amount RaiseOptionControl::amountAt(float value) const {
    const double d = std::max(0.0, range());
    // The slider keeps its value as a float, so d x v can come back a hair below the whole number it stands for
    // (the mark at 0.7 of 1,000 as 699.99998, one stake of 1,000 over a range of 498,000 as 999.99994): within
    // the float's precision the whole number counts, anything further below it is cut to the whole part.
    const double raw = d * static_cast<double>(std::clamp(value, 0.0f, 1.0f));
    const double nearest = std::round(raw);
    // The tolerance grows with the raise: at 700 it is 0.00014, so 699.99998 counts as 700 while
    // 699.9 is cut to 699.
    const double raise = std::abs(raw - nearest) <= std::max(raw, 1.0) * 2e-7 ? nearest : std::floor(raw);
    // Casting a double too large for the integer type is undefined, hence the cap before the cast.
    return raise >= 9.2e18 ? Gold::MAX : static_cast<Gold::Amount>(raise);
}

Gold::Amount RaiseOptionControl::markAt(float value) const {
    return Gold::sum(static_cast<Gold::Amount>(minStake), amountAt(value));
}

Gold::Amount RaiseOptionControl::getStakeValue() const {
    return amountAt(slider ? slider->value() : 0);
}

bool RaiseOptionControl::isMaxStake() const {
    return slider && slider->value() > ALL_IN_FROM;
}

// Clamped, so a step past either end stops there. Over a range of 10,000, 2,500 gives 0.25; over
// no range, any positive amount gives 1.
float RaiseOptionControl::valueOf(double amount) const {
    const double d = range();
    if (d <= 0) return amount > 0 ? 1.0f : 0.0f;
    return static_cast<float>(std::clamp(amount / d, 0.0, 1.0));
}

void RaiseOptionControl::increaseValue() {
    auto game = Game::current();
    // Without a game, or with a stake below 1, the step is 1.
    const double step = game ? game->stake : 0;
    setValue(valueOf(static_cast<double>(getStakeValue()) + std::max(step, 1.0)));
}

void RaiseOptionControl::decreaseValue() {
    auto game = Game::current();
    const double step = game ? game->stake : 0;
    setValue(valueOf(static_cast<double>(getStakeValue()) - std::max(step, 1.0)));
}

void RaiseOptionControl::allIn() {
    setValue(1);
}

void RaiseOptionControl::setValue(float value) {
    if (slider) slider->setValue(value, false);
    updateStakeView(value);
}

void RaiseOptionControl::updateStakeView(float value) {
    // Value and slider both snap to 1 before the amount and the tag's height are worked out, so
    // that all agree: over a range of 10,000, a drag to 0.96 shows 10,000, not 9,600.
    if (value > ALL_IN_FROM) {
        value = 1;
        if (slider) slider->setValue(1, false);
        if (btn3_image) btn3_image->setSprite(allin);
    } else if (btn3_image) {
        btn3_image->setSprite(confirm);
    }
    if (stakeView) stakeView->setText(Utils::formatCurrency(amountAt(value), true));
    if (panel) {
        engine::Vec2 at = panel->transform().anchoredPosition();
        // The height runs from -105 at 0 to 310 at 1.
        panel->transform().setAnchoredPosition({at.x, value * TAG_SPAN + TAG_BOTTOM});
    }
}
