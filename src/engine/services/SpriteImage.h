#pragma once
// A picture that arrived as bytes (a web image, a sprite asset of a content bundle), ready to be drawn once the
// backend's image decoder has registered it under `name`. The engine itself decodes nothing: the decoder that the
// backend installs reads the bytes into its own texture; the built-in one only reads PNG and JPEG headers for the
// size, enough for layout and headless tests.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct SpriteImage {
    std::string name;  // the sprite name the draw list refers to
    int width = 0;
    int height = 0;
    // The rectangle of the picture that the sprite shows and its pivot (0..1 of the rectangle): a web image covers
    // the whole picture with the pivot at the lower-left corner.
    int rectX = 0, rectY = 0, rectWidth = 0, rectHeight = 0;
    float pivotX = 0, pivotY = 0;
    std::shared_ptr<const std::vector<std::uint8_t>> encoded;
    // Whatever the backend keeps for drawing it (a texture); none in the headless engine.
    std::shared_ptr<void> backendData;
};

// Turns encoded bytes into a sprite named `name`, or none when the bytes are not a picture it can read.
using ImageDecoder = std::function<std::shared_ptr<SpriteImage>(const std::string& name,
                                                                std::shared_ptr<const std::vector<std::uint8_t>>)>;

// The built-in decoder: PNG and JPEG sizes from their headers.
std::shared_ptr<SpriteImage> decodeImageHeader(const std::string& name,
                                               std::shared_ptr<const std::vector<std::uint8_t>> bytes);

}  // namespace engine
