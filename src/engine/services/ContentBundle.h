#pragma once
// A content bundle: named assets packed into one file, checked against the SHA-256 its manifest lists before
// anything in it is used.
//
// File layout (integers big-endian):
//   "FERROBUNDLE1\n"                       13 bytes
//   u32 asset count
//   per asset: u16 path length, path (UTF-8), u16 type length, type, u64 size, the asset's bytes
// No path comes twice: a bundle that lists one twice is not readable.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/services/BundleAsset.h"

namespace engine {

class ContentBundle {
  public:
    static constexpr const char* MAGIC = "FERROBUNDLE1\n";

    // The bundle when `bytes` hash to `expectedHash` (lower- or upper-case hex) and parse; else none and why.
    static std::shared_ptr<ContentBundle> open(const std::string& name, std::vector<std::uint8_t> bytes,
                                               const std::string& expectedHash, std::string* error);
    // Without a hash to check against: only for the manifest bundle, which cannot list its own hash.
    static std::shared_ptr<ContentBundle> openUnchecked(const std::string& name, std::vector<std::uint8_t> bytes,
                                                        std::string* error);
    static std::string sha256Hex(const std::vector<std::uint8_t>& bytes);

    const std::string& name() const { return name_; }

    // By path ("cards/back.png"), path without extension ("cards/back") or name ("back"), in that order. The
    // same asset object is handed out each time. None when absent or after unload().
    std::shared_ptr<const BundleAsset> loadAsset(const std::string& name);
    // Every asset of the type, in packing order.
    std::vector<std::shared_ptr<const BundleAsset>> loadAllAssets(const std::string& type);
    std::vector<std::string> assetPaths() const;
    bool contains(const std::string& name) const;

    // Drops the bundle's bytes; assets already loaded stay usable.
    void unload();
    bool unloaded() const { return unloaded_; }

  private:
    struct Entry {
        std::string path;
        std::string type;
        std::size_t offset;
        std::size_t size;
    };
    static std::shared_ptr<ContentBundle> parse(const std::string& name, std::vector<std::uint8_t> bytes,
                                                std::string* error);
    const Entry* find(const std::string& name) const;
    std::shared_ptr<const BundleAsset> materialise(const Entry& entry);

    std::string name_;
    std::vector<std::uint8_t> data_;
    std::vector<Entry> entries_;
    // Where find() looks, made once: each path, each path without its extension and each bare name, with the
    // first entry that has it (a name no bundle holds, as a painted card's is, costs three look-ups, not three
    // passes over every path).
    std::unordered_map<std::string, std::size_t> byPath_, byStem_, byBase_;
    std::map<std::string, std::shared_ptr<const BundleAsset>> loaded_;
    bool unloaded_ = false;
};

}  // namespace engine
