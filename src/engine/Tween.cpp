/*
 * Runs timed changes of node properties, plain values and delayed calls, one step per frame. A
 * tween's data sits in a reusable slot of the system, and a handle finds it by slot and
 * generation. The tick adds time, reads the starting value once the delay is over, writes the
 * eased value and runs the callbacks. Cancelling or finishing only marks a slot as not live; the
 * end of a tick frees such slots and then tells linked groups and sequences. A separate query
 * tells the frame loop how long a still picture can wait for the next step.
 */
#include "engine/Tween.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

namespace {
TweenSystem& sys() {
    return Engine::current().tweens();
}
}  // namespace

// A reused slot gets the next generation, which makes old handles to it stale: when slot 3 at
// generation 4 is reused, it becomes generation 5, and a handle holding (3, 4) finds nothing.
Tween TweenSystem::start(Kind kind, Node* target, float duration) {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    State& s = slots_[slot];
    // Read before the reset below, which would otherwise put the generation back to 0 and let old
    // handles match again.
    std::uint32_t gen = s.gen + 1;
    s = State{};
    s.gen = gen;
    s.live = true;
    s.kind = kind;
    // Kept beside the reference so that a tween whose node has gone can be told from one that had
    // no node at all.
    s.hasTarget = target != nullptr;
    s.target = target;
    // The bare address, used only for comparison in cancel and isTweening and not followed.
    s.targetKey = target;
    s.duration = std::max(0.0f, duration);
    active_.push_back(slot);
    return Tween(this, slot, gen);
}

// Null when the slot is out of range, has ended or now serves a later tween. The pointer holds
// only until slots_ grows, so look it up again after anything that may start a tween.
TweenSystem::State* TweenSystem::state(std::uint32_t slot, std::uint32_t gen) {
    if (slot >= slots_.size()) return nullptr;
    State& s = slots_[slot];
    return s.live && s.gen == gen ? &s : nullptr;
}

// Called by tick when the delay is over, not at creation, so a delayed move starts from wherever
// earlier tweens have left the node. Paths, turns about an axis, values and calls need nothing
// read here.
void TweenSystem::begin(State& s) {
    s.begun = true;
    Node* n = s.target.get();
    if (!n) return;
    Transform& t = n->transform();
    switch (s.kind) {
        case Kind::MoveLocal:
        case Kind::MoveLocalX:
        case Kind::MoveLocalY:
            s.from = t.localPosition();
            break;
        case Kind::MoveAnchored:
            s.from = Vec3(t.anchoredPosition());
            break;
        case Kind::MoveWorld:
            s.from = t.worldPosition();
            break;
        case Kind::Scale:
            s.from = t.localScale();
            break;
        case Kind::Rotate:
            s.from = t.localEulerAngles();
            break;
        case Kind::Alpha:
            s.fromValue = n->alpha();
            break;
        default:
            break;
    }
}

