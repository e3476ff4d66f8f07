/*
 * Builds the betting controls once, hidden, and switches between them as turns pass. The nodes are
 * made by local helpers and found again by name, then kept as references that the later calls test
 * before use. The show calls pick the buttons' looks and captions from one code for check, call or
 * all-in. The raise slider and the pre-select panel have components of their own, and this class
 * passes limits, choices and stakes to and from them.
 */
#include "games/betting/BettingControls.h"

#include <utility>

#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "games/betting/RaiseOptionControl.h"
#include "texts/Strings.h"
#include "ui/Build.h"

namespace {

// The node names matter, as build looks the buttons up by them. Three buttons 170 wide at -183, 0
// and 183 leave gaps of 13 and reach 268 to each side, which is half of the panel's 536. The
// captions and sprites are only a start, for showPokerFuntionsOnTurn sets those of the second and
// third button for each turn.
engine::Node& turnButtons(engine::Node& holder) {
    // Right of the user's plate (the bottom seat stands in the middle) and below the bottom corner seats' plates.
    engine::Node& panel = ui::node(holder, "PokerFuntionsOnTurn",
                                   {.anchor = {1, 0},
                                    .position = {-BettingControls::BETTING_ROW_RIGHT, BettingControls::BETTING_ROW_Y},
                                    .size = {536, 54}});
    const Strings& t = *Strings::instance();
    ui::button(panel, "btn_f1", {.position = {-183, 0}, .size = {170, 52}}, "sprite_btn_fold", t.gameplay_poker_fold());
    ui::button(panel, "btn_f2", {.position = {0, 0}, .size = {170, 52}}, "sprite_btn_check", t.gameplay_poker_check());
    ui::button(panel, "btn_f3", {.position = {183, 0}, .size = {170, 52}}, "sprite_btn_bet", "Cược");
    panel.setActive(false);
    return panel;
}

RaiseOptionControl& raiseControl(engine::Node& holder) {
    // Above the third betting button and below the top right buttons, its plus and minus too. The slider spans
    // y -105 .. 310 of the control, where the tag follows it.
    engine::Node& root =
        ui::node(holder, "RaiseOptionControl", {.anchor = {1, 0.5f}, .position = {-150, -140}, .size = {260, 520}});
    ui::image(root, "Backing", {.position = {30, 102.5f}, .size = {150, 520}}, "raise_panel");
    engine::Node& track = ui::node(root, "Slider", {.position = {58, 102.5f}, .size = {16, 415}});
    track.add<engine::Image>().setSprite("slider_track_v");
    engine::Image& fill = ui::image(track, "Fill", ui::Place::fill(), "slider_fill_v");
    engine::Image& knob = ui::image(track, "Handle", {.size = {40, 40}}, "slider_handle");
    engine::Slider& slider = track.add<engine::Slider>();
    slider.setVertical(true);
    slider.setFill(&fill.node());
    slider.setHandle(&knob.node());
    slider.setValue(0, false);
    // The marks are placed by the same TAG_BOTTOM and TAG_SPAN as the tag, so a change to the
    // tag's travel moves them along. Their texts are empty here.
    engine::Node& marks = ui::node(root, "Marks", {.position = {2, 0}, .size = {70, 520}});
    for (auto [name, at] :
         {std::pair{"P00", 0.0f}, std::pair{"P40", 0.4f}, std::pair{"P70", 0.7f}, std::pair{"P84", 0.84f}})
        ui::label(
            marks, name,
            {.position = {0, at * RaiseOptionControl::TAG_SPAN + RaiseOptionControl::TAG_BOTTOM}, .size = {70, 22}}, "",
            ui::type::CAPTION.withSize(15).withAlign(engine::TextAlign::Right));
    engine::Node& tag = ui::node(root, "Tag", {.position = {-100, RaiseOptionControl::TAG_BOTTOM}, .size = {124, 44}});
    tag.add<engine::Image>().setSprite("raise_tag");
    ui::label(tag, "Value", {.position = {-8, 0}, .size = {100, 36}}, "",
              ui::type::BODY.withSize(20).withColour(engine::Colour::rgba(0x14, 0x24, 0x1e)))
        .setBold(true);
    ui::button(root, "Plus", {.position = {58, 338}, .size = {44, 44}}, "btn_plus", "");
    ui::button(root, "Minus", {.position = {58, -133}, .size = {44, 44}}, "btn_minus", "");
    RaiseOptionControl& raise = root.add<RaiseOptionControl>();
    root.setActive(false);
    return raise;
}

// Gives an empty reference when the node is not there, which is why the buttons are tested before
// use.
engine::Ref<engine::Button> buttonOf(engine::Node& panel, const char* name) {
    engine::Node* button = panel.findChild(name);
    return button ? button->get<engine::Button>() : nullptr;
}

}  // namespace

