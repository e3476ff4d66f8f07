/*
 * Registers two developer scenes in which a ball run is recorded before the viewer's eyes. build()
 * keeps the physics world in a view on the canvas, lets RecordingScene::build fill it and hang
 * wheel, ball and recorder under the table node, and ties the Click button to the recorder. From
 * then on fixedUpdate may make the second press by itself, while lateUpdate carries the ball's
 * physics position and the recorder's tally to the screen.
 */
#include "roulette/RecorderScene.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Physics.h"
#include "engine/Scenes.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "hub/ScreenChrome.h"
#include "roulette/BallPhyics.h"
#include "roulette/CameraRig.h"
#include "roulette/RecordingWheel.h"
#include "roulette/RouletteTable.h"
#include "roulette/TableFrame.h"
#include "ui/Build.h"

namespace Roulette {

namespace {

// Owns the scene's physics, shows the ball where physics has it and tells what the recorder holds.
class RecorderView : public engine::Behaviour {
  public:
    // The stepper and the recorder keep plain pointers to this world, so it lives in the view and
    // not among the locals of build().
    engine::PhysicsWorld world;
    engine::Ref<BallPhyics> recorder;
    engine::Ref<engine::Node> table, ball;
    engine::Ref<engine::Text> status;
    int pressAgainAt = 0;  // steps after the first press; 0: never

    void fixedUpdate() override {
        // The number of recorded points serves as the clock. Testing for equality keeps later
        // steps, which hold more points, from pressing again.
        if (pressAgainAt && recorder && recorder->spin && static_cast<int>(recorder->lists.size()) == pressAgainAt)
            recorder->click();
    }
    void lateUpdate() override {
        if (!recorder || !table || !ball) return;
        ball->transform().setPositionIn(*table, TableFrame::fromRecorded(world.body.position));
        if (!status) return;
        const std::string last = recorder->sounds.empty() ? "-" : recorder->sounds.back().ToString();
        status->setText(fmt::format("{:.2f} s   {} points   {} strikes   last {}", recorder->Counter,
                                    recorder->lists.size(), recorder->sounds.size(), last));
    }
};

void build(bool run) {
    engine::Node& canvas = ScreenChrome::root("RecorderCanvas", "roulette_felt");
    engine::Node& camera = ui::node(canvas, RouletteTable::CAMERA, {});
    engine::Node& table = camera.addChild(RouletteTable::TABLE);
    camera.add<CameraRig>().table = engine::Ref<engine::Node>(table);
    camera.get<CameraRig>()->apply(CameraRig::WHEEL);
    RouletteTable::flatPicture(table, "Bowl", {0, 66.6f, 0}, {44, 44}, "roulette_bowl");

    auto& view = canvas.add<RecorderView>();
    Recording settings;
    const RecordingScene scene = RecordingScene::build(table, view.world, settings, true);
    view.recorder = engine::Ref<BallPhyics>(*scene.recorder);
    view.table = engine::Ref<engine::Node>(table);
    view.ball = engine::Ref<engine::Node>(*scene.ball);

    // Across the whole width at the top, a tenth of the screen high.
    const float high = std::round(engine::Engine::screenSize().y / 10);
    BallPhyics* recorder = scene.recorder;
    ui::button(canvas, "Click", {.anchor = {0.5f, 1}, .position = {0, -high / 2}, .size = {1280, high}}, "btn_grey",
               "Click", [recorder] { recorder->click(); });
    view.status = engine::Ref<engine::Text>(ui::label(
        canvas, "Status", {.anchor = {0.5f, 1}, .position = {0, -high - 24}, .size = {1240, 36}}, "", ui::type::BODY));
    if (run) {
        // With the default settings release is 80, so the second press comes once 80 points are
        // held. The first press follows here at once, without waiting for the button.
        view.pressAgainAt = settings.release;
        recorder->click();
    }
}

}  // namespace

void RecorderScene::registerScenes() {
    engine::Scenes::add("preview-roulette-recorder", [] { build(false); });
    engine::Scenes::add("preview-roulette-recorder-run", [] { build(true); });
}

}  // namespace Roulette
