#pragma once
// What a backend draws for a sprite that no bundle holds: it asks the registered painters (the layer that knows
// a family of pictures registers one: the table layer paints playing cards from their names), and when none
// paints the name it draws a quiet stand-in, a plain rounded panel. The stand-in shows the sprite's name only
// with the developer setting dev_sprite_names=1, so no screen a person sees shows one.
//
// Main thread.
//
//     own(engine::SpritePainters::add(std::make_shared<CardPainter>()));
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/PaintTarget.h"
#include "engine/Subscription.h"

namespace engine {

class SpritePainter {
  public:
    virtual ~SpritePainter() = default;
    // Whether the painter draws a picture for that sprite name.
    virtual bool paints(std::string_view sprite) const = 0;
    // Draws it at the size of `out`, the size it is shown at in pixels; false when it does not after all.
    virtual bool paint(std::string_view sprite, PaintTarget& out, const GlyphSource& glyphs) const = 0;
    // The sprites painted alike that a screen showing this one may show next at the same size (a deck's other
    // faces, where a hand's backs show): a backend may paint them ahead, in time a frame leaves over, so that
    // their first showing costs no painting. None by default.
    virtual std::vector<std::string> alike(std::string_view sprite) const { return {}; }
};

class SpritePainters {
  public:
    // The setting that makes stand-ins show their sprite's name.
    static constexpr const char* SHOW_NAMES_SETTING = "dev_sprite_names";

    // Painters are asked newest first. Registered while the subscription lives.
    static Subscription add(std::shared_ptr<const SpritePainter> painter);
    // The painter for that name, or none.
    static std::shared_ptr<const SpritePainter> find(std::string_view sprite);
    static bool paints(std::string_view sprite) { return find(sprite) != nullptr; }
    // Changes whenever a painter comes or goes, so that pictures painted before can be forgotten.
    static unsigned generation();

    static void setShowNames(bool on);
    static bool showNames();
};

}  // namespace engine
