/*
 * Builds the roulette scene's node tree: the table under its camera, the user's panel, the result
 * banner and the board of recent numbers. The builders return what they made, and
 * RouletteTable::build hands those parts to Manage as references. Bets start at the board's cells
 * and the command buttons, which call ClickSystem. Two helpers, flat() and billboard(), draw what
 * lies on the table and what stands on it; the recorder's scene borrows them through flatPicture()
 * and ballPicture().
 */
#include "roulette/RouletteTable.h"

#include <string>

#include "app/records/RouletteEventSink.h"
#include "engine/Bounds.h"
#include "engine/Node.h"
#include "engine/widgets/Animator.h"
#include "engine/widgets/AudioSource.h"
#include "engine/widgets/Billboard.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectMask.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"
#include "hub/ScreenChrome.h"
#include "roulette/Ball.h"
#include "roulette/BetHandle.h"
#include "roulette/BoardLayout.h"
#include "roulette/CameraRig.h"
#include "roulette/ChipStore.h"
#include "roulette/ClickSystem.h"
#include "roulette/Manage.h"
#include "roulette/ResultDisplay.h"
#include "roulette/RouletteScene.h"
#include "roulette/Statistic.h"
#include "roulette/TableFrame.h"
#include "roulette/UserInfo.h"
#include "roulette/Wheel.h"
#include "ui/Build.h"

