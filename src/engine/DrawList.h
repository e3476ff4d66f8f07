#pragma once
// The frame's picture as a flat list, in drawing order (later items on top). Rectangles are in screen units
// (1280 wide, y downwards); a backend scales them to its window.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class TextAlign { Left, Centre, Right };
enum class FillMethod { Horizontal, Vertical, Radial };

struct DrawItem {
    enum class Kind { Rect, Sprite, Text, PushClip, PopClip };
    Kind kind = Kind::Rect;
    Rect rect;        // bounds on screen; for clips the clip rectangle
    float angle = 0;  // turn about the rectangle's centre, degrees, counter-clockwise
    // The item's own width and height on screen before the turn (for a turned item `rect` is its bounding box);
    // zero when not known, as for items made by hand.
    Vec2 extent;
    Colour colour;  // alpha already multiplied by the node alphas
    std::string sprite;
    std::string text;  // one run of one colour (markup removed)
    float fontSize = 0;
    bool bold = false, italic = false;
    TextAlign align = TextAlign::Left;
    // Text effects. With `gradient`, the run goes from `colour` at the top of its line to `colourBottom` at its
    // bottom. With `shadow`, it is drawn first `shadowOffset` away (screen units, y downwards) in `shadowColour`.
    bool gradient = false;
    Colour colourBottom;
    bool shadow = false;
    Colour shadowColour;
    Vec2 shadowOffset;
    float fill = 1;  // images: the shown fraction
    FillMethod fillMethod = FillMethod::Horizontal;
    // Images: drawn only inside the ellipse that fits the rectangle (a picture in a round frame).
    bool round = false;
    std::uint64_t node = 0;  // Node::id() of the node that drew it
    bool ambient = false;    // drawn by an ambient decoration (Node::ambient)
    // A picture whose axes do not project at right angles (a flat picture under a 3D view, turned about the
    // vertical): its four corners on screen, the picture's top-left, top-right, bottom-right and bottom-left,
    // drawn as two textured triangles. Every other item leaves this off.
    bool skewed = false;
    std::array<Vec2, 4> corners{};

    // Turned on screen: a turn of a hundredth of a degree or less is drawn upright.
    bool turned() const { return angle > 0.01f || angle < -0.01f; }

    bool operator==(const DrawItem&) const = default;
};

struct DrawList {
    Vec2 screen{1280, 720};
    std::vector<DrawItem> items;

    void clear() { items.clear(); }
    // Equal lists draw the same picture (with the same pictures behind the sprite names).
    bool operator==(const DrawList&) const = default;
    // Takes the items of ambient decorations (DrawItem::ambient) as `shown` has them, where the two lists line up
    // (the same length, and each ambient item in one is an ambient item of the same kind in the other); false,
    // changing nothing, where they do not. `changed`, when given, tells whether any item it took differed.
    bool holdAmbientAs(const DrawList& shown, bool* changed = nullptr);
    // Test and tool helpers.
    std::vector<const DrawItem*> ofKind(DrawItem::Kind kind) const;
    std::vector<const DrawItem*> ofNode(std::uint64_t node) const;
    // The first text run that contains the given text, or none.
    const DrawItem* findText(const std::string& part) const;
    const DrawItem* findSprite(const std::string& sprite) const;
    // All text runs joined in drawing order, one line per run.
    std::string allText() const;
};

}  // namespace engine
