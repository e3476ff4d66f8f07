/*
 * Builds the template for a page of tables and gives a paged screen the names it works with.
 * registerTemplate stores a builder that lays out six slots and then two edge tables, and
 * configure writes the same template name and the picture names into the screen. The template has
 * to be registered by the time the screen makes a page from that name. Code that uses a page
 * reaches its parts by child order and name, so the order in which nodes are added here matters.
 */
#include "lobby/tables/TablePage.h"

#include <string>

#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "lobby/tables/PagedTableScreen.h"
#include "ui/Build.h"

namespace {

// Where the seats stand round a slot's table: the sides, the top pair, the bottom pair (the fifth seat moves to
// the middle of the bottom at a full table of five), the top middle and the lower corners.
constexpr engine::Vec2 SEATS[9] = {{-150, 4},  {-72, 80}, {72, 80},    {150, 4},  {44, -80},
                                   {-44, -80}, {0, 88},   {-124, -60}, {124, -60}};

// The nine markers start inactive and the two texts start empty, so a fresh slot shows just its
// empty picture until it is filled.
void slot(engine::Node& page, int index, engine::Vec2 at) {
    engine::Node& node = page.addChild("Slot" + std::to_string(index));
    ui::Place{.position = at, .size = {TablePage::SLOT_W, TablePage::SLOT_H}}.applyTo(node);
    node.add<engine::Image>().setSprite(TablePage::EMPTY_SLOT);
    // The markers come first: marker i is child i.
    for (int m = 0; m < 9; ++m)
        ui::image(node, "pl" + std::to_string(m + 1), {.position = SEATS[m], .size = {40, 40}}, TablePage::SEAT)
            .node()
            .setActive(false);
    engine::Text& stake = ui::label(node, "stake", {.position = {0, 12}, .size = {200, 40}}, "",
                                    ui::type::HEADING.withColour(ui::palette::GOLD).withSize(30));
    stake.setShadow(engine::Colour(0, 0, 0, 0.55f), {1, 2});
    ui::label(node, "info", {.position = {0, -22}, .size = {160, 26}}, "",
              ui::type::CAPTION.withColour(ui::palette::CREAM).withSize(18));
    // Added last and filling the slot, this clear image lies over the markers and texts. It draws
    // nothing but is a raycast target, so a click anywhere on the slot reaches the button.
    engine::Node& button = ui::image(node, "Button", ui::Place::fill(), "", engine::Colour::clear()).node();
    button.get<engine::Image>()->setRaycastTarget(true);
    button.add<engine::Button>();
}

}  // namespace

void TablePage::registerTemplate() {
    engine::Templates::add(TEMPLATE, [](engine::Node& root) {
        root.setName("Page");
        ui::Place{.size = {1200, 460}}.applyTo(root);
        const float xs[3] = {-370, 0, 370};
        // For example, i = 4 gives xs[1] = 0 and y = -112, the middle of the lower row. The slots
        // must be made before the edge tables to be children 0 to 5.
        for (int i = 0; i < 6; ++i) slot(root, i, {xs[i % 3], i < 3 ? 112.0f : -112.0f});
        // The neighbours' tables, mostly outside the masked view.
        for (auto [name, x] : {std::pair{"Next", 700.0f}, std::pair{"Previous", -700.0f}}) {
            engine::Node& edge = root.addChild(name);
            // At x = 700 a table 340 wide starts at 530, so 70 units of it lie within the page's
            // half width of 600.
            ui::Place{.position = {x, 0}, .size = {SLOT_W, SLOT_H}}.applyTo(edge);
            edge.add<engine::Image>().setSprite("lobby_table_l4t").setColour(engine::Colour(1, 1, 1, 0.55f));
            for (int m = 0; m < 9; ++m)
                ui::image(edge, "pl" + std::to_string(m + 1), {.position = SEATS[m], .size = {40, 40}}, SEAT)
                    .node()
                    .setActive(false);
            ui::label(edge, "stake", {.position = {0, 12}, .size = {200, 40}}, "",
                      ui::type::HEADING.withColour(ui::palette::GOLD).withSize(30));
            ui::label(edge, "info", {.position = {0, -22}, .size = {160, 26}}, "", ui::type::CAPTION);
        }
    });
}

void TablePage::configure(PagedTableScreen& screen) {
    screen.pfItem = TEMPLATE;
    screen.l4t = "lobby_table_l4t", screen.l4v = "lobby_table_l4v";
    screen.l5t = "lobby_table_l5t", screen.l5v = "lobby_table_l5v";
    screen.l9t = "lobby_table_l9t", screen.l9v = "lobby_table_l9v";
    screen.s4t = "lobby_table_s4t", screen.s4v = "lobby_table_s4v";
    screen.s5t = "lobby_table_s5t", screen.s5v = "lobby_table_s5v";
    screen.s9t = "lobby_table_s9t", screen.s9v = "lobby_table_s9v";
    screen.point_wait = SEAT_WAITING;
}
