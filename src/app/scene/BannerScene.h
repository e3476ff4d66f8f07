#pragma once
// The promotion banner over a scene (the template "prefabs/bannerView", which every scene makes hidden): the
// background picture of a banner of GameApplication::bannerData and up to three buttons, each shown once its
// picture has arrived; the close button shows once every button's picture has, when the banner allows closing.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

class BannerScene : public engine::Behaviour {
  public:
    static constexpr int MAX_BUTTONS = 3;
    // The width the buttons' x fractions are of.
    static constexpr float BANNER_WIDTH = 937;

    engine::Ref<engine::Button> close;
    engine::Ref<engine::Image> bg;
    int index = 0;
    std::vector<engine::Ref<engine::Button>> buttons;

    // Shows banner `bannerIndex`; an index outside the list shows nothing.
    void showBanner(int bannerIndex);
    void exitBanner();
    // Pictures of the banner shown that have arrived.
    int arrived() const { return arrived_; }

  private:
    int arrived_ = 0;
    int expected_ = 0;
};
