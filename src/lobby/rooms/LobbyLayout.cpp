// The lobby's layout: the header, the tabs (the stake buttons, then the rooms), the middle where the stake buttons
// or the room's table pages stand, the footer of ways to a table and of the club's screens, and the create-table
// and join-by-number panels.
#include <fmt/format.h>

#include "app/GameApplication.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/Templates.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/RectMask.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"
#include "hub/ScreenChrome.h"
#include "lobby/rooms/ButtonStake.h"
#include "lobby/rooms/JoinTableDialog.h"
#include "lobby/rooms/ListWaiting.h"
#include "lobby/rooms/LobbyScene.h"
#include "lobby/rooms/LobbySkins.h"
#include "lobby/rooms/NewTableOptions.h"
#include "lobby/rooms/RoomLists.h"
#include "lobby/tables/PagedTableScreen.h"
#include "lobby/tables/TablePage.h"
#include "texts/Strings.h"
#include "ui/Build.h"

using engine::TextAlign;

namespace {

// The lobby scene gets these sprite names as stakeLogo. The first is also the picture a
// ButtonStake has before setData() gives it one.
const std::vector<std::string> STAKE_LOGOS = {"stake_0", "stake_1", "stake_2", "stake_3",
                                              "stake_4", "stake_5", "stake_6", "stake_7"};

// The caption of a button, found as its child "Text"; null when there is no such child or it holds
// no text, so callers that use it at once check it.
engine::Text* textOf(engine::Button& button) {
    engine::Node* text = button.node().findChild("Text");
    return text ? text->get<engine::Text>() : nullptr;
}

// A tab: its plate, the highlight "On" over it, its caption and, for a room, the players in it.
engine::Button& tab(engine::Node& parent, const std::string& name, float x, const std::string& caption, bool room) {
    engine::Node& node =
        ui::image(parent, name, {.anchor = {0.5f, 0.5f}, .position = {x, 0}, .size = {230, 62}}, "room_tab").node();
    node.get<engine::Image>()->setRaycastTarget(true);
    // The highlight starts hidden. tabs() finds it again by the name "On", so the name must stay.
    ui::image(node, "On", ui::Place::fill(), "room_tab_on").node().setActive(false);
    // A room's caption is raised by 9 and set smaller to leave space for the player count at -15;
    // a tab without players has its caption in the middle.
    ui::label(node, "Text", {.position = {0, room ? 9.0f : 0.0f}, .size = {210, 30}}, caption,
              ui::type::BODY.withSize(room ? 20.0f : 22.0f).withColour(ui::palette::CREAM));
    if (room)
        ui::label(node, "Players", {.position = {0, -15}, .size = {210, 22}}, "",
                  ui::type::CAPTION.withSize(15).withColour(ui::palette::GOLD));
    return node.add<engine::Button>();
}

// A big footer button with its icon at the left of its caption.
engine::Button& action(engine::Node& footer, const std::string& name, float x, const std::string& plate,
                       const std::string& icon) {
    engine::Button& button = ui::button(footer, name, {.anchor = {0.5f, 0.5f}, .position = {x, 0}, .size = {200, 62}},
                                        plate, "", {}, ui::type::BUTTON.withSize(22));
    // Moved 20 to the right to make way for the icon, which covers 16 to 52 from the left edge
    // (centre 34, width 36).
    if (engine::Text* text = textOf(button)) text->node().transform().setAnchoredPosition({20, 0});
    ui::image(button.node(), "Icon", {.anchor = {0, 0.5f}, .position = {34, 0}, .size = {36, 36}}, icon);
    return button;
}

// A small footer button: an icon over its caption.
void iconButton(engine::Node& footer, const std::string& name, const std::string& icon, const std::string& caption) {
    engine::Button& button = ScreenChrome::textLink(footer, name, {.anchor = {0.5f, 0.5f}, .size = {108, 84}}, caption,
                                                    ui::type::CAPTION.withSize(16).withColour(ui::palette::CREAM));
    // Relies on textLink() naming its caption child "Text"; the node is used directly below.
    engine::Node* text = button.node().findChild("Text");
    // The caption is tied to the bottom edge and the icon to the top. Of the 84 in height the
    // caption takes 3 to 25 from the bottom and the icon 30 to 78, so they do not touch.
    text->transform().setAnchors({0.5f, 0}, {0.5f, 0});
    text->transform().setSize({108, 22});
    text->transform().setAnchoredPosition({0, 14});
    ui::image(button.node(), "Icon", {.anchor = {0.5f, 1}, .position = {0, -30}, .size = {48, 48}}, icon);
}

void header(engine::Node& root) {
    // Centred 48 below the top edge, half its height of 96, so the bar lies flush with the top.
    // The footer does the same at the bottom with 46 and 92.
    engine::Node& bar =
        ui::image(root, "Header", {.anchor = {0.5f, 1}, .position = {0, -48}, .size = {1280, 96}}, "lobby_header")
            .node();
    // Made with an empty action; here the button is only moved to the bar's left end, at
    // mid-height.
    engine::Transform& back = ScreenChrome::backButton(bar, {}).node().transform();
    back.setAnchors({0, 0.5f}, {0, 0.5f});
    back.setAnchoredPosition({84, 0});
    ui::image(bar, "Avatar", {.anchor = {0, 0.5f}, .position = {214, 0}, .size = {62, 62}}, "avatar_default")
        .setRound(true);
    // Same centre as the avatar: the frame of 72 stands out 5 on each side of the picture of 62.
    ui::image(bar, "Frame", {.anchor = {0, 0.5f}, .position = {214, 0}, .size = {72, 72}}, "avatar_frame");
    ui::image(bar, "GoldIcon", {.anchor = {0, 0.5f}, .position = {274, 14}, .size = {26, 26}}, "icon_gold");
    // Starts at 290 (centre 380, width 180), just right of the gold icon, which ends at 287. The
    // text is left-aligned so that it stays beside the icon whatever its length.
    ui::label(bar, "Balance", {.anchor = {0, 0.5f}, .position = {380, 14}, .size = {180, 30}}, "",
              ui::type::BODY.withAlign(TextAlign::Left).withColour(ui::palette::GOLD).withSize(22));
    engine::Node& vip =
        ui::image(bar, "Vip", {.anchor = {0, 0.5f}, .position = {300, -18}, .size = {76, 28}}, "badge_vip").node();
    ui::label(vip, "Caption", {.position = {-12, 0}, .size = {40, 24}}, "VIP",
              ui::type::CAPTION.withSize(14).withColour(ui::palette::WHITE));
    // Beside the fixed word "VIP" this label starts empty; it is separate so that a value can be
    // set without touching the word.
    ui::label(vip, "Text", {.position = {20, 0}, .size = {30, 24}}, "",
              ui::type::CAPTION.withSize(16).withColour(ui::palette::WHITE));
    ui::image(bar, "GameLogo", {.anchor = {0.5f, 0.5f}, .position = {-120, 0}, .size = {78, 78}}, "logo_tienlen");
    engine::Text& title = ui::label(bar, "Title", {.anchor = {0.5f, 0.5f}, .position = {50, 0}, .size = {260, 50}}, "",
                                    ui::type::TITLE.withColour(ui::palette::GOLD).withSize(34));
    title.setShadow(engine::Colour(0, 0, 0, 0.6f), {2, 3});
    // Made without a caption: the scene builder hands its text to LobbySceneTextInit as napGold,
    // found by the path "Header/NapGold/Text".
    engine::Button& pay = ui::button(bar, "NapGold", {.anchor = {1, 0.5f}, .position = {-220, 0}, .size = {180, 58}},
                                     "btn_amber", "", {}, ui::type::BUTTON.withSize(22));
    if (engine::Text* text = textOf(pay)) text->node().transform().setAnchoredPosition({18, 0});
    ui::image(pay.node(), "Icon", {.anchor = {0, 0.5f}, .position = {34, 0}, .size = {34, 34}}, "icon_gold");
}

void tabs(engine::Node& root) {
    // Below the notice bar, which runs along the header's lower edge.
    engine::Node& row = ui::node(root, "Tabs", {.anchor = {0.5f, 1}, .position = {0, -154}, .size = {1200, 64}});
    // Stands one step of 240 to the left of the first room tab. It is outside listRoom, so it
    // takes no part in the room selector.
    tab(row, "Quick", -480, "Chơi nhanh", false);
    engine::Node& rooms = ui::node(row, "listRoom", ui::Place::fill());
    // Room0 stands at -240, Room1 at 0 and so on. Tabs are 230 wide, so the step of 240 leaves a
    // gap of 10.
    for (int k = 0; k < RoomLists::TABS; ++k) tab(rooms, fmt::format("Room{}", k), -240.0f + 240 * k, "", true);
    auto& selector = rooms.add<RoomListSB>();
    // img_room[k] is the highlight of tab k. The tabs must exist by now under the same names, as
    // each find is used without a check.
    for (int k = 0; k < RoomLists::TABS; ++k)
        selector.img_room[k] = rooms.findChild(fmt::format("Room{}/On", k))->get<engine::Image>();
}

void tablesArea(engine::Node& root) {
    engine::Node& area = ui::node(root, "Tables", {.anchor = {0.5f, 0.5f}, .position = {0, -42}, .size = {1280, 460}});
    // Named by the constant of ITableListView, so code that looks the list up by that name finds
    // this node.
    engine::Node& list = ui::node(area, ITableListView::OBJECT_NAME, {.size = {1200, 460}});
    // Cuts the pages off at the list's edges, so a page moving sideways does not show beyond them.
    list.add<engine::RectMask>();
    // The swipe is taken anywhere over the pages.
    list.add<engine::Image>().setColour(engine::Colour::clear()).setRaycastTarget(true);
    auto& screens = list.add<ScreenList>();
    TablePage::configure(screens);
    // The arrows belong to the area and not to the list: centred at 598 and 60 wide, they reach
    // 628, past the list's edge at 600, where its mask would cut them.
    engine::Button& previous = ScreenChrome::imageButton(
        area, "Prev", {.anchor = {0.5f, 0.5f}, .position = {-598, 0}, .size = {60, 92}}, "arrow_left");
    engine::Button& next = ScreenChrome::imageButton(
        area, "Next", {.anchor = {0.5f, 0.5f}, .position = {598, 0}, .size = {60, 92}}, "arrow_right");
    previous.setLook(engine::ButtonLook::family("arrow_left"));
    next.setLook(engine::ButtonLook::family("arrow_right"));
    screens.setArrows(&previous, &next);
    // Both arrows start hidden; the list has them through setArrows().
    previous.node().setActive(false);
    next.node().setActive(false);
    engine::Node& waiting = ui::panel(area, "Waiting", {.size = {460, 120}}, "waiting_box").node();
    ui::image(waiting, "Spinner", {.position = {0, 18}, .size = {48, 48}}, "spinner");
    auto& overlay = waiting.add<ListWaiting>();
    // The overlay writes the text given to ListWaiting::show() into this label.
    overlay.content = &ui::label(waiting, "Content", {.position = {0, -30}, .size = {420, 32}}, "", ui::type::BODY);
    // Hidden until ListWaiting::show() activates the node.
    waiting.setActive(false);
}

void footer(engine::Node& root) {
    engine::Node& bar =
        ui::image(root, "Footer", {.anchor = {0.5f, 0}, .position = {0, 46}, .size = {1280, 92}}, "lobby_footer")
            .node();
    // The three big buttons are 200 wide and 215 apart, which leaves 15 between them. Their
    // captions are left empty here.
    action(bar, "QuickJoin", -510, "btn_amber", "icon_quick");
    action(bar, "NewTable", -295, "btn_green", "icon_create");
    action(bar, "JoinTable", -80, "btn_blue", "icon_join");
    iconButton(bar, "Chat", "icon_chat", "Chat");
    iconButton(bar, "Mail", "icon_mail", "Hộp thư");
    iconButton(bar, "Rank", "icon_rank", "Xếp hạng");
    iconButton(bar, "Bank", "icon_bank", "Ngân hàng");
    iconButton(bar, "Cashout", "icon_cashout", "Đổi thưởng");
}

// A row of the create-table panel: a caption, minus, a slider with its value over it, plus.
engine::Slider& stepRow(engine::Node& panel, const std::string& name, float y, engine::Text** caption,
                        engine::Text** value) {
    // Returns the slider and gives the two texts back through caption and value, which must point
    // to valid pointers. Minus, slider and plus share one line: each round button covers 8 to 60
    // from its edge, and the slider of 420 in a row of 560 starts at 70.
    engine::Node& row = ui::node(panel, name, {.anchor = {0.5f, 1}, .position = {0, y}, .size = {560, 90}});
    *caption = &ui::label(row, "Caption", {.anchor = {0, 1}, .position = {110, -14}, .size = {220, 28}}, "",
                          ui::type::BODY.withAlign(TextAlign::Left).withColour(ui::palette::DIM).withSize(20));
    *value = &ui::label(row, "Value", {.anchor = {1, 1}, .position = {-110, -14}, .size = {220, 32}}, "",
                        ui::type::HEADING.withAlign(TextAlign::Right).withColour(ui::palette::GOLD).withSize(26));
    ui::button(row, "Minus", {.anchor = {0, 0}, .position = {34, 26}, .size = {52, 52}}, "btn_round_minus", "");
    ui::button(row, "Plus", {.anchor = {1, 0}, .position = {-34, 26}, .size = {52, 52}}, "btn_round_plus", "");
    return ui::slider(row, "Slider", {.anchor = {0.5f, 0}, .position = {0, 26}, .size = {420, 30}});
}

void newTableOptions(engine::Node& root) {
    engine::Node& panel = ui::panel(root, "NewTableOptions", {.size = {640, 470}}, "dialog_frame").node();
    // The panel is built hidden; the widgets are still made and wired below.
    panel.setActive(false);
    engine::Text& title = ui::label(panel, "Title", {.anchor = {0.5f, 1}, .position = {0, -44}, .size = {440, 44}}, "",
                                    ui::type::HEADING.withColour(ui::palette::GOLD));
    ui::button(panel, "Close", {.anchor = {1, 1}, .position = {-40, -42}, .size = {54, 54}}, "btn_close", "");
    engine::Text* stakeCaption = nullptr;
    engine::Text* stakeValue = nullptr;
    engine::Text* playersCaption = nullptr;
    engine::Text* playersValue = nullptr;
    // Rows are 90 high and 100 apart: this one covers 85 to 175 below the panel's top edge, the
    // next 185 to 275.
    engine::Slider& stake = stepRow(panel, "Stake", -130, &stakeCaption, &stakeValue);
    engine::Slider& players = stepRow(panel, "Players", -230, &playersCaption, &playersValue);

    // Makes a hidden group of toggles with their captions and returns the toggles in the order of
    // items, which the indices further down depend on. Each group is placed at the same spot, so
    // only one of them should be shown at a time.
    auto toggleRow = [&](const std::string& name, std::vector<std::pair<std::string, std::string>> items) {
        engine::Node& group = ui::node(panel, name, {.anchor = {0.5f, 1}, .position = {0, -318}, .size = {560, 50}});
        std::vector<engine::Toggle*> made;
        // x steps by 190 from -180, with the toggle 60 to its left and the caption 30 to its
        // right: the toggles stand at -240, -50 and 140, the captions at -150, 40 and 230.
        float x = -180;
        for (auto& [child, caption] : items) {
            made.push_back(&ui::toggle(group, child, {.position = {x - 60, 0}, .size = {72, 38}}));
            ui::label(group, child + "Caption", {.position = {x + 30, 0}, .size = {110, 30}}, caption,
                      ui::type::CAPTION.withColour(ui::palette::CREAM).withAlign(TextAlign::Left).withSize(17));
            x += 190;
        }
        group.setActive(false);
        return made;
    };
    auto chan = toggleRow("ChanFunctions", {{"Ga", "Gà"}, {"Guide", "Hướng dẫn"}, {"Fail", "Đền làng"}});
    auto xito = toggleRow("XitoFunctions", {{"Free", "Tố tự do"}, {"Hole", "Chọn tẩy"}});

    engine::Text& balance = ui::label(panel, "Balance", {.anchor = {0, 0}, .position = {200, 60}, .size = {300, 30}},
                                      "", ui::type::BODY.withAlign(TextAlign::Left).withSize(20));
    engine::Button& create =
        ui::button(panel, "Create", {.anchor = {1, 0}, .position = {-150, 62}, .size = {220, 64}}, "btn_green", "");

    // NewTableOptions does not get its widgets by path here; each one is handed over below, so a
    // widget added to the panel has to be assigned as well.
    auto& options = panel.add<NewTableOptions>();
    options.title = &title;
    options.stakeText = stakeCaption;
    options.stakeValues = stakeValue;
    options.text_songuoichoi = playersCaption;
    options.tvSelectedCap = playersValue;
    options.slider = &stake;
    options.capacitySlider = &players;
    options.banlance = &balance;
    options.newTableBtn = &create;
    options.createNewTableText = textOf(create);
    // The groups are handed over as nodes, apart from their toggles, so that a whole row can be
    // shown or hidden at once.
    options.chanFunctions = panel.findChild("ChanFunctions");
    options.xitoFunctions = panel.findChild("XitoFunctions");
    // The indices follow the lists above: Ga, Guide and Fail for the first group, Free and Hole
    // for the second. Reordering a list would bind the wrong toggle.
    options.tg_ga = chan[0];
    options.tg_hgdan = chan[1];
    options.tg_denlang = chan[2];
    options.tg_xito_tt = xito[0];
    options.tg_xito_cbt = xito[1];
    // Keeps the five in one list in this order: 0 to 2 are the first group, 3 and 4 the second.
    for (auto* toggle : {chan[0], chan[1], chan[2], xito[0], xito[1]}) options.toogleGroup.emplace_back(toggle);
}

void joinByNumber(engine::Node& root) {
    engine::Node& panel = ui::panel(root, "JoinTableDialog", {.size = {560, 330}}, "dialog_frame").node();
    ui::label(panel, "Title", {.anchor = {0.5f, 1}, .position = {0, -29}, .size = {400, 44}},
              Strings::instance()->lobby_jointable(), ui::type::HEADING.withColour(ui::palette::GOLD));
    engine::Button& close =
        ui::button(panel, "Close", {.anchor = {1, 1}, .position = {-34, -30}, .size = {50, 50}}, "btn_close", "");
    engine::InputField& input = ui::field(panel, "Input", {.position = {0, 4}, .size = {360, 60}}, "");
    input.setContentType(engine::InputField::ContentType::IntegerNumber);
    // Wider than JoinTableDialog::MAX_CHARACTERS, which is 7: with 8 to 12 characters typed,
    // sendJoinTable() closes the panel and sends nothing.
    input.setCharacterLimit(12);
    engine::Button& join =
        ui::button(panel, "Join", {.anchor = {0.5f, 0}, .position = {0, 62}, .size = {240, 64}}, "btn_green", "");
    // JoinTableDialog::start() sets the placeholder, the join caption and the click actions
    // through these four references, so they have to be assigned before it runs.
    auto& dialog = panel.add<JoinTableDialog>();
    dialog.input = &input;
    dialog.textButtonjoin = textOf(join);
    dialog.btnJoin = &join;
    dialog.close = &close;
    // Hidden until JoinTableDialog::show() activates the node.
    panel.setActive(false);
}

}  // namespace