// Sets the node for eased progress p, then reports to the update callback. Most kinds compute the
// value from both ends each time, so whatever else moved that property in between is overwritten.
void TweenSystem::apply(State& s, float p) {
    Node* n = s.target.get();
    if (n) {
        Transform& t = n->transform();
        switch (s.kind) {
            case Kind::MoveLocal:
                t.setLocalPosition(lerp(s.from, s.to, p));
                break;
            case Kind::MoveLocalX:
                t.setLocalX(lerp(s.from.x, s.to.x, p));
                break;
            case Kind::MoveLocalY:
                t.setLocalY(lerp(s.from.y, s.to.y, p));
                break;
            case Kind::MoveAnchored:
                t.setAnchoredPosition(lerp(s.from, s.to, p).xy());
                break;
            case Kind::MoveWorld:
                t.setWorldPosition(lerp(s.from, s.to, p));
                break;
            case Kind::Scale:
                t.setLocalScale(lerp(s.from, s.to, p));
                break;
            case Kind::Rotate:
                t.setLocalEulerAngles(lerp(s.from, s.to, p));
                break;
            case Kind::RotateAround: {
                // Adds only the turn since the last step, so other rotations given to the node
                // meanwhile survive. For 90 degrees, going from p = 0.25 to 0.5 turns it by 22.5.
                float step = (p - s.applied) * s.toValue;
                s.applied = p;
                t.setLocalRotation(t.localRotation() * Quat::axisAngle(s.to, step));
                break;
            }
            case Kind::Path:
            case Kind::LocalPath: {
                std::size_t count = s.path.size();
                // Without points the node stays where it is, but the update callback below still
                // runs.
                if (count == 0) break;
                Vec3 at = s.path.front();
                if (count > 1 && p > 0) {
                    // Maps progress to a segment and a fraction of it. With 4 points p = 0.5 gives
                    // u = 1.5: halfway from point 1 to point 2.
                    float u = std::clamp(p, 0.0f, 1.0f) * static_cast<float>(count - 1);
                    // At p = 1, u equals count - 1; the limit keeps i + 1 inside the path and
                    // gives the last segment with fraction 1.
                    std::size_t i = std::min(static_cast<std::size_t>(u), count - 2);
                    at = lerp(s.path[i], s.path[i + 1], u - static_cast<float>(i));
                }
                if (s.kind == Kind::Path)
                    t.setWorldPosition(at);
                else
                    t.setLocalPosition(at);
                break;
            }
            case Kind::Alpha:
                n->setAlpha(lerp(s.fromValue, s.toValue, p));
                break;
            default:
                break;
        }
    }
    // A Value tween hands its callback the interpolated value; the other kinds hand over the eased
    // progress.
    if (s.kind == Kind::Value && s.update)
        s.update(lerp(s.fromValue, s.toValue, p));
    else if (s.update)
        s.update(p);
}

// Lets nextDue sleep until the end of such a tween. Before begin the start fields hold only
// defaults, so comparing them would mean nothing.
bool TweenSystem::standsStill(const State& s) {
    // From where it began to the same place, the same size, turn or alpha: every step in between sets what is
    // there. A world move is not among them: it holds its node's place on screen while a parent moves.
    if (!s.begun) return false;
    switch (s.kind) {
        case Kind::MoveLocal:
        case Kind::MoveAnchored:
        case Kind::Scale:
        case Kind::Rotate:
            return s.from == s.to;
        case Kind::MoveLocalX:
            return s.from.x == s.to.x;
        case Kind::MoveLocalY:
            return s.from.y == s.to.y;
        case Kind::Alpha:
            return s.fromValue == s.toValue;
        default:
            return false;
    }
}

// Combines the next moments of all tweens that can advance. The order of the tests matters: a lost
// node comes first because tick ends it even during a delay. Without an engine there are no clocks
// to reckon from, so any active tween asks for a step.
Due TweenSystem::nextDue() const {
    const Engine* engine = Engine::currentOrNull();
    if (!engine) return active_.empty() ? Due::never() : Due::step();
    const double time = engine->clocks().time, realTime = engine->clocks().unscaledTime;
    // A tenth of a millisecond after the moment: the tween's own time is summed in float.
    constexpr double LATE = 1e-4;
    const bool gameStopped = engine->gameTimeFactor() <= 0;
    Due due;
    for (const std::uint32_t slot : active_) {
        const State& s = slots_[slot];
        // A held tween's time stands still, so it has no moment of its own to wait for.
        if (!s.live || s.held) continue;
        // Stopped with game time, it waits for game time to go on (which only a frame can do).
        if (gameStopped && !s.realTime && !(s.hasTarget && !s.target)) continue;
        // Turns seconds from now into a moment on the clock this tween follows; a moment already
        // past counts as now.
        auto in = [&](double seconds) {
            seconds = std::max(0.0, seconds) + LATE;
            return s.realTime ? Due::atRealTime(realTime + seconds) : Due::atTime(time + seconds);
        };
        if (s.hasTarget && !s.target) {
            due.nextStep = true;  // its node went: it ends in the next frame
        } else if (s.elapsed < s.delay) {
            // With a delay of 0.5 and 0.2 elapsed, this asks to be woken in 0.3 seconds plus the
            // small margin.
            due.orAt(in(s.delay - s.elapsed));
        } else if ((s.kind == Kind::Call || (s.hasTarget && !s.target->activeInHierarchy()) || standsStill(s)) &&
                   !s.update) {
            // It calls only at its end, moves what is not shown, or moves its node to where it already stands.
            due.orAt(in(s.delay + s.duration - s.elapsed));
        } else if (s.shownEvery > 0) {
            // Due in this very frame, which showed nothing anew (its update set what is hidden, or the same): the
            // next chance is an ambient step later.
            double at = engine->ambientNextAt(s.shownEvery);
            if (at <= realTime + 1e-9) at = realTime + engine->ambientStep();
            // In the first fixed step from then, as decorations set in fixed steps are (a frame between the
            // steps would show it without them); one on real time, whatever game time does.
            due.orAt(s.realTime ? Due::atRealTime(at) : Due::stepAtRealTime(at))
                .orAt(in(s.delay + s.duration - s.elapsed));
        } else {
            // Tweens with an update callback also come here, even if their node is hidden or
            // stands still, since the callback may change something visible.
            due.nextStep = true;
        }
    }
    return due;
}

