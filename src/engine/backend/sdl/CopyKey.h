#pragma once
// What the renderer keeps a copy of a picture by: the sprite, the part of its picture, the whole pixels it is drawn
// at, its tint and how it is cut. The maps hold keys that own their sprite name; a frame finds a copy with a key
// that views the item's name, so no string is built per item per frame.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

template <class Name>
struct CopyKeyOf {
    Name sprite;
    int x = 0, y = 0, w = 0, h = 0;  // the part of the picture; zero for a stand-in or a whole picture
    int drawnW = 0, drawnH = 0;      // zero where the copy keeps the picture's own size
    std::uint32_t tint = 0;          // red, green, blue and alpha, a byte each
    std::uint32_t cut = 0;           // COPY_ROUND, COPY_STAND_IN, COPY_TINTED, COPY_ROWS
};

using CopyKey = CopyKeyOf<std::string>;
using CopyKeyView = CopyKeyOf<std::string_view>;
// Cut to the ellipse that fits it; a painted stand-in (not a picture); a stand-in painted to be tinted; an opaque
// part kept as it is, to be copied as rows in the target's pixel format.
inline constexpr std::uint32_t COPY_ROUND = 1, COPY_STAND_IN = 2, COPY_TINTED = 4, COPY_ROWS = 8;

// A stand-in painted at w x h pixels, to be tinted or not.
inline CopyKeyView standInKey(std::string_view sprite, int w, int h, bool tinted) {
    return {sprite, 0, 0, 0, 0, w, h, 0, COPY_STAND_IN | (tinted ? COPY_TINTED : 0)};
}

inline CopyKey owned(const CopyKeyView& v) {
    return {std::string(v.sprite), v.x, v.y, v.w, v.h, v.drawnW, v.drawnH, v.tint, v.cut};
}

struct CopyKeyHash {
    using is_transparent = void;
    template <class Name>
    std::size_t operator()(const CopyKeyOf<Name>& k) const {
        std::size_t h = std::hash<std::string_view>{}(std::string_view(k.sprite));
        auto mix = [&h](std::uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
        auto pair = [](int a, int b) {
            return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) | static_cast<std::uint32_t>(b);
        };
        mix(pair(k.x, k.y)), mix(pair(k.w, k.h)), mix(pair(k.drawnW, k.drawnH));
        mix((static_cast<std::uint64_t>(k.tint) << 32) | k.cut);
        return h;
    }
};

struct CopyKeyEqual {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const CopyKeyOf<A>& a, const CopyKeyOf<B>& b) const {
        return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h && a.drawnW == b.drawnW && a.drawnH == b.drawnH &&
               a.tint == b.tint && a.cut == b.cut && std::string_view(a.sprite) == std::string_view(b.sprite);
    }
};

}  // namespace engine
