/*
 * Builds the slot screen as one node tree, then puts the components on it and joins the buttons to
 * them. The order matters: nodes come first because components look parts up by name, and the
 * click handlers come last because they refer to ControlPlay and AudioSlot. After that a press on
 * the bar, the settings or the pay table goes straight to a method of one of those two, and the
 * auto count and stop handlers also switch nodes themselves. Later siblings lie over earlier ones,
 * so the bonus screen is added after the rest of the display.
 */
#include "minigames/slots/SlotLayout.h"

#include <string>

#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectMask.h"
#include "engine/widgets/Text.h"
#include "hub/ScreenChrome.h"
#include "minigames/slots/AudioSlot.h"
#include "minigames/slots/BonusControl.h"
#include "minigames/slots/ColorLine.h"
#include "minigames/slots/ControlNumberButton.h"
#include "minigames/slots/ControlPlay.h"
#include "minigames/slots/SlotAssets.h"
#include "ui/Build.h"
#include "ui/Style.h"

namespace SlotLayout {

namespace {

// A height of 603 leaves 201 for each of the three rows. The machine is laid out at this size and
// shown at 0.7, so its five reels cover about 704 by 422.
constexpr float REEL_W = 201, REEL_H = 603, MACHINE_SCALE = 0.7f;

// The spin button tells the reel controller when it is pressed and let go (a long press hides it).
class SpinButton : public engine::Button {
  public:
    // Null until build has added the controller; until then the button acts as an ordinary one.
    // The button does not own it.
    ControlPlay* play = nullptr;
    void pointerDown(const engine::PointerData& p) override {
        // The base class goes first so that the button keeps its normal press handling, and the
        // controller hears of the press afterwards.
        engine::Button::pointerDown(p);
        if (play) play->down();
    }
    void pointerUp(const engine::PointerData& p) override {
        engine::Button::pointerUp(p);
        if (play) play->up();
    }
};

engine::Text& caption(engine::Node& parent, const std::string& name, engine::Vec2 at, engine::Vec2 size,
                      const std::string& text, const ui::TextStyle& style) {
    return ui::label(parent, name, {.position = at, .size = size}, text, style);
}

// The frame, the columns, the payline layer and the border frames are siblings in that order, so
// the lines lie over the symbols and the borders over the lines. Columns and border frames share
// the same x values, 201 apart around the middle reel: reel 1 at -402, reel 3 at 0, reel 5 at 402.
void reels(engine::Node& machine) {
    ui::image(machine, "Frame", {.position = {0, 0}, .size = {1100, 700}}, "slot_frame");
    for (int c = 1; c <= 5; ++c) {
        const float x = static_cast<float>(c - 3) * REEL_W;
        engine::Node& column =
            ui::node(machine, "cot" + std::to_string(c), {.position = {x, -REEL_H / 2}, .size = {REEL_W, REEL_H}});
        // The pivot goes to the bottom edge and the position is then set again, so that this edge,
        // not the centre, stands at -301.5, the bottom of the machine.
        column.transform().setPivot({0.5f, 0});
        column.transform().setAnchoredPosition({x, -REEL_H / 2});
        // Cuts off symbols that travel above or below the three visible rows.
        column.add<engine::RectMask>();
    }
    ui::node(machine, "Lline", {.size = {5 * REEL_W, REEL_H}});
    for (int c = 1; c <= 5; ++c) {
        const float x = static_cast<float>(c - 3) * REEL_W;
        engine::Node& frame = ui::node(machine, "c" + std::to_string(c), {.size = {REEL_W, REEL_H}});
        frame.transform().setPivot({0.5f, 0});
        frame.transform().setAnchoredPosition({x, -REEL_H / 2});
    }
}

// Both sides use the same button names, 1 to 9, so a lookup has to go through left_number or
// right_number. Button i stands at 200 - 50 * (i - 1): 1 at 200, 5 at 0 and 9 at -200.
void lineButtons(engine::Node& root) {
    engine::Node& all = ui::node(root, "RnumberButton", {.position = {0, 30}, .size = {1280, 440}});
    ColorLine colours;
    for (const auto& [side, x] : {std::pair{"left_number", -400.0f}, std::pair{"right_number", 400.0f}}) {
        engine::Node& group = ui::node(all, side, {.position = {x, 0}, .size = {50, 440}});
        for (int i = 1; i <= 9; ++i) {
            const auto rgba = colours.getColorLine(i);
            auto& b = ui::button(group, std::to_string(i),
                                 {.position = {0, 200 - 50.0f * static_cast<float>(i - 1)}, .size = {44, 44}},
                                 "slot_linebtn", std::to_string(i), {}, ui::type::BUTTON.withSize(20));
            // The digit takes the colour that ColorLine gives for this line number; a button
            // without a Text child just keeps its style.
            if (engine::Node* label = b.node().findChild("Text"))
                if (auto* t = label->get<engine::Text>()) t->setColour(engine::Colour::rgba(rgba.r, rgba.g, rgba.b));
        }
    }
}

// At an x of -66 or 66, a 54-wide button ends 39 from the middle of its box, clear of the 70-wide
// value shown between the pair.
engine::Button& stepper(engine::Node& parent, const std::string& name, float x, const std::string& sprite) {
    return ui::button(parent, name, {.position = {x, -10}, .size = {54, 54}}, sprite, "");
}

}  // namespace

engine::Node& build() {
    engine::Node& root = ScreenChrome::root("SlotCanvas", "slot_bg");
    ui::label(root, "Title", {.anchor = {0.5f, 1}, .position = {90, -40}, .size = {300, 50}}, "Ferro Slots",
              ui::type::TITLE.withColour(ui::palette::GOLD));
    ScreenChrome::UserPanel header = ScreenChrome::userPanel(root, 345);
    // The header's parts may be null, so each is tested before it is renamed or hidden.
    if (header.name) header.name->node().setName("playerName");
    if (header.gold) header.gold->node().setName("playerGold");
    if (header.vip) header.vip->node().setActive(false);

    // Children are placed in unscaled units: a reel is 201 wide in here but covers 140.7 on the
    // canvas around it.
    engine::Node& machine =
        ui::node(root, "Machine", {.position = {0, 30}, .size = {5 * REEL_W, REEL_H}, .scale = MACHINE_SCALE});
    reels(machine);
    engine::Text& scatter =
        caption(root, "NumberScatter", {0, 262}, {400, 40}, "", ui::type::HEADING.withColour(ui::palette::GOLD));
    scatter.node().setActive(false);
    lineButtons(root);

    // The bar below the reels.
    engine::Node& bar =
        ui::panel(root, "Bar", {.anchor = {0.5f, 0}, .position = {0, 62}, .size = {1240, 112}}, "panel_info").node();
    const auto small = ui::type::CAPTION;
    const auto value = ui::type::HEADING.withColour(ui::palette::GOLD);
    engine::Node& linesBox = ui::node(bar, "LinesBox", {.position = {-500, 0}, .size = {200, 100}});
    caption(linesBox, "Caption", {0, 34}, {200, 26}, "LINES", small);
    stepper(linesBox, "Linesdown", -66, "btn_minus");
    // This 9 and the 1 of the bet caption repeat the starting numberRow and bet of ReeloraScene,
    // so a change there belongs here too.
    caption(linesBox, "Lines", {0, -10}, {70, 40}, "9", value);
    stepper(linesBox, "Linesup", 66, "btn_plus");
    engine::Node& betBox = ui::node(bar, "BetBox", {.position = {-290, 0}, .size = {200, 100}});
    caption(betBox, "Caption", {0, 34}, {200, 26}, "BET / LINE", small);
    stepper(betBox, "Betdown", -66, "btn_minus");
    caption(betBox, "Bet", {0, -10}, {70, 40}, "1", value);
    stepper(betBox, "Betup", 66, "btn_plus");
    engine::Node& win = ui::node(bar, "Win", {.position = {-70, 0}, .size = {200, 100}});
    caption(win, "Text1", {0, 34}, {200, 26}, "WIN", small);
    caption(win, "Text", {0, -10}, {200, 44}, "0", ui::type::TITLE.withColour(ui::palette::GOLD));
    // Stands exactly on Text, so it starts hidden to keep the two from showing over each other.
    caption(win, "Text2", {0, -10}, {200, 44}, "", ui::type::TITLE).node().setActive(false);
    engine::Node& coinBox = ui::node(bar, "CoinBox", {.position = {150, 0}, .size = {240, 100}});
    caption(coinBox, "Caption", {0, 34}, {240, 26}, "BALANCE", small);
    caption(coinBox, "Coin", {0, -10}, {240, 44}, "$0", ui::type::TITLE);

    auto& spin = ui::node(bar, "Spin", {.position = {390, 0}, .size = {170, 84}});
    // Put together by hand because the node needs the SpinButton type, which reports presses to
    // the controller.
    auto& spinButton = spin.add<SpinButton>();
    spinButton.setLook(engine::ButtonLook::family("btn_green"));
    spin.add<engine::Image>().setSprite("btn_green");
    // The image has to be on the node by now, or get would have nothing to hand over.
    spinButton.setTarget(spin.get<engine::Image>());
    caption(spin, "Text", {0, 0}, {170, 84}, "SPIN", ui::type::BUTTON.withSize(32));
    auto& autoButton = ui::button(bar, "bnt_auto", {.position = {550, 0}, .size = {120, 70}}, "btn_blue", "AUTO");
    // Shares the place of AUTO, so it starts hidden; the count handlers below show it and its own
    // handler hides it.
    auto& stopButton = ui::button(bar, "bnt_stop", {.position = {550, 0}, .size = {120, 70}}, "btn_red", "STOP");
    stopButton.node().setActive(false);
    engine::Node& chooser =
        ui::panel(root, "numberAuto", {.anchor = {0.5f, 0}, .position = {550, 318}, .size = {140, 286}}, "panel_info")
            .node();
    // The handlers below find these buttons by the names made from this list, Auto10 to Auto100.
    // The loop's 4 must match the list's length, and the buttons stand at 72, 14, -44 and -102.
    const int counts[] = {10, 25, 50, 100};
    for (int i = 0; i < 4; ++i)
        ui::button(chooser, "Auto" + std::to_string(counts[i]),
                   {.position = {0, 72 - 58.0f * static_cast<float>(i)}, .size = {110, 50}}, "btn_blue",
                   std::to_string(counts[i]));
    auto& chooserClose =
        ui::button(chooser, "Close", {.anchor = {1, 1}, .position = {-24, -24}, .size = {40, 40}}, "btn_close", "");
    chooser.setActive(false);

    auto& pay =
        ui::button(root, "bnt_pay", {.anchor = {1, 1}, .position = {-210, -48}, .size = {110, 56}}, "btn_amber", "PAY");
    auto& settings = ui::button(root, "bnt_setting", {.anchor = {1, 1}, .position = {-80, -48}, .size = {64, 64}},
                                "btn_setting", "");

    // The settings panel, slid in from the right edge.
    engine::Node& setting = ui::panel(root, "Setting", {.size = {300, 300}}, "dialog_frame").node();
    // With the pivot on the right edge, x says where that edge stands: SETTING_OUT puts the
    // 300-wide panel between 989 and 1289, and SETTING_IN would put it between 322 and 622.
    setting.transform().setPivot({1, 0.5f});
    setting.transform().setAnchoredPosition({ReeloraScene::SETTING_OUT, 0});
    caption(setting, "Caption", {0, 110}, {260, 40}, "Âm thanh", ui::type::HEADING);
    auto& soundButton = ui::button(setting, "bnt_sound", {.position = {40, 30}, .size = {150, 60}}, "btn_grey", "Nhạc");
    ui::image(setting, "a", {.position = {-90, 30}, .size = {40, 40}}, "toggle_on");
    auto& fxButton = ui::button(setting, "bnt_fx", {.position = {40, -50}, .size = {150, 60}}, "btn_grey", "Hiệu ứng");
    ui::image(setting, "b", {.position = {-90, -50}, .size = {40, 40}}, "toggle_on");

    // The pay table.
    engine::Node& payTable = ui::panel(root, "Pay", {.size = {980, 600}}, "dialog_frame").node();
    caption(payTable, "Caption", {0, 250}, {900, 50}, "Bảng thưởng", ui::type::TITLE);
    ui::image(payTable, "Table", {.position = {0, -20}, .size = {900, 460}}, "slot_paytable");
    auto& payClose = ui::button(payTable, "bnt_close", {.anchor = {1, 1}, .position = {-40, -40}, .size = {56, 56}},
                                "btn_close", "");
    payTable.setActive(false);

    // The controller is looked up at the moment of the press, because it is added to Machine only
    // further down.
    ScreenChrome::backButton(root, [&root] {
        if (engine::Node* machine = root.findChild("Machine"))
            if (auto* controller = machine->get<ControlPlay>()) controller->backtoGameSence();
    });

    // The bonus screen, over everything else.
    engine::Node& mini = ui::panel(root, "miniGame", ui::Place::fill(), "slot_bonus_bg").node();
    // Laid out at 1600 by 900 and shown at 0.55, so it covers 880 by 495. It is made before the
    // cover, which therefore lies over it.
    engine::Node& area = ui::node(mini, "area", {.position = {-82, -70}, .size = {1600, 900}, .scale = 0.55f});
    (void)area;
    engine::Node& cover = ui::panel(mini, "panel", {.position = {0, -40}, .size = {1100, 600}}, "slot_cover").node();
    ui::button(cover, "bnt_tab", {.position = {0, -170}, .size = {460, 90}}, "btn_amber", "Click to play game!!");
    caption(cover, "Title", {0, 70}, {900, 110}, "BONUS GAME", ui::type::DISPLAY.withSize(88));
    caption(cover, "Subtitle", {0, -20}, {900, 50}, "Chọn 3 lần · Pick three times", ui::type::HEADING);
    caption(mini, "Points", {0, 318}, {400, 30}, "ĐIỂM THƯỞNG", ui::type::CAPTION);
    caption(mini, "diemcong", {0, 282}, {400, 50}, "0", ui::type::DISPLAY);
    caption(mini, "note", {0, -300}, {800, 40}, "Chọn một vật phẩm", ui::type::BODY).node().setActive(false);
    engine::Node& endPanel = ui::panel(mini, "pnl_endGame", {.size = {600, 200}}, "dialog_frame").node();
    endPanel.setActive(false);
    ui::button(mini, "bnt_back", {.anchor = {1, 1}, .position = {-60, -50}, .size = {56, 56}}, "btn_close", "");

    // The sounds, then the components, once every node they look up is there.
    engine::Node& sounds = root.child("AudioSlot");
    auto& audio = sounds.add<AudioSlot>();
    audio.a = engine::Ref<engine::Node>(setting.findChild("a"));
    audio.b = engine::Ref<engine::Node>(setting.findChild("b"));
    mini.add<BonusControl>();
    mini.setActive(false);
    // The parts are bound by name when the component wakes, so a node created or renamed after
    // this point could be missed.
    auto& play = machine.add<ControlPlay>();
    spinButton.play = &play;
    // The side is part of the path because both groups use the names 1 to 9.
    for (const char* side : {"left_number", "right_number"})
        for (int i = 1; i <= 9; ++i)
            if (engine::Node* b = root.findChild(std::string("RnumberButton/") + side + "/" + std::to_string(i)))
                b->add<ControlNumberButton>();

    // The completed click asks for the spin, apart from the down and up reports of SpinButton.
    // Here play is itself a reference, so the capture refers to the component and not to a local
    // that ends with build.
    spinButton.own(spinButton.onClick([&play] { play.spinsendSever(); }));
    auto on = [](engine::Button& b, std::function<void()> f) { b.own(b.onClick(std::move(f))); };
    // Each path must name a button made above, since the result is dereferenced directly; renaming
    // a node means changing its path here too.
    auto find = [&root](const std::string& path) -> engine::Button& {
        return *root.findChild(path)->get<engine::Button>();
    };
    on(find("Bar/LinesBox/Linesup"), [&play] { play.up_lines(); });
    on(find("Bar/LinesBox/Linesdown"), [&play] { play.down_lines(); });
    // The sound call follows on each press, whatever upBet did with the bet.
    on(find("Bar/BetBox/Betup"), [&play, &audio] {
        play.upBet();
        audio.audioBetup();
    });
    on(find("Bar/BetBox/Betdown"), [&play, &audio] {
        play.downBet();
        audio.audioBetdonw();
    });
    on(autoButton, [&play] { play.toggleAutoChooser(); });
    on(chooserClose, [&play] { play.closeAutoChooser(); });
    // The count is captured by value because the loop variable ends with its pass. The buttons are
    // changed over before autoSpin starts the run.
    for (int count : counts)
        on(*chooser.findChild("Auto" + std::to_string(count))->get<engine::Button>(), [&play, &stopButton, count] {
            play.offbntAuto();
            play.showbntStop();
            if (play.Spin) play.Spin->setActive(false);
            stopButton.node().setActive(true);
            play.autoSpin(count);
        });
    // Only STOP is switched here; the Spin node that a count handler hid is not shown again by
    // this handler.
    on(stopButton, [&play, &stopButton] {
        stopButton.node().setActive(false);
        play.StopSpin();
    });
    on(pay, [&play] { play.showPay(); });
    on(payClose, [&play] { play.hidePay(); });
    on(settings, [&play] { play.showSetting(); });
    on(soundButton, [&audio] { audio.turn_onoffAudio(); });
    on(fxButton, [&audio] { audio.turn_onoffFxSound(); });
    return root;
}

}  // namespace SlotLayout
