/*
 * Binds the slot screen's nodes by name and runs the bet, line, settings and auto-chooser
 * controls. awake() must come before the other methods, since it fills the references they work
 * on; a part that wasn't found stays an empty reference, and the handlers skip it. The bet and
 * line steps read the current number back from its label, write the new one there and grey out the
 * button at the end of the range. Spin requests and the end of the bonus game go out through one
 * helper to the current connection.
 */
#include "minigames/slots/ReeloraScene.h"

#include <charconv>

#include "app/GameApplication.h"
#include "base/Debug.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "json/JSONNode.h"
#include "minigames/MiniGameSends.h"
#include "minigames/slots/SlotAssets.h"
#include "minigames/slots/SlotRules.h"
#include "session/ServerClient.h"
#include "table/decor/Blinking.h"

namespace {

// The screen's parts by name, hidden ones too (the pay table, the bonus screen), below the screen's root.
engine::Node* below(engine::Node& from, const std::string& name) {
    // Depth-first: a child is tested before its own descendants, and a whole subtree before the
    // next sibling. With duplicate names the first in this order wins; the starting node itself is
    // never tested.
    for (const auto& child : from.children()) {
        if (child->name() == name) return child.get();
        if (engine::Node* n = below(*child, name)) return n;
    }
    return nullptr;
}

// Set by awake() and not owning; until then findPart() finds nothing.
engine::Node* root = nullptr;

engine::Node* findPart(const std::string& name) {
    return root ? below(*root, name) : nullptr;
}

engine::Ref<engine::Node> named(const std::string& name) {
    engine::Node* n = findPart(name);
    if (!n) Debug::LogError("slot scene: no \"" + name + "\"");
    return n ? engine::Ref<engine::Node>(n) : engine::Ref<engine::Node>();
}

engine::Ref<engine::Text> text(const std::string& name) {
    engine::Node* n = findPart(name);
    engine::Text* t = n ? n->get<engine::Text>() : nullptr;
    if (!t) Debug::LogError("slot scene: no text \"" + name + "\"");
    return t ? engine::Ref<engine::Text>(t) : engine::Ref<engine::Text>();
}

// Without a connection the message is dropped silently, neither queued nor reported to the caller.
template <class Message, class... Values>
void send(const Message& message, const Values&... values) {
    if (const auto& connection = GameApplication::connection()) connection->send(message, values...);
}

}  // namespace

void ReeloraScene::awake() {
    // Has to precede every lookup below, because named() and text() search from this pointer.
    root = &node().root();
    for (int i = 0; i < 5; ++i) {
        cot[static_cast<std::size_t>(i)] = named("cot" + std::to_string(i + 1));
        c[static_cast<std::size_t>(i)] = named("c" + std::to_string(i + 1));
    }
    Lline = named("Lline");
    Betup = named("Betup");
    Betdown = named("Betdown");
    Linesup = named("Linesup");
    Linesdown = named("Linesdown");
    Win = named("Win");
    Pay = named("Pay");
    bnt_setting = named("bnt_setting");
    Setting = named("Setting");
    Spin = named("Spin");
    numberAuto = named("numberAuto");
    bnt_auto = named("bnt_auto");
    miniGame = named("miniGame");
    RnumberButton = named("RnumberButton");
    NumberScatter = named("NumberScatter");
    Bet = text("Bet");
    Lines = text("Lines");
    Coin = text("Coin");
}

// Reels count from 1, the array from 0: reel 3 is cot[2]. The result also stays in rect, which
// getrectBorder() shares, so a reel outside 1..5 returns whatever the last valid call of either
// left there.
engine::Node* ReeloraScene::getrect(int reel) {
    if (reel >= 1 && reel <= 5) rect = cot[static_cast<std::size_t>(reel - 1)];
    return rect.get();
}

engine::Node* ReeloraScene::getrectBorder(int reel) {
    if (reel >= 1 && reel <= 5) rect = c[static_cast<std::size_t>(reel - 1)];
    return rect.get();
}

std::string ReeloraScene::getRectransform(int id) {
    return SlotAssets::symbolTemplate(id);
}

// The counter rises for each request, even when there is no connection to carry it.
void ReeloraScene::sendSpin(int lines, int bet) {
    ++spinsSent;
    send(MiniGameSends::slotSpin, lines, bet);
}

void ReeloraScene::sendSpin2() {
#ifdef FERRO_DEV_TOOLS
    for (int i = 0; i < 19; ++i) sendSpin(9, 1);
#endif
}

