/*
 * Loads the manifest bundle first, then walks the listed bundles and fetches each one after its
 * dependencies. Without a readable manifest it returns one error and no bundles; after that, a
 * bundle that fails adds its error and the rest still load.
 */
#include "engine/services/BundleFolder.h"

#include <set>

#include "engine/services/BundleSource.h"
#include "engine/services/ContentBundle.h"

namespace engine {

BundleFolder::Loaded BundleFolder::loadAll(const std::string& folder, const std::string& platform) {
    Loaded out;
    BundleSource source(folder, nullptr);
    auto manifestRequest = source.fetchManifestBundle(platform);
    if (!manifestRequest->bundle()) {
        out.errors.push_back(manifestRequest->error());
        return out;
    }
    std::string error;
    auto manifest = BundleSource::manifestOf(*manifestRequest->bundle(), &error);
    if (!manifest) {
        out.errors.push_back(error);
        return out;
    }
    std::set<std::string> done;
    for (const auto& listed : manifest->allBundles()) {
        std::vector<std::string> order = manifest->allDependencies(listed);
        order.push_back(listed);
        for (const auto& name : order) {
            // Marked before the fetch, so a bundle shared by several others is read once and, if
            // it fails, reported once.
            if (!done.insert(name).second) continue;
            // Read from disk, so the request is settled when it returns.
            auto request = source.fetch(name, manifest->hash(name));
            if (request->bundle())
                out.bundles.push_back(request->bundle());
            else
                out.errors.push_back(request->error());
        }
    }
    return out;
}

}  // namespace engine
