#pragma once
// The content manifest: every bundle with its SHA-256 and its direct dependencies. It travels as the asset
// "manifest" of the bundle named after the platform. A bundle named "base.variant" is a variant of "base".
//
// Manifest layout (JSON):
//   {"format": 1, "bundles": {"<name>": {"hash": "<sha256 hex>", "size": <bytes>, "dependencies": ["<name>", ...]},
//   ...}}
// "size" may be left out (a download is then held to the web requests' cap); a bundle larger than its size is
// refused while it arrives.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class BundleManifest {
  public:
    static constexpr const char* ASSET_NAME = "manifest";
    static constexpr int FORMAT = 1;
    // A manifest naming more bundles than this is refused: no deployment comes near it, and it bounds what a
    // content host can make the client hold and walk.
    static constexpr std::size_t MAX_BUNDLES = 4096;

    struct Bundle {
        std::string hash;
        std::vector<std::string> dependencies;
        std::uint64_t size = 0;  // 0: not told
    };

    // None (and why) when the text is not a manifest (not JSON, nested past the JSON reader's depth limit, more
    // than MAX_BUNDLES bundles).
    static std::optional<BundleManifest> parse(const std::string& json, std::string* error);
    std::string toJson() const;

    void add(const std::string& name, Bundle bundle) { bundles_[name] = std::move(bundle); }
    bool has(const std::string& name) const { return bundles_.count(name) != 0; }
    std::vector<std::string> allBundles() const;
    // Bundles whose name carries a variant ("scenes.hd").
    std::vector<std::string> allBundlesWithVariant() const;
    // Empty for a bundle the manifest does not list.
    std::string hash(const std::string& name) const;
    // The bundle's size in bytes; 0 when the manifest does not tell it.
    std::uint64_t size(const std::string& name) const;
    std::vector<std::string> directDependencies(const std::string& name) const;
    // Every bundle this one needs, directly or not, each once, dependencies before the bundles that need them.
    // A cycle is cut where it closes.
    std::vector<std::string> allDependencies(const std::string& name) const;

  private:
    std::map<std::string, Bundle> bundles_;
};

}  // namespace engine
