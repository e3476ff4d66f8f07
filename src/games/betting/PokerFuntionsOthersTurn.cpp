/*
 * Shows a row of four buttons with which the user picks a move in advance while others play. One
 * choice at most stands, kept in autoState, and CheckCallOrAllIn decides what the buttons offer.
 * Every change goes through applySpriteState, which draws the row plain and binds the taps afresh,
 * after which choose marks one button and turns its tap into a cancel. Nothing is sent from here;
 * the choice is only recorded.
 */
#include "games/betting/PokerFuntionsOthersTurn.h"

#include <functional>

#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "games/betting/BettingControls.h"
#include "texts/Strings.h"
#include "ui/Build.h"

namespace {

// A picture of its own per state (plain, chosen): hovering or pressing keeps it.
void setPicture(engine::Button& button, const std::string& sprite) {
    engine::ButtonLook look;
    look.normal = sprite;
    button.setLook(look);
    if (auto* image = button.node().get<engine::Image>()) image->setSprite(sprite);
}

// Switches the button on again as well, since the all-in mode may have hidden it earlier.
void drawButton(engine::Button& button, const std::string& sprite, const std::string& caption) {
    button.node().setActive(true);
    setPicture(button, sprite);
    if (engine::Node* text = button.node().findChild("Text"))
        if (auto* label = text->get<engine::Text>()) label->setText(caption);
}

// Buttons are rebound on every redraw, so the new action has to take the place of the old one and
// not join it.
void onTap(engine::Button& button, std::function<void()> action) {
    button.setOnlyTap(std::move(action));
}

}  // namespace

const char* PokerFuntionsOthersTurn::nameOf(AutoState state) {
    switch (state) {
        case AutoState::none:
            return "none";
        case AutoState::fold:
            return "fold";
        case AutoState::checkorask:
            return "checkorask";
        case AutoState::checkorfold:
            return "checkorfold";
        case AutoState::callany:
            return "callany";
        case AutoState::allin:
            return "allin";
    }
    return "none";
}

engine::Node& PokerFuntionsOthersTurn::build(engine::Node& holder) {
    // Where the user's own betting buttons stand: the one row shows while the other is hidden.
    engine::Node& panel = ui::node(holder, "PokerFuntionsOthersTurn",
                                   {.anchor = {1, 0},
                                    .position = {-BettingControls::BETTING_ROW_RIGHT, BettingControls::BETTING_ROW_Y},
                                    .size = {536, 54}});
    // bindButtons looks the buttons up by these names, so both places must change together.
    const char* names[] = {"f1", "f2", "f3", "f4"};
    for (int i = 0; i < 4; ++i) {
        // Centres fall at -204, -68, 68 and 204. Buttons 128 wide leave gaps of 8, and the outer
        // edges at -268 and 268 fill the panel's 536.
        engine::Button& button =
            ui::button(panel, names[i], {.position = {-204.0f + 136.0f * static_cast<float>(i), 0}, .size = {128, 52}},
                       "sprite_sbtn_fold", "", {}, ui::type::BUTTON.withSize(17));
        setPicture(button, "sprite_sbtn_fold");
        // The caption stands right of the button's check mark.
        if (engine::Node* text = button.node().findChild("Text")) {
            // Stretched over the button, the caption is 128 - 34 = 94 wide; moved 14 right about a
            // centred pivot, it leaves 31 free on the left and 3 on the right.
            text->transform().setAnchors({0, 0}, {1, 1});
            text->transform().setSizeDelta({-34, 0});
            text->transform().setAnchoredPosition({14, 0});
        }
    }
    panel.add<PokerFuntionsOthersTurn>();
    panel.setActive(false);
    return panel;
}

void PokerFuntionsOthersTurn::awake() {
    bindButtons();
}

void PokerFuntionsOthersTurn::bindButtons() {
    // The panel starts hidden and its awake waits for the first showing: the operations bind as well.
    if (bound_) return;
    bound_ = true;
    f1 = bind<engine::Button>("f1");
    f2 = bind<engine::Button>("f2");
    f3 = bind<engine::Button>("f3");
    f4 = bind<engine::Button>("f4");
}

bool PokerFuntionsOthersTurn::showing() const {
    return node().activeSelf();
}

