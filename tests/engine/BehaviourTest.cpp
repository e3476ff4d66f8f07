#include "engine/Behaviour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Node.h"

namespace {

// Records every lifecycle call as "name.call".
struct Recorder : engine::Behaviour {
    std::vector<std::string>* log;
    std::string name;
    Recorder(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    void say(const char* what) { log->push_back(name + "." + what); }
    void awake() override { say("awake"); }
    void onEnable() override { say("onEnable"); }
    void start() override { say("start"); }
    void update() override { say("update"); }
    void fixedUpdate() override { say("fixedUpdate"); }
    void onDisable() override { say("onDisable"); }
    void onDestroy() override { say("onDestroy"); }
    void onApplicationQuit() override { say("quit"); }
    void onApplicationPause(bool p) override { say(p ? "pause" : "resume"); }
};

using Log = std::vector<std::string>;

TEST(BehaviourTest, LifecycleRunsInOrderWithFixedStepsBeforeUpdate) {
    Log log;  // outlives the engine, whose teardown still logs
    engine::Engine engine;
    auto& node = engine::Node::create("A");
    node.add<Recorder>(&log, "a");
    EXPECT_EQ(log, (Log{"a.awake", "a.onEnable"}));
    log.clear();
    engine.frames(1, 0.02);  // exactly one fixed step is owed
    EXPECT_EQ(log, (Log{"a.start", "a.fixedUpdate", "a.update"}));
    log.clear();
    engine.frames(1, 0.05);  // 0.05 s owes two fixed steps and keeps 0.01
    EXPECT_EQ(log, (Log{"a.fixedUpdate", "a.fixedUpdate", "a.update"}));
    log.clear();
    engine.frames(1, 0.01);  // 0.01 + 0.01: one more
    EXPECT_EQ(log, (Log{"a.fixedUpdate", "a.update"}));
    log.clear();
    node.destroy();  // outside a frame: at once
    EXPECT_EQ(log, (Log{"a.onDisable", "a.onDestroy"}));
}

TEST(BehaviourTest, InactiveNodeDefersAwakeAndStartUntilShown) {
    Log log;  // outlives the engine, whose teardown still logs
    engine::Engine engine;
    auto& parent = engine::Node::create("P");
    parent.setActive(false);
    auto& child = parent.addChild("C");
    child.add<Recorder>(&log, "c");
    engine.frames(3, 0.02);
    EXPECT_TRUE(log.empty());
    parent.setActive(true);
    EXPECT_EQ(log, (Log{"c.awake", "c.onEnable"}));
    log.clear();
    engine.frames(1, 0.01);
    EXPECT_EQ(log, (Log{"c.start", "c.update"}));
    log.clear();
    parent.setActive(false);
    parent.setActive(true);
    engine.frames(1, 0.01);
    EXPECT_EQ(log, (Log{"c.onDisable", "c.onEnable", "c.fixedUpdate", "c.update"}));  // start only once
}

TEST(BehaviourTest, DisabledBehaviourAwakesButDoesNotStartOrUpdate) {
    Log log;  // outlives the engine, whose teardown still logs
    engine::Engine engine;
    auto& node = engine::Node::create("A");
    auto& r = node.add<Recorder>(&log, "a");
    r.setEnabled(false);
    log.clear();
    engine.frames(2, 0.02);
    EXPECT_TRUE(log.empty()) << log.front();
    r.setEnabled(true);
    engine.frames(1, 0.01);
    EXPECT_EQ(log, (Log{"a.onEnable", "a.start", "a.update"}));
}

// Destroys a node (given by name) from inside update.
struct Destroyer : engine::Behaviour {
    std::string victim;
    std::vector<std::string>* log;
    Destroyer(std::string v, std::vector<std::string>* l) : victim(std::move(v)), log(l) {}
    void update() override {
        if (auto* n = engine::Node::find(victim)) {
            n->destroy();
            // Still there until the end of the frame, but no longer found or updated.
            log->push_back(engine::Node::find(victim) ? "found" : "not found");
            victim.clear();
        }
    }
};

TEST(BehaviourTest, DestructionDuringUpdateWaitsForTheEndOfTheFrame) {
    Log log;  // outlives the engine, whose teardown still logs
    engine::Engine engine;
    engine::Node::create("Killer").add<Destroyer>("Victim", &log);  // updates before the victim
    auto& victim = engine::Node::create("Victim");
    auto& child = victim.addChild("Child");
    engine::Ref<engine::Node> victimRef = victim, childRef = child;
    engine::Ref<Recorder> rec = child.add<Recorder>(&log, "v");
    engine.frames(1, 0.01);
    // The victim's behaviour is skipped from the request on, then destroyed at the safe point.
    EXPECT_EQ(log, (Log{"v.awake", "v.onEnable", "v.start", "not found", "v.onDisable", "v.onDestroy"}));
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(rec);
    EXPECT_EQ(engine.behaviourCount(), 1u);
}

// Takes another node down with it.
struct Linked : engine::Behaviour {
    engine::Ref<engine::Node> other;
    void onDestroy() override {
        if (other) other->destroy();
    }
};

TEST(BehaviourTest, OnDestroyMayDestroyOtherNodesEvenItsOwnParent) {
    Log log;
    engine::Engine engine;
    auto& parent = engine::Node::create("Parent");
    auto& child = parent.addChild("Child");
    auto& stranger = engine::Node::create("Stranger");
    engine::Ref<engine::Node> p = parent, s = stranger;
    child.add<Linked>().other = parent;
    stranger.add<Recorder>(&log, "s");
    auto& grandchild = child.addChild("Grandchild");
    grandchild.add<Linked>().other = stranger;
    log.clear();
    child.destroy();
    EXPECT_FALSE(p);
    EXPECT_FALSE(s);
    EXPECT_EQ(log, (Log{"s.onDisable", "s.onDestroy"}));
}

TEST(BehaviourTest, ApplicationQuitAndPauseReachEveryAwokenBehaviour) {
    Log log;  // outlives the engine, whose teardown still logs
    engine::Engine engine;
    engine::Node::create("A").add<Recorder>(&log, "a");
    auto& hidden = engine::Node::create("B");
    hidden.setActive(false);
    hidden.add<Recorder>(&log, "b");  // never awoken
    log.clear();
    engine.setPaused(true);
    engine.setPaused(false);
    engine.quit();
    engine.frames(1, 0.01);
    EXPECT_FALSE(engine.running());
    EXPECT_EQ(log, (Log{"a.pause", "a.resume", "a.start", "a.update", "a.quit"}));
}

}  // namespace
