#include "commerce/RowPictures.h"

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "table/seats/SeatAvatar.h"

std::string RowPictures::spriteFor(engine::Behaviour& owner, const std::string& url, Arrived arrived) {
    if (auto known = sprites_.find(url); known != sprites_.end()) return known->second;
    if (!url.empty() && asked_.insert(url).second)
        SeatAvatar::load(owner, url, [this, url, arrived = std::move(arrived)](const std::string& sprite) {
            // The routine is the owner's, and this record lives as long as it: both end together.
            sprites_[url] = sprite;
            if (arrived) arrived(url, sprite);
        });
    return STAND_IN;
}