// Works in two passes: the first advances tweens and runs callbacks, the second removes the ended
// ones. Slots are freed only in the second, so a tween started by a callback cannot take over a
// slot the first pass still has to visit.
void TweenSystem::tick(float dt, float realDt, bool gameStopped) {
    const std::size_t n = active_.size();  // tweens made by callbacks begin next frame
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t slot = active_[i];
        if (!slots_[slot].live) continue;
        // Tested before the hold and the pause, so a waiting tween also ends when its node goes.
        // Its completion callback is not run.
        if (slots_[slot].hasTarget && !slots_[slot].target) {
            slots_[slot].live = false;  // its node is gone
            continue;
        }
        State* s = &slots_[slot];
        if (s->held || (gameStopped && !s->realTime)) continue;
        // Counts from the start of the tween, delay included. Time beyond the delay is not lost:
        // with delay 0.5, duration 1 and elapsed 0.75, raw is 0.25 in the first step.
        s->elapsed += s->realTime ? realDt : dt;
        if (s->elapsed < s->delay) continue;
        if (!s->begun) begin(*s);
        // A microsecond's tolerance keeps a tween from lasting a frame more when its length is not exact in binary.
        float into = s->elapsed - s->delay;
        // A zero duration goes straight to 1, which also avoids dividing by zero.
        float raw = s->duration <= 0 || into >= s->duration - 1e-6f ? 1.0f : into / s->duration;
        std::uint32_t gen = s->gen;
        // An update that throws is logged and the tween carries on, completing at its usual time.
        try {
            apply(*s, engine::ease(s->curve, raw));
        } catch (const std::exception& e) {
            Log::error(std::string("tween update failed: ") + e.what());
        }
        s = &slots_[slot];  // callbacks may have started tweens and moved the slots
        if (!s->live || s->gen != gen || raw < 1.0f) continue;
        // Cleared before the callback, so that code run on completion already sees this tween as
        // ended.
        s->live = false;
        // Time past the end, for a sequence to pass on: delay 0.5, duration 1 and elapsed 1.52
        // leave 0.02. The limit at 0 covers an end reached within the tolerance.
        s->overshoot = std::max(0.0f, s->elapsed - s->delay - s->duration);
        // Moved to a local because the callback may start tweens and so move the slots while it
        // runs.
        std::function<void()> done = std::move(s->complete);
        if (done) {
            try {
                done();
            } catch (const std::exception& e) {
                Log::error(std::string("tween completion failed: ") + e.what());
            }
        }
    }
    // Drop the ended ones (completed, cancelled or without their node); the order of the rest is kept. The
    // groups and sequences hear of each end once the list is whole again, since they may let held tweens run.
    struct Ended {
        std::vector<TweenLink> links;
        float overshoot;
    };
    std::vector<Ended> ended;
    std::size_t w = 0;
    // Compacts in place, as w never passes i. The size is read afresh to include tweens that
    // callbacks added.
    for (std::size_t i = 0; i < active_.size(); ++i) {
        std::uint32_t slot = active_[i];
        State& s = slots_[slot];
        if (s.live) {
            active_[w++] = slot;
            continue;
        }
        if (!s.links.empty()) ended.push_back({std::move(s.links), s.overshoot});
        s.links.clear();
        // Dropping the callbacks here releases what they captured now, not when the slot is next
        // used.
        s.update = nullptr;
        s.complete = nullptr;
        s.path.clear();
        free_.push_back(slot);
    }
    active_.resize(w);
    for (auto& e : ended)
        for (auto& l : e.links) tweenPartEnded(l.set, l.part, e.overshoot);
}

