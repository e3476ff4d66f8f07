#include "engine/Engine.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <limits>
#include <mutex>

#include "engine/Behaviour.h"
#include "engine/Draw.h"
#include "engine/Guard.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Node.h"
#include "engine/SceneChanges.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/services/Http.h"

namespace engine {

Engine* Engine::current_ = nullptr;

namespace {
struct FrameHook {
    FrameHookId id = 0;
    std::function<void()> run;
    std::function<Due()> due;
    std::atomic<bool> dropped{false};
};
// The hooks in registration order. The main thread runs them from a copy of the list taken when it last changed
// (the hooks themselves are shared, not copied), so a frame copies nothing while no hook comes or goes.
struct FrameHooks {
    std::mutex lock;
    std::vector<std::shared_ptr<FrameHook>> hooks;
    FrameHookId next = 1;
    std::uint64_t changes = 0;
    std::vector<std::shared_ptr<FrameHook>> running;  // main thread only
    std::uint64_t runningChanges = ~std::uint64_t(0);
    // The main thread's copy, taken afresh when the list has changed since.
    const std::vector<std::shared_ptr<FrameHook>>& current() {
        std::lock_guard guard(lock);
        if (runningChanges != changes) {
            running = hooks;
            runningChanges = changes;
        }
        return running;
    }
};
FrameHooks& frameHooks() {
    static FrameHooks h;
    return h;
}
}  // namespace

Engine::Engine(std::unique_ptr<Backend> backend, std::unique_ptr<ClockSource> clock)
    : backend_(std::move(backend)), clock_(std::move(clock)) {
    if (!backend_) {
        auto h = std::make_unique<HeadlessBackend>();
        headless_ = h.get();
        backend_ = std::move(h);
    } else {
        headless_ = dynamic_cast<HeadlessBackend*>(backend_.get());
    }
    if (!clock_) {
        auto m = std::make_unique<ManualClock>();
        manual_ = m.get();
        clock_ = std::move(m);
    } else {
        manual_ = dynamic_cast<ManualClock*>(clock_.get());
    }
    lastClock_ = clocks_.realStart = clock_->seconds();
    tweens_ = std::make_unique<TweenSystem>();
    input_ = std::make_unique<InputRouter>(*this);
    previous_ = current_;
    current_ = this;
    MainThread::markMainThread();
    // Work handed over from another thread ends this backend's event wait.
    MainThread::setWaker([backend = backend_.get()] { backend->wake(); });
}

Engine::~Engine() {
    tearingDown_ = true;
    tweens_->cancelAll();
    // Its decoder draws into the backend's sprites, and its frame hook must not outlive it.
    http_.reset();
    // Work posted for this engine's scene must not run in the next engine's (tests make one after another).
    MainThread::discardPending();
    // Top-level nodes go last first, each with its onDestroy calls, while this engine is still current.
    while (!roots_.empty()) destroyNow(*roots_.back());
    current_ = previous_;
    // Before the backend goes: no thread may wake it once it is gone.
    if (previous_)
        MainThread::setWaker([backend = previous_->backend_.get()] { backend->wake(); });
    else
        MainThread::setWaker(nullptr);
}

Engine& Engine::current() {
    if (!current_) throw std::logic_error("no engine is running");
    return *current_;
}

Vec2 Engine::screenSize() {
    Vec2 px = current_ ? current_->backend_->windowPixels() : Vec2{1280, 720};
    if (px.x <= 0 || px.y <= 0) px = {1280, 720};
    return {LAYOUT_WIDTH, px.y * LAYOUT_WIDTH / px.x};
}

Subscription Engine::addFrameHook(std::function<void()> hook, std::function<Due()> due) {
    auto& h = frameHooks();
    std::lock_guard lock(h.lock);
    auto entry = std::make_shared<FrameHook>();
    entry->id = h.next++;
    entry->run = std::move(hook);
    entry->due = std::move(due);
    h.hooks.push_back(entry);
    ++h.changes;
    // The registry lives as long as the process; the anchor only says so to the subscription.
    static const auto anchor = std::make_shared<int>(0);
    return Subscription(anchor, [id = entry->id] {
        auto& hooks = frameHooks();
        std::lock_guard lock(hooks.lock);
        std::erase_if(hooks.hooks, [id](auto& e) {
            if (e->id != id) return false;
            e->dropped = true;  // a frame already running its copy of the list skips it
            return true;
        });
        ++hooks.changes;
    });
}

DispatchScope::DispatchScope() {
    if (Engine* e = Engine::currentOrNull()) ++e->dispatchDepth_;
}

DispatchScope::~DispatchScope() {
    Engine* e = Engine::currentOrNull();
    if (!e || e->dispatchDepth_ == 0) return;
    if (--e->dispatchDepth_ == 0 && !e->inFrame_) {
        e->flushDestroyed();
        e->applySceneLoad();
    }
}

Http& Engine::http() {
    if (!http_) {
        http_ = std::make_unique<Http>();
        http_->setImageDecoder(backend_->imageDecoder());
        http_->attachToFrame();
    }
    return *http_;
}

void Engine::setHttpOptions(const HttpOptions& options) {
    http_.reset();
    http_ = std::make_unique<Http>(options);
    http_->setImageDecoder(backend_->imageDecoder());
    http_->attachToFrame();
}

Due Engine::nextDue() const {
    // Work queued for the next frame: due now.
    if (!pendingStart_.empty() || !woken_.empty() || pendingScene_ || MainThread::pending() > 0)
        return Due::atRealTime(clocks_.unscaledTime);
    Due due;
    for (const Behaviour* b : behaviours_) {
        if (!b || !b->node().activeInHierarchy()) continue;
        if (!due.nextStep && b->hasFrameWork() && b->started_ && b->activeAndEnabled()) due.orAt(b->nextDue());
        if (!b->routines_.empty()) due.orAt(b->routinesDue());
    }
    due.orAt(tweens_->nextDue());
    for (const auto& [at, node] : destroyAt_)
        if (node) due.orAt(Due::atTime(at));
    for (const auto& hook : frameHooks().current())
        if (!hook->dropped) due.orAt(hook->due ? hook->due() : Due::step());
    return due;
}

double Engine::secondsToNextFixedStep() const {
    return std::clamp(Time::FIXED_DELTA - clocks_.accumulator, 1e-9, Time::FIXED_DELTA);
}

void Engine::frame() {
    double now = clock_->seconds();
    double delta = std::clamp(now - lastClock_, 0.0, MAX_FRAME_TIME + std::exchange(expectedWait_, 0.0));
    lastClock_ = now;
    if (std::exchange(quietWait_, false) && delta > DEFAULT_FRAME_STEP) {
        passQuietly(delta - DEFAULT_FRAME_STEP);
        delta = DEFAULT_FRAME_STEP;
    }
    runFrame(delta);
}

void Engine::frames(int n, double step) {
    if (inFrame_) {
        Log::error("a frame cannot run inside a frame");
        return;
    }
    for (int i = 0; i < n && running_; ++i) {
        if (manual_) manual_->advance(step);
        drawThisFrame_ = i == n - 1;
        frame();
    }
    drawThisFrame_ = true;
}

void Engine::advance(double seconds, double step) {
    step = std::min(step, MAX_FRAME_TIME);
    if (inFrame_) {
        Log::error("a frame cannot run inside a frame");
        return;
    }
    if (!manual_) {
        Log::warning("advance() needs the manual clock");
        return;
    }
    // Whole steps, then the remainder, so that the clock lands exactly on the asked time.
    double target = manual_->seconds() + seconds;
    while (running_ && manual_->seconds() < target - 1e-12) {
        manual_->advance(std::min(step, target - manual_->seconds()));
        drawThisFrame_ = manual_->seconds() >= target - 1e-12;
        frame();
    }
    drawThisFrame_ = true;
}

void Engine::passQuietly(double seconds) {
    Engine* outer = current_;
    current_ = this;
    const double game = seconds * gameTimeFactor();
    clocks_.unscaledTime += seconds;
    clocks_.time += game;
    clocks_.accumulator += game;
    while (clocks_.accumulator >= Time::FIXED_DELTA - 1e-9) {
        clocks_.accumulator -= Time::FIXED_DELTA;
        clocks_.fixedTime += Time::FIXED_DELTA;
    }
    // What they call at their ends is due after the wait: nothing of it runs here.
    tweens_->tick(static_cast<float>(game), static_cast<float>(seconds), gameTimeFactor() <= 0);
    backend_->audio().tick(seconds);
    current_ = outer;
}

void Engine::runFrame(double delta) {
    if (inFrame_) {
        Log::error("a frame cannot run inside a frame");
        return;
    }
    Engine* outer = current_;
    current_ = this;
    inFrame_ = true;
    clocks_.frameCount++;
    clocks_.unscaledDelta = delta;
    clocks_.unscaledTime += delta;
    clocks_.delta = delta * gameTimeFactor();
    clocks_.time += clocks_.delta;
    frameChanged_ = false;
    onlyDecorationsChanged_ = false;

    // Work handed over from now on wakes the wait after this frame.
    MainThread::takeWake();
    pollInput();
    {
        // A hook may add or drop hooks (its own too): the frame goes on over the list it began with, which only
        // the next frame's current() replaces.
        const std::vector<std::shared_ptr<FrameHook>>& hooks = frameHooks().current();
        for (const auto& hook : hooks)
            if (!hook->dropped) guard("frame hook", hook->run);
    }
    MainThread::drain();

    runFixedSteps();
    runStarts();
    runUpdates();
    runRoutines();
    tweens_->tick(static_cast<float>(clocks_.delta), static_cast<float>(delta), gameTimeFactor() <= 0);
    runWokenRoutines();
    backend_->audio().tick(delta);
    runLateUpdates();
    destroyDue();
    flushDestroyed();
    applySceneLoad();
    applyQuit();
    compactBehaviours();
    if (drawThisFrame_) draw();
    inFrame_ = false;
    current_ = outer;
}

void Engine::pollInput() {
    events_.clear();
    backend_->pollEvents(events_);
    for (auto& e : events_) {
        if (std::holds_alternative<QuitEvent>(e)) {
            quit();
        } else if (auto* p = std::get_if<PauseEvent>(&e)) {
            setPaused(p->paused);
        } else {
            input_->dispatch(e);
        }
    }
}

void Engine::runStarts() {
    while (!pendingStart_.empty()) {
        std::vector<Ref<Behaviour>> batch;
        batch.swap(pendingStart_);
        for (auto& r : batch) {
            Behaviour* b = r.get();
            if (!b || b->started_ || !b->activeAndEnabled()) continue;  // inactive ones queue again when shown
            b->started_ = true;
            guard("start", b, [b] { b->start(); });
        }
    }
}

void Engine::runFixedSteps() {
    clocks_.accumulator += clocks_.delta;
    // A small tolerance keeps steps from slipping a frame when 0.02 is not exact in binary.
    while (clocks_.accumulator >= Time::FIXED_DELTA - 1e-9) {
        clocks_.accumulator -= Time::FIXED_DELTA;
        clocks_.fixedTime += Time::FIXED_DELTA;
        runStarts();
        clocks_.inFixed = true;
        const std::size_t n = behaviours_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Behaviour* b = behaviours_[i];
            if (b && !(b->hollow_ & Behaviour::HOLLOW_FIXED) && b->started_ && b->activeAndEnabled())
                guard("fixedUpdate", b, [b] { b->fixedUpdate(); });
        }
        clocks_.inFixed = false;
    }
}

