/*
 * Builds one still screen on which the screen kit's widgets can be looked at side by side. build()
 * makes the root and passes it to helpers that fill a left column with the game grid and a right
 * column with the dialog, tabs, buttons and picture rows. The helpers share no state and place
 * things at fixed positions, so moving one block means checking its neighbours by hand. Nothing
 * here reads the session or attaches a click handler.
 */
#include "lobby/Gallery.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Text.h"
#include "ui/Build.h"

using engine::Node;
using engine::TextAlign;
using engine::Vec2;

namespace {

// The home grid: each game's logo and the name the grid gives it.
void games(Node& root) {
    // This list is separate from GameCatalog's and has its own names: logo_binh reads "Binh" here
    // and "Mậu Binh" there. A game added to the catalogue does not appear here by itself.
    static const std::vector<std::pair<const char*, const char*>> logos = {
        {"logo_tienlen", "Tiến lên"}, {"logo_samloc", "Sâm lốc"}, {"logo_binh", "Binh"},
        {"logo_tala", "Tá lả"},       {"logo_chan", "Chắn"},      {"logo_poker", "Poker"},
        {"logo_xito", "Xì tố"},       {"logo_lieng", "Liêng"},    {"logo_9k", "9K"},
        {"logo_dummy", "Dummy"},      {"logo_xocdia", "Xóc đĩa"}, {"logo_roulette", "Roulette"},
        {"logo_bacay", "Ba Cây"},     {"logo_bongda", "Bóng đá"}, {"logo_xoso", "Xổ số"},
        {"logo_bank", "Bank"}};
    Node& grid = ui::node(root, "Games", {.anchor = {0, 1}, .position = {250, -372}, .size = {464, 600}});
    for (std::size_t i = 0; i < logos.size(); ++i) {
        // Four columns 116 apart run from x -174 to 174, and rows step down by 148. The division i
        // / 4 must stay in integers before the cast, or the rows would slope: entry 9 is column 1,
        // row 2, so x = -58 and y = -70.
        float x = -174 + 116.0f * static_cast<float>(i % 4), y = 226 - 148.0f * static_cast<float>(i / 4);
        Node& item = ui::node(grid, "GameItem", {.position = {x, y}, .size = {112, 140}});
        ui::image(item, "Logo", {.anchor = {0.5f, 1}, .position = {0, -56}, .size = {112, 112}}, logos[i].first);
        ui::label(item, "Text", {.anchor = {0.5f, 0}, .position = {0, 12}, .size = {116, 24}}, logos[i].second,
                  ui::type::CAPTION.withColour(ui::palette::CREAM));
    }
}

// A settings dialog: the frame, its title, a switch per row, a slider, a field and the answer buttons.
void dialog(Node& root) {
    Node& d =
        ui::panel(root, "Dialog", {.anchor = {1, 1}, .position = {-404, -232}, .size = {780, 420}}, "dialog_frame")
            .node();
    ui::label(d, "Title", {.anchor = {0.5f, 1}, .position = {0, -38}, .size = {600, 40}}, "Cài đặt", ui::type::HEADING);
    ui::button(d, "Close", {.anchor = {1, 1}, .position = {-40, -38}, .size = {56, 56}}, "btn_close", "");
    const std::vector<std::pair<const char*, bool>> rows = {{"Âm thanh", true}, {"Rung khi tới lượt", false}};
    // The switches sit at y -112 and -168. The volume line is fixed at -224, the next step of 56,
    // so a third entry in rows would land on top of it.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        float y = -112 - 56.0f * static_cast<float>(i);
        ui::label(d, "Row", {.anchor = {0, 1}, .position = {230, y}, .size = {380, 40}}, rows[i].first,
                  ui::type::BODY.withAlign(TextAlign::Left));
        ui::toggle(d, "Toggle", {.anchor = {1, 1}, .position = {-110, y}, .size = {88, 44}}, rows[i].second);
    }
    ui::label(d, "Volume", {.anchor = {0, 1}, .position = {230, -224}, .size = {380, 40}}, "Âm lượng",
              ui::type::BODY.withAlign(TextAlign::Left));
    ui::slider(d, "Slider", {.anchor = {1, 1}, .position = {-220, -224}, .size = {300, 16}}, 0.6f);
    ui::field(d, "Name", {.anchor = {0.5f, 1}, .position = {0, -284}, .size = {700, 56}}, "Tên nhân vật")
        .setText("Lê Văn Tám");
    ui::button(d, "Cancel", {.anchor = {0.5f, 0}, .position = {-180, 56}, .size = {210, 64}}, "btn_grey", "Hủy");
    ui::button(d, "OK", {.anchor = {0.5f, 0}, .position = {180, 56}, .size = {210, 64}}, "btn_green", "Đồng ý");
}

