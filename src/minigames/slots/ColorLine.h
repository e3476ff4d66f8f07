#pragma once
// The colour of each payline (8-bit red, green, blue, alpha), for the payline buttons and frames.
#include <cstdint>

class ColorLine {
  public:
    struct Rgba {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        bool operator==(const Rgba&) const = default;
    };
    // The colour of payline 1..10, kept as the last one given; any other number gives that last one
    // (transparent black before the first).
    Rgba getColorLine(int line);

    Rgba color{};
};
