#pragma once
// Makes content bundles: each folder of files becomes one bundle file, and a manifest bundle named after the
// platform lists them all with their hashes. Used by the build's asset step and by tests that need bundles.
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/BundleManifest.h"

namespace engine {

class BundlePacker {
  public:
    // (path inside the bundle, bytes), packed in this order.
    using Files = std::vector<std::pair<std::string, std::vector<std::uint8_t>>>;

    struct Spec {
        std::string name;                   // "scenes", or "scenes.hd" for a variant
        std::filesystem::path folder = {};  // its files, walked in name order; or:
        Files files = {};                   // files given directly (used when folder is empty)
        std::vector<std::string> dependencies = {};
    };

    static std::vector<std::uint8_t> pack(const Files& files);
    // Every regular file below `folder`, with '/'-separated relative paths, in path order.
    static Files readFolder(const std::filesystem::path& folder);
    // Writes outDir/<name> for each spec and outDir/<platform>, the manifest bundle. Returns the manifest; throws
    // std::runtime_error when a file cannot be read or written.
    static BundleManifest writeAll(const std::filesystem::path& outDir, const std::string& platform,
                                   const std::vector<Spec>& specs);
};

}  // namespace engine
