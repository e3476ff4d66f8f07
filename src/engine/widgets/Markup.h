#pragma once
// Colour markup of text widgets: <color=#rrggbb>..</color> (also #rrggbbaa and a few colour names),
// <b>..</b>, <i>..</i>, <size=n>..</size>. Anything else, an unknown or unmatched tag included, is shown as it
// stands. &lt; and &amp; stand for < and &, which is how escape() makes untrusted text safe to show.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct TextRun {
    std::string text;
    std::optional<Colour> colour;  // none: the widget's colour
    bool bold = false, italic = false;
    float size = 0;  // 0: the widget's size
    bool operator==(const TextRun&) const = default;
};

class Markup {
  public:
    static std::vector<TextRun> parse(std::string_view text);
    // The text a reader sees, without tags.
    static std::string strip(std::string_view text);
    // Text from players or web replies, made to show literally in a widget that reads markup.
    static std::string escape(std::string_view text);
    static std::optional<Colour> parseColour(std::string_view spec);
};

}  // namespace engine
