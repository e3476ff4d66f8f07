#include "engine/backend/sdl/SdlTextMeasurer.h"

#include <cmath>
#include <cstring>

#include "engine/backend/sdl/FontSet.h"

namespace engine {

namespace {
// Beyond this many remembered widths the table starts afresh (texts that change every frame, like timers).
constexpr std::size_t MAX_REMEMBERED = 20000;
}  // namespace

float SdlTextMeasurer::width(std::string_view utf8, float fontSize, bool bold) const {
    if (!fonts_.available() || fontSize <= 0) return approximate_.width(utf8, fontSize, bold);
    // The key is the text, then the size's own bytes (formatting a float every lookup cost more than the lookup).
    std::string key;
    key.reserve(utf8.size() + sizeof fontSize + 1);
    key.append(utf8);
    char size[sizeof fontSize];
    std::memcpy(size, &fontSize, sizeof fontSize);
    key.append(size, sizeof size);
    key.push_back(bold ? 'b' : 'r');
    auto it = widths_.find(key);
    if (it != widths_.end()) return it->second;
    // Measured at the nearest whole pixel size and scaled to the asked size.
    int px = std::max(1, static_cast<int>(std::lround(fontSize)));
    float w = static_cast<float>(fonts_.widthPx(utf8, px, bold)) * fontSize / static_cast<float>(px);
    if (widths_.size() >= MAX_REMEMBERED) widths_.clear();
    widths_.emplace(std::move(key), w);
    return w;
}

std::vector<std::string> SdlTextMeasurer::wrapLines(std::string_view utf8, float fontSize, bool bold,
                                                    float maxWidth) const {
    return breaker_.wrap(utf8, maxWidth, [&](std::string_view s) { return width(s, fontSize, bold); });
}

}  // namespace engine