// Only the turn panel's reference tells whether the controls exist, so a second call returns early
// and does not add a second set.
void BettingControls::build(engine::Node& holder) {
    if (built()) return;
    engine::Node& onTurn = turnButtons(holder);
    PokerFuntionsOnTurn = onTurn;
    btn_f1 = buttonOf(onTurn, "btn_f1");
    btn_f2 = buttonOf(onTurn, "btn_f2");
    btn_f3 = buttonOf(onTurn, "btn_f3");
    pokerFuntionsOthersTurn = PokerFuntionsOthersTurn::build(holder);
    raiseOptionControl = raiseControl(holder);
    // The raise control works with the third button's image, so it can be handed over only after
    // both have been built.
    if (btn_f3) raiseOptionControl->btn3_image = btn_f3->node().get<engine::Image>();
}

// The caption is set only where the button has a "Text" child with a text component; otherwise the
// look changes and the caption is left out.
void BettingControls::setBettingButton(engine::Button& button, const std::string& sprite, const std::string& caption) {
    button.node().setActive(true);
    button.setLook(engine::ButtonLook::family(sprite));
    if (engine::Node* text = button.node().findChild("Text"))
        if (auto* label = text->get<engine::Text>()) label->setText(caption);
}

void BettingControls::showPokerFuntionsOnTurn(int CheckCallOrAllIn) {
    if (PokerFuntionsOnTurn) PokerFuntionsOnTurn->setActive(true);
    if (!btn_f1 || !btn_f2 || !btn_f3) return;
    const Strings& t = *Strings::instance();
    // Shows all three again first, because an all-in turn hides the second button and the next
    // turn may need it.
    btn_f1->node().setActive(true);
    btn_f2->node().setActive(true);
    btn_f3->node().setActive(true);
    switch (CheckCallOrAllIn) {
        case 0:
            setBettingButton(*btn_f2, sprite_btn_check, t.gameplay_poker_check());
            setBettingButton(*btn_f3, sprite_btn_bet, "Cược");
            break;
        case 1:
            setBettingButton(*btn_f2, sprite_btn_call, t.gameplay_poker_call());
            setBettingButton(*btn_f3, sprite_btn_raise, "Tố");
            break;
        // Nothing to check or call here: fold stays on the first button and the third one goes
        // all-in.
        case 2:
            btn_f2->node().setActive(false);
            setBettingButton(*btn_f3, sprite_btn_allin, t.gameplay_poker_allin());
            break;
        // An unknown code leaves the looks and captions of the turn before.
        default:
            break;
    }
}

// The two panels share one place, so the turn buttons go before the other panel comes. With its
// component the panel sets itself up for the code; a bare node is just made visible.
void BettingControls::showPokerFuntionsOthersTurn(int CheckCallOrAllIn) {
    if (PokerFuntionsOnTurn) PokerFuntionsOnTurn->setActive(false);
    if (PokerFuntionsOthersTurn* panel = othersTurnPanel())
        panel->show(CheckCallOrAllIn);
    else if (pokerFuntionsOthersTurn)
        pokerFuntionsOthersTurn->setActive(true);
}

void BettingControls::hidePokerFunctionsOnFinish() {
    if (PokerFuntionsOnTurn) PokerFuntionsOnTurn->setActive(false);
    if (PokerFuntionsOthersTurn* panel = othersTurnPanel()) {
        // Hiding alone would keep the choice made ahead, and getAutoState would still report it
        // afterwards.
        panel->hide();
        panel->dropChoice();
    } else if (pokerFuntionsOthersTurn)
        pokerFuntionsOthersTurn->setActive(false);
}

void BettingControls::dropPokerPreselection() {
    if (PokerFuntionsOthersTurn* panel = othersTurnPanel()) panel->dropChoice();
}

// Looked up from the node at each call, so there is no second reference to keep in step with it.
PokerFuntionsOthersTurn* BettingControls::othersTurnPanel() const {
    return pokerFuntionsOthersTurn ? pokerFuntionsOthersTurn->get<PokerFuntionsOthersTurn>() : nullptr;
}

PokerFuntionsOthersTurn::AutoState BettingControls::getAutoState() const {
    const PokerFuntionsOthersTurn* panel = othersTurnPanel();
    return panel ? panel->autoState : PokerFuntionsOthersTurn::AutoState::none;
}

void BettingControls::updateRaiseOptionPoker(Gold::Amount minStake, Gold::Amount maxStake) {
    if (raiseOptionControl) raiseOptionControl->updateValues(minStake, maxStake);
}

// Without the control the stake reads as 0, so a caller cannot tell that from a real stake of 0.
Gold::Amount BettingControls::getPokerStakeValue() const {
    return raiseOptionControl ? raiseOptionControl->getStakeValue() : 0;
}
