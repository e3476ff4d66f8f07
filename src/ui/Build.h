#pragma once
// Builders for the screens' node trees: a panel, label, image or button with its place in one call. Scenes and
// templates build with them; templates stay C++ builders registered by resource path (engine::Templates).
//
//     Node& table = ui::screen("Table", "table_felt");
//     ui::label(table, "Title", {.anchor = {0.5f, 1}, .position = {0, -44}, .size = {900, 56}}, "Ferro Club",
//               ui::type::DISPLAY);
//     ui::button(table, "PlayButton", {.anchor = {1, 0}, .position = {-150, 130}, .size = {210, 64}},
//                "btn_green", "Đánh bài", [this] { play(); });
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "ui/Style.h"

namespace engine {
class Button;
class Image;
class InputField;
class Node;
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace ui {

// Where a node sits in its parent. Anchors are fractions of the parent, (0, 0) its bottom-left corner and (1, 1)
// its top-right; the position is in screen units from the anchor, y upwards. With `stretchTo` the node spans
// from `anchor` to `stretchTo` and `size` is added to that span (negative: an inset).
struct Place {
    engine::Vec2 anchor{0.5f, 0.5f};
    engine::Vec2 position{};
    engine::Vec2 size{};
    std::optional<engine::Vec2> stretchTo{};
    float degrees = 0;  // turned counter-clockwise
    float scale = 1;

    // The whole parent, less `inset` on every side.
    static Place fill(float inset = 0);
    void applyTo(engine::Node& node) const;
};

// A new child of `parent` at its place, with nothing on it yet.
engine::Node& node(engine::Node& parent, const std::string& name, const Place& place);
// A new top-level node over the whole screen showing `sprite` (a backdrop, a scene's root).
engine::Node& screen(const std::string& name, const std::string& sprite);

engine::Image& image(engine::Node& parent, const std::string& name, const Place& place, const std::string& sprite,
                     engine::Colour tint = engine::Colour::white());
// An image that takes the pointer, so that what lies behind it is not tapped through it.
engine::Image& panel(engine::Node& parent, const std::string& name, const Place& place, const std::string& sprite);
engine::Text& label(engine::Node& parent, const std::string& name, const Place& place, const std::string& text,
                    const TextStyle& style = type::BODY);

// A button showing the sprite family `sprite` ("<sprite>", "<sprite>_hover", "<sprite>_pressed",
// "<sprite>_disabled") with its caption in a child "Text". The click action, when given, is kept on the button
// (own()) and goes with it.
engine::Button& button(engine::Node& parent, const std::string& name, const Place& place, const std::string& sprite,
                       const std::string& caption, std::function<void()> onClick = {},
                       const TextStyle& style = type::BUTTON);

// A text field on the frame "input_field" ("input_field_focus" while it has the keyboard focus); the field itself
// is the child "Text", inset from the frame's ends.
engine::InputField& field(engine::Node& parent, const std::string& name, const Place& place,
                          const std::string& placeholder, const TextStyle& style = type::BODY);
// An on/off switch: "toggle_off" behind, its checkmark "toggle_on" (the child "Checkmark") shown while on.
engine::Toggle& toggle(engine::Node& parent, const std::string& name, const Place& place, bool on = false);
// A slider along "slider_track" with the fill "slider_fill" (the child "Fill") and the knob "slider_handle"
// (the child "Handle"), from 0 to 1.
engine::Slider& slider(engine::Node& parent, const std::string& name, const Place& place, float value = 0);

// Places along an arc, as a hand of cards is fanned: n points spread over `spreadDegrees` around `centre`, each
// turned to face out of the circle of `radius` whose middle lies below `centre` when `baseDegrees` is 0.
struct ArcPoint {
    engine::Vec2 position;
    float degrees;
};
std::vector<ArcPoint> arc(int n, engine::Vec2 centre, float spreadDegrees, float radius, float baseDegrees = 0);

}  // namespace ui