// Mode 1 offers a call in the third place, mode 2 leaves fold and all-in, other values give the
// plain row. The mode is stored first because the drawing reads it. Coming from hidden, an earlier
// choice is dropped; while the row is up, it is kept.
void PokerFuntionsOthersTurn::show(int s) {
    bindButtons();
    CheckCallOrAllIn = s;
    if (!showing()) {
        node().setActive(true);
        autoState = AutoState::none;
        applySpriteState();
        return;
    }
    // Drawn for the new mode whether or not a choice stands; the choice stays marked.
    switch (autoState) {
        case AutoState::callany:
            auto_callany();
            break;
        case AutoState::checkorask:
            auto_check();
            break;
        case AutoState::fold:
            auto_fold();
            break;
        case AutoState::checkorfold:
            auto_checkorfold();
            break;
        default:
            applySpriteState();
            break;
    }
}

// The choice survives hiding and can still be read afterwards; the next show from hidden clears
// it.
void PokerFuntionsOthersTurn::hide() {
    node().setActive(false);
}

// A hidden row needs no redraw here, because show draws it plain when it comes back.
void PokerFuntionsOthersTurn::dropChoice() {
    if (autoState == AutoState::none) return;
    if (showing()) applySpriteState();
    autoState = AutoState::none;
}

// Draws all four buttons first and then adjusts for the mode, so nothing of the former mode or
// mark remains. autoState is left alone; callers set it themselves.
void PokerFuntionsOthersTurn::applySpriteState() {
    bindButtons();
    const Strings& t = *Strings::instance();
    struct Row {
        engine::Ref<engine::Button>* button;
        const std::string* picture;
        std::string caption;
        void (PokerFuntionsOthersTurn::*tap)();
    };
    const Row rows[] = {
        {&f1, &sprite_sbtn_fold, t.gameplay_poker_fold(), &PokerFuntionsOthersTurn::auto_fold},
        {&f2, &sprite_sbtn_checkfold, t.gameplay_poker_checkfold(), &PokerFuntionsOthersTurn::auto_checkorfold},
        {&f3, &sprite_sbtn_check, t.gameplay_poker_check(), &PokerFuntionsOthersTurn::auto_check},
        {&f4, &sprite_sbtn_call, t.gameplay_poker_callany(), &PokerFuntionsOthersTurn::auto_callany}};
    for (const Row& row : rows) {
        if (!*row.button) continue;
        engine::Button& button = **row.button;
        drawButton(button, *row.picture, row.caption);
        // The member pointer is copied because the table of rows is gone by the time the button is
        // tapped.
        auto tap = row.tap;
        onTap(button, [this, tap] { (this->*tap)(); });
    }
    // Only looks change here, the taps stay: a call in the third place is still recorded as
    // checkorask, and all-in in the fourth as callany.
    if (CheckCallOrAllIn == 1) {
        if (f3) drawButton(*f3, sprite_sbtn_call, t.gameplay_poker_call());
    } else if (CheckCallOrAllIn == 2) {
        if (f2) f2->node().setActive(false);
        if (f3) f3->node().setActive(false);
        if (f4) drawButton(*f4, sprite_allin, t.gameplay_poker_allin());
    }
}

// The redraw must come first: it unmarks the previous button and gives it back its choosing tap,
// and done last it would wipe the new mark. The state is recorded even when the button is missing.
void PokerFuntionsOthersTurn::choose(engine::Ref<engine::Button>& button, const std::string& picture, AutoState state) {
    applySpriteState();
    autoState = state;
    if (!button) return;
    setPicture(*button, picture);
    // A second tap on the marked button takes the choice back.
    onTap(*button, [this] { cancel(); });
}

void PokerFuntionsOthersTurn::cancel() {
    applySpriteState();
    autoState = AutoState::none;
}

void PokerFuntionsOthersTurn::auto_fold() {
    choose(f1, sprite_sbtn_fold_selected, AutoState::fold);
}

void PokerFuntionsOthersTurn::auto_checkorfold() {
    choose(f2, sprite_sbtn_checkfold_selected, AutoState::checkorfold);
}

void PokerFuntionsOthersTurn::auto_check() {
    choose(f3, sprite_sbtn_check_selected, AutoState::checkorask);
}

void PokerFuntionsOthersTurn::auto_callany() {
    choose(f4, sprite_sbtn_call_selected, AutoState::callany);
}

// This and the three methods below clear whichever choice stands, not just the one in their name.
void PokerFuntionsOthersTurn::cancel_auto_fold() {
    cancel();
}

void PokerFuntionsOthersTurn::cancel_auto_checkorfold() {
    cancel();
}

void PokerFuntionsOthersTurn::cancel_auto_check() {
    cancel();
}

void PokerFuntionsOthersTurn::cancel_auto_callany() {
    cancel();
}
