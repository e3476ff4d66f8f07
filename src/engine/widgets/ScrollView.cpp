#include "engine/widgets/ScrollView.h"

#include <algorithm>

#include "engine/Draw.h"
#include "engine/Node.h"
#include "engine/widgets/Scrollbar.h"
#include "engine/widgets/VerticalLayout.h"

namespace engine {

Node& ScrollView::content() {
    if (!content_) setContent(node().child("Content"));
    return *content_;
}

void ScrollView::setContent(Node& n) {
    content_ = n;
    Transform& t = n.transform();
    Vec2 size = t.size();
    t.setAnchors({0, 1}, {1, 1});
    t.setPivot({0.5f, 1});
    t.setSizeDelta({0, size.y});
    apply();
}

float ScrollView::maxOffset() const {
    if (!content_) return 0;
    return std::max(0.0f, content_->transform().size().y - node().transform().size().y);
}

void ScrollView::setOffset(float y) {
    float before = offset_;
    offset_ = std::clamp(y, 0.0f, maxOffset());
    apply();
    if (offset_ != before) listeners_(verticalNormalizedPosition());
}

float ScrollView::verticalNormalizedPosition() const {
    float m = maxOffset();
    return m <= 0 ? 1 : 1 - offset_ / m;
}

void ScrollView::setVerticalNormalizedPosition(float v) {
    setOffset((1 - std::clamp(v, 0.0f, 1.0f)) * maxOffset());
}

void ScrollView::setScrollbar(Scrollbar* s) {
    scrollbar_ = s;
    scrollbarLink_.reset();
    if (!s) return;
    s->setVertical(true);
    // The bar's value runs 0 at the top, as the offset does.
    scrollbarLink_ = s->onValueChanged([this](float v) {
        if (!syncing_) setOffset(v * maxOffset());
    });
    apply();
}

void ScrollView::drag(const PointerData& d) {
    // Dragging up (screen y decreasing) shows what lies further down.
    setOffset(offset_ - d.delta.y);
}

void ScrollView::lateUpdate() {
    if (content_)
        if (auto* layout = content_->get<VerticalLayout>()) layout->layout();
    setOffset(offset_);  // the content may have shrunk
}

void ScrollView::apply() {
    if (content_) content_->transform().setAnchoredPosition({0, offset_});
    if (Scrollbar* s = scrollbar_.get()) {
        syncing_ = true;
        float viewH = node().transform().size().y, contentH = content_ ? content_->transform().size().y : 0;
        s->setSize(contentH <= 0 ? 1 : std::min(1.0f, viewH / contentH));
        float m = maxOffset();
        s->setValue(m <= 0 ? 0 : offset_ / m, false);
        syncing_ = false;
    }
}

void ScrollView::draw(DrawContext& ctx) const {
    ctx.pushClip();
}
void ScrollView::drawAfterChildren(DrawContext& ctx) const {
    ctx.popClip();
}

}  // namespace engine
