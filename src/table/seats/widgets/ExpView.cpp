/*
 * Fills the slider on its own node by tweening a percentage and scaling it by 0.01, so an evalue
 * of 50 ends at 0.5.
 */
#include "table/seats/widgets/ExpView.h"

#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/widgets/Slider.h"

void ExpView::start() {
    auto* bar = node().get<engine::Slider>();
    slider = bar ? engine::Ref<engine::Slider>(bar) : engine::Ref<engine::Slider>();
    if (!slider) return;
    slider->setValue(0, false);
    engine::Ref<engine::Slider> held = slider;
    // The step callback captures its own reference instead of this, and tests it at each step
    // before touching the slider.
    engine::Tween::value(node(), 0, static_cast<float>(evalue), FILL_SECONDS, [held](float value) {
        if (held) held->setValue(value * 0.01f, false);
    });
}