// Pictures in a row, from `fromLeft` units into the right-hand column.
void row(Node& root, const std::string& name, float fromTop, const std::vector<std::string>& sprites, Vec2 size,
         float step, float fromLeft = 0) {
    Node& r = ui::node(root, name, {.anchor = {1, 1}, .position = {-404, fromTop}, .size = {780, size.y}});
    // Half of the row's 780 width is 390, so x starts at the left edge, moves in by fromLeft and
    // then by half a picture to reach the first centre. For the chips that is -390 + 460 + 24 =
    // 94, and the sixth chip ends at 388, just inside the right edge.
    float x = -390 + fromLeft + size.x / 2;
    for (const auto& sprite : sprites) {
        ui::image(r, sprite, {.anchor = {0.5f, 0.5f}, .position = {x, 0}, .size = size}, sprite);
        x += step;
    }
}

}  // namespace

void Gallery::registerScene() {
    engine::Scenes::add(SCENE, [] { build(); });
}

void Gallery::build() {
    Node& root = ui::screen("Gallery", "table_felt");
    ui::label(root, "Heading", {.anchor = {0, 1}, .position = {250, -44}, .size = {440, 40}}, "Ferro Club",
              ui::type::TITLE.withColour(ui::palette::GOLD));
    games(root);
    dialog(root);

    // Tabs, and one button of each colour in one of its looks (hover and press come from the pointer).
    Node& tabs = ui::node(root, "Tabs", {.anchor = {1, 1}, .position = {-404, -482}, .size = {780, 56}});
    const std::vector<std::pair<const char*, const char*>> tabNames = {
        {"bg_btn_active", "Hộp thư"}, {"bg_btn_normal", "Bạn bè"}, {"bg_btn_normal", "Sự kiện"}};
    // Tabs 200 wide at a step of 204 leave gaps of 4. The third ends at 608, just short of the
    // first star at 614. Index 0 plays the selected tab, so its text style goes with the
    // bg_btn_active picture.
    for (std::size_t i = 0; i < tabNames.size(); ++i) {
        Node& tab = ui::image(tabs, "Tab", {.anchor = {0, 0.5f}, .position = {100 + 204.0f * i, 0}, .size = {200, 56}},
                              tabNames[i].first)
                        .node();
        ui::label(tab, "Text", ui::Place::fill(), tabNames[i].second,
                  i == 0 ? ui::type::HEADING.withColour(ui::palette::GOLD) : ui::type::BODY);
    }
    ui::image(tabs, "Star", {.anchor = {1, 0.5f}, .position = {-150, 0}, .size = {32, 32}}, "star_2");
    ui::image(tabs, "Star", {.anchor = {1, 0.5f}, .position = {-114, 0}, .size = {32, 32}}, "star_2");
    ui::image(tabs, "Star", {.anchor = {1, 0.5f}, .position = {-78, 0}, .size = {32, 32}}, "star_1");
    ui::image(tabs, "Star", {.anchor = {1, 0.5f}, .position = {-42, 0}, .size = {32, 32}}, "star_0");
    ui::button(root, "Disabled", {.anchor = {1, 1}, .position = {-684, -552}, .size = {210, 64}}, "btn_amber", "Tố")
        .setInteractable(false);
    ui::button(root, "Blue", {.anchor = {1, 1}, .position = {-464, -552}, .size = {210, 64}}, "btn_blue", "Theo");
    // The chips share the height of the two buttons to their left. Blue ends 435 units into the
    // column, so starting at 460 keeps the first chip clear of it.
    row(root, "Chips", -552, {"chip_red", "chip_green", "chip_blue", "chip_amber", "chip_violet", "chip_black"},
        {48, 48}, 54, 460);

    std::vector<std::string> emoticons, thrown;
    // Numbers begin at 1 for emo_ but at 0 for emofly_ and emoplayer_. Both loops yield twelve
    // names, and twelve emoticons at a step of 65 end at x 381, within the row's 390.
    for (int i = 1; i <= 12; ++i) emoticons.push_back("emo_" + std::to_string(i) + "_0");
    for (int i = 0; i < 6; ++i) {
        thrown.push_back("emofly_" + std::to_string(i));
        thrown.push_back("emoplayer_" + std::to_string(i) + "_1");
    }
    row(root, "Emoticons", -622, emoticons, {56, 56}, 65);
    row(root, "Thrown", -684, thrown, {48, 48}, 65);
}
