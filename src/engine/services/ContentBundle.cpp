/*
 * Checks a bundle's bytes against a SHA-256, parses them into an entry table, and hands out assets
 * by name or type. Parsing copies no asset data: entries hold offsets into the bundle's bytes, and
 * an asset is copied out the first time it is asked for, then kept and shared. Three name indexes
 * serve the lookups. Unloading drops the bytes and the kept assets but not the entry table, so
 * names can still be listed while loading gives nothing.
 */
#include "engine/services/ContentBundle.h"

#include <fmt/format.h>
#include <openssl/sha.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>

namespace engine {

namespace {
std::string lower(std::string s) {
    // tolower() is undefined for negative values, which a plain char above 127 can be, hence the
    // cast.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string stripExtension(const std::string& path) {
    size_t slash = path.rfind('/');
    size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder: "cards.v2/back" stays whole, while
    // "cards/back.png" becomes "cards/back".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    return path.substr(0, dot);
}

std::string baseName(const std::string& path) {
    std::string stem = stripExtension(path);
    size_t slash = stem.rfind('/');
    return slash == std::string::npos ? stem : stem.substr(slash + 1);
}

// Bounds-checked big-endian reads over the bundle's bytes.
struct Reader {
    // A reference to the caller's buffer, which must not be moved or changed while the reader is
    // in use.
    const std::vector<std::uint8_t>& b;
    std::size_t at = 0;
    // Once false it stays false and later reads give zero or an empty text, so a caller can do
    // several reads and test once.
    bool ok = true;

