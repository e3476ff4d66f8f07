/*
 * Wires one board item's button to a pick that switches its animation on, locks the board through
 * BonusControl's shared list and flag, and reveals the value in a delayed routine.
 */
#include "minigames/slots/leafFly.h"

#include "base/Debug.h"
#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "minigames/slots/BonusControl.h"
#include "minigames/slots/SlotAnimation.h"

void leafFly::awake() {
    if (engine::Node* b = node().findChild("Button")) {
        button = engine::Ref<engine::Node>(b);
        if (auto* widget = b->get<engine::Button>()) {
            a = engine::Ref<engine::Button>(widget);
            own(widget->onClick([this] { click(); }));
        }
    }
    if (engine::Node* t = node().findChild("Text")) {
        coin = engine::Ref<engine::Node>(t);
        if (auto* text = t->get<engine::Text>()) tcoin = engine::Ref<engine::Text>(text);
    }
    // The flag is shared by the whole board, so it is cleared here for a new board to start with
    // no pick pending.
    BonusControl::checkClick = false;
}

bool leafFly::picked() const {
    auto* anim = node().getInChildren<SlotAnimation>(true);
    return anim && anim->on();
}

void leafFly::click() {
    if (auto* anim = node().getInChildren<SlotAnimation>(true)) {
        anim->node().setActive(true);
        anim->switchOn(true);
    }
    startRoutine(afterClickButton());
    Debug::Log(node().name());
    if (a) a->setInteractable(false);
    BonusControl::checkClick = true;
    for (auto& item : BonusControl::listBo) {
        if (!item) continue;
        if (engine::Node* b = item->findChild("Button"))
            if (auto* widget = b->get<engine::Button>()) widget->setInteractable(false);
    }
}

// Waits 1 second, shows the coin, then adds 4 to the text size 15 times at 0.1 second steps: 60 in
// all over about 1.5 seconds.
engine::Routine leafFly::afterClickButton() {
    co_await engine::seconds(1);
    if (coin) coin->setActive(true);
    for (int i = 0; i < 15; ++i) {
        if (tcoin) tcoin->setSize(tcoin->size() + 4);
        co_await engine::seconds(0.1);
    }
}
