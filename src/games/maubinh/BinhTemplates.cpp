/*
 * Builds the Mau Binh table's widgets in code. Its functions each receive a root node, size or
 * place it, and hang named children on it; registerAll hands these functions to engine::Templates
 * under the names the owning classes declare. In the panel, the jackpot and the popup the
 * behaviour component is added last, when the named children already exist. Labels created with an
 * empty string show nothing until other code sets their text. The child names are therefore a
 * contract with the code that looks them up.
 */
#include "games/maubinh/BinhTemplates.h"

#include <string>

#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/VerticalLayout.h"
#include "games/maubinh/BinhFloatingTexts.h"
#include "games/maubinh/BinhFunction.h"
#include "games/maubinh/GameSceneBinh.h"
#include "games/maubinh/JackPotBinh.h"
#include "games/maubinh/ResultBinh.h"
#include "texts/Strings.h"
#include "ui/Build.h"
#include "ui/Style.h"

namespace {

using engine::Node;
constexpr engine::Colour INK = engine::Colour::rgba(0x14, 0x24, 0x1e);

void binhText(Node& root) {
    root.transform().setSize({420, 80});
    // The label fills the root, so the root's 420 by 80 is also the room the text has.
    engine::Text& text = ui::label(root, "Text", ui::Place::fill(), "", ui::type::DISPLAY.withSize(44));
    text.setShadow(engine::Colour(0, 0, 0, 0.7f), {2, 2});
}

void binhAgPlus(Node& root) {
    root.transform().setSize({260, 50});
    engine::Text& text =
        ui::label(root, "Text", ui::Place::fill(), "", ui::type::HEADING.withSize(30).withColour(ui::palette::GOLD));
    text.setShadow(engine::Colour(0, 0, 0, 0.75f), {1, 2});
}

void arrangePanel(Node& root) {
    ui::Place::fill().applyTo(root);
    const Strings& t = *Strings::instance();
    // Read with the same index as captions below: entry i gives the node name and sprite,
    // captions[i] the words. Reordering one list without the other would put a caption on the
    // wrong button.
    const std::pair<const char*, const char*> buttons[] = {
        {"btnSoBai", "btn_green"}, {"btnXepBai", "btn_amber"}, {"btnDoiChi", "btn_blue"}};
    const std::string captions[] = {t.gameplay_binh_sobai(), t.gameplay_binh_xepbai(), t.gameplay_binh_doichi()};
    // The buttons stack downwards from BUTTON_TOP_Y: i = 0, 1, 2 gives y = -140, -216, -292. With
    // a height of 64 and a step of 76, a gap of 12 stays between neighbours.
    for (int i = 0; i < 3; ++i)
        ui::button(
            root, buttons[i].first,
            {.position = {BinhTemplates::BUTTONS_X, BinhTemplates::BUTTON_TOP_Y - BinhTemplates::BUTTON_STEP * i},
             .size = {200, 64}},
            buttons[i].second, captions[i]);
    engine::Text& label = ui::label(root, "textBinh", {.position = {262, 28}, .size = {230, 150}}, "",
                                    ui::type::HEADING.withSize(27).withColour(ui::palette::CREAM));
    label.setShadow(engine::Colour(0, 0, 0, 0.8f), {2, 2});
    // The label lies over the table, so it must not catch the pointer: a drag starting on it would
    // otherwise miss what is underneath.
    label.setRaycastTarget(false);
    // Shares its position with binhTime and is created before it, so the number is drawn on top of
    // the plate.
    ui::image(root, "pnl_binhTime", {.position = {-300, 52}, .size = {96, 96}}, "emo_slot").setRaycastTarget(false);
    engine::Text& time = ui::label(root, "binhTime", {.position = {-300, 52}, .size = {96, 60}}, "",
                                   ui::type::DISPLAY.withSize(40).withColour(ui::palette::GOLD));
    time.setShadow(engine::Colour(0, 0, 0, 0.7f), {1, 2});
    time.setRaycastTarget(false);
    root.add<BinhFunction>();
}

void jackpot(Node& root) {
    // Under the information line, clear of the top seat and its cards.
    ui::Place{.anchor = {0, 1}, .position = {238, -122}, .size = {340, 60}}.applyTo(root);
    root.add<engine::Image>().setSprite("gameinfo_bg");
    ui::label(root, "Title", {.anchor = {0, 0.5f}, .position = {40, 0}, .size = {64, 40}}, "HŨ",
              ui::type::HEADING.withSize(24).withColour(ui::palette::GOLD))
        .setRaycastTarget(false);
    Node& digits = ui::node(root, "Digits", {.position = {4, 0}, .size = {200, 44}});
    // Slot i is centred at -90 + 20 * i. With ten slots the centres run from -90 to 90, and at 20
    // wide each they exactly fill the 200 of Digits. Another slot count needs a new start or step.
    for (std::size_t i = 0; i < JackPotBinh::SLOTS; ++i)
        ui::label(digits, "n" + std::to_string(i),
                  {.position = {-90.0f + 20.0f * static_cast<float>(i), 0}, .size = {20, 40}}, "",
                  ui::type::HEADING.withSize(24).withColour(ui::palette::CREAM))
            .setRaycastTarget(false);
    Node& toggle = ui::node(root, "Switch", {.anchor = {1, 0.5f}, .position = {-36, 0}, .size = {52, 52}});
    toggle.add<engine::Image>().setSprite("sp_on");
    toggle.add<engine::Button>();
    root.add<JackPotBinh>();
}

void resultPopup(Node& root) {
    ui::Place{.size = {760, 460}}.applyTo(root);
    root.add<engine::Image>().setSprite("table_panel");
    const Strings& t = *Strings::instance();
    ui::label(root, "Title", {.anchor = {0.5f, 1}, .position = {0, -40}, .size = {500, 44}}, t.binhResult(),
              ui::type::TITLE.withSize(30).withColour(ui::palette::GOLD));
    Node& close = ui::node(root, "close", {.anchor = {1, 1}, .position = {-40, -40}, .size = {44, 44}});
    close.add<engine::Image>().setSprite("btn_close");
    close.add<engine::Button>().setLook(engine::ButtonLook::family("btn_close"));
    Node& header = ui::node(root, "Header", {.anchor = {0.5f, 1}, .position = {0, -92}, .size = {680, 30}});
    // Name, x, width and caption of the columns. resultRow repeats the same x and width, so both
    // must change together. The spans are -330..-150, -150..-10 and 0..340, which fit the 680
    // width without overlapping.
    const std::tuple<const char*, float, float, std::string> heads[] = {
        {"player", -240, 180, t.binhPlayer()}, {"mark", -80, 140, "Gold"}, {"note", 170, 340, "Ghi chú"}};
    for (const auto& [name, x, w, text] : heads)
        ui::label(header, name, {.position = {x, 0}, .size = {w, 30}}, text, ui::type::CAPTION.withSize(18));
    Node& list = ui::node(root, "itemList", {.anchor = {0.5f, 1}, .position = {0, -116}, .size = {680, 0}});
    // With the pivot on the top edge, -116 is where the first row starts, and a list that gets
    // taller grows downwards only.
    list.transform().setPivot({0.5f, 1});
    auto& layout = list.add<engine::VerticalLayout>();
    // Rows are 64 high, so with this gap they repeat every 70 units.
    layout.spacing = 6;
    root.add<ResultBinh>();
}

void resultRow(Node& root) {
    root.transform().setSize({680, 64});
    // A plain dark band: the row is read, not pressed.
    root.add<engine::Image>().setColour(engine::Colour::rgba(0, 0, 0, 70)).setRaycastTarget(false);
    ui::label(root, "player", {.position = {-240, 0}, .size = {180, 56}}, "",
              ui::type::BODY.withSize(21).withColour(ui::palette::CREAM));
    ui::label(root, "mark", {.position = {-80, 0}, .size = {140, 56}}, "",
              ui::type::BODY.withSize(22).withColour(ui::palette::GOLD))
        .setBold(true);
    // Wrapped because a note can join several entries, more than one line of 340 can hold.
    ui::label(root, "note", {.position = {170, 0}, .size = {340, 60}}, "",
              ui::type::CAPTION.withSize(16).withColour(ui::palette::CREAM).wrapped());
}

}  // namespace

// Must run before a template is requested by one of these six names. The keys come from the
// classes that own them, so a renamed template stays in step here.
void BinhTemplates::registerAll() {
    engine::Templates::add(GameSceneBinh::PANEL_TEMPLATE, arrangePanel);
    engine::Templates::add(JackPotBinh::TEMPLATE, jackpot);
    engine::Templates::add(ResultBinh::TEMPLATE, resultPopup);
    engine::Templates::add(ResultBinh::ITEM_TEMPLATE, resultRow);
    engine::Templates::add(BinhFloatingTexts::BINH_TEXT_TEMPLATE, binhText);
    engine::Templates::add(BinhFloatingTexts::BINH_AG_PLUS_TEMPLATE, binhAgPlus);
}