namespace Roulette {

namespace {

using engine::Node;
using engine::TextAlign;
using engine::Vec2;
using engine::Vec3;

constexpr engine::Colour INK = engine::Colour::rgba(0x0d, 0x18, 0x14, 225);

// A board cell: a click bets, a press and a release light and unlight the numbers it covers.
class BoardCell : public engine::Button {
  public:
    // In both handlers the button's own reaction runs first, then the numbers of the cell are lit
    // or unlit.
    void pointerDown(const engine::PointerData& d) override {
        Button::pointerDown(d);
        ClickSystem::PointDown(&node());
    }
    void pointerUp(const engine::PointerData& d) override {
        Button::pointerUp(d);
        ClickSystem::PointUp(&node());
    }
};

// A flat picture lying on the table's plane (its top away from the player), centred at `at`.
Node& flat(Node& parent, const std::string& name, Vec3 at, Vec2 size, const std::string& sprite) {
    Node& n = parent.addChild(name);
    n.transform().setSize(size);
    n.transform().setLocalPosition(at);
    n.transform().setLocalEulerAngles({TableFrame::WHEEL_REST_TILT, 0, 0});
    // Pictures let presses through, so that they don't cover the cells. An empty sprite gives a
    // bare node without an image, which is how the board's cells are made.
    if (!sprite.empty()) n.add<engine::Image>().setSprite(sprite).setRaycastTarget(false);
    return n;
}

// Makes an upright picture. The pivot is the point of the picture that stands at `at`: its middle
// by default, as for the ball, or its foot when given as {0.5, 0}, as for the totem.
engine::Billboard& billboard(Node& parent, const std::string& name, Vec3 at, Vec2 size, const std::string& sprite,
                             Vec2 pivot = {0.5f, 0.5f}) {
    Node& n = parent.addChild(name);
    n.transform().setSize(size);
    n.transform().setPivot(pivot);
    n.transform().setLocalPosition(at);
    auto& b = n.add<engine::Billboard>();
    b.setSprite(sprite);
    b.setRaycastTarget(false);
    return b;
}

// Carries the table's parts from buildTable() to build(). The pointers own nothing: the nodes
// belong to the scene's tree. build() uses them without a test, so buildTable() must set those it
// hands on.
struct Table3D {
    Node* table = nullptr;
    Wheel* wheel = nullptr;
    Ball* ball = nullptr;
    Node* cells = nullptr;
    ChipStore* store = nullptr;
    Node* totem = nullptr;
    engine::Animator* camera = nullptr;
};

// Makes the part seen through the camera. Siblings are created in drawing order, so moving a block
// here changes what covers what.
Table3D buildTable(Node& canvas) {
    Table3D t;
    Node& camera = ui::node(canvas, RouletteTable::CAMERA, {.position = {0, 30}});
    Node& table = camera.addChild(RouletteTable::TABLE);
    t.table = &table;
    auto& rig = camera.add<CameraRig>();
    rig.table = engine::Ref<Node>(table);
    // Sets the opening view on the whole table; the animator gets its clips from the same rig.
    rig.apply(CameraRig::WHOLE);
    t.camera = &camera.add<engine::Animator>();
    rig.addClips(*t.camera);
    camera.add<AnimatorEvent>();

    // Back to front: the bowl, the turning wheel and the ball, then the board, its cells, the chips, the totem.
    flat(table, "Bowl", {0, 66.6f, 0}, {44, 44}, "roulette_bowl");
    Node& wheelNode = flat(table, "Wheel", {0, TableFrame::POCKET_HEIGHT, 0}, {32, 32}, "roulette_wheel");
    t.wheel = &wheelNode.add<Wheel>();
    t.wheel->space = engine::Ref<Node>(table);
    t.wheel->setYaw(0);

    // The ball first rests in pocket 36. The yaw of 0 passed here must agree with the wheel's yaw
    // set just above, or the ball would lie beside the pocket.
    Node& ballNode = RouletteTable::ballPicture(table, TableFrame::pocketAt(36, 0));
    ballNode.add<engine::AudioSource>();
    t.ball = &ballNode.add<Ball>();
    t.ball->wheel = engine::Ref<Wheel>(*t.wheel);
    t.ball->space = engine::Ref<Node>(table);
    // Maps the names found in the recorded sound texts to the clips to play. The keys must match
    // the recorded spelling, including the capital in "Diamond".
    t.ball->dicts = {{"round", "roulette_round"},
                     {"Diamond", "roulette_diamond"},
                     {"poly", "roulette_poly"},
                     {"wood", "roulette_wood"},
                     {"receiver", "roulette_receiver"}};
    // Placed in the table's frame first, then hung on the wheel, so that the resting ball turns
    // along with its pocket.
    ballNode.setParent(&wheelNode, true);

    const Vec3 board = BoardLayout::centre();
    flat(table, "Board", board, {BoardLayout::WIDTH, BoardLayout::DEPTH}, "roulette_board");
    Node& cells = table.addChild("Cells");
    t.cells = &cells;
    for (const CellSpec& spec : BoardLayout::cells()) {
        // The cells lie 0.05 above the board's height, just over its picture.
        Node& cell =
            flat(cells, spec.name, {spec.x, BoardLayout::HEIGHT + 0.05f, spec.z}, {spec.width, spec.depth}, "");
        // Alpha 0 keeps the cell unseen until it is lit. Unlike the pictures, this image does not
        // switch off its raycast target, so it can receive the press.
        cell.add<engine::Image>().setColour(engine::Colour(1, 1, 0.85f, 0));
        auto& button = cell.add<BoardCell>();
        engine::Node* self = &cell;
        // The subscription is handed to the button itself, which sits on the same node that `self`
        // points to, so the two go together.
        button.own(button.onClick([self] { ClickSystem::bet(self); }));
        auto& handle = cell.add<BetHandle>();
        handle.Values = spec.values;
        handle.PlaceChipAtCell = spec.placeOnCell;
    }
    // A number's win lights its own cell and every outside cell that holds it.
    for (int n = 0; n <= 36; ++n) {
        // This runs after the loop above has made the cells, because they are looked up by name
        // and used at once. Each number from 0 to 36 must therefore have a cell of its own.
        Node* single = cells.findChild(BetHandle::cellName(n));
        auto* handle = single->get<BetHandle>();
        // The number's own cell comes first in the list. For 17 that is its single cell, followed
        // by the outside cells that have 17 among their values, in the order of the layout.
        handle->CellShowIfWin.push_back(engine::Ref<engine::Button>(*single->get<engine::Button>()));
        for (const CellSpec& spec : BoardLayout::cells()) {
            // Inside bets such as splits and corners are left out, so they don't light up on a
            // win.
            if (!spec.outside) continue;
            for (int v : spec.values)
                if (v == n)
                    handle->CellShowIfWin.push_back(
                        engine::Ref<engine::Button>(*cells.findChild(spec.name)->get<engine::Button>()));
        }
    }

    Node& storeNode = table.addChild("ChipStore");
    t.store = &storeNode.add<ChipStore>();
    t.store->CellParent = engine::Ref<Node>(cells);
    t.store->space = engine::Ref<Node>(table);
    // The store gets the function and not a finished node, so it can make a new chip in whichever
    // stack needs one.
    t.store->chipTemplate = &RouletteTable::chip;

    t.totem = &billboard(table, "Totem", Manage::TOTEM_REST, {3, 5.5f}, "roulette_totem", {0.5f, 0}).node();
    return t;
}

engine::Text& caption(Node& parent, const std::string& name, const ui::Place& place, const std::string& text,
                      float size, engine::Colour colour = ui::palette::CREAM, TextAlign align = TextAlign::Left) {
    return ui::label(parent, name, place, text, ui::type::BODY.withSize(size).withColour(colour).withAlign(align));
}

// Builds the header with the user's data and settings, and the bottom bar with totals, chips and
// commands. References to the parts go into the UserInfo component, and the chip selectors into
// the store, so the store must exist before this is called.
UserInfo& buildPanel(Node& canvas, ChipStore& store) {
    Node& panelNode = canvas.addChild("UserInfo");
    auto& panel = panelNode.add<UserInfo>();

    Node& header = ui::node(canvas, "Header", {.anchor = {0.5f, 1}, .position = {0, -36}, .size = {1280, 72}});
    header.add<engine::Image>().setColour(INK);
    panel.header = engine::Ref<Node>(header);
    panel.rawImage =
        ui::image(header, "Avatar", {.anchor = {0, 0.5f}, .position = {44, 0}, .size = {56, 56}}, "avatar_default");
    ui::image(header, "Frame", {.anchor = {0, 0.5f}, .position = {44, 0}, .size = {64, 64}}, "avatar_frame");
    panel.userTrans = caption(header, "Name", {.anchor = {0, 0.5f}, .position = {180, 14}, .size = {180, 28}}, "", 22);
    ui::image(header, "GoldIcon", {.anchor = {0, 0.5f}, .position = {104, -15}, .size = {22, 22}}, "icon_gold");
    panel.goldTrans = caption(header, "Gold", {.anchor = {0, 0.5f}, .position = {202, -15}, .size = {160, 26}}, "", 20,
                              ui::palette::GOLD);
    ui::label(header, "Title", {.anchor = {0.5f, 0.5f}, .size = {400, 44}}, "Roulette", ui::type::TITLE);
    ui::button(header, "Settings", {.anchor = {1, 0.5f}, .position = {-80, 0}, .size = {130, 52}}, "btn_grey",
               "Rời bàn", {}, ui::type::BUTTON.withSize(20));
    Node& box = ui::node(header, "SettingContent", {.anchor = {1, 0}, .position = {-250, -70}, .size = {220, 120}});
    box.add<engine::Image>().setColour(INK);
    ui::button(box, "Exit", {.position = {0, 24}, .size = {180, 48}}, "btn_red", "Thoát", {},
               ui::type::BUTTON.withSize(20));
    // The switch is not stored: it shows what the table plays with now, which a second visit keeps.
    ui::toggle(box, "Toggle", {.position = {40, -32}, .size = {72, 36}}, Manage::enableSound);
    // The panel hides the box when the scene starts; this button opens and closes it.
    engine::Ref<Node> shown(box);
    // The handler holds a reference to the box that can be tested, so a press after the box is
    // gone does nothing.
    ui::button(
        header, "SettingsOpen", {.anchor = {1, 0.5f}, .position = {-250, 0}, .size = {130, 52}}, "btn_grey", "Cài đặt",
        [shown] {
            if (shown) shown->setActive(!shown->activeSelf());
        },
        ui::type::BUTTON.withSize(20));
    caption(box, "Sound", {.position = {-50, -32}, .size = {90, 30}}, "Âm thanh", 18);

    Node& bottom = ui::node(canvas, "Bottom", {.anchor = {0.5f, 0}, .position = {0, 58}, .size = {1280, 116}});
    bottom.add<engine::Image>().setColour(INK);
    panel.bottom = engine::Ref<Node>(bottom);
    caption(bottom, "BetLabel", {.anchor = {0, 0.5f}, .position = {85, 20}, .size = {140, 26}}, "Tổng cược", 18,
            ui::palette::DIM);
    panel.betTrans = caption(bottom, "TotalBet", {.anchor = {0, 0.5f}, .position = {85, -8}, .size = {140, 30}}, "0",
                             24, ui::palette::GOLD);
    caption(bottom, "WinLabel", {.anchor = {0, 0.5f}, .position = {235, 20}, .size = {130, 26}}, "Thắng", 18,
            ui::palette::DIM);
    panel.winTrans = caption(bottom, "Win", {.anchor = {0, 0.5f}, .position = {235, -8}, .size = {130, 30}}, "0", 24,
                             ui::palette::GOLD);

    // A chip button: the chip (its selector) grows while it is the chip in hand.
    for (int i = 0; i < 5; ++i) {
        const std::string name = "Chip" + std::to_string(i);
        // The centres are 78 apart, from -296 for chip 0 to 16 for chip 4, which leaves a gap of 8
        // between chips 70 wide.
        Node& chip =
            ui::node(bottom, name, {.anchor = {0.5f, 0.5f}, .position = {-296.0f + 78 * i, 0}, .size = {70, 70}});
        // The button's own image is invisible. The visible chip hangs in the selector below it, so
        // it can grow without changing the button.
        chip.add<engine::Image>().setColour(engine::Colour::clear());
        panel.bt_chips[static_cast<std::size_t>(i)] = engine::Ref<engine::Button>(chip.add<engine::Button>());
        Node& selector = ui::node(chip, "Selector", ui::Place::fill());
        ui::image(selector, "Chip", ui::Place::fill(), "rchip_" + std::to_string(i));
        ui::label(selector, "Label", ui::Place::fill(), "", ui::type::BUTTON.withSize(20));
        // The index i ties together the button, the store's entry and the sprite "rchip_i". All
        // three must keep the same order.
        UnitInfo& unit = store.unitInfo[static_cast<std::size_t>(i)];
        unit.id = i;
        unit.selector = engine::Ref<Node>(selector);
        unit.mat = "rchip_" + std::to_string(i);
    }

    // Makes a button of the bottom bar; x is the distance of its centre from the bar's right edge,
    // hence negative. The actions are plain functions without captured state, so nothing in them
    // depends on this call's locals.
    auto command = [&](const char* name, float x, const char* sprite, const char* text, void (*action)()) {
        engine::Button& b = ui::button(bottom, name, {.anchor = {1, 0.5f}, .position = {x, 0}, .size = {124, 64}},
                                       sprite, text, action, ui::type::BUTTON.withSize(20));
        return engine::Ref<engine::Button>(b);
    };
    panel.clearBtn = command("Clear", -500, "btn_grey", "Xoá", &ClickSystem::clear);
    panel.undoBtn = command("Undo", -366, "btn_blue", "Hoàn tác", &ClickSystem::undo);
    panel.doubleBtn = command("Double", -232, "btn_amber", "Gấp đôi", &ClickSystem::doubleBet);
    panel.spinBtn = command("Spin", -80, "btn_green", "QUAY", &ClickSystem::spin);
    // The rebet buttons use the same places as the first four: Rebet lies on Clear, RebetDouble on
    // Undo. The two sets therefore can't be shown together.
    panel.rebetBtn = command("Rebet", -500, "btn_blue", "Cược lại", &ClickSystem::rebet);
    panel.rebetAndDoubleBtn = command("RebetDouble", -366, "btn_amber", "Cược x2", &ClickSystem::doubleRebet);
    panel.rebetAndSpinBtn = command("RebetSpin", -180, "btn_green", "Cược lại & Quay", &ClickSystem::rebetAndspin);
    // Wider than the 124 that command() gives. Centred at -180 it spans -298 to -62, over the
    // place of Double and most of Spin.
    if (auto* b = panel.rebetAndSpinBtn.get()) b->node().transform().setSize({236, 64});
    return panel;
}

// Builds the banner that ResultDisplay slides in. The small wheel is 124 high and the marker sits
// 66 above its centre, so it points at the wheel's top edge, where the winning pocket is turned
// to.
ResultDisplay& buildBanner(Node& canvas) {
    Node& banner = ui::node(canvas, "ResultBanner", {.anchor = {0, 0.5f}, .position = {150, 70}, .size = {300, 150}});
    banner.add<engine::Image>().setSprite("roulette_banner");
    auto& display = banner.add<ResultDisplay>();
    Node& wheel = ui::node(banner, "Wheel", {.anchor = {0, 0.5f}, .position = {80, 0}, .size = {124, 124}});
    wheel.add<engine::Image>().setSprite("roulette_wheel_small");
    ui::image(banner, "Marker", {.anchor = {0, 0.5f}, .position = {80, 66}, .size = {18, 18}}, "roulette_marker");
    display.wheel = engine::Ref<Node>(wheel);
    engine::Image& badge = ui::image(banner, "Number", {.anchor = {1, 0.5f}, .position = {-70, 0}, .size = {84, 84}},
                                     "roulette_badge_red");
    // ResultDisplay::show() looks this label up by the name "Text"; under another name the number
    // would stay blank.
    ui::label(badge.node(), "Text", ui::Place::fill(), "", ui::type::DISPLAY.withColour(ui::palette::WHITE));
    display.Number = engine::Ref<engine::Image>(badge);
    // The order is fixed by show(): index 0 for red, 1 for zero, 2 for black.
    display.sprs = {"roulette_badge_red", "roulette_badge_zero", "roulette_badge_black"};
    return display;
}

// Builds ten rows of three empty labels and registers the rows from top to bottom with Statistic,
// whose list follows that order.
Statistic& buildStatistic(Node& canvas) {
    Node& board = ui::node(canvas, "Statistic", {.anchor = {1, 0.5f}, .position = {-56, 40}, .size = {104, 400}});
    board.add<engine::Image>().setColour(INK);
    auto& statistic = board.add<Statistic>();
    ui::label(board, "Title", {.anchor = {0.5f, 1}, .position = {0, -18}, .size = {100, 28}}, "10 số",
              ui::type::CAPTION.withColour(ui::palette::GOLD));
    const engine::Colour colours[] = {ui::palette::CREAM, engine::Colour::rgba(0x4c, 0xc4, 0x7a),
                                      engine::Colour::rgba(0xe8, 0x68, 0x5a)};
    for (int k = 0; k < 10; ++k) {
        // Rows are 34 apart, from -52 down to -358 below the top edge, which keeps the last one
        // inside the board's height of 400.
        Node& row = ui::node(board, "Row" + std::to_string(k),
                             {.anchor = {0.5f, 1}, .position = {0, -52.0f - 34 * k}, .size = {100, 32}});
        // Columns count from 1 in their names, while the offsets and colours count from 0: col1 is
        // at -32 in cream, col2 at 0 in green, col3 at 32 in red.
        for (int c = 1; c <= 3; ++c)
            ui::label(row, "col" + std::to_string(c), {.position = {-32.0f + 32 * (c - 1), 0}, .size = {32, 30}}, "",
                      ui::type::BODY.withSize(20).withColour(colours[c - 1]));
        statistic.rows.push_back(engine::Ref<Node>(row));
    }
    return statistic;
}

}  // namespace

// Makes one chip in the given stack; ChipStore calls it through its chipTemplate. The chip has
// size 1 and is scaled to 0.14, and it lets presses through so that the cell under a stack can
// still be clicked.
Node& RouletteTable::chip(Node& stack) {
    Node& c = stack.addChild("chip");
    c.transform().setSize({1, 1});
    c.transform().setLocalScale({0.14f, 0.14f, 0.14f});
    c.add<engine::Image>().setRaycastTarget(false);
    // The bounds give the otherwise flat picture a thickness of 0.1 before scaling.
    c.add<engine::Bounds>(Vec3{1, 1, 0.1f});
    return c;
}

// Opens the local helper to other sources, so that the recorder's wheel is drawn exactly like the
// table's.
Node& RouletteTable::flatPicture(Node& parent, const std::string& name, Vec3 at, Vec2 size, const std::string& sprite) {
    return flat(parent, name, at, size, sprite);
}

Node& RouletteTable::ballPicture(Node& parent, Vec3 at) {
    return billboard(parent, "Ball", at, {1.3f, 1.3f}, "roulette_ball").node();
}

// Puts the whole scene together. The table comes first because the panel writes its chip selectors
// into the table's store. Manage is added after the parts it refers to, and its references are
// filled within the same call.
void RouletteTable::build() {
    Node& canvas = ScreenChrome::root(CANVAS, "roulette_felt");
    Table3D table = buildTable(canvas);
    UserInfo& panel = buildPanel(canvas, *table.store);
    ResultDisplay& banner = buildBanner(canvas);
    Statistic& statistic = buildStatistic(canvas);

    Node& controller = canvas.addChild(CONTROLLER);
    controller.add<engine::AudioSource>();
    auto& manage = controller.add<Manage>();
    manage.Player = engine::Ref<UserInfo>(panel);
    manage.chipStore = engine::Ref<ChipStore>(*table.store);
    manage.Totem = engine::Ref<Node>(*table.totem);
    // Manage gets the ball but not the wheel; the ball carries its own reference to the wheel from
    // buildTable().
    manage.ball = engine::Ref<Ball>(*table.ball);
    manage.resultDisplay = engine::Ref<ResultDisplay>(banner);
    manage.statistic = engine::Ref<Statistic>(statistic);
    manage.camera = engine::Ref<engine::Animator>(*table.camera);
    manage.space = engine::Ref<Node>(*table.table);
    // The scene's controller goes on the canvas itself, once the tree below it is complete.
    canvas.add<RouletteScene>();
}

}  // namespace Roulette
