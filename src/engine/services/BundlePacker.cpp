/*
 * Serialises files into the binary layout that ContentBundle parses, and writes a folder of such
 * bundles with their manifest. For each spec the files are gathered, packed, written and hashed;
 * the collected manifest is then packed as the single asset of a bundle named after the platform.
 * Problems surface as exceptions, and bundles written before one stay on disk.
 */
#include "engine/services/BundlePacker.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "engine/services/AtomicFile.h"
#include "engine/services/ContentBundle.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// Big-endian, highest byte first, as the bundle reader expects: 258 in a width of 2 gives the
// bytes 1 and 2. Bits above the width are dropped.
void put(std::vector<std::uint8_t>& out, std::uint64_t value, int width) {
    for (int shift = (width - 1) * 8; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}
// The length goes in two bytes, so a longer text is refused rather than written with a length that
// was cut.
void putText(std::vector<std::uint8_t>& out, const std::string& text) {
    if (text.size() > 0xFFFF) throw std::runtime_error("bundle entry name too long: " + text.substr(0, 40));
    put(out, text.size(), 2);
    out.insert(out.end(), text.begin(), text.end());
}
void writeFile(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::string error =
        AtomicFile::write(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), 0644);
    if (!error.empty()) throw std::runtime_error(error);
}
}  // namespace

// Layout: the magic, a 4-byte count, then for each file its path and type, each behind a 2-byte
// length, an 8-byte size and the bytes. "a.txt" holding 3 bytes takes 2+5+2+4+8+3 = 24.
// ContentBundle::parse must change together with this.
std::vector<std::uint8_t> BundlePacker::pack(const Files& files) {
    std::vector<std::uint8_t> out(ContentBundle::MAGIC, ContentBundle::MAGIC + std::strlen(ContentBundle::MAGIC));
    put(out, files.size(), 4);
    for (const auto& [path, bytes] : files) {
        std::string type = path == BundleManifest::ASSET_NAME ? BundleAsset::MANIFEST : BundleAsset::typeForPath(path);
        putText(out, path);
        putText(out, type);
        put(out, bytes.size(), 8);
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

BundlePacker::Files BundlePacker::readFolder(const fs::path& folder) {
    Files files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        auto bytes = AtomicFile::read(entry.path());
        if (!bytes) throw std::runtime_error("cannot read " + entry.path().string());
        files.emplace_back(fs::relative(entry.path(), folder).generic_string(),
                           std::vector<std::uint8_t>(bytes->begin(), bytes->end()));
    }
    // Directory iteration has no set order; sorting gives the same files the same bytes, and so
    // the same hash, on each build.
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return files;
}

BundleManifest BundlePacker::writeAll(const fs::path& outDir, const std::string& platform,
                                      const std::vector<Spec>& specs) {
    fs::create_directories(outDir);
    BundleManifest manifest;
    for (const auto& spec : specs) {
        // The platform's name is taken by the manifest bundle, which would overwrite this one, and
        // a '/' would lead out of the flat folder.
        if (spec.name.empty() || spec.name == platform || spec.name.find('/') != std::string::npos) {
            throw std::runtime_error(fmt::format("\"{}\" cannot name a bundle", spec.name));
        }
        auto bytes = pack(spec.folder.empty() ? spec.files : readFolder(spec.folder));
        writeFile(outDir / spec.name, bytes);
        // The hash and size come from the very bytes just written. A name given twice replaces
        // both the file and its entry.
        manifest.add(spec.name, {ContentBundle::sha256Hex(bytes), spec.dependencies, bytes.size()});
    }
    std::string json = manifest.toJson();
    // Written last, so a new manifest appears only when the bundles it lists are in place.
    writeFile(outDir / platform,
              pack({{BundleManifest::ASSET_NAME, std::vector<std::uint8_t>(json.begin(), json.end())}}));
    return manifest;
}

}  // namespace engine