void ReeloraScene::sendFinishMiniGame() {
    send(MiniGameSends::slotBonusDone);
}

void ReeloraScene::setPressable(const engine::Ref<engine::Node>& button, bool on) {
    if (!button) return;
    if (auto* b = button->get<engine::Button>()) b->setInteractable(on);
}

// Reads the leading digits only: "25" gives 25, while an empty label or one starting with a letter
// leaves the initial 0.
int ReeloraScene::shownNumber(const engine::Ref<engine::Text>& shown) {
    if (!shown) return 0;
    const std::string& s = shown->text();
    int value = 0;
    std::from_chars(s.data(), s.data() + s.size(), value);
    return value;
}

void ReeloraScene::upBet() {
    setPressable(Betdown, true);
    bet = shownNumber(Bet);
    // An empty result means there is no higher step, so bet and label keep their value.
    if (auto next = SlotRules::betUp(bet)) {
        bet = *next;
        if (Bet) Bet->setText(std::to_string(bet));
    }
    if (bet == 50) setPressable(Betup, false);
}

void ReeloraScene::downBet() {
    setPressable(Betup, true);
    bet = shownNumber(Bet);
    if (auto next = SlotRules::betDown(bet)) {
        bet = *next;
        if (Bet) Bet->setText(std::to_string(bet));
    }
    if (bet == 1) setPressable(Betdown, false);
}

void ReeloraScene::up_lines() {
    setPressable(Linesdown, true);
    // The field decides whether a step is allowed, but the new number comes from the label. From 8
    // with "8" shown, both become 9 and the button is then greyed out.
    if (numberRow >= 1 && numberRow <= 8) {
        numberRow = shownNumber(Lines) + 1;
        if (Lines) Lines->setText(std::to_string(numberRow));
        showChooseLine(numberRow);
    }
    if (numberRow == 9) setPressable(Linesup, false);
}

void ReeloraScene::down_lines() {
    setPressable(Linesup, true);
    if (numberRow >= 2 && numberRow <= 9) {
        numberRow = shownNumber(Lines) - 1;
        if (Lines) Lines->setText(std::to_string(numberRow));
        showChooseLine(numberRow);
    }
    if (numberRow == 1) setPressable(Linesdown, false);
}

void ReeloraScene::showChooseLine(int n) {
    isClick = true;
    // The previous choice's copies go first, otherwise lines from a larger choice would remain on
    // screen.
    for (auto& shown : ListLineshow)
        if (shown) shown->destroy();
    if (!Lline) return;
    for (const std::string& path : engine::Templates::under(SlotAssets::LINE_FOLDER)) {
        const std::string name = path.substr(path.rfind('/') + 1);
        // A template is used when its last path part is a number from 1 to n: with n = 3, "2" is
        // copied into slot 2 and "4" is passed over. Slot 0 stays unused.
        for (int k = 1; k <= n && k < static_cast<int>(ListLineshow.size()); ++k) {
            if (name != std::to_string(k)) continue;
            engine::Node* copy = engine::Templates::instantiate(path, Lline.get());
            if (!copy) continue;
            if (auto* image = copy->get<engine::Image>()) image->setEnabled(true);
            if (auto* blink = copy->get<Blinking>()) blink->setEnabled(false);
            ListLineshow[static_cast<std::size_t>(k)] = engine::Ref<engine::Node>(copy);
        }
    }
}

void ReeloraScene::showSetting() {
    if (!Setting) return;
    // A press during the slide would otherwise leave two tweens pulling the panel's x in opposite
    // directions.
    engine::Tween::cancel(*Setting);
    if (setting_on) {
        engine::Tween::moveLocalX(*Setting, SETTING_OUT, 0.7f);
        setting_on = false;
    } else {
        Setting->setActive(true);
        engine::Tween::moveLocalX(*Setting, SETTING_IN, 0.7f);
        setting_on = true;
    }
}

void ReeloraScene::showbntSpin() {
    if (Spin) Spin->setActive(true);
    if (bnt_auto) bnt_auto->setActive(true);
}

void ReeloraScene::onbntAuto() {
    if (numberAuto) numberAuto->setActive(true);
}

void ReeloraScene::offbntAuto() {
    if (numberAuto) numberAuto->setActive(false);
}

void ReeloraScene::showbntStop() {
    if (bnt_auto) bnt_auto->setActive(false);
}
