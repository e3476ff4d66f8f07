/*
 * Keeps content bundles in the order they were added and looks assets up from the newest back.
 */
#include "engine/backend/sdl/AssetStore.h"

#include <algorithm>

#include "engine/services/ContentBundle.h"

namespace engine {

void AssetStore::addBundle(std::shared_ptr<ContentBundle> bundle) {
    if (!bundle) return;
    bundles_.push_back(std::move(bundle));
    ++generation_;
}

void AssetStore::removeBundle(const std::string& bundleName) {
    // Every bundle of that name goes, and the generation rises even when none matched.
    std::erase_if(bundles_, [&](const auto& b) { return b->name() == bundleName; });
    ++generation_;
}

std::shared_ptr<const BundleAsset> AssetStore::find(const std::string& name, const std::string& type) const {
    for (auto it = bundles_.rbegin(); it != bundles_.rend(); ++it) {
        auto asset = (*it)->loadAsset(name);
        // An asset of another type does not end the search; an older bundle may still have the
        // right one.
        if (asset && asset->type == type) return asset;
    }
    return nullptr;
}

}  // namespace engine