// Registers the two templates and a builder for the lobby; the nodes are made when the builder
// runs, not here.
void LobbyScene::registerScene() {
    ButtonStake::registerTemplate();
    TablePage::registerTemplate();
    engine::Scenes::add(GameApplication::LOBBYSCENE, [] {
        engine::Node& root = ScreenChrome::root("LobbyCanvas", "home_bg");
        header(root);
        tabs(root);
        // Same place and size as the "Tables" area: the two share the middle of the screen, so one
        // has to be hidden while the other is in use.
        ui::node(root, STAKE_PARENT, {.anchor = {0.5f, 0.5f}, .position = {0, -42}, .size = {1280, 460}});
        tablesArea(root);
        footer(root);
        auto& captions = root.add<LobbySceneTextInit>();
        // Needs header() to have run, as the caption is found by its path under the root.
        if (engine::Node* pay = root.findChild("Header/NapGold/Text")) captions.napGold = pay->get<engine::Text>();
        newTableOptions(root);
        joinByNumber(root);
        ScreenChrome::settingsMenu(root);
        // Added once the header, tabs, tables, footer and panels stand under the root.
        auto& lobby = root.add<LobbyScene>();
        lobby.stakeLogo = STAKE_LOGOS;
        // Along the header's lower edge, above the room tabs.
        ScreenChrome::noticeBar(root, {0, -100}, 760);
    });
}
