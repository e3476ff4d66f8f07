#pragma once
// Placeholder until the home screen's banners are built: the component of the banner-view template, which every
// scene makes hidden, with the parts the banners will use. Showing a banner does nothing yet.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

class BannerScene : public engine::Behaviour {
  public:
    engine::Ref<engine::Button> close;
    engine::Ref<engine::Image> bg;
    int index = 0;
    std::vector<engine::Ref<engine::Button>> buttons;

    void showBanner(int bannerIndex) { index = bannerIndex; }
};
