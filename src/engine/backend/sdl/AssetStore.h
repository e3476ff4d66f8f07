#pragma once
// The content bundles the backend draws and plays from. A sprite or sound is asked for by asset name; the
// bundles added last are asked first, so a newer bundle overrides an older one.
#include <memory>
#include <string>
#include <vector>

#include "engine/services/BundleAsset.h"

namespace engine {

class ContentBundle;

class AssetStore {
  public:
    void addBundle(std::shared_ptr<ContentBundle> bundle);
    void removeBundle(const std::string& bundleName);
    // The asset of that name and type ("sprite", "sound"), or none.
    std::shared_ptr<const BundleAsset> find(const std::string& name, const std::string& type) const;
    // Counts additions and removals, so that users can forget what they did not find before.
    unsigned generation() const { return generation_; }

  private:
    std::vector<std::shared_ptr<ContentBundle>> bundles_;
    unsigned generation_ = 0;
};

}  // namespace engine
