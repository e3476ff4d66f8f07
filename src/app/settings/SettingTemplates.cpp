/*
 * Builds the node trees of the settings panels in code, one function per template, and registers
 * each under its path. The node names are a contract: SettingControl, RowSettingControl and wire()
 * find parts by these names, so renaming a node here breaks a lookup elsewhere. Where a template
 * carries a component, it is added after the child nodes it needs. Some labels get their text here
 * when the template is built, while others are left for SettingControl to fill.
 */
#include "app/settings/SettingTemplates.h"

#include "app/GameApplication.h"
#include "app/settings/GSetting.h"
#include "app/settings/RowSettingControl.h"
#include "app/settings/SettingControl.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/VerticalLayout.h"
#include "texts/Strings.h"
#include "ui/Build.h"

namespace {

using engine::Node;
using engine::TextAlign;
using ui::Place;

// Shared by the scroll view, the list and its rows. It must stay below SettingControl::SLIDE
// (560), or a page slid aside would still reach into the view.
constexpr float MENU_WIDTH = 540;
constexpr float MENU_HEIGHT = 470;  // the frame's inside below its title band
// Used by menu rows and language rows alike. SettingControl::fillDetail() sets language rows 84
// apart, which leaves 12 between them; a height above 84 would make them overlap.
constexpr float ROW_HEIGHT = 72;
constexpr const char* TITLE = "Cài đặt";

// A row that takes the pointer over its whole width, so a tap anywhere on it uses it.
engine::Button& rowButton(Node& row) {
    // At an opacity of 0.04 the image is barely seen, yet it gives the button an area as large as
    // the row.
    row.add<engine::Image>().setColour(engine::Colour(1, 1, 1, 0.04f));
    return row.add<engine::Button>();
}

// Builds the menu's frame, its close buttons, and the scroll view that holds both the list and the
// detail page side by side.
void menu(Node& root) {
    Place::fill().applyTo(root);
    Node& panel =
        ui::panel(root, "Panel", {.anchor = {1, 0.5f}, .position = {-330, -20}, .size = {620, 640}}, "dialog_frame")
            .node();
    ui::label(panel, "Title", {.anchor = {0.5f, 1}, .position = {0, -40}, .size = {440, 44}}, TITLE,
              ui::type::HEADING.withColour(ui::palette::GOLD));
    // The three buttons share one place, as SettingControl::start() shows at most one of them. The
    // names must match the paths in SettingControl::awake().
    for (const char* name : {"CloseSablon", "CloseKR", "CloseWP"})
        ui::button(panel, name, {.anchor = {1, 1}, .position = {-38, -40}, .size = {54, 54}}, "btn_close", "");

    Node& scroll =
        ui::node(panel, "Scroll", {.anchor = {0.5f, 0.5f}, .position = {0, -44}, .size = {MENU_WIDTH, MENU_HEIGHT}});
    auto& view = scroll.add<engine::ScrollView>();
    Node& list = scroll.child("Menu");
    list.transform().setSize({MENU_WIDTH, 0});
    list.add<engine::VerticalLayout>();
    // The page spans the view as the menu does, and waits right of it until it slides in.
    Node& detail = scroll.child("DetailPanel");
    // The anchors stretch the page along the view's top edge, so a width delta of 0 means the
    // view's own width, 540; only the height is fixed.
    detail.transform().setAnchors({0, 1}, {1, 1});
    detail.transform().setPivot({0.5f, 1});
    detail.transform().setSizeDelta({0, MENU_HEIGHT});
    // The start position is the same 560 that the slides use. With a page 540 wide, that leaves 20
    // between the view's right edge and the waiting page.
    detail.transform().setAnchoredPosition({SettingControl::SLIDE, 0});
    view.setContent(list);
    // The back button must stay the first child of the page: fillDetail() keeps child 0 and
    // destroys the others.
    ui::button(detail, "Back", {.anchor = {0, 1}, .position = {90, -40}, .size = {160, 60}}, "btn_grey", "Trở lại", {},
               ui::type::BUTTON.withSize(22));
    // The menu starts closed. Only the panel is switched off, not the root that carries
    // SettingControl; toggleMenuSetting() switches the panel on.
    panel.setActive(false);
    root.add<SettingControl>();  // binds its parts as it is added
}

// SettingControl::addData() writes the group's name into the first text it finds in here, so a
// label added ahead of this one would receive it instead.
void header(Node& root) {
    root.transform().setSize({MENU_WIDTH, 56});
    ui::label(root, "Text", {.anchor = {0, 0.5f}, .position = {250, -4}, .size = {480, 40}}, "",
              ui::type::HEADING.withColour(ui::palette::GOLD).withAlign(TextAlign::Left).withSize(24));
}

// One menu row. RowSettingControl comes last, after the button, "Title" and "Image" that it works
// with.
void rowItem(Node& root) {
    root.transform().setSize({MENU_WIDTH, ROW_HEIGHT});
    rowButton(root);
    ui::label(root, "Title", {.anchor = {0, 0.5f}, .position = {230, 0}, .size = {400, 40}}, "",
              ui::type::BODY.withAlign(TextAlign::Left));
    // The off picture agrees with the default of SettingItem::status, which is false.
    ui::image(root, "Image", {.anchor = {1, 0.5f}, .position = {-60, 0}, .size = {80, 40}}, "toggle_off");
    root.add<RowSettingControl>();
}

void divider(Node& root) {
    root.transform().setSize({MENU_WIDTH, 2});
    // The palette colour is taken apart so that the line can have an opacity of its own, 0.3.
    root.add<engine::Image>().setColour(
        engine::Colour(ui::palette::DIM.r, ui::palette::DIM.g, ui::palette::DIM.b, 0.3f));
}

// Anchored to the top of the page, so the negative y that fillDetail() sets counts downwards from
// there. fillDetail() also sets the flag and the name.
void languageItem(Node& root) {
    Place{.anchor = {0.5f, 1}, .size = {MENU_WIDTH - 40, ROW_HEIGHT}}.applyTo(root);
    rowButton(root);
    ui::image(root, "Image", {.anchor = {0, 0.5f}, .position = {56, 0}, .size = {72, 48}}, "");
    ui::label(root, "Text", {.anchor = {0, 0.5f}, .position = {290, 0}, .size = {360, 40}}, "",
              ui::type::BODY.withAlign(TextAlign::Left));
}

// Complete as built: fillDetail() only instantiates it. The text is put together at that moment,
// so it follows the language then in use. A version name 1.2 with code 34 ends in "1.2 (34)".
void version(Node& root) {
    Place{.anchor = {0.5f, 1}, .position = {0, -200}, .size = {MENU_WIDTH - 40, 160}}.applyTo(root);
    ui::label(root, "Game", {.position = {0, 30}, .size = {480, 50}}, GameApplication::gameName,
              ui::type::TITLE.withColour(ui::palette::GOLD));
    ui::label(root, "Version", {.position = {0, -30}, .size = {480, 40}},
              Strings::instance()->common_setting_version() + " " + GameApplication::versionname + " (" +
                  GameApplication::versioncode + ")",
              ui::type::BODY);
}

// Labels and values start blank, and fillDetail() fills them by node name. A name changed here
// without changing it there ends in a logged error and a blank line.
void playerDetail(Node& root) {
    Place{.anchor = {0.5f, 1}, .position = {0, -230}, .size = {MENU_WIDTH - 40, 240}}.applyTo(root);
    ui::label(root, "LabelFunction", {.anchor = {0.5f, 1}, .position = {0, -24}, .size = {480, 40}}, "",
              ui::type::HEADING.withColour(ui::palette::GOLD));
    const auto left = ui::type::BODY.withAlign(TextAlign::Left).withColour(ui::palette::DIM);
    const auto value = ui::type::BODY.withAlign(TextAlign::Left);
    ui::label(root, "LabelAccID", {.anchor = {0, 1}, .position = {120, -90}, .size = {200, 36}}, "", left);
    ui::label(root, "TextAccID", {.anchor = {0, 1}, .position = {350, -90}, .size = {260, 36}}, "", value);
    ui::label(root, "LabelDevID", {.anchor = {0, 1}, .position = {120, -140}, .size = {200, 36}}, "", left);
    ui::label(root, "TextDevID", {.anchor = {0.5f, 1}, .position = {0, -186}, .size = {480, 36}}, "",
              value.withAlign(TextAlign::Centre).withSize(18));
}

// Runs `operation` of the panel's GSetting when the button at `path` is used.
void wire(Node& root, const char* path, void (GSetting::*operation)()) {
    Node* node = root.findChild(path);
    engine::Button* button = node ? node->get<engine::Button>() : nullptr;
    // A path without a button is skipped without a log line, so a misspelt path shows only as a
    // button that does nothing.
    if (!button) return;
    // Dereferences the result, so the root must already carry its GSetting when wire() is called.
    engine::Ref<GSetting> setting = *root.get<GSetting>();
    // The button itself takes the subscription, so no component has to store it. The callback
    // holds a Ref and tests it at each click, in case the panel's GSetting has gone.
    button->own(button->onClick([setting, operation] {
        if (setting) (setting.get()->*operation)();
    }));
}

void inGame(Node& root) {
    Place{.anchor = {0.5f, 0.5f}, .size = {304, 400}}.applyTo(root);
    // The pivot moves to the middle of the right edge before x is set, so HIDDEN_X places the
    // panel's right edge rather than its centre.
    root.transform().setPivot({1, 0.5f});
    root.transform().setLocalX(GSetting::HIDDEN_X);
    root.add<engine::Image>().setSprite("panel_info");
    ui::label(root, "Title", {.anchor = {0.5f, 1}, .position = {0, -40}, .size = {260, 40}}, TITLE,
              ui::type::HEADING.withColour(ui::palette::GOLD));
    ui::button(root, "Close", {.anchor = {1, 1}, .position = {-34, -40}, .size = {50, 50}}, "btn_close", "");
    Node& sound = ui::node(root, "Sound", {.anchor = {0.5f, 1}, .position = {0, -130}, .size = {260, 64}});
    rowButton(sound);
    ui::label(sound, "Text", {.anchor = {0, 0.5f}, .position = {96, 0}, .size = {160, 40}},
              Strings::instance()->common_setting_sound(), ui::type::BODY.withAlign(TextAlign::Left));
    ui::image(sound, "Image", {.anchor = {1, 0.5f}, .position = {-48, 0}, .size = {80, 40}}, "toggle_on");
    ui::button(root, "Reconnect", {.anchor = {0.5f, 0}, .position = {0, 90}, .size = {230, 64}}, "btn_amber",
               Strings::instance()->common_setting_reconnect());
    // Has to stand between the child nodes and the wire() calls, which look up both the buttons
    // and this component.
    root.add<GSetting>();
    wire(root, "Close", &GSetting::hide);
    wire(root, "Sound", &GSetting::toogleSound);
    wire(root, "Reconnect", &GSetting::forcedLogout);
}

}  // namespace

// Must run before a settings panel is instantiated. The "prefabs/setting/..." paths have to equal
// the defaults of SettingControl's template fields, since nothing else links the two.
void SettingTemplates::registerAll() {
    engine::Templates::add(SettingControl::TEMPLATE, menu);
    engine::Templates::add("prefabs/setting/Header", header);
    engine::Templates::add("prefabs/setting/RowItem", rowItem);
    engine::Templates::add("prefabs/setting/Divider", divider);
    engine::Templates::add("prefabs/setting/LanguageItem", languageItem);
    engine::Templates::add("prefabs/setting/Version", version);
    engine::Templates::add("prefabs/setting/PlayerDetail", playerDetail);
    engine::Templates::add(GSetting::TEMPLATE, inGame);
}
