#pragma once
// The two floating texts of the Mau Binh table over its seats: a row's value on the card layer, and a gold change
// rising on the effect layer (templates "prefabs/Binh/BinhTextChi" and "prefabs/Binh/agPlus", built by
// BinhTemplates). Every text is shown literally.
#include <cstdint>
#include <string>

#include "engine/Math.h"

class BinhFloatingTexts {
  public:
    static constexpr const char* BINH_TEXT_TEMPLATE = "prefabs/Binh/BinhTextChi";
    static constexpr const char* BINH_AG_PLUS_TEMPLATE = "prefabs/Binh/agPlus";
    static constexpr float BINH_TEXT_SECONDS = 1.5f;
    static constexpr float BINH_AG_RISE = 70;
    static constexpr float BINH_AG_SECONDS = 2;
    static constexpr float LONG_BINH_TEXT_SIZE = 65;

    // A row value at (x, y) of the card layer for 1.5 s (a text of more than 10 characters smaller), and a gold
    // change rising 70 from (x, y) over 2 s (white for a loss).
    static void showBinhValue(float vpos_x, float vpos_y, const std::string& str, engine::Colour color);
    static void showAgPlus_Binh(std::int64_t count, float pos_x, float pos_y);
};