// Only marks the tweens, so it can be called from a callback while tick walks the list. Completion
// callbacks do not run, and linked sets hear of the end in the next tick.
void TweenSystem::cancel(const Node& node) {
    for (std::uint32_t slot : active_)
        if (slots_[slot].live && slots_[slot].targetKey == &node) slots_[slot].live = false;
}

void TweenSystem::reserve(std::size_t count) {
    slots_.reserve(count);
    free_.reserve(count);
    active_.reserve(count);
}

void TweenSystem::cancelAll() {
    for (std::uint32_t slot : active_) slots_[slot].live = false;
}

// Asks the reference as well as the address, so a new node at a destroyed node's address is not
// mistaken for it.
bool TweenSystem::isTweening(const Node& node) const {
    for (std::uint32_t slot : active_)
        if (slots_[slot].live && slots_[slot].targetKey == &node && slots_[slot].target) return true;
    return false;
}

// --- Tween handle and factories ----------------------------------------------------------------------------

Tween& Tween::delay(float seconds) {
    // Replaces any earlier delay. Like the other setters it looks the state up each time, and an
    // empty handle has no system to ask.
    if (auto* s = system_ ? system_->state(slot_, gen_) : nullptr) s->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::ease(Ease curve) {
    if (auto* s = system_ ? system_->state(slot_, gen_) : nullptr) s->curve = curve;
    return *this;
}

Tween& Tween::onComplete(std::function<void()> f) {
    // For a delayedCall this replaces the call itself, which is stored in the same field.
    if (auto* s = system_ ? system_->state(slot_, gen_) : nullptr) s->complete = std::move(f);
    return *this;
}

Tween& Tween::onUpdate(std::function<void(float)> f) {
    if (auto* s = system_ ? system_->state(slot_, gen_) : nullptr) s->update = std::move(f);
    return *this;
}

Tween& Tween::realTime(bool on) {
    if (auto* s = system_ ? system_->state(slot_, gen_) : nullptr) s->realTime = on;
    return *this;
}

Tween& Tween::shownEvery(double seconds) {
    if (auto* s = system_ ? system_->state(slot_, gen_) : nullptr) s->shownEvery = seconds;
    return *this;
}

void Tween::cancel() {
    if (auto* s = system_ ? system_->state(slot_, gen_) : nullptr) s->live = false;
}

// A tween can report to several sets. On false no report will follow, so the caller must not wait
// for one.
bool Tween::link(std::shared_ptr<TweenSetState> set, std::uint32_t part) const {
    auto* s = system_ ? system_->state(slot_, gen_) : nullptr;
    if (!s) return false;
    s->links.push_back({std::move(set), part});
    return true;
}

void Tween::hold(bool held, float carry) const {
    auto* s = system_ ? system_->state(slot_, gen_) : nullptr;
    if (!s) return;
    // The carry counts only when a held tween is released, so letting go twice adds it once. If
    // the step before ran 0.02 over, this one starts 0.02 ahead and the sequence keeps its total
    // length.
    if (s->held && !held) s->elapsed += carry;
    s->held = held;
}

bool Tween::active() const {
    return system_ && system_->state(slot_, gen_) != nullptr;
}

// Has no null check, so use it only right after start; the reference lasts until another tween is
// started.
TweenSystem::State& Tween::fresh() const {
    return *system_->state(slot_, gen_);
}

Tween Tween::startTo(TweenSystem::Kind kind, Node& node, float time, Vec3 to) {
    Tween t = sys().start(kind, &node, time);
    t.fresh().to = to;
    return t;
}

Tween Tween::moveLocal(Node& node, Vec3 to, float time) {
    return startTo(TweenSystem::Kind::MoveLocal, node, time, to);
}

Tween Tween::moveLocalX(Node& node, float x, float time) {
    // Only x is read for this kind; the zeros do not move the node to y = 0 or z = 0.
    return startTo(TweenSystem::Kind::MoveLocalX, node, time, Vec3{x, 0, 0});
}

Tween Tween::moveLocalY(Node& node, float y, float time) {
    return startTo(TweenSystem::Kind::MoveLocalY, node, time, Vec3{0, y, 0});
}

Tween Tween::moveAnchored(Node& node, Vec2 to, float time) {
    return startTo(TweenSystem::Kind::MoveAnchored, node, time, Vec3(to));
}

Tween Tween::moveWorld(Node& node, Vec3 to, float time) {
    return startTo(TweenSystem::Kind::MoveWorld, node, time, to);
}

Tween Tween::movePath(Node& node, std::vector<Vec3> worldPoints, float time) {
    Tween t = sys().start(TweenSystem::Kind::Path, &node, time);
    // The path is not joined to where the node stands: the node is placed on it, from the first
    // point, once the delay is over.
    t.fresh().path = std::move(worldPoints);
    return t;
}

Tween Tween::movePathLocal(Node& node, std::vector<Vec3> localPoints, float time) {
    Tween t = sys().start(TweenSystem::Kind::LocalPath, &node, time);
    t.fresh().path = std::move(localPoints);
    return t;
}

Tween Tween::scale(Node& node, Vec3 to, float time) {
    return startTo(TweenSystem::Kind::Scale, node, time, to);
}

Tween Tween::rotateLocal(Node& node, Vec3 eulerTo, float time) {
    return startTo(TweenSystem::Kind::Rotate, node, time, eulerTo);
}

Tween Tween::rotateAround(Node& node, Vec3 axis, float degrees, float time) {
    Tween t = sys().start(TweenSystem::Kind::RotateAround, &node, time);
    // This kind has no target position, so the field carries the axis and toValue the degrees.
    t.fresh().to = axis;
    t.fresh().toValue = degrees;
    return t;
}

Tween Tween::alpha(Node& node, float to, float time) {
    Tween t = sys().start(TweenSystem::Kind::Alpha, &node, time);
    t.fresh().toValue = to;
    return t;
}

// Has no node, so cancel(node) does not reach it; it ends by time, its handle or cancelAll.
Tween Tween::value(float from, float to, float time, std::function<void(float)> onUpdate) {
    Tween t = sys().start(TweenSystem::Kind::Value, nullptr, time);
    t.fresh().fromValue = from;
    t.fresh().toValue = to;
    t.fresh().update = std::move(onUpdate);
    return t;
}

// The owner is not changed; it ties the callback to the node's life, so captured references to
// that node are not used after it goes.
Tween Tween::value(Node& owner, float from, float to, float time, std::function<void(float)> onUpdate) {
    Tween t = sys().start(TweenSystem::Kind::Value, &owner, time);
    t.fresh().fromValue = from;
    t.fresh().toValue = to;
    t.fresh().update = std::move(onUpdate);
    return t;
}

// The wait is the duration and the call is the completion. Even with time 0 it runs in a later
// step of tick, not inside this function.
Tween Tween::delayedCall(float time, std::function<void()> call) {
    Tween t = sys().start(TweenSystem::Kind::Call, nullptr, time);
    t.fresh().complete = std::move(call);
    return t;
}

Tween Tween::delayedCall(Node& owner, float time, std::function<void()> call) {
    Tween t = sys().start(TweenSystem::Kind::Call, &owner, time);
    t.fresh().complete = std::move(call);
    return t;
}

void Tween::cancel(Node& node) {
    sys().cancel(node);
}
void Tween::cancelAll() {
    sys().cancelAll();
}
// Includes tweens that have ended but are not yet removed by a tick, so it may stay above 0 right
// after cancelAll.
std::size_t Tween::activeCount() {
    return sys().activeCount();
}
bool Tween::isTweening(const Node& node) {
    return sys().isTweening(node);
}

}  // namespace engine