void Engine::runUpdates() {
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && !(b->hollow_ & Behaviour::HOLLOW_UPDATE) && b->started_ && b->activeAndEnabled())
            guard("update", b, [b] { b->update(); });
    }
}

void Engine::runLateUpdates() {
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && !(b->hollow_ & Behaviour::HOLLOW_LATE) && b->started_ && b->activeAndEnabled())
            guard("lateUpdate", b, [b] { b->lateUpdate(); });
    }
}

void Engine::runRoutines() {
    const std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && !b->routines_.empty() && b->node().activeInHierarchy()) b->resumeRoutines();
    }
}

void Engine::wakeRoutine(const std::shared_ptr<RoutineState>& s) {
    woken_.push_back(s);
}

void Engine::runWokenRoutines() {
    std::vector<std::weak_ptr<RoutineState>> batch;
    batch.swap(woken_);
    for (auto& w : batch) {
        auto s = w.lock();
        if (!s || s->stopped || s->finished() || s->running) continue;
        auto& p = s->handle.promise();
        if (p.wait != Routine::promise_type::Wait::Signal || !p.signalled) continue;  // went on already
        if (s->paused) continue;  // the routine phase picks the signal up after the resume
        if (!s->owner || !s->owner->node().activeInHierarchy()) continue;
        RoutineState::step(s);
    }
}

