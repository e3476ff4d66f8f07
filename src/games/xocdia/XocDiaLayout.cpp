/*
 * Builds the betting panel's nodes in code: six doors, the bowl with its coins and lid, five chip
 * buttons, four action buttons and the history board. The entry point is build, which sizes the
 * given node and lets one helper per part hang its children on it. Nothing is returned: the panel
 * finds the children later by name, so a renamed child is lost to it. The order in which siblings
 * are added matters too, as it decides what lies over what. The chip template is registered apart
 * from this, by registerTemplates.
 */
#include "games/xocdia/XocDiaLayout.h"

#include <string>

#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "games/xocdia/GameXocDia.h"
#include "games/xocdia/XocDiaAnim.h"
#include "games/xocdia/XocDiaPanel.h"
#include "games/xocdia/XocDiaSeat.h"
#include "ui/Build.h"
#include "ui/Style.h"

namespace {

using engine::Node;

// Doors 1 and 2 take the wide size, doors 3 to 6 the small one.
constexpr engine::Vec2 WIDE_DOOR{290, 130};
constexpr engine::Vec2 SMALL_DOOR{165, 140};
constexpr float CHIP = 34;

// Door titles: even, odd, then the four exact outcomes.
constexpr const char* TITLES[6] = {"Chẵn", "Lẻ", "4 Trắng", "1 Đỏ 3 Trắng", "3 Đỏ 1 Trắng", "4 Đỏ"};

// A label that takes no taps, so that a tap on the text of a door or chip button reaches the
// button under it. The shadow keeps the text readable over pictures.
engine::Text& quietLabel(Node& parent, const std::string& name, const ui::Place& place, const std::string& text,
                         const ui::TextStyle& style) {
    engine::Text& label = ui::label(parent, name, place, text, style);
    label.setRaycastTarget(false);
    label.setShadow(engine::Colour(0, 0, 0, 0.7f), {1, 2});
    return label;
}

// Requires d in 1..6: the centre is dereferenced without a test, and TITLES has six entries, read
// at d - 1. Vertical offsets are measured from the door's edges, so one set serves both sizes: on
// a wide door top is 65, which puts the title at 43, the total at -21 and the user's amount at
// -47.
void door(Node& panel, int d) {
    const engine::Vec2 centre = *GameXocDia::getVitriCuaDat(d);
    const bool wide = d <= 2;
    const engine::Vec2 size = wide ? WIDE_DOOR : SMALL_DOOR;
    Node& node = ui::panel(panel, "cua" + std::to_string(d), {.position = centre, .size = size},
                           wide ? "xd_door_wide" : "xd_door_small")
                     .node();
    node.add<engine::Button>();
    ui::image(node, "light", ui::Place::fill(-6), "xd_light").setRaycastTarget(false);
    const float top = size.y / 2;
    ui::image(node, "band", {.position = {0, -top + 32}, .size = {size.x * 0.62f, 50}}, "xd_band")
        .setRaycastTarget(false);
    quietLabel(node, "title", {.position = {0, top - 22}, .size = {size.x - 10, 30}}, TITLES[d - 1],
               ui::type::HEADING.withSize(wide ? 28 : 20).withColour(ui::palette::CREAM));
    quietLabel(node, "totalMoney", {.position = {0, -top + 44}, .size = {size.x - 10, 26}}, "",
               ui::type::BODY.withSize(20).withColour(ui::palette::GOLD).withAlign(engine::TextAlign::Centre));
    quietLabel(node, "userMoney", {.position = {0, -top + 18}, .size = {size.x - 10, 24}}, "",
               ui::type::BODY.withSize(18).withColour(ui::palette::WHITE).withAlign(engine::TextAlign::Centre));
    // Landed chips lie over the door and its light, under the band and the labels, which stay readable.
    Node& xu = node.child("xu");
    ui::Place::fill().applyTo(xu);
    // The light was added first and holds index 0; index 1 moves the chips from the end of the
    // list to just above it.
    xu.setSiblingIndex(1);
}

// The lid is added after the four coins and is larger than the plate (176 against 170), so it
// covers them until it is moved. XocDiaAnim is added last, when the coins, lid and clock it works
// with already exist.
void bowl(Node& panel) {
    Node& plate = ui::image(panel, "Bowl", {.position = XocDiaAnim::REST, .size = {170, 170}}, "xd_plate").node();
    for (int i = 1; i <= 4; ++i)
        ui::image(plate, "xu" + std::to_string(i), {.size = {30, 30}}, "xd_coin_white").setRaycastTarget(false);
    ui::image(plate, "bat", {.size = {176, 176}}, "xd_lid").setRaycastTarget(false);
    Node& clock = ui::image(plate, "demgio", {.position = {78, 74}, .size = {60, 60}}, "xd_clock").node();
    quietLabel(clock, "timed", {.position = {0, -2}, .size = {56, 40}}, "",
               ui::type::HEADING.withSize(26).withColour(ui::palette::WHITE));
    clock.setActive(false);
    plate.add<XocDiaAnim>();
}

// Names count from 1 but faces and FRAME_X from 0: btn_cuoc1 shows xd_chip_0. The frame starts on
// the first chip, in step with the panel's initial choice of 0, and lets taps through to the chip
// below it.
void chips(Node& panel) {
    for (int k = 0; k < 5; ++k) {
        const float x = XocDiaPanel::FRAME_X[static_cast<std::size_t>(k)];
        Node& button =
            ui::panel(panel, "btn_cuoc" + std::to_string(k + 1),
                      {.position = {x, XocDiaPanel::FRAME_Y}, .size = {84, 84}}, "xd_chip_" + std::to_string(k))
                .node();
        button.add<engine::Button>();
        quietLabel(button, "text1", {.position = {0, -2}, .size = {80, 30}}, "",
                   ui::type::BUTTON.withSize(17).withColour(ui::palette::WHITE));
    }
    ui::image(panel, "bovien", {.position = {XocDiaPanel::FRAME_X[0], XocDiaPanel::FRAME_Y}, .size = {98, 98}},
              "xd_frame")
        .setRaycastTarget(false);
}

// The captions start empty, because what a button does depends on the panel's mode.
void buttons(Node& panel) {
    constexpr float Y = -322;
    ui::button(panel, "btn_huycuoc", {.position = {-560, Y}, .size = {140, 52}}, "btn_red", "", {},
               ui::type::BUTTON.withSize(20));
    ui::button(panel, "btn_datlai", {.position = {-410, Y}, .size = {140, 52}}, "btn_blue", "", {},
               ui::type::BUTTON.withSize(20));
    ui::button(panel, "btn_datx2", {.position = {-260, Y}, .size = {140, 52}}, "btn_green", "", {},
               ui::type::BUTTON.withSize(20));
    ui::button(panel, "lamcai", {.position = {0, 186}, .size = {150, 46}}, "btn_amber", "", {},
               ui::type::BUTTON.withSize(20));
}

// Lays the 40 cells out in 4 rows of 10, filled left to right from the top: kq1 is at (-106.5,
// 30), kq10 at (46.5, 30) and kq11 starts the second row at (-106.5, 13). The shift of -30 leaves
// the right side of the board free for the counters at x 86. A larger HISTORY adds rows downwards,
// while the board's height is fixed.
void history(Node& panel) {
    constexpr int COLUMNS = 10;
    constexpr float CELL = 17;
    Node& board = ui::image(panel, "LichSuVanDau", {.position = {-470, -236}, .size = {250, 108}}, "xd_board").node();
    for (int i = 0; i < static_cast<int>(XocDiaPanel::HISTORY); ++i) {
        const float x = -CELL * (COLUMNS - 1) / 2 + CELL * static_cast<float>(i % COLUMNS) - 30;
        const float y = 30 - CELL * static_cast<float>(i / COLUMNS);
        ui::image(board, "kq" + std::to_string(i + 1), {.position = {x, y}, .size = {14, 14}}, "xd_hist_le")
            .setRaycastTarget(false);
    }
    const auto style = ui::type::BODY.withSize(17).withColour(ui::palette::CREAM);
    quietLabel(board, "chan", {.position = {86, 28}, .size = {60, 24}}, "", style);
    quietLabel(board, "num_chan", {.position = {86, 8}, .size = {60, 24}}, "0",
               style.withColour(ui::palette::GOLD).withAlign(engine::TextAlign::Centre));
    quietLabel(board, "le", {.position = {86, -14}, .size = {60, 24}}, "", style);
    quietLabel(board, "num_le", {.position = {86, -34}, .size = {60, 24}}, "0",
               style.withColour(ui::palette::GOLD).withAlign(engine::TextAlign::Centre));
}

void chipTemplate(Node& root) {
    root.transform().setSize({CHIP, CHIP});
    root.add<engine::Image>().setSprite("xd_chip_0").setRaycastTarget(false);
}

}  // namespace

// The panel must be filled before the component that binds these names wakes on it.
void XocDiaLayout::build(engine::Node& panel) {
    ui::Place::fill().applyTo(panel);
    for (int d = 1; d <= 6; ++d) door(panel, d);
    bowl(panel);
    chips(panel);
    buttons(panel);
    history(panel);
}

void XocDiaLayout::registerTemplates() {
    engine::Templates::add(XocDiaSeating::XOCDIA_CHIP, chipTemplate);
}
