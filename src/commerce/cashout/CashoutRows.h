#pragma once
// The rows the shop's panels share: a catalogue row ("vnd", "gold", "logo" and its "Button") and the helpers
// that fill a row's texts and picture by child name.
#include <string>

#include "engine/Math.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

class CashoutRows {
  public:
    static constexpr engine::Vec2 CATALOGUE_ROW{0, 230};

    static void buildCatalogueRow(engine::Node& row);
    static engine::Button& button(engine::Node& row);
    // Sets the text of the child of that name (shown literally: the texts come from documents and the server).
    static void text(engine::Node& row, const std::string& child, const std::string& value);
    // The row's "logo" shows the sprite; none hides it.
    static void logo(engine::Node& row, const std::string& sprite);
};
