/*
 * Builds the node trees for a Chan card, the action panel and one win pattern, and registers each
 * builder under a name held by GameSceneChan. Each builder receives a root node and fills it. The
 * turn buttons, the declaration and the dialog are built inactive, so whatever shows them has to
 * activate them. The panel knows the pattern item by its template name alone, so the order of
 * registration does not matter between the two.
 */
#include "games/chan/ChanTemplates.h"

#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/GridLayout.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "games/chan/CardChanView.h"
#include "games/chan/ChanFunction.h"
#include "games/chan/GameSceneChan.h"
#include "table/rules/CardChan.h"
#include "ui/Build.h"
#include "ui/Style.h"

namespace {

using engine::Node;

// The two places of the turn buttons, clear of the user's row and fan: from the bottom edge, where the user's seat
// stands in every window (from the middle they rose over the fan's last card in a taller one).
constexpr float BUTTON_Y = 42;
// The two places lie 160 apart and a button is 140 wide, which leaves a gap of 20; a wider button
// needs SECOND_X moved as well.
constexpr engine::Vec2 BUTTON_SIZE{140, 56};
constexpr float FIRST_X = 300;
constexpr float SECOND_X = 460;

void card(Node& root) {
    root.transform().setSize({CardChan::WIDTH, CardChan::HEIGHT});
    root.add<engine::Image>().setSprite(CardChanView::BACK);
    root.add<engine::Button>();
}

void panel(Node& root) {
    ui::Place::fill().applyTo(root);
    // The dealing area turns about the table's middle.
    ui::node(root, "dealingPanel", {.size = {10, 10}});
    // Buttons with the same x cover each other when both are active, so a pair shown together
    // needs one from each place, such as btnBoc with btnAn or btnChiu with btnHuyChiu.
    const struct {
        const char* name;
        const char* sprite;
        const char* caption;
        float x;
    } buttons[] = {
        {"btnBoc", "btn_green", "Bốc", FIRST_X},   {"btnAn", "btn_amber", "Ăn", SECOND_X},
        {"btnDanh", "btn_green", "Đánh", FIRST_X}, {"btnDuoi", "btn_blue", "Dưới", FIRST_X},
        {"btnChiu", "btn_amber", "Chíu", FIRST_X}, {"btnHuyChiu", "btn_red", "Hủy", SECOND_X},
    };
    for (const auto& b : buttons)
        ui::button(root, b.name, {.anchor = {0.5f, 0}, .position = {b.x, BUTTON_Y}, .size = BUTTON_SIZE}, b.sprite,
                   b.caption)
            .node()
            .setActive(false);

    // The declaration: the patterns along the bottom, the two buttons above them on the right.
    Node& declare = ui::node(root, "xuongu_panel", {.anchor = {0.5f, 0}, .position = {0, 112}, .size = {1240, 224}});
    declare.add<engine::Image>().setColour(engine::Colour::rgba(10, 20, 16, 200));
    Node& content = ui::node(declare, "cuoc_content", {.anchor = {0.5f, 0}, .position = {0, 84}, .size = {1220, 160}});
    // Six cells of 198 take 1188 of the 1220 width. The 22 items fill four rows, 4 x 36 + 3 x 4 =
    // 156 of the 160 height, so a fifth row would not fit.
    auto& grid = content.add<engine::GridLayout>();
    grid.cellSize = {198, 36};
    grid.columns = 6;
    grid.rowSpacing = 4;
    ui::button(declare, "btntdxuong", {.anchor = {1, 1}, .position = {-330, 0}, .size = {190, 52}}, "btn_blue",
               "Tự xướng");
    ui::button(declare, "btnxuong", {.anchor = {1, 1}, .position = {-120, 0}, .size = {190, 52}}, "btn_green", "Xướng");
    declare.setActive(false);

    Node& dialog = ui::node(root, "xuongu_dialog", {.position = {0, 196}, .size = {760, 74}});
    dialog.add<engine::Image>().setColour(engine::Colour::rgba(10, 20, 16, 210));
    engine::Text& chosen = ui::label(dialog, "tvcuoc", {.size = {740, 70}}, "",
                                     ui::type::BODY.withSize(22).withColour(ui::palette::GOLD).wrapped());
    chosen.setRaycastTarget(false);
    dialog.setActive(false);

    root.add<ChanFunction>().pfCuocUItem = GameSceneChan::ITEM_TEMPLATE;
}

void patternItem(Node& root) {
    root.transform().setSize({198, 36});
    root.add<engine::Image>().setColour(engine::Colour::rgba(255, 243, 214, 40));
    root.add<engine::Button>();
    // The label covers nearly the whole item, so it must let presses through to the button on the
    // root.
    ui::label(root, "Name", {.size = {192, 34}}, "", ui::type::CAPTION.withSize(16).withColour(ui::palette::CREAM))
        .setRaycastTarget(false);
}

}  // namespace

void ChanTemplates::registerAll() {
    engine::Templates::add(GameSceneChan::CARD_TEMPLATE, card);
    engine::Templates::add(GameSceneChan::PANEL_TEMPLATE, panel);
    engine::Templates::add(GameSceneChan::ITEM_TEMPLATE, patternItem);
}
