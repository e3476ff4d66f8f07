#include "table/scene/TableScene.h"

#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "app/GameApplication.h"
#include "app/scene/SuperScene.h"
#include "app/settings/GSetting.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/Templates.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/SpriteClip.h"
#include "engine/widgets/Text.h"
#include "table/control/GameSceneControl.h"
#include "table/decor/BGControl.h"
#include "table/decor/Rotation.h"
#include "table/replay/ReplayController.h"
#include "table/scene/GameNotification.h"
#include "table/scene/GameSceneStart.h"
#include "table/scene/InvitePlayerBoxControl.h"
#include "table/scene/TableDemo.h"
#include "table/scene/TableTemplates.h"
#include "table/seats/CharacterScript.h"
#include "table/seats/widgets/FlyEmo.h"
#include "table/seats/widgets/PlayerOption.h"
#include "texts/Strings.h"
#include "ui/Build.h"

using engine::Node;
using engine::Vec2;

namespace {

constexpr Vec2 TOP_LEFT{0, 1};
constexpr Vec2 TOP_RIGHT{1, 1};
constexpr Vec2 CENTRE{0.5f, 0.5f};

Node& layer(Node& parent, const char* name) {
    Node& n = ui::node(parent, name, ui::Place::fill());
    return n;
}

// A round button of the top bar: a plate that takes the pointer, with the icon's looks on it.
engine::Button& roundButton(Node& parent, const char* name, Vec2 anchor, Vec2 position, const std::string& sprite) {
    Node& n = ui::node(parent, name, {.anchor = anchor, .position = position, .size = {76, 76}});
    n.add<engine::Image>().setColour(engine::Colour(1, 1, 1, 0));
    engine::Image& icon = ui::image(n, "Icon", {.size = {68, 68}}, sprite);
    engine::Button& button = n.add<engine::Button>();
    button.setTarget(&icon);
    button.setLook(engine::ButtonLook::family(sprite));
    return button;
}

void backgrounds(Node& root) {
    Node& art = layer(root, "BGControl");
    ui::image(art, "bg_tienlen", ui::Place::fill(), "table_felt");
    // The floor of the tables with the catalogue's tableFloor: the felt in a deep red.
    ui::image(art, "bg_floor", ui::Place::fill(), "table_felt", engine::Colour(0.95f, 0.55f, 0.5f))
        .node()
        .setActive(false);
    // The 9K room. Its table is two halves of one picture meeting in the middle, the right one the left turned
    // half a turn about the seam; the 9K scene gives them their picture and size.
    Node& thailand = ui::image(art, "bg_thailand", ui::Place::fill(), "bg_thailand").node();
    for (auto [name, degrees] : {std::pair{"tablehalfleft", 0.0f}, std::pair{"tablehalfright", 180.0f}}) {
        Node& half = ui::node(thailand, name, {.degrees = degrees});
        half.transform().setPivot({1, 0.5f});
        half.add<engine::Image>();
    }
    thailand.setActive(false);
    art.add<BGControl>();
}

// The dealer behind the top of the table, below the seats; the table scene shows it where the game has one. The
// picture's body ends on the table's far edge (y 276).
void dealer(Node& players) {
    Node& dealer = ui::image(players, "Dealer", {.position = {0, 293}, .size = {160, 130}}, "dealer_9k_0").node();
    dealer.add<engine::SpriteClip>()
        .setFrames(
            {"dealer_9k_1", "dealer_9k_2", "dealer_9k_3", "dealer_9k_1", "dealer_9k_2", "dealer_9k_3", "dealer_9k_0"})
        .setFrameRate(6)
        .setLoop(false);
    dealer.setActive(false);
}

// The table number and stake; the host taps it to change the stake (the gear on it says so).
void informationLine(Node& root) {
    engine::Image& plate =
        ui::image(root, "GameInfoBG", {.anchor = TOP_LEFT, .position = {222, -46}, .size = {220, 72}}, "gameinfo_bg");
    plate.setRaycastTarget(true);
    plate.node().add<engine::Button>();
    ui::image(plate.node(), "StakeIcon", {.anchor = {1, 0.5f}, .position = {-24, 0}, .size = {28, 28}},
              "icon_setting_action", engine::Colour(1, 1, 1, 0.7f));
    // The text ends left of the gear: a one-line information (9K's) fits beside it, a longer one goes on a second
    // line rather than under it.
    engine::Text& info =
        ui::label(plate.node(), "GameInfo", {.position = {-9, 0}, .size = {156, 60}}, "",
                  ui::type::CAPTION.withColour(ui::palette::CREAM).withSize(18).withAlign(engine::TextAlign::Left));
    info.setWrap(true).setMaxLines(2);
    info.setShadow(engine::Colour(0, 0, 0, 0.6f), {1, 1});
}

void title(Node& root) {
    // Printed on the felt, like a table maker's mark.
    engine::Text& name =
        ui::label(root, "gameName", {.position = {0, 96}, .size = {600, 60}}, "", ui::type::DISPLAY.withSize(40));
    name.setColour(ui::palette::GOLD.withAlpha(0.32f));
}

void leaveButton(Node& root) {
    Node& leave = ui::node(root, "LeaveTable", {.anchor = TOP_LEFT, .position = {64, -46}, .size = {76, 76}});
    leave.add<engine::Image>();  // the plate, drawn clear in this edition
    engine::Image& icon = ui::image(leave, "Icon", {.size = {68, 68}}, "btn_back");
    engine::Button& button = leave.add<engine::Button>();
    button.setTarget(&icon);
    button.setLook(engine::ButtonLook::family("btn_back"));
}

void notificationBanner(Node& control) {
    Node& banner =
        ui::node(control, "GameNotification", {.anchor = {0.5f, 1}, .position = {0, -132}, .size = {780, 56}});
    banner.add<engine::Image>().setSprite("notice_bar");
    engine::Text& text = ui::label(banner, "Content", {.size = {680, 48}}, "", ui::type::BODY.withSize(21));
    text.setShadow(engine::Colour(0, 0, 0, 0.7f), {1, 1});
    ui::button(banner, "Close", {.anchor = {1, 0.5f}, .position = {-30, 0}, .size = {36, 36}}, "btn_close", "");
    banner.add<GameNotification>();
}

void stakePanel(Node& control) {
    // Slides in from the left edge: its pivot is its left side, off screen at x -1240, shown at -640.
    Node& panel =
        ui::node(control, "GameSettingPanel", {.position = {GameSceneControl::PANEL_HIDDEN_X, 0}, .size = {560, 360}});
    panel.transform().setPivot({0, 0.5f});
    panel.add<engine::Image>().setSprite("table_panel");
    ui::label(panel, "Title", {.anchor = {0.5f, 1}, .position = {0, -36}, .size = {440, 40}}, "Mức cược bàn chơi",
              ui::type::TITLE.withSize(26).withColour(ui::palette::GOLD));
    ui::button(panel, "Close", {.anchor = TOP_RIGHT, .position = {-36, -36}, .size = {44, 44}}, "btn_close", "");
    ui::label(panel, "Value", {.position = {0, 42}, .size = {440, 56}}, "", ui::type::DISPLAY.withSize(40));
    ui::slider(panel, "Slider", {.position = {0, -22}, .size = {420, 16}}, 0);
    ui::label(panel, "Hint", {.position = {0, -64}, .size = {460, 30}}, "Kéo để chọn mức cược mới", ui::type::CAPTION);
    ui::button(panel, "Confirm", {.anchor = {0.5f, 0}, .position = {0, 58}, .size = {220, 64}}, "btn_green", "Đồng ý");
}

void inviteBox(Node& control) {
    Node& box = ui::node(control, "InviteBox", {.size = {560, 440}});
    box.add<engine::Image>().setSprite("table_panel");
    ui::label(box, "Title", {.anchor = {0.5f, 1}, .position = {0, -36}, .size = {440, 40}}, "Mời bạn chơi",
              ui::type::TITLE.withSize(26).withColour(ui::palette::GOLD));
    ui::button(box, "Close", {.anchor = TOP_RIGHT, .position = {-36, -36}, .size = {44, 44}}, "btn_close", "");
    ui::node(box, "List", {.anchor = {0.5f, 1}, .position = {0, -206}, .size = {500, 240}});
    ui::label(box, "Status", {.position = {0, 0}, .size = {460, 36}}, "", ui::type::BODY.withColour(ui::palette::DIM));
    ui::button(box, "Refresh", {.anchor = {0.5f, 0}, .position = {0, 52}, .size = {220, 60}}, "btn_blue", "Làm mới");
    Node& waiting = ui::node(box, "Waiting", {.position = {0, 10}, .size = {64, 64}});
    waiting.add<engine::Image>().setSprite("spinner").setRaycastTarget(false);
    waiting.add<Rotation>();
    waiting.setActive(false);
    box.add<InvitePlayerBoxControl>();
    box.setActive(false);
}

// The menu over another player's seat: a half ring above the seat's centre (its pivot) carrying the kick button,
// the six thrown items and the close button.
void seatMenu(Node& control) {
    Node& menu = ui::node(control, "FlyEmo", {.size = {360, 190}});
    menu.transform().setPivot({0.5f, 0.03f});
    ui::image(menu, "Band", ui::Place::fill(), "flyemo_arc");
    constexpr float RADIUS = 132;
    constexpr int SLOTS = 8;
    auto slot = [&](const char* name, int at, const std::string& icon, float iconSize) -> Node& {
        const float degrees = 166.0f - 152.0f * static_cast<float>(at) / (SLOTS - 1);
        const float radians = degrees * 3.14159265f / 180;
        Node& item = ui::node(menu, name,
                              {.anchor = {0.5f, 0.03f},
                               .position = {RADIUS * std::cos(radians), RADIUS * std::sin(radians)},
                               .size = {56, 56}});
        item.add<engine::Image>().setSprite("emo_slot");
        item.add<engine::Button>();
        ui::image(item, "Icon", {.size = {iconSize, iconSize}}, icon).setRaycastTarget(false);
        return item;
    };
    slot("Kick", 0, "icon_kick", 48);
    for (int i = 0; i < FlyEmo::ITEMS; ++i)
        slot(("Item" + std::to_string(i)).c_str(), i + 1, "emofly_" + std::to_string(i), 44);
    Node& close = slot("Close", SLOTS - 1, "btn_close", 34);
    if (auto* button = close.get<engine::Button>()) {
        if (engine::Node* icon = close.findChild("Icon")) button->setTarget(icon->get<engine::Image>());
        button->setLook(engine::ButtonLook::family("btn_close"));
    }
    menu.add<FlyEmo>();
    menu.setActive(false);
}

void playerOption(Node& control) {
    Node& panel = ui::node(control, "PlayerOption", {.size = {320, 180}});
    panel.add<engine::Image>().setSprite("table_panel");
    ui::label(panel, "Name", {.anchor = {0.5f, 1}, .position = {0, -40}, .size = {260, 34}}, "",
              ui::type::TITLE.withSize(24).withColour(ui::palette::GOLD));
    ui::button(panel, "Close", {.anchor = {1, 1}, .position = {-30, -30}, .size = {40, 40}}, "btn_close", "");
    ui::button(panel, "Kick", {.anchor = {0.5f, 0}, .position = {0, 52}, .size = {200, 60}}, "btn_red", "Mời ra");
    panel.add<PlayerOption>();
    panel.setActive(false);
}

std::function<void(Node&)>& developerTools() {
    static std::function<void(Node&)> tools;
    return tools;
}

std::function<void(Node&)>& chatPanelMaker() {
    static std::function<void(Node&)> make;
    return make;
}

void controlLayer(Node& root) {
    Node& control = layer(root, "ControlLayer");
    roundButton(control, "SettingButton", TOP_RIGHT, {-64, -46}, "btn_setting");
    roundButton(control, "ChatButton", TOP_RIGHT, {-152, -46}, "btn_chat");
    // The G button, above the user's seat and hand.
    ui::button(control, "btn_start", {.position = {0, -120}, .size = {230, 70}}, "sprite_ready", "")
        .node()
        .setActive(false);
    ui::node(control, "GamePanel", ui::Place::fill());
    ui::node(control, "Jackpot", ui::Place::fill()).setActive(false);
    notificationBanner(control);
    seatMenu(control);
    playerOption(control);
    stakePanel(control);
    inviteBox(control);
    if (chatPanelMaker()) chatPanelMaker()(control);
    control.add<GameSceneControl>();
}

}  // namespace