void Engine::destroyLater(Node& n, double seconds) {
    destroyAt_.emplace_back(clocks_.time + seconds, n);
}

void Engine::destroyDue() {
    if (destroyAt_.empty()) return;
    std::vector<Ref<Node>> due;
    std::erase_if(destroyAt_, [&](auto& e) {
        if (!e.second) return true;
        if (clocks_.time < e.first - 1e-9) return false;
        due.push_back(e.second);
        return true;
    });
    for (auto& r : due)
        if (Node* n = r.get()) n->destroy();
}

void Engine::setTimeScale(double scale) {
    timeScale_ = std::isfinite(scale) ? std::clamp(scale, 0.0, 100.0) : 1.0;
}

void Engine::registerBehaviour(Behaviour& b) {
    b.registryIndex_ = behaviours_.size();
    behaviours_.push_back(&b);
}

void Engine::unregisterBehaviour(Behaviour& b) {
    if (b.registryIndex_ < behaviours_.size() && behaviours_[b.registryIndex_] == &b) {
        behaviours_[b.registryIndex_] = nullptr;
        behavioursHoles_ = true;
    }
}

std::size_t Engine::behaviourCount() const {
    return std::count_if(behaviours_.begin(), behaviours_.end(), [](auto* b) { return b != nullptr; });
}

