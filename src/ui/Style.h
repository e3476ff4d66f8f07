#pragma once
// The look of texts on our screens: the palette's text colours and the type scale of assets/art/palette.css,
// which the art is drawn with (a test holds the two together), as text styles for the builders (ui/Build.h).
#include "engine/DrawList.h"
#include "engine/Math.h"

namespace ui {

namespace palette {
inline constexpr engine::Colour GOLD = engine::Colour::rgba(0xe8, 0xbd, 0x52);
inline constexpr engine::Colour CREAM = engine::Colour::rgba(0xff, 0xf3, 0xd6);
inline constexpr engine::Colour DIM = engine::Colour::rgba(0xa8, 0xb8, 0xae);
inline constexpr engine::Colour WHITE = engine::Colour::white();
}  // namespace palette

struct TextStyle {
    float size = 24;
    engine::Colour colour = palette::CREAM;
    engine::TextAlign align = engine::TextAlign::Centre;
    bool bold = false;
    bool wrap = false;

    constexpr TextStyle withColour(engine::Colour c) const {
        TextStyle s = *this;
        s.colour = c;
        return s;
    }
    constexpr TextStyle withSize(float points) const {
        TextStyle s = *this;
        s.size = points;
        return s;
    }
    constexpr TextStyle withAlign(engine::TextAlign a) const {
        TextStyle s = *this;
        s.align = a;
        return s;
    }
    constexpr TextStyle wrapped() const {
        TextStyle s = *this;
        s.wrap = true;
        return s;
    }
};

// The type scale, largest first.
namespace type {
inline constexpr TextStyle DISPLAY{44, palette::GOLD, engine::TextAlign::Centre, true};
inline constexpr TextStyle TITLE{32, palette::CREAM, engine::TextAlign::Centre, true};
inline constexpr TextStyle HEADING{28, palette::CREAM, engine::TextAlign::Centre, true};
inline constexpr TextStyle BODY{24, palette::CREAM};
inline constexpr TextStyle CAPTION{18, palette::DIM};
// Button captions: white on the coloured plates.
inline constexpr TextStyle BUTTON{26, palette::WHITE, engine::TextAlign::Centre, true};
}  // namespace type

}  // namespace ui
