#pragma once
// engine::Image: a sprite by asset name tinted by its colour, or a plain rectangle of its colour when it has no
// sprite. The fill amount shows a part of it (progress bars, timers); a round image shows only the ellipse that
// fits its rectangle (a square picture inside a round frame).
#include <string>

#include "engine/DrawList.h"
#include "engine/widgets/Graphic.h"

namespace engine {

class Image : public Graphic {
  public:
    const std::string& sprite() const { return sprite_; }
    Image& setSprite(std::string name) {
        changeLook(sprite_, std::move(name));
        return *this;
    }
    float fillAmount() const { return fill_; }
    Image& setFillAmount(float f);
    FillMethod fillMethod() const { return fillMethod_; }
    Image& setFillMethod(FillMethod m) {
        changeLook(fillMethod_, m);
        return *this;
    }

    bool round() const { return round_; }
    Image& setRound(bool on) {
        changeLook(round_, on);
        return *this;
    }

    void draw(DrawContext& ctx) const override;

  private:
    std::string sprite_;
    float fill_ = 1;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    bool round_ = false;
};

}  // namespace engine
