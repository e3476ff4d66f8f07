/*
 * Builds the panel of turn buttons, binds its four buttons by node name and switches them by turn
 * type. The panel starts hidden with its buttons off; showing a turn makes it visible and turns
 * buttons on, and hiding turns off buttons while the panel itself stays active. The button
 * references are filled in awake, and until then switching them does nothing.
 */
#include "games/meld/TalaFunction.h"

#include <string>

#include "base/Debug.h"
#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "table/model/Game.h"
#include "ui/Build.h"

namespace {

void setOn(const engine::Ref<engine::Button>& button, bool on) {
    if (button) button->node().setActive(on);
}

}  // namespace

TalaFunction& TalaFunction::build(engine::Node& control) {
    // A column in the bottom right corner, beside the hand and below the right seat, clear of the user's discards
    // and laid melds: the discard button lowest, nearest the thumb.
    engine::Node& panel = ui::node(control, NODE, {.anchor = {1, 0}, .position = {-78, 168}, .size = {150, 236}});
    // The names passed here are the ones awake binds by, so the two must change together. Each
    // button starts off, so activating the panel later reveals just what the turn type allows.
    auto button = [&panel](const char* name, float y, const char* sprite, const char* caption) {
        ui::button(panel, name, {.position = {0, y}, .size = {146, 54}}, sprite, caption).node().setActive(false);
    };
    button("btnXepbai", 87, "btn_blue", "Xếp bài");
    button("btnGuibai", 29, "btn_amber", "Gửi bài");
    button("btnHabai", -29, "btn_red", "Hạ bài");
    button("btnDanhbai", -87, "btn_green", "Đánh");
    auto& own = panel.add<TalaFunction>();
    panel.setActive(false);
    return own;
}

void TalaFunction::awake() {
    btnHabai = bind<engine::Button>("btnHabai");
    btnDanhbai = bind<engine::Button>("btnDanhbai");
    btnXepbai = bind<engine::Button>("btnXepbai");
    btnGuibai = bind<engine::Button>("btnGuibai");
}

void TalaFunction::showTaLaFuntionsOnTurn(int type) {
    Debug::LogError("showTaLaFuntionsOnTurn: " + std::to_string(type));
    auto table = Game::current();
    if (table && table->state() == Game::State::VIEWING) {
        hideTaLaOnTurnFuntions(true);
        return;
    }
    node().setActive(true);
    setOn(btnXepbai, true);
    // A type outside 1 to 4, such as 0, ends here with the arrange button alone added.
    if (type < 1 || type > 4) return;
    setOn(btnDanhbai, true);
    if (type == 2 || type == 4) setOn(btnHabai, true);
    if (type == 3 || type == 4) setOn(btnGuibai, true);
}

void TalaFunction::hideTaLaOnTurnFuntions(bool onFinish) {
    setOn(btnHabai, false);
    setOn(btnDanhbai, false);
    setOn(btnGuibai, false);
    // Between turns (onFinish false) the arrange button stays, so the user can still sort the
    // hand.
    if (onFinish) setOn(btnXepbai, false);
}
