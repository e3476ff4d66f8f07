/*
 * Logs, moves or resets single objects for the developers' test scenes; the components share no
 * state and can be changed one at a time.
 */
#include "lobby/devscenes/DevComponents.h"

#include <fmt/format.h>

#include "app/GameApplication.h"
#include "base/Debug.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/services/UserConfigDir.h"
#include "table/GameScene.h"
#include "table/control/GameSceneControl.h"
#include "table/scene/GameNotification.h"
#include "texts/Strings.h"

void GameTest::showNotification() {
    GameScene* table = GameApplication::gameScene();
    // A table has to exist and also be the scene in charge; the cast to the shared base lets the
    // two pointers be compared.
    if (!table || static_cast<SuperScene*>(table) != SuperScene::instance()) return;
    GameSceneControl* control = table->controllerControl.get();
    if (GameNotification* banner = control ? control->gameNotification.get() : nullptr)
        banner->showNotification(Strings::instance()->ingame_common_kick());
}

void TestDrap::start() {
    Debug::Log("Dropped object was: ");
}
void TestDrap::beginDrag() {
    Debug::Log("begin drag");
}
void TestDrap::onDrag() {
    Debug::Log("on drag");
}
void TestDrap::endDrag() {
    Debug::Log("end drag");
}

void testlist::start() {
    if (!vungcuon) return;
    Debug::Log(fmt::format("{}", vungcuon->transform().anchoredPosition().x));
    startPoint = vungcuon->transform().anchoredPosition();
}

void testlist::update() {
    // At -101 the rectangle jumps back to where start() found it; at exactly -100 it stays.
    if (vungcuon && vungcuon->transform().anchoredPosition().x < -100)
        vungcuon->transform().setAnchoredPosition(startPoint);
}

void testlist::onchangevaluescrollrect(engine::Vec2 value) {
    Debug::Log(fmt::format("({}, {})", value.x, value.y));
}

void TestTween::start() {
    rect = &node();
}

void TestTween::move() {
    // The target lies on the other side of the present position: from 0 or more it is -200, from
    // below 0 it is 200. The move also brings y and z to 0.
    const float x = node().transform().localPosition().x < 0 ? 200.0f : -200.0f;
    engine::Tween::moveLocal(node(), {x, 0, 0}, 2.0f);
}

void abc::start() {
    startRoutine(tick());
}

engine::Routine abc::tick() {
    for (;;) {
        Debug::LogError(fmt::format("{}", engine::Time::time()));
        // The wait hands control back to the engine; without it this endless loop would never let
        // a frame finish. The first line is logged before any wait.
        co_await engine::seconds(5);
    }
}

void Tester::nothing() {
    (void)engine::UserConfigDir::path();
}
