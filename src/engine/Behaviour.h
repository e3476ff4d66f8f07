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
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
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

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

    void refreshState() override;

  private:
    friend class Engine;
    void resumeRoutines();
    static void logMissing(const std::string& what, const std::string& name);

    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::size_t registryIndex_ = 0;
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
