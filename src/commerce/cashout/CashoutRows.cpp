/*
 * Builds a catalogue row out of named children and finds them again by those names, so a child
 * renamed in buildCatalogueRow() must be renamed in the helpers and in the panels' calls too.
 */
#include "commerce/cashout/CashoutRows.h"

#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Markup.h"
#include "engine/widgets/Text.h"
#include "json/JSONNode.h"
#include "ui/Build.h"

void CashoutRows::buildCatalogueRow(engine::Node& row) {
    ui::image(row, "Back", ui::Place::fill(), "cashout_card");
    ui::image(row, "logo", {.anchor = {0.5f, 1}, .position = {0, -58}, .size = {180, 64}}, "");
    // A card value ("50K") or a prize's name, which may take two lines.
    ui::label(row, "vnd", {.anchor = {0.5f, 0.5f}, .position = {0, -8}, .size = {220, 64}}, "",
              ui::type::HEADING.withColour(ui::palette::GOLD).wrapped());
    ui::button(row, "Button", {.anchor = {0.5f, 0}, .position = {0, 40}, .size = {200, 54}}, "btn_amber", "");
    // The price hangs under the button, which is why text() tries "Button/" plus the name when the
    // row has no direct child of that name.
    ui::label(row.findChild("Button") ? *row.findChild("Button") : row, "gold", ui::Place::fill(4), "",
              ui::type::BUTTON.withSize(22));
}

// The row must come from buildCatalogueRow(), as the button is dereferenced without a test.
engine::Button& CashoutRows::button(engine::Node& row) {
    return *row.findChild("Button")->get<engine::Button>();
}

void CashoutRows::text(engine::Node& row, const std::string& child, const std::string& value) {
    engine::Node* n = row.findChild(child);
    if (!n) n = row.findChild("Button/" + child);
    if (auto* t = n ? n->get<engine::Text>() : nullptr) t->setText(engine::Markup::escape(value));
}

void CashoutRows::logo(engine::Node& row, const std::string& sprite) {
    engine::Node* n = row.findChild("logo");
    if (!n) return;
    // Set both ways, so a row bound to an empty sprite and later to a real one shows its logo
    // again.
    n->setActive(!sprite.empty());
    if (auto* image = n->get<engine::Image>(); image && !sprite.empty()) image->setSprite(sprite);
}