void Engine::compactBehaviours() {
    if (!behavioursHoles_) return;
    std::erase(behaviours_, nullptr);
    for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->registryIndex_ = i;
    behavioursHoles_ = false;
}

void Engine::queueStart(Behaviour& b) {
    pendingStart_.push_back(b);
}

void Engine::queueDestroy(Node& n) {
    destroyNodes_.push_back(n);
    if (!inFrame_ && dispatchDepth_ == 0) flushDestroyed();
}

void Engine::queueDestroy(Component& c) {
    destroyComponents_.push_back(c);
    if (!inFrame_ && dispatchDepth_ == 0) flushDestroyed();
}

void Engine::flushDestroyed() {
    while (!destroyNodes_.empty() || !destroyComponents_.empty()) {
        std::vector<Ref<Component>> comps;
        comps.swap(destroyComponents_);
        for (auto& r : comps)
            if (Component* c = r.get()) destroyComponentNow(*c);
        std::vector<Ref<Node>> nodes;
        nodes.swap(destroyNodes_);
        for (auto& r : nodes)
            if (Node* n = r.get()) destroyNow(*n);
    }
}

void Engine::retire(Behaviour& b) {
    b.stopAllRoutines();
    if (b.enabledNotified_) {
        b.enabledNotified_ = false;
        guard("onDisable", &b, [&b] { b.onDisable(); });
    }
    if (b.awoken_) guard("onDestroy", &b, [&b] { b.onDestroy(); });
    unregisterBehaviour(b);
}

void Engine::destroyComponentNow(Component& c) {
    DispatchScope scope;  // what the callbacks destroy waits until this one is gone
    Node& owner = c.node();
    if (auto* b = dynamic_cast<Behaviour*>(&c)) retire(*b);
    auto& list = owner.components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
    owner.noteChange();
}