Node& TableScene::build() {
    Node& root = engine::Node::create("GameCanvas");
    ui::Place::fill().applyTo(root);
    root.setTag(SuperScene::MAIN_CANVAS_TAG);
    root.add<engine::Canvas>();
    backgrounds(root);
    title(root);
    dealer(layer(root, "PlayerLayer"));
    layer(root, "CardsLayer");
    layer(root, "CardOnHandLayer");
    layer(root, "EffectLayer");
    layer(root, CharacterScript::CHATS_LAYER);
    informationLine(root);
    leaveButton(root);
    controlLayer(root);
    ReplayController::attach(root);
    // The in-game settings (sound, a new sign-in), over everything, from the top bar's gear.
    engine::Templates::instantiate(GSetting::TEMPLATE, &root);
    root.add<GameSceneStart>();
    if (developerTools()) developerTools()(root);
    return root;
}

void TableScene::setChatPanelMaker(std::function<void(engine::Node& control)> make) {
    chatPanelMaker() = std::move(make);
}

void TableScene::setDeveloperTools(std::function<void(engine::Node& root)> tools) {
    developerTools() = std::move(tools);
}

void TableScene::registerAll() {
    TableTemplates::registerAll();
    engine::Scenes::add(GameApplication::GAMESCENE, [] { build(); });
    TableDemo::registerScenes();
}
