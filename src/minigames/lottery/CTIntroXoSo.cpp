/*
 * Builds the lottery's rules page, a board with a fixed heading and an empty text block, and fills
 * that block when the panel starts. start finds the block by its path, so "Box" and "textIntro"
 * must stay the same in both methods; if it isn't found, the page simply stays without its text.
 */
#include "minigames/lottery/CTIntroXoSo.h"

#include "engine/Node.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "texts/Strings.h"
#include "ui/Build.h"

CTIntroXoSo& CTIntroXoSo::make(engine::Node& panel) {
    engine::Node& box = ui::panel(panel, "Box", {.anchor = {0.5f, 0.5f}, .size = {1000, 460}}, "xs_board").node();
    ui::label(box, "Heading", {.anchor = {0.5f, 1}, .position = {0, -40}, .size = {900, 44}}, "Luật chơi Xổ Số",
              ui::type::TITLE.withColour(ui::palette::GOLD));
    ui::label(box, "textIntro", {.anchor = {0.5f, 0.5f}, .position = {0, -30}, .size = {900, 340}}, "",
              ui::type::BODY.withAlign(engine::TextAlign::Left).wrapped())
        .setVerticalAlign(engine::VerticalAlign::Top);
    return panel.add<CTIntroXoSo>();
}

void CTIntroXoSo::start() {
    node().transform().setAnchoredPosition({0, 0});
    if (engine::Node* text = node().findChild("Box/textIntro"))
        if (auto* t = text->get<engine::Text>()) t->setText(Strings::instance()->gameplay_xoso_introduce_content());
}
