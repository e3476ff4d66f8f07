/*
 * Picks a sprite for each of the five stars from the user's level, once at start; a star that is
 * not found is skipped.
 */
#include "table/seats/widgets/VipView.h"

#include "app/GameApplication.h"
#include "engine/Node.h"
#include "engine/widgets/Image.h"
#include "session/User.h"

std::string VipView::starSprite(int i, int v) const {
    // Star 1 has a = 3: level 2 leaves it empty, 3 makes it half, 4 full.
    const int a = 2 * i + 1;
    return a < v ? s_2 : (a == v ? s_1 : s_0);
}

void VipView::start() {
    const int v = GameApplication::user().vip;
    for (int i = 0; i < static_cast<int>(imgs.size()); ++i) {
        auto& image = imgs[static_cast<std::size_t>(i)];
        image = bind<engine::Image>("Star " + std::to_string(i));
        if (image) image->setSprite(starSprite(i, v));
    }
}
