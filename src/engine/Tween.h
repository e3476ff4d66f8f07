#pragma once
// Tweens: a value moves from where it is when the tween begins (after its delay) to a target over a time, along
// an ease curve, advanced once per frame after the routines. A tween whose node is destroyed is dropped
// without callbacks. Tweens run on game time (they stop while the game is paused and follow the time scale)
// unless made real-time (a dialog opening over a paused replay). Groups, sequences and co_await are in
// engine/TweenGroup.h.
//
//     engine::Tween::moveLocalX(card, slotX, 0.4f).ease(engine::Ease::OutQuart);
//     engine::Tween::value(0, win, 1.0f, [&](float v) { label.setText(fmt(v)); });
//     engine::Tween::delayedCall(0.05f * i, [=] { appendChar(i); });
//     engine::Tween::cancel(node);  engine::Tween::cancelAll();
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Due.h"
#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Node;
class Tween;
struct TweenSetState;

// A group or sequence that hears when one of its tweens ends (completed, cancelled or its node gone).
struct TweenLink {
    std::shared_ptr<TweenSetState> set;
    std::uint32_t part = 0;
};
// Defined with the groups: the part ended, `overshoot` seconds past its end (0 unless it completed).
void tweenPartEnded(const std::shared_ptr<TweenSetState>& set, std::uint32_t part, float overshoot);

// The tweens of one engine, in slots reused as tweens end (no allocation per tween in the steady state).
class TweenSystem {
  public:
    enum class Kind {
        MoveLocal,
        MoveLocalX,
        MoveLocalY,
        MoveAnchored,
        MoveWorld,
        Path,
        LocalPath,
        Scale,
        Rotate,
        RotateAround,
        Alpha,
        Value,
        Call
    };
    struct State {
        std::uint32_t gen = 0;
        bool live = false;
        bool begun = false;
        Kind kind = Kind::Call;
        bool hasTarget = false;
        Ref<Node> target;
        const Node* targetKey = nullptr;
        Vec3 from, to;
        float fromValue = 0, toValue = 0;
        std::vector<Vec3> path;
        float duration = 0, delay = 0, elapsed = 0, applied = 0, overshoot = 0;
        bool held = false;      // a later step of a sequence: its time does not run
        bool realTime = false;  // runs on real time, not game time
        double shownEvery = 0;  // its updates show only at the ambient showings of this pace (and its end)
        Ease curve = Ease::Linear;
        std::vector<TweenLink> links;
        std::function<void(float)> update;
        std::function<void()> complete;
    };

    Tween start(Kind kind, Node* target, float duration);
    State* state(std::uint32_t slot, std::uint32_t gen);
    // dt is the frame's game time, realDt its real time; while game time is stopped only real-time tweens move
    // (the others still notice a destroyed node, so that waits on them end).
    void tick(float dt, float realDt, bool gameStopped);
    void cancel(const Node& node);
    void cancelAll();
    std::size_t activeCount() const { return active_.size(); }
    // When a tween next changes something while the screen is still: a moving one at the next step (one shown
    // at an ambient pace at its next showing), one that waits out its delay or only calls at its end then.
    Due nextDue() const;
    // Makes room for this many tweens at once, so that starting them allocates nothing.
    void reserve(std::size_t count);
    bool isTweening(const Node& node) const;

  private:
    void begin(State& s);
    // Whether a begun tween's every step leaves its node as it is (a move to where the node stood when it began).
    static bool standsStill(const State& s);
    void apply(State& s, float progress);
    std::vector<State> slots_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> active_;
};

// A handle to one tween; setting on a finished or cancelled tween does nothing.
class Tween {
  public:
    Tween() = default;

    static Tween moveLocal(Node& node, Vec3 to, float time);
    static Tween moveLocalX(Node& node, float x, float time);
    static Tween moveLocalY(Node& node, float y, float time);
    static Tween moveAnchored(Node& node, Vec2 to, float time);
    static Tween moveWorld(Node& node, Vec3 to, float time);
    // Through world points, each segment taking the same share of the time.
    static Tween movePath(Node& node, std::vector<Vec3> worldPoints, float time);
    // Through points in the parent's space: a parent that moves, turns or zooms meanwhile (a camera over a 3D
    // table) carries the path with it, where world points fixed at the start would bend it.
    static Tween movePathLocal(Node& node, std::vector<Vec3> localPoints, float time);
    static Tween scale(Node& node, Vec3 to, float time);
    static Tween rotateLocal(Node& node, Vec3 eulerTo, float time);
    // Turns by the given degrees about a local axis.
    static Tween rotateAround(Node& node, Vec3 axis, float degrees, float time);
    static Tween alpha(Node& node, float to, float time);
    static Tween value(float from, float to, float time, std::function<void(float)> onUpdate);
    static Tween value(Node& owner, float from, float to, float time, std::function<void(float)> onUpdate);
    static Tween delayedCall(float time, std::function<void()> call);
    static Tween delayedCall(Node& owner, float time, std::function<void()> call);

    // Every tween on the node (not its children).
    static void cancel(Node& node);
    static void cancelAll();
    static std::size_t activeCount();
    static bool isTweening(const Node& node);

    Tween& delay(float seconds);
    Tween& ease(Ease curve);
    Tween& onComplete(std::function<void()> f);
    Tween& onUpdate(std::function<void(float)> f);
    // Runs on real time: the game pause and the time scale leave it alone (modal layers, the waiting overlay).
    Tween& realTime(bool on = true);
    // Its updates change the picture only when a decoration of this pace is shown anew (Engine::ambientDue(seconds),
    // as a running turn ring's do), and at its end: a still window need not wake for it in between.
    Tween& shownEvery(double seconds);
    void cancel();
    bool active() const;

  private:
    friend class TweenSystem;
    friend struct TweenSetState;
    // Used by groups and sequences: tells the set when this tween ends; holds or lets the tween's time run
    // (carrying `carry` seconds of the step before it). False when the tween has already ended.
    bool link(std::shared_ptr<TweenSetState> set, std::uint32_t part) const;
    void hold(bool held, float carry = 0) const;
    Tween(TweenSystem* s, std::uint32_t slot, std::uint32_t gen) : system_(s), slot_(slot), gen_(gen) {}
    // The state of a tween just started (always live).
    TweenSystem::State& fresh() const;
    // Starts a tween of `kind` on `node` towards `to`.
    static Tween startTo(TweenSystem::Kind kind, Node& node, float time, Vec3 to);
    TweenSystem* system_ = nullptr;
    std::uint32_t slot_ = 0, gen_ = 0;
};

}  // namespace engine
