/*
 * Builds the pieces that several screens share, as children of a node the caller passes in, and
 * hands back the widgets so that the screen can fill or wire them. Nothing is kept here between
 * calls. A screen normally starts with root, which makes the canvas the other helpers draw on, and
 * sibling order decides what covers what. That is why noticeBar and settingsMenu both place
 * themselves relative to the menu.
 */
#include "hub/ScreenChrome.h"

#include "app/GameApplication.h"
#include "app/dialogs/ShellTemplates.h"
#include "app/scene/SuperScene.h"
#include "app/settings/SettingControl.h"
#include "base/BaseUtils.h"
#include "engine/Behaviour.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/Templates.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Markup.h"
#include "engine/widgets/Text.h"
#include "session/User.h"
#include "ui/Build.h"

using engine::TextAlign;

engine::Node& ScreenChrome::root(const std::string& name, const std::string& backdrop) {
    engine::Node& root = ui::screen(name, backdrop);
    root.setTag(SuperScene::MAIN_CANVAS_TAG);
    root.add<engine::Canvas>();
    return root;
}

// Each label is tested on its own, so the empty panel that backAndUser returns without a canvas
// can be shown with no effect. The avatar picture is left as it is.
void ScreenChrome::UserPanel::show(const User& user) const {
    if (name) name->setText(engine::Markup::escape(user.displayName()));
    if (gold) gold->setText(BaseUtils::formatNumber(user.ag));
    if (vip) vip->setText("VIP " + std::to_string(user.vip));
}

ScreenChrome::UserPanel ScreenChrome::userPanel(engine::Node& root, float x) {
    engine::Node& panel =
        ui::panel(root, "UserPanel", {.anchor = {0, 1}, .position = {x, -54}, .size = {340, 84}}, "panel_info").node();
    UserPanel shown;
    shown.avatar =
        &ui::image(panel, "Avatar", {.anchor = {0, 0.5f}, .position = {46, 0}, .size = {64, 64}}, "avatar_default");
    shown.avatar->setRound(true);
    // Made after the avatar so that it draws over it: 72 against 64 covers the picture's rim by 4
    // units on each side.
    ui::image(panel, "Frame", {.anchor = {0, 0.5f}, .position = {46, 0}, .size = {72, 72}}, "avatar_frame");
    // The name and the VIP level share the top row (a long name shows what fits); the gold has the bottom row to
    // itself, room for a balance of thirteen digits and the coin word.
    shown.name = ui::label(panel, "Name", {.anchor = {0, 1}, .position = {175, -24}, .size = {150, 30}}, "",
                           ui::type::BODY.withAlign(TextAlign::Left).withSize(22));
    shown.name->setWrap(true).setMaxLines(1);
    ui::image(panel, "GoldIcon", {.anchor = {0, 0}, .position = {98, 24}, .size = {24, 24}}, "icon_gold");
    shown.gold = ui::label(panel, "Gold", {.anchor = {0, 0}, .position = {224, 24}, .size = {212, 28}}, "",
                           ui::type::BODY.withAlign(TextAlign::Left).withColour(ui::palette::GOLD).withSize(20));
    // Placed from the right edge: its centre is at 340 - 44 = 296, so it spans 261 to 331, clear
    // of the name, which ends at 250.
    shown.vip = ui::label(panel, "Vip", {.anchor = {1, 1}, .position = {-44, -24}, .size = {70, 28}}, "",
                          ui::type::CAPTION.withColour(ui::palette::CREAM));
    return shown;
}

engine::Button& ScreenChrome::backButton(engine::Node& root, std::function<void()> action) {
    return ui::button(root, "BackButton", {.anchor = {0, 1}, .position = {90, -54}, .size = {140, 60}}, "btn_grey",
                      "Trở lại", std::move(action), ui::type::BUTTON.withSize(22));
}

ScreenChrome::UserPanel ScreenChrome::backAndUser(SuperScene& scene, std::function<void()> back) {
    // Without a main canvas neither piece is made and `back` is dropped.
    if (!scene.mainCanvas) return {};
    engine::Node& canvas = scene.mainCanvas->node();
    backButton(canvas, std::move(back));
    // The button spans 20 to 160; a panel 340 wide centred on 360 starts at 190, which leaves a
    // gap of 30.
    return userPanel(canvas, 360);
}

bool ScreenChrome::signedIn() {
    if (GameApplication::IsInitialized()) return true;
    // The call returns to the screen that asked, so that screen must stop its own start when it
    // gets false.
    engine::Scenes::load(GameApplication::LOGINSCENE);
    return false;
}

void ScreenChrome::wire(engine::Behaviour& screen, std::string_view path, std::function<void()> action) {
    // The screen owns the click subscription, so an action that captures the screen does not
    // outlive it.
    if (auto button = screen.bind<engine::Button>(path)) screen.own(button->onClick(std::move(action)));
}

engine::Text& ScreenChrome::title(engine::Node& root, const std::string& text) {
    return ui::label(root, "Title", {.anchor = {0.5f, 1}, .position = {0, -54}, .size = {560, 50}}, text,
                     ui::type::TITLE.withColour(ui::palette::GOLD));
}

// Works before or after settingsMenu: a menu already there gives up its index to the bar, and one
// made later moves itself to the end.
void ScreenChrome::noticeBar(engine::Node& root, engine::Vec2 at, float width) {
    engine::Node* bar = engine::Templates::instantiate(ShellTemplates::NOTIFICATION_BAR, &root);
    if (!bar) return;
    bar->transform().setAnchoredPosition(at);
    // Only the width changes; the height is the template's own, written back.
    bar->transform().setSize({width, bar->transform().size().y});
    // Below the settings menu, which draws over the whole screen.
    if (engine::Node* menu = root.findChild("SettingMenu")) bar->setSiblingIndex(menu->siblingIndex());
}

void ScreenChrome::settingsMenu(engine::Node& root) {
    engine::Node* menu = engine::Templates::instantiate(SettingControl::TEMPLATE, &root);
    auto& button = imageButton(root, "SettingsButton", {.anchor = {1, 1}, .position = {-54, -54}, .size = {64, 64}},
                               "icon_setting_action");
    // The menu is looked up at each click instead of captured, so the gear does nothing while
    // there is none.
    button.own(button.onClick([] {
        if (SettingControl* m = SettingControl::instance()) m->toggleMenuSetting();
    }));
    // The menu draws above everything else of the screen.
    if (menu) menu->setAsLastSibling();
}

engine::Button& ScreenChrome::textLink(engine::Node& parent, const std::string& name, const ui::Place& place,
                                       const std::string& text, const ui::TextStyle& style) {
    // A clear plate under the caption takes the pointer over the whole box.
    engine::Image& plate = ui::image(parent, name, place, "", engine::Colour::rgba(0, 0, 0, 0));
    plate.setRaycastTarget(true);
    ui::label(plate.node(), "Text", ui::Place::fill(), text, style);
    return plate.node().add<engine::Button>();
}

engine::Button& ScreenChrome::imageButton(engine::Node& parent, const std::string& name, const ui::Place& place,
                                          const std::string& sprite) {
    engine::Image& picture = ui::image(parent, name, place, sprite);
    picture.setRaycastTarget(true);
    // The button comes back without an action; the caller subscribes to it, as settingsMenu does.
    return picture.node().add<engine::Button>();
}