void Engine::destroyNow(Node& n) {
    DispatchScope scope;  // what the callbacks destroy waits until this subtree is gone
    n.markDestroy();
    // Every behaviour of the subtree hears of it before anything is freed.
    std::vector<Behaviour*> doomed;
    std::vector<Node*> stack{&n};
    while (!stack.empty()) {
        Node* cur = stack.back();
        stack.pop_back();
        for (auto& c : cur->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) doomed.push_back(b);
        for (auto& ch : cur->children_) stack.push_back(ch.get());
    }
    for (Behaviour* b : doomed) retire(*b);
    auto& list = n.parent_ ? n.parent_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &n; });
    n.noteSiblingsChange();
    if (it != list.end()) list.erase(it);  // frees the subtree
}

void Engine::requestSceneLoad(std::string name) {
    pendingScene_ = std::move(name);
    // Outside the loop the frame has already ended: the load takes effect now (or when the caller's scope ends).
    if (!inFrame_ && dispatchDepth_ == 0) applySceneLoad();
}

void Engine::applySceneLoad() {
    if (tearingDown_) return;
    while (pendingScene_) {
        std::string name = std::move(*pendingScene_);
        pendingScene_.reset();
        auto builder = Scenes::builder(name);
        if (!builder) {
            Log::error("no scene named \"" + name + "\"");
            continue;
        }
        std::vector<Node*> leaving;
        for (auto& r : roots_)
            if (!r->persistent_) leaving.push_back(r.get());
        for (auto it = leaving.rbegin(); it != leaving.rend(); ++it) destroyNow(**it);
        flushDestroyed();
        sceneName_ = name;
        clocks_.levelLoadTime = clocks_.time;
        guard("scene builder", [&] { builder(); });
        flushDestroyed();
        Scenes::notifyLoaded(name);
    }
}

void Engine::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    std::vector<Ref<Behaviour>> all;
    for (Behaviour* b : behaviours_)
        if (b && b->awoken_) all.push_back(*b);
    for (auto& r : all)
        if (Behaviour* b = r.get()) guard("onApplicationPause", b, [&] { b->onApplicationPause(paused); });
}

void Engine::applyQuit() {
    if (!quitRequested_ || !running_) return;
    std::vector<Ref<Behaviour>> all;
    for (Behaviour* b : behaviours_)
        if (b && b->awoken_) all.push_back(*b);
    for (auto& r : all)
        if (Behaviour* b = r.get()) guard("onApplicationQuit", b, [b] { b->onApplicationQuit(); });
    running_ = false;
}

namespace {
// A frame a little early still counts as on time (frames fall on fixed steps, a real clock wavers).
constexpr double AMBIENT_SLACK = 0.005;
}  // namespace

bool Engine::ambientDue() const {
    return lastClock_ >= nextAmbientAt_ - AMBIENT_SLACK;
}

double Engine::ambientSteps(double seconds) const {
    return std::max(1.0, std::round(seconds / std::max(ambientStep_, 1e-9)));
}

double Engine::ambientEvery(double steps, Pace pace) const {
    // Nested, in a whole number of the fastest pace asked lately, at or below it: the paces nest, so that every
    // showing of a slower decoration falls on one of a faster one's and two decorations cost the showings of the
    // faster alone (a ring of three steps beside sparkles of two would add a showing of its own every third step);
    // one alone keeps its own.
    if (pace == Pace::Own) return steps * ambientStep_;
    const double fastest = std::min(steps, fastestSteps_);
    return std::floor(steps / fastest + 1e-9) * fastest * ambientStep_;
}

bool Engine::ambientDue(double seconds, Pace pace) const {
    // Asks between showings count too: a showing that comes before the fixed step of a decoration asked in steps
    // only must not forget it.
    const double steps = ambientSteps(seconds);
    askedSteps_ = std::min(askedSteps_, steps);
    if (steps <= fastestSteps_) fastestAskedAt_ = lastClock_;
    if (!ambientDue()) return false;
    const double every = ambientEvery(steps, pace);
    if (ambientStep_ <= 0 || every <= ambientStep_ || !ambientShown_) return true;
    // Due once the clock has passed a whole number of `every` since the last showing: on the clock's own grid,
    // so that decorations of one pace change in the same frames, and those of a pace twice as long in every
    // other one of them.
    return std::floor((lastClock_ + AMBIENT_SLACK) / every) != std::floor((lastAmbientShown_ + AMBIENT_SLACK) / every);
}

