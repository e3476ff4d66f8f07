#pragma once
// One asset taken from a content bundle. It owns its bytes, so it stays usable after the bundle's data is released.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct BundleAsset {
    // Asset types, from the file extension when packed.
    static constexpr const char* SPRITE = "sprite";      // .png .jpg .jpeg
    static constexpr const char* SOUND = "sound";        // .ogg .wav
    static constexpr const char* FONT = "font";          // .ttf .otf
    static constexpr const char* TEXT = "text";          // .txt .json
    static constexpr const char* MANIFEST = "manifest";  // the bundle builder's manifest
    static constexpr const char* DATA = "data";          // anything else

    std::string path;  // inside the bundle, '/'-separated: "cards/back.png"
    std::string name;  // the file name without extension: "back"
    std::string type;
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;

    std::string text() const { return bytes ? std::string(bytes->begin(), bytes->end()) : std::string(); }
    static std::string typeForPath(const std::string& path);
    // The asset name a path gives: the file name without its folder and extension ("cards/back.png": "back").
    static std::string nameForPath(const std::string& path);
};

}  // namespace engine
