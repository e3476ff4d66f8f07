/*
 * Helpers that build interface nodes in code. Most make a named child through node(), which
 * applies a Place, then add and wire the widgets and return the main one for further setup;
 * screen() makes a node without a parent instead. Composite controls build their inner parts with
 * the same helpers and connect them before the starting value is set. arc() makes no nodes: it
 * only works out positions and angles.
 */
#include "ui/Build.h"

#include <cmath>

#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"
#include "ui/FocusLook.h"

namespace ui {

// With the anchors at opposite corners the size is a difference from the parent's, so an inset of
// 10 gives -20, ten for each side.
Place Place::fill(float inset) {
    Place p;
    p.anchor = {0, 0};
    p.stretchTo = engine::Vec2{1, 1};
    p.size = {-2 * inset, -2 * inset};
    return p;
}

void Place::applyTo(engine::Node& n) const {
    engine::Transform& t = n.transform();
    // A stretched place gives its size as a difference from the parent, a fixed one as the size
    // itself, hence the two setters.
    if (stretchTo) {
        t.setAnchors(anchor, *stretchTo);
        t.setSizeDelta(size);
    } else {
        t.setAnchor(anchor);
        t.setSize(size);
    }
    t.setAnchoredPosition(position);
    // The turn and the scale are written only when they differ from the defaults, so applying a
    // default Place to a node that was turned or scaled before does not reset it.
    if (degrees != 0) t.setLocalEulerAngles({0, 0, degrees});
    if (scale != 1) t.setLocalScale({scale, scale, 1});
}

engine::Node& node(engine::Node& parent, const std::string& name, const Place& place) {
    engine::Node& n = parent.addChild(name);
    place.applyTo(n);
    return n;
}

engine::Node& screen(const std::string& name, const std::string& sprite) {
    engine::Node& n = engine::Node::create(name);
    Place::fill().applyTo(n);
    n.add<engine::Image>().setSprite(sprite);
    return n;
}

engine::Image& image(engine::Node& parent, const std::string& name, const Place& place, const std::string& sprite,
                     engine::Colour tint) {
    engine::Image& i = node(parent, name, place).add<engine::Image>();
    i.setSprite(sprite).setColour(tint);
    // A picture on its own lets taps through to what it decorates.
    i.setRaycastTarget(false);
    return i;
}

// Unlike image(), this leaves the raycast setting as the widget has it.
engine::Image& panel(engine::Node& parent, const std::string& name, const Place& place, const std::string& sprite) {
    engine::Image& i = node(parent, name, place).add<engine::Image>();
    i.setSprite(sprite);
    return i;
}

namespace {
engine::Text& textOn(engine::Node& n, const std::string& text, const TextStyle& style) {
    engine::Text& t = n.add<engine::Text>();
    t.setText(text).setSize(style.size).setAlign(style.align).setBold(style.bold).setWrap(style.wrap);
    t.setColour(style.colour);
    return t;
}
}  // namespace

engine::Text& label(engine::Node& parent, const std::string& name, const Place& place, const std::string& text,
                    const TextStyle& style) {
    return textOn(node(parent, name, place), text, style);
}

engine::Button& button(engine::Node& parent, const std::string& name, const Place& place, const std::string& sprite,
                       const std::string& caption, std::function<void()> onClick, const TextStyle& style) {
    engine::Node& n = node(parent, name, place);
    n.add<engine::Image>().setSprite(sprite);
    engine::Button& b = n.add<engine::Button>();
    b.setLook(engine::ButtonLook::family(sprite));
    // An empty handler is not subscribed; the caller can still add one on the returned button. The
    // subscription is handed to the button's own().
    if (onClick) b.own(b.onClick(std::move(onClick)));
    textOn(node(n, "Text", Place::fill()), caption, style);
    return b;
}

engine::InputField& field(engine::Node& parent, const std::string& name, const Place& place,
                          const std::string& placeholder, const TextStyle& style) {
    engine::Node& n = node(parent, name, place);
    engine::Image& frame = n.add<engine::Image>();
    Place inset = Place::fill();
    // Full height, but 32 narrower than the frame, which leaves a margin for the text.
    inset.size = {-32, 0};
    // The returned field sits on the "Text" child, so its node is not the one that carries the
    // given name.
    engine::InputField& f = node(n, "Text", inset).add<engine::InputField>();
    f.setPlaceholder(placeholder);
    f.setFontSize(style.size);
    f.setTextColour(style.colour);
    // The frame gets no sprite above; both of its sprite names go to FocusLook together with the
    // field to watch.
    n.add<FocusLook>().watch(f, frame, "input_field", "input_field_focus");
    return f;
}

engine::Toggle& toggle(engine::Node& parent, const std::string& name, const Place& place, bool on) {
    engine::Node& n = node(parent, name, place);
    n.add<engine::Image>().setSprite("toggle_off");
    // Stretched over the off picture, so the on picture covers it while shown.
    engine::Image& check = image(n, "Checkmark", Place::fill(), "toggle_on");
    engine::Toggle& t = n.add<engine::Toggle>();
    t.setCheckmark(&check.node());
    // The mark is connected and hidden before the starting state is applied.
    check.node().setActive(false);
    t.setIsOn(on, false);
    return t;
}

engine::Slider& slider(engine::Node& parent, const std::string& name, const Place& place, float value) {
    engine::Node& n = node(parent, name, place);
    n.add<engine::Image>().setSprite("slider_track");
    // Fill and handle come from image(), so neither takes taps itself and they reach the track
    // beneath.
    engine::Image& fill = image(n, "Fill", Place::fill(), "slider_fill");
    engine::Image& handle = image(n, "Handle", {.size = {40, 40}}, "slider_handle");
    engine::Slider& s = n.add<engine::Slider>();
    s.setFill(&fill.node());
    s.setHandle(&handle.node());
    s.setValue(value, false);
    return s;
}

// Spreads n points evenly over an arc whose middle lies at centre. For n = 3, a spread of 60,
// radius 100 and base 0 the angles are 30, 0 and -30, and the points lie at about (-50, -13), (0,
// 0) and (50, -13) from centre. An n of zero or less gives an empty list.
std::vector<ArcPoint> arc(int n, engine::Vec2 centre, float spreadDegrees, float radius, float baseDegrees) {
    // Turned by d degrees, the arm from the circle's middle to a point is (-R sin d, R cos d).
    auto armAt = [radius](float degrees) {
        float rad = degrees * 3.14159265f / 180;
        return engine::Vec2{-std::sin(rad) * radius, std::cos(rad) * radius};
    };
    // Steps back from centre along the base arm to find the circle's middle, so the point at
    // baseDegrees falls on centre.
    engine::Vec2 middle = centre - armAt(baseDegrees);
    std::vector<ArcPoint> out;
    for (int i = 0; i < n; ++i) {
        // Runs from -0.5 to 0.5 over the points. A single point takes 0, which avoids dividing by
        // zero and puts it at centre.
        float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) - 0.5f : 0;
        float degrees = baseDegrees - t * spreadDegrees;
        out.push_back({middle + armAt(degrees), degrees});
    }
    return out;
}

}  // namespace ui
