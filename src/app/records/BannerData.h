#pragma once
// A promotion banner and its buttons, as a banner feed would describe them. Nothing in this client fills
// GameApplication::bannerData yet; the banner view shows what it finds there.
#include <string>
#include <vector>

#include "engine/Math.h"

class BannerItem {
  public:
    std::string type;
    std::string btn;  // the button's picture address
    std::string syntax, addd, cost, bonus, value, comment;
    int ctype = 0;
    engine::Vec2 pos{};  // x: a fraction of the banner's width
    std::string urllink;
    int btype = 0, bstyle = 0;
    bool showTextButton = true;
};

class BannerData {
  public:
    int type = 0;
    std::string desc;
    std::string url;  // the background picture's address
    std::string idPack;
    std::vector<BannerItem> arrValue_type20;
    bool allowClose = false;
    engine::Vec2 posClose{};
};
