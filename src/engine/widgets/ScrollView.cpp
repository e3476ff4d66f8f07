/*
 * Keeps one offset along the axis and derives the content's place, the normalized positions and
 * the scrollbar's state from it. Drags, the bar and the normalized setters end in setOffset(),
 * which clamps, places the content through apply() and tells the listeners if the offset changed.
 * lateUpdate() runs the content's layout first and then sets the same offset again, so that the
 * limit follows a changed length.
 */
#include "engine/widgets/ScrollView.h"

#include <algorithm>

#include "engine/Draw.h"
#include "engine/Node.h"
#include "engine/widgets/LayoutGroup.h"
#include "engine/widgets/Scrollbar.h"

namespace engine {

Node& ScrollView::content() {
    if (!content_) setContent(node().child("Content"));
    return *content_;
}

void ScrollView::setAxis(Axis a) {
    axis_ = a;
    if (content_) setContent(*content_);
    if (Scrollbar* s = scrollbar_.get()) s->setVertical(!horizontal());
}

void ScrollView::setContent(Node& n) {
    content_ = n;
    Transform& t = n.transform();
    // Read before the anchors change, since a stretched size depends on them. Along the axis the
    // new anchors coincide, so the size delta alone gives the length.
    Vec2 size = t.size();
    if (horizontal()) {
        t.setAnchors({0, 0}, {0, 1});
        t.setPivot({0, 0.5f});
        t.setSizeDelta({size.x, 0});
    } else {
        t.setAnchors({0, 1}, {1, 1});
        t.setPivot({0.5f, 1});
        t.setSizeDelta({0, size.y});
    }
    apply();
}

float ScrollView::viewLength() const {
    Vec2 s = node().transform().size();
    return horizontal() ? s.x : s.y;
}

float ScrollView::contentLength() const {
    if (!content_) return 0;
    Vec2 s = content_->transform().size();
    return horizontal() ? s.x : s.y;
}

float ScrollView::maxOffset() const {
    return std::max(0.0f, contentLength() - viewLength());
}

void ScrollView::setOffset(float y) {
    float before = offset_;
    offset_ = std::clamp(y, 0.0f, maxOffset());
    apply();
    // Offsets are compared, so the call from lateUpdate() stays silent unless the limit pulls the
    // offset in: content cut from 1000 to 700 in a view of 400 takes 600 to 300.
    if (offset_ != before) listeners_(normalizedPosition());
}

float ScrollView::normalizedPosition() const {
    return horizontal() ? horizontalNormalizedPosition() : verticalNormalizedPosition();
}

float ScrollView::verticalNormalizedPosition() const {
    float m = maxOffset();
    // Content that fits counts as showing its top, which also avoids dividing by zero.
    return m <= 0 ? 1 : 1 - offset_ / m;
}

void ScrollView::setVerticalNormalizedPosition(float v) {
    setOffset((1 - std::clamp(v, 0.0f, 1.0f)) * maxOffset());
}

float ScrollView::horizontalNormalizedPosition() const {
    float m = maxOffset();
    return m <= 0 ? 0 : offset_ / m;
}

void ScrollView::setHorizontalNormalizedPosition(float v) {
    setOffset(std::clamp(v, 0.0f, 1.0f) * maxOffset());
}

void ScrollView::setScrollbar(Scrollbar* s) {
    scrollbar_ = s;
    // Drops the link to the former bar, which could otherwise still move this view; null only
    // detaches.
    scrollbarLink_.reset();
    if (!s) return;
    s->setVertical(!horizontal());
    // The bar's value runs 0 at the top (or the left), as the offset does.
    scrollbarLink_ = s->onValueChanged([this](float v) {
        if (!syncing_) setOffset(v * maxOffset());
    });
    apply();
}

void ScrollView::drag(const PointerData& d) {
    // Dragging up (screen y decreasing) shows what lies further down; dragging left, what lies further right.
    setOffset(offset_ - (horizontal() ? d.delta.x : d.delta.y));
}

void ScrollView::lateUpdate() {
    if (content_)
        if (auto* layout = content_->get<LayoutGroup>()) layout->layout();
    setOffset(offset_);  // the content may have shrunk
}

void ScrollView::apply() {
    // The view owns the content's place along its axis only: a page may slide in across it.
    if (content_) {
        Vec2 at = content_->transform().anchoredPosition();
        content_->transform().setAnchoredPosition(horizontal() ? Vec2{-offset_, at.y} : Vec2{at.x, offset_});
    }
    if (Scrollbar* s = scrollbar_.get()) {
        syncing_ = true;
        float view = viewLength(), content = contentLength();
        s->setSize(content <= 0 ? 1 : std::min(1.0f, view / content));
        float m = maxOffset();
        // Set without notice, as the move came from the view. With content 1000, view 400 and
        // offset 150, the size is 0.4 and the value 150 / 600 = 0.25.
        s->setValue(m <= 0 ? 0 : offset_ / m, false);
        syncing_ = false;
    }
}

void ScrollView::draw(DrawContext& ctx) const {
    // Holds while the children draw; drawAfterChildren() has to pop it.
    ctx.pushClip();
}
void ScrollView::drawAfterChildren(DrawContext& ctx) const {
    ctx.popClip();
}

}  // namespace engine
