// The scene change through the transition scene, read from the draw list one frame at a time.
#include <gtest/gtest.h>

#include "app/ShellRig.h"
#include "app/scene/LevelManager.h"
#include "engine/Time.h"
#include "texts/Strings.h"
#include "ui/Build.h"

using namespace shelltest;

namespace {

constexpr const char* TARGET = "ReplayScene";

// Asks for the scene change from its update in the frame the test chooses, as a button's action would.
class Caller : public engine::Behaviour {
  public:
    bool go = false;
    void update() override {
        if (!go) return;
        go = false;
        LevelManager::Load(TARGET);
    }
};

TEST(LevelManagerTest, TheTransitionSceneIsDrawnForExactlyOneFrameThenTheTarget) {
    ShellRig rig;
    engine::Scenes::add(TARGET, [] {
        engine::Node& root = ui::screen("Replay", "");
        ui::label(root, "Title", {.size = {400, 40}}, "Xem lại ván");
    });
    Caller& caller = engine::Node::create("Caller").add<Caller>();
    rig.engine.frames(2);

    std::vector<std::pair<std::string, std::uint64_t>> loads;
    engine::Subscription loaded = engine::Scenes::addLoadListener(
        [&](const std::string& name) { loads.emplace_back(name, engine::Time::frameCount()); });
    const std::string caption = Strings::instance()->transition_scene_loading();
    caller.go = true;
    std::vector<std::string> drawn;
    for (int i = 0; i < 4; ++i) {
        rig.engine.frames(1);
        drawn.push_back(rig.shows(caption) ? "transition" : rig.shows("Xem lại ván") ? "target" : "before");
    }
    EXPECT_EQ(drawn, (std::vector<std::string>{"transition", "target", "target", "target"}));
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0].first, "TransitionScene");
    EXPECT_EQ(loads[1].first, TARGET);
    EXPECT_EQ(loads[1].second, loads[0].second + 1) << "the target is asked for one frame later";
    EXPECT_EQ(engine::Node::find(LevelManager::OBJECT_NAME), nullptr) << "the helper object removed itself";
    EXPECT_EQ(engine::Scenes::current(), TARGET);
    engine::Scenes::remove(TARGET);
}

}  // namespace