double Engine::ambientNextAt(double seconds, Pace pace) const {
    if (ambientStep_ <= 0) return clocks_.unscaledTime;
    // As ambientDue(seconds, pace) reckons it, with the fastest pace in force (the next showing goes by it: only a
    // showing changes it, and what is due is asked again after each frame), half the slack inside the moment it
    // turns due.
    double at = nextAmbientAt_ - AMBIENT_SLACK / 2;
    if (ambientShown_) {
        const double every = ambientEvery(ambientSteps(seconds), pace);
        const double grid = (std::floor((lastAmbientShown_ + AMBIENT_SLACK) / every) + 1) * every;
        if (every > ambientStep_) at = std::max(at, grid - AMBIENT_SLACK / 2);
    }
    return clocks_.unscaledTime + std::max(0.0, at - lastClock_);
}

void Engine::draw() {
    const Vec2 screen = screenSize();
    const TextMeasurer& measurer = backend_->textMeasurer();
    const std::uint64_t changes = SceneChanges::count();
    const bool ambientDue = this->ambientDue();
    // Nothing that draws has changed since the walk whose list is on screen: walking again would give that list,
    // and the frame presents nothing unless the backend must draw again.
    if (shownIsWalk_ && changes == walkedChanges_ && screen == drawList_.screen && &measurer == walkedMeasurer_) {
        if (!backend_->takeRepaint()) return;
        drawing_ = drawList_;
        present(false, ambientDue);
        return;
    }
    const std::uint64_t scoped = SceneChanges::scopedCount();
    // Every change since the walk on screen was a decoration's own (AmbientChange): the frame after it is due no
    // sooner than anything else, and those of ambient decorations the walk listed are walked alone again.
    const bool ownLooksOnly = changes != walkedChanges_ && changes - walkedChanges_ == scoped - walkedScoped_ &&
                              screen == drawList_.screen && &measurer == walkedMeasurer_;
    const bool decorationsOnly = shownIsWalk_ && !ambientChangedLost_ && !ambientChanged_.empty() && ownLooksOnly;
    shownIsWalk_ = false;
    // A failure while walking the tree or presenting (a picture or text too large to hold, say) is logged like
    // a behaviour's: the frame ends without a new picture, what was shown stays, and the next frame draws again.
    bool walked = false, decorationsWalked = false;
    guard("drawing", [&] {
        if (decorationsOnly && walkDecorationsAgain(measurer)) {
            ++decorationWalks_;
            walked = decorationsWalked = true;
            return;
        }
        drawing_.clear();
        drawing_.screen = screen;
        ambientPlaces_.clear();
        DrawWalker walker(drawing_, measurer, drawing_.screen, &ambientPlaces_, &walkMemory_);
        walker.walkScene(roots_);
        ++wholeWalks_;
        walked = true;
    });
    ambientChanged_.clear();
    ambientChangedLost_ = false;
    if (!walked) {
        drawing_ = DrawList{};
        ambientPlaces_.clear();
        return;
    }
    const bool repaint = backend_->takeRepaint();
    bool heldOther = false;  // an ambient decoration is shown as it was, not as walked
    const bool held =
        ambientStep_ > 0 && presentedOnce_ && !repaint && !ambientDue && drawing_.holdAmbientAs(drawList_, &heldOther);
    const bool same = presentedOnce_ && !repaint && drawing_ == drawList_;
    if (!same && !present(held, ambientDue)) return;
    onlyDecorationsChanged_ = !same && (decorationsWalked || ownLooksOnly);
    shownIsWalk_ = !heldOther;
    walkedChanges_ = changes;
    walkedScoped_ = scoped;
    walkedMeasurer_ = &measurer;
}

