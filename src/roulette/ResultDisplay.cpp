/*
 * Fills the result banner and slides it in and out by moving its pivot. show() and hide() set the
 * wanted state in _show, and both start the same tween, which reads that state as it runs.
 */
#include "roulette/ResultDisplay.h"

#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

namespace Roulette {

void ResultDisplay::start() {
    node().transform().setPivot({1.5f, 0.5f});
}

void ResultDisplay::show(int i, int ind) {
    _show = true;
    if (Number) {
        if (engine::Node* text = Number->node().findChild("Text"))
            if (auto* label = text->get<engine::Text>()) label->setText(std::to_string(i));
        Number->setSprite(NumberColours::isRed(i) ? sprs[0] : i == 0 ? sprs[1] : sprs[2]);
    }
    anim();
    if (wheel) wheel->transform().setLocalEulerAngles({0, 0, wheelAngle(ind)});
}

void ResultDisplay::hide() {
    _show = false;
    anim();
}

void ResultDisplay::anim() {
    engine::Ref<engine::Node> banner(node());
    engine::Tween::value(node(), 0, 1, 0.8f, [this, banner](float v) {
        if (!banner) return;
        const float target = _show ? 0.5f : 1.5f;
        const float p = banner->transform().pivot().x;
        // Covers the fraction v of the way still left, so v = 1 lands exactly on the target even
        // if _show changed midway.
        banner->transform().setPivot({p + (target - p) * v, 0.5f});
    }).ease(engine::Ease::Linear);
}

}  // namespace Roulette
