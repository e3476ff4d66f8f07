// Subscriptions: a listener lives exactly as long as its subscription, whoever goes first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Listeners.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/widgets/Button.h"

namespace {

using Log = std::vector<std::string>;

TEST(SubscriptionTest, ListenerRunsWhileItsSubscriptionLivesAndNotAfter) {
    engine::Listeners<int> listeners;
    Log log;
    engine::Subscription kept = listeners.add([&](int v) { log.push_back("kept " + std::to_string(v)); });
    {
        engine::Subscription scoped = listeners.add([&](int v) { log.push_back("scoped " + std::to_string(v)); });
        listeners(1);
    }
    listeners(2);
    engine::Subscription moved = std::move(kept);
    listeners(3);
    moved.reset();
    listeners(4);
    EXPECT_EQ(log, (Log{"kept 1", "scoped 1", "kept 2", "kept 3"}));
    EXPECT_TRUE(listeners.empty());
}

TEST(SubscriptionTest, ListenerRemovedDuringACallIsNotCalledAfterItsRemoval) {
    engine::Listeners<> listeners;
    Log log;
    engine::Subscription second;
    engine::Subscription first = listeners.add([&] {
        log.push_back("first");
        second.reset();
    });
    second = listeners.add([&] { log.push_back("second"); });
    listeners();
    EXPECT_EQ(log, (Log{"first"}));
}

// A widget that drops every listener (a dialog shown again) and then takes a new one: the old Subscription, reset
// later, must not remove the new listener, though it may sit where the old one was.
TEST(SubscriptionTest, ASubscriptionWhoseListenerWasClearedRemovesNoOther) {
    engine::Listeners<> listeners;
    Log log;
    for (int round = 0; round < 50; ++round) {
        engine::Subscription old = listeners.add([&] { log.push_back("old"); });
        listeners.clear();
        engine::Subscription fresh = listeners.add([&] { log.push_back("fresh"); });
        old.reset();
        listeners();
        ASSERT_EQ(log, (Log{"fresh"})) << "round " << round;
        log.clear();
        listeners.clear();
    }
}

TEST(SubscriptionTest, SubscriptionMayOutliveWhatItSubscribedTo) {
    engine::Subscription s;
    {
        engine::Listeners<> listeners;
        s = listeners.add([] {});
        EXPECT_TRUE(s.active());
    }
    EXPECT_FALSE(s.active());
    s.reset();  // nothing left to remove from: no effect, no crash
}

// A behaviour that listens to a button on another node: once the behaviour is destroyed, clicks no longer reach
// it, although the button lives on.
TEST(SubscriptionTest, OwnedSubscriptionsGoWithTheirComponent) {
    engine::Engine engine;
    struct Screen : engine::Behaviour {
        int* clicks = nullptr;
        engine::Button* button = nullptr;
        void start() override {
            own(button->onClick([this] { ++*clicks; }));
        }
    };
    auto& buttonNode = engine::Node::create("Button");
    auto& button = buttonNode.add<engine::Button>();
    int clicks = 0;
    auto& screenNode = engine::Node::create("Screen");
    auto& screen = screenNode.add<Screen>();
    screen.clicks = &clicks;
    screen.button = &button;
    engine.frames(1);
    button.invoke();
    EXPECT_EQ(clicks, 1);
    screenNode.destroy();
    engine.frames(1);
    button.invoke();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.listenerCount(), 0u);
}

TEST(SubscriptionTest, SceneLoadListenersAndFrameHooksEndWithTheirSubscriptions) {
    engine::Engine engine;
    engine::Scenes::add("Empty", [] {});
    int loads = 0, hooks = 0;
    {
        auto load = engine::Scenes::addLoadListener([&](const std::string&) { ++loads; });
        auto hook = engine::Engine::addFrameHook([&] { ++hooks; });
        engine::Scenes::load("Empty");
        engine.frames(2);
    }
    engine::Scenes::load("Empty");
    engine.frames(2);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(hooks, 2);
    engine::Scenes::remove("Empty");
}

}  // namespace
