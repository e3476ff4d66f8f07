/*
 * Keeps a value within a range and places the fill and the handle from its normalized form.
 * Pointer input runs through follow() and setNormalizedValue() to setValue(), which clamps, rounds
 * if asked, and tells the listeners of a change. A new range or rounding mode sends the present
 * value the same way, but without notice.
 */
#include "engine/widgets/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"

namespace engine {

void Slider::setRange(float min, float max) {
    min_ = min;
    // std::clamp needs min <= max, so a lower max is raised: (5, 2) becomes 5..5, where
    // normalizedValue() gives 0.
    max_ = std::max(min, max);
    setValue(value_, false);
}

void Slider::setWholeNumbers(bool on) {
    whole_ = on;
    setValue(value_, false);
}

void Slider::setValue(float v, bool notify) {
    v = std::clamp(v, min_, max_);
    if (whole_) v = std::round(v);
    bool changed = v != value_;
    value_ = v;
    refreshVisuals();
    if (changed && notify) listeners_(value_);
}

float Slider::normalizedValue() const {
    return max_ == min_ ? 0 : (value_ - min_) / (max_ - min_);
}

void Slider::setNormalizedValue(float t) {
    setValue(min_ + (max_ - min_) * t);
}

void Slider::setFill(Node* n) {
    fill_ = n;
    refreshVisuals();
}

void Slider::setHandle(Node* n) {
    handle_ = n;
    refreshVisuals();
}

void Slider::follow(float along) {
    if (interactable_ && activeAndEnabled()) setNormalizedValue(along);
}

void Slider::refreshVisuals() {
    float t = normalizedValue();
    if (Node* f = fill_.get()) {
        Transform& tr = f->transform();
        // The anchors alone size the fill: at t = 0.25 it covers a quarter of its parent, with no
        // size delta added.
        tr.setAnchors({0, 0}, vertical_ ? Vec2{1, t} : Vec2{t, 1});
        tr.setSizeDelta({0, 0});
        tr.setAnchoredPosition({0, 0});
    }
    if (Node* h = handle_.get()) {
        Transform& tr = h->transform();
        tr.setAnchor(vertical_ ? Vec2{0.5f, t} : Vec2{t, 0.5f});
        tr.setAnchoredPosition({0, 0});
    }
}

}  // namespace engine
