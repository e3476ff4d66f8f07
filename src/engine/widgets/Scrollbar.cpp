/*
 * Holds a position and a visible share, both clamped to 0..1, and lays the handle out by its
 * anchors. Presses and drags reach follow(), which turns the pointer's fraction into a value for
 * setValue().
 */
#include "engine/widgets/Scrollbar.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {

void Scrollbar::setValue(float v, bool notify) {
    v = std::clamp(v, 0.0f, 1.0f);
    bool changed = v != value_;
    value_ = v;
    refreshHandle();
    if (changed && notify) listeners_(value_);
}

void Scrollbar::setSize(float s) {
    size_ = std::clamp(s, 0.0f, 1.0f);
    refreshHandle();
}

void Scrollbar::setHandle(Node* n) {
    handle_ = n;
    refreshHandle();
}

void Scrollbar::follow(float p) {
    if (!activeAndEnabled()) return;
    // The handle's centre goes under the pointer, within the track.
    float free = 1 - size_;
    // With size 0.2 and the pointer at 0.3: (0.3 - 0.1) / 0.8 = 0.25. A handle as long as the
    // track cannot move, hence 0.
    setValue(free <= 0 ? 0 : std::clamp((p - size_ * 0.5f) / free, 0.0f, 1.0f));
}

void Scrollbar::refreshHandle() {
    Node* h = handle_.get();
    if (!h) return;
    float start = (1 - size_) * value_;
    Transform& t = h->transform();
    if (vertical_)
        t.setAnchors({0, start}, {1, start + size_});
    else
        t.setAnchors({start, 0}, {start + size_, 1});
    t.setSizeDelta({0, 0});
    t.setAnchoredPosition({0, 0});
}

}  // namespace engine
