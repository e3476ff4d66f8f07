#pragma once
// engine::Behaviour: a component with a lifecycle. Order for one behaviour:
//   awake       when it is added to an active node, else when its node first becomes active
//   onEnable    each time it becomes active and enabled
//   start       once, before the first fixed step or update in which it is active and enabled
//   fixedUpdate every 0.02 s of game time (as many as the frame owes), then update once per frame, and
//   lateUpdate after the routines and tweens of the frame (layout that must see the frame's changes)
//   onDisable   when it stops being active and enabled (its routines are dropped when the node goes inactive)
//   onDestroy   when it is destroyed, if awake ran
// onApplicationQuit and onApplicationPause reach every behaviour that has awoken.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Due.h"
#include "engine/Routine.h"

namespace engine {

class Node;
template <class T>
Ref<T> bind(const Node& root, std::string_view path);

class Behaviour : public Component {
  public:
    ~Behaviour() override;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationQuit() {}
    virtual void onApplicationPause(bool paused) {}

    // Runs the routine's first step now; later steps run in the routine phase of following frames.
    RoutineHandle startRoutine(Routine routine);
    RoutineHandle startRoutine(Routine::Handle handle);
    // Takes a routine into this behaviour's list without running it.
    std::shared_ptr<RoutineState> adopt(Routine::Handle handle);
    void stopAllRoutines();
    std::size_t routineCount() const;

    // Finds a component by node name in the whole scene, logging an error once here when it is missing so
    // that a screen binds its widgets at start and fails early and visibly.
    template <class T>
    Ref<T> find(const std::string& name) const;
    // Binds the component T of the node at `path` below this behaviour's node, or below `root`; a miss is
    // logged here, once (engine/Bind.h).
    template <class T>
    Ref<T> bind(std::string_view path) const {
        return engine::bind<T>(node(), path);
    }
    template <class T>
    Ref<T> bind(const Node& root, std::string_view path) const {
        return engine::bind<T>(root, path);
    }

    // When fixedUpdate, update or lateUpdate next have work while the screen is still (engine/Due.h), asked of
    // an active behaviour that has any of them after a frame that changed nothing: a still window sleeps until the
    // earliest thing due, passing the steps and frames before it by. The next fixed step unless the behaviour
    // knows better (a decoration at its next showing, a countdown at its next second, a queue that another
    // thread fills and wakes the loop for: never); one that counts steps or sums frame times keeps the default.
    virtual Due nextDue() const { return Due::step(); }
    // Whether the class overrides fixedUpdate, update or lateUpdate (those it leaves as they are here are empty,
    // and the engine neither runs them nor waits on them).
    bool hasFrameWork() const { return (hollow_ & HOLLOW_ALL) != HOLLOW_ALL; }
    // Node::add tells the behaviour which hooks its class leaves empty: those of the class itself, not of a base
    // class it calls (a hook that calls Behaviour's own empty one still has work of its own).
    template <class T>
    void noteHooksOf() {
        // A class that hides a hook's name behind one of its own (an update taking arguments) counts as having it.
        std::uint8_t hollow = 0;
        if constexpr (requires { hookClass(&T::fixedUpdate); })
            if (std::is_same_v<decltype(hookClass(&T::fixedUpdate)), Behaviour*>) hollow |= HOLLOW_FIXED;
        if constexpr (requires { hookClass(&T::update); })
            if (std::is_same_v<decltype(hookClass(&T::update)), Behaviour*>) hollow |= HOLLOW_UPDATE;
        if constexpr (requires { hookClass(&T::lateUpdate); })
            if (std::is_same_v<decltype(hookClass(&T::lateUpdate)), Behaviour*>) hollow |= HOLLOW_LATE;
        hollow_ = hollow;
    }

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

    void refreshState() override;

  private:
    friend class Engine;
    void resumeRoutines();
    // When the earliest of the routines' waits ends (one waiting on a frame or a predicate: the next step).
    Due routinesDue() const;
    static void logMissing(const std::string& what, const std::string& name);

    enum : std::uint8_t { HOLLOW_FIXED = 1, HOLLOW_UPDATE = 2, HOLLOW_LATE = 4, HOLLOW_ALL = 7 };
    // The class that declares the hook a class has (of the hook's name, the one without arguments).
    template <class C>
    static C* hookClass(void (C::*)());

    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::size_t registryIndex_ = 0;
    std::uint8_t hollow_ = 0;  // the hooks its class leaves empty
    bool awoken_ = false;
    bool started_ = false;
    bool enabledNotified_ = false;  // onEnable ran and onDisable has not yet
};

}  // namespace engine

#include "engine/Bind.h"
#include "engine/Node.h"

namespace engine {

template <class T>
Ref<T> Behaviour::find(const std::string& name) const {
    Node* n = Node::find(name);
    T* c = nullptr;
    if constexpr (std::is_same_v<T, Node>) {
        c = n;
    } else if (n) {
        c = n->template get<T>();
    }
    if (c) return Ref<T>(c);
    logMissing(n ? "component on" : "node", name);
    return Ref<T>::unbound();
}

}  // namespace engine