bool Engine::walkDecorationsAgain(const TextMeasurer& measurer) {
    // The decoration each change belongs to: the node itself or the nearest one above it that the walk listed.
    std::vector<std::size_t> again;
    for (const Ref<Node>& changed : ambientChanged_) {
        const Node* n = changed.get();
        if (!n) return false;
        std::size_t found = ambientPlaces_.size();
        for (; n && found == ambientPlaces_.size(); n = n->parent())
            for (std::size_t k = 0; k < ambientPlaces_.size(); ++k)
                if (ambientPlaces_[k].node == n) {
                    found = k;
                    break;
                }
        if (found == ambientPlaces_.size()) return false;
        if (std::find(again.begin(), again.end(), found) == again.end()) again.push_back(found);
    }
    std::sort(again.begin(), again.end());
    // The list on screen, each changed decoration's items replaced by a new walk of it; the places after one that
    // grew or shrank move with it.
    drawing_ = drawList_;
    thread_local DrawList fresh;
    std::ptrdiff_t moved = 0;
    std::size_t next = 0;
    for (std::size_t k = 0; k < ambientPlaces_.size(); ++k) {
        DrawWalker::AmbientPlace& place = ambientPlaces_[k];
        place.begin = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(place.begin) + moved);
        place.end = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(place.end) + moved);
        if (next == again.size() || again[next] != k) continue;
        ++next;
        fresh.clear();
        fresh.screen = drawing_.screen;
        DrawWalker(fresh, measurer, fresh.screen).walkAgain(place);
        auto& items = drawing_.items;
        const auto at = items.begin() + static_cast<std::ptrdiff_t>(place.begin);
        const std::size_t had = place.end - place.begin, has = fresh.items.size();
        const std::size_t common = std::min(had, has);
        std::move(fresh.items.begin(), fresh.items.begin() + static_cast<std::ptrdiff_t>(common), at);
        if (has > had) {
            items.insert(at + static_cast<std::ptrdiff_t>(had), std::make_move_iterator(fresh.items.begin() + had),
                         std::make_move_iterator(fresh.items.end()));
        } else if (had > has) {
            items.erase(at + static_cast<std::ptrdiff_t>(has), at + static_cast<std::ptrdiff_t>(had));
        }
        moved += static_cast<std::ptrdiff_t>(has) - static_cast<std::ptrdiff_t>(had);
        place.end = place.begin + has;
    }
    return true;
}

void Engine::noteAmbientChange(Node& decoration) {
    if (ambientChangedLost_) return;
    // A handful of seats' decorations change together; past that a whole walk is as cheap as finding them.
    constexpr std::size_t MOST = 64;
    for (const Ref<Node>& changed : ambientChanged_)
        if (changed.get() == &decoration) return;
    if (ambientChanged_.size() >= MOST) {
        ambientChangedLost_ = true;
        ambientChanged_.clear();
        return;
    }
    ambientChanged_.emplace_back(decoration);
}

AmbientChange::~AmbientChange() {
    if (scope_.notes() == 0) return;
    if (Engine* engine = Engine::currentOrNull()) engine->noteAmbientChange(node_);
}

bool Engine::present(bool held, bool ambientDue) {
    std::swap(drawList_, drawing_);
    bool presented = false;
    guard("presenting", [&] {
        backend_->present(drawList_);
        presented = true;
    });
    if (!presented) {
        // Drawn again in full next frame: the list that failed is not the one on screen.
        drawList_ = DrawList{};
        presentedOnce_ = false;
        shownIsWalk_ = false;
        return false;
    }
    presentedOnce_ = true;
    frameChanged_ = true;
    // Decorations shown when due keep their average rate; shown early (they changed shape), they count afresh.
    if (!held && ambientDue) {
        lastAmbientShown_ = lastClock_, ambientShown_ = true;
        // The fastest pace goes by what was asked since the last showing; one not asked then is kept until it has
        // gone unasked for longer than its own pace (a decoration set in fixed steps may miss the frames between).
        const double asked = std::exchange(askedSteps_, std::numeric_limits<double>::infinity());
        if (asked <= fastestSteps_ || lastClock_ - fastestAskedAt_ > (fastestSteps_ + 1) * ambientStep_)
            fastestSteps_ = asked;
    }
    if (!held) nextAmbientAt_ = ambientDue ? nextAmbientAt_ + ambientStep_ : lastClock_ + ambientStep_;
    if (nextAmbientAt_ <= lastClock_) nextAmbientAt_ = lastClock_ + ambientStep_;
    return true;
}

}  // namespace engine