    std::uint64_t read(int width) {
        // `at` never passes the end, so the subtraction cannot wrap, whereas `at` plus a huge
        // length could.
        if (!ok || b.size() - at < static_cast<std::size_t>(width)) {
            ok = false;
            return 0;
        }
        std::uint64_t v = 0;
        // The bytes 1 and 2 give (1 << 8) | 2 = 258.
        for (int i = 0; i < width; ++i) v = (v << 8) | b[at++];
        return v;
    }
    std::string text(std::size_t n) {
        if (!ok || b.size() - at < n) {
            ok = false;
            return {};
        }
        std::string s(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
        return s;
    }
};
}  // namespace

std::string BundleAsset::nameForPath(const std::string& path) {
    return baseName(path);
}

std::string BundleAsset::typeForPath(const std::string& path) {
    size_t dot = path.rfind('.');
    // With a dot only in a folder name, as in "cards.v2/back", this yields "v2/back", which
    // matches no extension and falls through to DATA.
    std::string ext = dot == std::string::npos ? "" : lower(path.substr(dot + 1));
    if (ext == "png" || ext == "jpg" || ext == "jpeg") return SPRITE;
    if (ext == "ogg" || ext == "wav") return SOUND;
    if (ext == "ttf" || ext == "otf") return FONT;
    if (ext == "txt" || ext == "json") return TEXT;
    return DATA;
}

std::string ContentBundle::sha256Hex(const std::vector<std::uint8_t>& bytes) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(bytes.data(), bytes.size(), digest);
    std::string hex;
    // Two digits per byte, zero-padded, so 10 gives "0a" and the text is always 64 characters, in
    // lower case.
    for (unsigned char c : digest) hex += fmt::format("{:02x}", c);
    return hex;
}

std::shared_ptr<ContentBundle> ContentBundle::open(const std::string& name, std::vector<std::uint8_t> bytes,
                                                   const std::string& expectedHash, std::string* error) {
    std::string actual = sha256Hex(bytes);
    // The computed hash is lower case, so the listed one is lowered to match. An empty hash is
    // refused here and never means "skip the check"; that is what openUnchecked() is for.
    if (expectedHash.empty() || lower(expectedHash) != actual) {
        if (error) {
            *error = fmt::format("bundle {} refused: its SHA-256 is {}, the manifest lists {}", name, actual,
                                 expectedHash.empty() ? "none" : expectedHash);
        }
        return nullptr;
    }
    return parse(name, std::move(bytes), error);
}

std::shared_ptr<ContentBundle> ContentBundle::openUnchecked(const std::string& name, std::vector<std::uint8_t> bytes,
                                                            std::string* error) {
    return parse(name, std::move(bytes), error);
}

// Reads what BundlePacker::pack writes and accepts it only if the entries fill the buffer exactly.
// Nothing is returned on failure, so a half-read bundle is never seen.
std::shared_ptr<ContentBundle> ContentBundle::parse(const std::string& name, std::vector<std::uint8_t> bytes,
                                                    std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<ContentBundle> {
        if (error) *error = fmt::format("bundle {} is not readable: {}", name, why);
        return nullptr;
    };
    const std::size_t magicLength = std::strlen(MAGIC);
    if (bytes.size() < magicLength || std::memcmp(bytes.data(), MAGIC, magicLength) != 0) {
        return fail("not a content bundle");
    }
    auto bundle = std::shared_ptr<ContentBundle>(new ContentBundle());
    bundle->name_ = name;
    Reader r{bytes, magicLength};
    std::uint64_t count = r.read(4);
    std::set<std::string> paths;
    // The count comes from the data and may be huge; the loop ends at the first failed read, and
    // no memory is reserved from it.
    for (std::uint64_t i = 0; i < count && r.ok; ++i) {
        Entry e;
        // If the length cannot be read it comes back as 0 with `ok` false, and the test after the
        // size catches it.
        e.path = r.text(r.read(2));
        e.type = r.text(r.read(2));
        std::uint64_t size = r.read(8);
        // Compared with what is left, not added to the position, so a huge size cannot overflow.
        // Passing this also means the size fits size_t.
        if (!r.ok || size > bytes.size() - r.at) return fail("cut short");
        // Assets are handed out by path: a second one under the same path could never be had as itself.
        if (!paths.insert(e.path).second) return fail(fmt::format("the path \"{}\" twice", e.path));
        e.offset = r.at;
        e.size = static_cast<std::size_t>(size);
        r.at += e.size;
        bundle->entries_.push_back(std::move(e));
    }
    // Needed for a buffer that ends inside the count: the loop never runs then.
    if (!r.ok) return fail("cut short");
    if (r.at != bytes.size()) return fail("bytes after the last asset");
    for (std::size_t i = 0; i < bundle->entries_.size(); ++i) {
        const std::string& path = bundle->entries_[i].path;
        // "cards/back.png" is filed as itself, as "cards/back" and as "back". emplace() keeps the
        // first entry under a key, so of two files called "back" in different folders the bare
        // name gives the one packed earlier.
        bundle->byPath_.emplace(path, i);
        bundle->byStem_.emplace(stripExtension(path), i);
        bundle->byBase_.emplace(baseName(path), i);
    }
    // Moved only now, because the reader and the length checks above use `bytes`. The offsets stay
    // right, as the contents do not change.
    bundle->data_ = std::move(bytes);
    return bundle;
}

// The pointer leads into the entry table, which unload() leaves alone.
const ContentBundle::Entry* ContentBundle::find(const std::string& name) const {
    // The path itself first, then the path without its extension, then the bare name: the first entry of each.
    for (const auto* index : {&byPath_, &byStem_, &byBase_})
        if (auto it = index->find(name); it != index->end()) return &entries_[it->second];
    return nullptr;
}

bool ContentBundle::contains(const std::string& name) const {
    return find(name) != nullptr;
}

std::shared_ptr<const BundleAsset> ContentBundle::materialise(const Entry& e) {
    // Repeated loads of one asset share a single object, whichever of its names was used.
    if (auto it = loaded_.find(e.path); it != loaded_.end()) return it->second;
    if (unloaded_) return nullptr;
    auto asset = std::make_shared<BundleAsset>();
    asset->path = e.path;
    asset->name = baseName(e.path);
    asset->type = e.type;
    auto begin = data_.begin() + static_cast<std::ptrdiff_t>(e.offset);
    // A copy, not a view, so an asset already handed out outlives unload().
    asset->bytes =
        std::make_shared<const std::vector<std::uint8_t>>(begin, begin + static_cast<std::ptrdiff_t>(e.size));
    loaded_[e.path] = asset;
    return asset;
}

std::shared_ptr<const BundleAsset> ContentBundle::loadAsset(const std::string& name) {
    if (unloaded_) return nullptr;
    const Entry* e = find(name);
    return e ? materialise(*e) : nullptr;
}

std::vector<std::shared_ptr<const BundleAsset>> ContentBundle::loadAllAssets(const std::string& type) {
    std::vector<std::shared_ptr<const BundleAsset>> out;
    if (unloaded_) return out;
    // In packed order. Each asset of the type is copied out here, if it was not loaded before.
    for (const auto& e : entries_) {
        if (e.type == type) out.push_back(materialise(e));
    }
    return out;
}

std::vector<std::string> ContentBundle::assetPaths() const {
    std::vector<std::string> out;
    for (const auto& e : entries_) out.push_back(e.path);
    return out;
}

void ContentBundle::unload() {
    unloaded_ = true;
    // Swapping with an empty vector frees the memory; clear() would keep the capacity.
    std::vector<std::uint8_t>().swap(data_);
    loaded_.clear();
}

}  // namespace engine
