#pragma once
// engine::RectMask: its node's rectangle limits what its children show and where they take the pointer (a notice
// that scrolls through a bar, a panel's contents).
#include "engine/Component.h"
#include "engine/Draw.h"

namespace engine {

class RectMask : public Component {
  public:
    bool clipsChildren() const override { return true; }
    void draw(DrawContext& ctx) const override { ctx.pushClip(); }
    void drawAfterChildren(DrawContext& ctx) const override { ctx.popClip(); }
};

}  // namespace engine
