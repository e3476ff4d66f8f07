#pragma once
// Every bundle of a bundle folder on disk, as its manifest lists them, each checked against the manifest's hash
// (the build packs our art and sounds into such a folder). Dependencies come before the bundles that need them.
//
//     auto loaded = engine::BundleFolder::loadAll(folder, "Android");
//     for (auto& bundle : loaded.bundles) backend.addBundle(bundle);
#include <memory>
#include <string>
#include <vector>

namespace engine {

class ContentBundle;

class BundleFolder {
  public:
    struct Loaded {
        std::vector<std::shared_ptr<ContentBundle>> bundles;
        std::vector<std::string> errors;  // bundles that could not be read or did not match their hash
    };
    static Loaded loadAll(const std::string& folder, const std::string& platform);
};

}  // namespace engine
