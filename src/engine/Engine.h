#pragma once
// engine::Engine: owns the scene and runs the loop. One engine is current at a time (the one made last); the
// static helpers (Node::create, Time, Scenes, Tween) act on it.
//
// One frame: input events; frame hooks; posted main-thread work; the fixed steps the accumulator owes (each runs
// every active behaviour's fixedUpdate); update; routines; tweens, then the routines the tweens woke; lateUpdate;
// deferred destruction (those asked for now and those whose delay has run out) and the scene load asked for;
// drawing into the draw list, which the backend presents when it differs from the one it shows (a still screen
// costs its logic and its draw walk, not a render).
//
// Game time (Time::time, the fixed steps, seconds() waits, tweens, animators, delayed destruction) runs at the
// time scale and stops while the game is paused: a replay plays at 2x and pauses mid-hand. Real time (the frames
// themselves, realSeconds() waits, real-time tweens, input, drawing) goes on.
//
// Tests run frames on the manual clock:
//     engine::Engine engine;                 // headless backend, manual clock
//     engine.advance(35.0);                  // 35 s of game time in 1/60 s frames
//     engine.frames(2);
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Backend.h"
#include "engine/Clock.h"
#include "engine/DispatchScope.h"
#include "engine/Draw.h"
#include "engine/DrawList.h"
#include "engine/Due.h"
#include "engine/Ref.h"
#include "engine/SceneChanges.h"
#include "engine/Subscription.h"

namespace engine {

class Node;
class Component;
class Behaviour;
class TweenSystem;
class InputRouter;
class HeadlessBackend;
struct RoutineState;
class Http;
struct HttpOptions;

using FrameHookId = std::uint64_t;

class Engine {
  public:
    static constexpr double DEFAULT_FRAME_STEP = 1.0 / 60.0;
    // A frame longer than this counts as this long (a stall must not run thousands of fixed steps at once).
    static constexpr double MAX_FRAME_TIME = 1.0 / 3.0;

    // Without a backend the engine is headless; without a clock it runs on a manual clock.
    explicit Engine(std::unique_ptr<Backend> backend = nullptr, std::unique_ptr<ClockSource> clock = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static Engine* currentOrNull() { return current_; }
    // The layout size of the screen: 1280 wide, height = window height x 1280 / window width.
    static Vec2 screenSize();
    static constexpr float LAYOUT_WIDTH = 1280;

    void frame();
    // On a manual clock each frame first moves the clock by step; on a real clock frames run back to back.
    // Only the last frame of the batch draws: nothing but the picture depends on drawing, and a long run of
    // frames in a test then costs what its logic costs.
    void frames(int n, double step = DEFAULT_FRAME_STEP);
    // Runs frames of at most step seconds until the clock has moved by the given time (drawing the last).
    void advance(double seconds, double step = DEFAULT_FRAME_STEP);

    // The application quits at the end of the frame: every behaviour gets onApplicationQuit, then running()
    // turns false.
    void quit() { quitRequested_ = true; }
    bool running() const { return running_; }
    // The application pause: the window went to the background (minimised) or came back. Behaviours hear of it
    // (onApplicationPause); game time goes on, since a table's clock is the server's.
    void setPaused(bool paused);
    bool paused() const { return paused_; }
    // Game time runs `scale` times as fast as real time (0 stops it like a pause; at most 100).
    void setTimeScale(double scale);
    double timeScale() const { return timeScale_; }
    // Stops game time until resumed; the time scale is kept for then.
    void setGamePaused(bool paused) { gamePaused_ = paused; }
    bool gamePaused() const { return gamePaused_; }
    // What game time runs at now: 0 while paused, else the time scale.
    double gameTimeFactor() const { return gamePaused_ ? 0 : timeScale_; }

    Backend& backend() { return *backend_; }
    HeadlessBackend* headless() { return headless_; }
    ManualClock* manualClock() { return manual_; }
    ClockSource& clock() { return *clock_; }
    TweenSystem& tweens() { return *tweens_; }
    InputRouter& input() { return *input_; }
    // The draw list on screen: the last one presented.
    const DrawList& lastDrawList() const { return drawList_; }
    bool inFrame() const { return inFrame_; }
    // Whether the last frame presented a new picture: its draw list differed from the one on screen, or the
    // backend had to draw again (Backend::takeRepaint). A frame that changed nothing presents nothing.
    bool frameChanged() const { return frameChanged_; }
    // Whether what the last frame presented anew was decorations' own looks alone (AmbientChange: an ambient
    // decoration's showing, walked again in its place, or a timed look such as a blinking button's, shown by a
    // whole walk): nothing else moved, and the frame after it is due no sooner than anything else.
    bool onlyDecorationsChanged() const { return onlyDecorationsChanged_; }
    // Game time until the fixed step is next due (0 < t <= Time::FIXED_DELTA), counted from the clock reading
    // the last frame began with.
    double secondsToNextFixedStep() const;
    // Ambient decorations (Node::ambient) are shown anew at most once a step of this many seconds, on average (0,
    // as by default: every frame); in between, a frame shows them as they were last shown, so that a frame where
    // nothing else changes presents nothing, and any other change is presented at once. A decoration that comes,
    // goes or changes the shape of the picture is shown at once. The frame pacer sets it.
    void setAmbientStep(double seconds) { ambientStep_ = seconds; }
    double ambientStep() const { return ambientStep_; }
    // Whether this frame's draw shows ambient decorations anew (every frame without an ambient step). A
    // decoration that changes only in such frames leaves the frames between its showings nothing to walk.
    bool ambientDue() const;
    // How a pace is taken: in a whole number of the fastest pace asked (Nested: a turn shown more often only moves
    // in smaller steps), or as it is (Own: a blink that swaps at each showing keeps its rhythm).
    enum class Pace { Nested, Own };
    // Whether this frame's draw shows anew a decoration whose motion needs a new look only every `seconds` (a
    // slow turn moves a pixel in a fifth of a second), taken in whole ambient steps (at least one), and, nested,
    // in a whole number of the fastest pace asked lately (three steps beside two become two), so that
    // decorations of different paces are shown in the same frames: due when ambientDue() and the clock has passed
    // a multiple of them since the last showing (a blink of five steps beside sparkles of two shares every other
    // of their showings). Without an ambient step, as ambientDue().
    bool ambientDue(double seconds, Pace pace = Pace::Nested) const;
    double lastFrameClock() const { return lastClock_; }
    // An ambient decoration changed its own look (AmbientChange): while every change since the last walk is such
    // a one, a frame walks only those decorations again.
    void noteAmbientChange(Node& decoration);
    // Frames that walked the whole scene, and those that walked only changed decorations again.
    std::uint64_t wholeWalks() const { return wholeWalks_; }
    std::uint64_t decorationWalks() const { return decorationWalks_; }
    // What the last whole walk kept of the one before it.
    const DrawWalker::Memory& walkMemory() const { return walkMemory_; }

    // The application's web requests: made on first use with the backend's image decoder, advanced every frame,
    // ended ("aborted") with the engine.
    Http& http();
    // Makes the application's web requests anew with these options (the download cache's folder and limit, time
    // limits); requests still running on the old one end "aborted".
    void setHttpOptions(const HttpOptions& options);

    // Called once per frame after input, in registration order, while the subscription lives. Any thread may
    // add one or drop it. `due` says when the hook next has work while the screen is still (engine/Due.h); none
    // is the next fixed step.
    static Subscription addFrameHook(std::function<void()> hook, std::function<Due()> due = {});

    // When anything next needs a frame, asked after a frame that changed nothing: the earliest of what the active
    // behaviours with per-step or per-frame work say (Behaviour::nextDue), their routines' waits, the tweens, the
    // frame hooks, the nodes to destroy later; due at once while work is queued for the next frame (behaviours to
    // start, routines woken, work posted, a scene to load).
    Due nextDue() const;
    // The real time (Time::unscaledTimeExact) from which a decoration of this pace is next shown anew
    // (ambientDue(seconds, pace) holds): now without an ambient step.
    double ambientNextAt(double seconds, Pace pace = Pace::Nested) const;
    // The loop means to wait this long before the next frame (a still window asleep until something is due): that
    // frame counts up to this much more than MAX_FRAME_TIME, so that game time and the fixed steps keep the
    // clock's pace through the wait. A quiet wait is one with nothing due before its end but what is due at a
    // moment (no per-step work): the next frame first passes the time it waited quietly (passQuietly) and then
    // runs as one frame after a slot, so that what it starts (a click's animation, a packet's deal) starts there
    // and does not jump by the wait.
    void expectWait(double seconds, bool quiet) {
        expectedWait_ = std::max(0.0, seconds);
        quietWait_ = quiet;
    }

    // Time values (read through engine::Time).
    struct Clocks {
        double time = 0, delta = 0, fixedTime = 0, levelLoadTime = 0, realStart = 0, accumulator = 0;
        double unscaledTime = 0, unscaledDelta = 0;
        std::uint64_t frameCount = 0;
        bool inFixed = false;
    };
    const Clocks& clocks() const { return clocks_; }
    std::optional<int> timeZoneOffset;

    // The scene graph, for the node tree and scene loads.
    std::vector<std::unique_ptr<Node>>& roots() { return roots_; }
    void requestSceneLoad(std::string name);
    const std::string& sceneName() const { return sceneName_; }
    const std::optional<std::string>& pendingScene() const { return pendingScene_; }

    // Bookkeeping used by nodes and behaviours.
    void registerBehaviour(Behaviour& b);
    void unregisterBehaviour(Behaviour& b);
    void queueStart(Behaviour& b);
    void queueDestroy(Node& n);
    void queueDestroy(Component& c);
    void flushDestroyed();
    void destroyNow(Node& n);
    // Destroys the node once this much game time has passed (Node::destroy(seconds)).
    void destroyLater(Node& n, double seconds);
    // A routine woken by a RoutineWaker: it goes on in the routine phase or right after the tweens.
    void wakeRoutine(const std::shared_ptr<RoutineState>& s);
    std::size_t behaviourCount() const;

  private:
    void runFrame(double delta);
    // Game time, real time and the fixed steps' count move on by a quiet wait, and the tweens with them; no
    // behaviour runs (none has work before what it said was due).
    void passQuietly(double seconds);
    void pollInput();
    void runStarts();
    void runFixedSteps();
    void runUpdates();
    void runRoutines();
    void runLateUpdates();
    void runWokenRoutines();
    void destroyDue();
    void applySceneLoad();
    void draw();
    // Presents drawing_ (it becomes drawList_); false, with nothing on screen counted as shown, where it failed.
    bool present(bool held, bool ambientDue);
    // The pace of `seconds` in whole ambient steps, and the seconds between its showings as ambientDue takes them.
    double ambientSteps(double seconds) const;
    double ambientEvery(double steps, Pace pace) const;
    // Makes drawing_ the list on screen with the changed decorations walked again in their places; false (drawing_
    // left to a whole walk) where one of them is not a decoration that walk drew.
    bool walkDecorationsAgain(const TextMeasurer& measurer);
    void applyQuit();
    void compactBehaviours();
    void destroyComponentNow(Component& c);
    void retire(Behaviour& b);  // routines dropped, onDisable, onDestroy, out of the registry

    static Engine* current_;
    Engine* previous_ = nullptr;
    std::unique_ptr<Backend> backend_;
    HeadlessBackend* headless_ = nullptr;
    std::unique_ptr<ClockSource> clock_;
    ManualClock* manual_ = nullptr;
    std::unique_ptr<TweenSystem> tweens_;
    std::unique_ptr<InputRouter> input_;
    Clocks clocks_;
    double lastClock_ = 0;
    double expectedWait_ = 0;
    bool quietWait_ = false;

    std::vector<std::unique_ptr<Node>> roots_;
    std::vector<Behaviour*> behaviours_;  // registration order; null where one was removed
    bool behavioursHoles_ = false;
    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<Ref<Node>> destroyNodes_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<std::pair<double, Ref<Node>>> destroyAt_;  // game time due, node
    std::vector<std::weak_ptr<RoutineState>> woken_;
    std::string sceneName_;
    std::optional<std::string> pendingScene_;
    DrawList drawList_;
    DrawList drawing_;               // the frame being drawn, compared with drawList_
    DrawWalker::Memory walkMemory_;  // what the last whole walk gave, for the next one
    bool presentedOnce_ = false;
    // drawList_ is what the last walk gave (no decoration held as it was shown), at this count of scene changes
    // and with this measurer: while they stay, a frame needs no walk.
    bool shownIsWalk_ = false;
    std::uint64_t walkedChanges_ = 0;
    const TextMeasurer* walkedMeasurer_ = nullptr;
    std::uint64_t walkedScoped_ = 0;  // SceneChanges::scopedCount() at that walk
    // The ambient decorations of drawList_ (and of drawing_ when it is that walk's), where that walk drew them.
    std::vector<DrawWalker::AmbientPlace> ambientPlaces_;
    std::vector<Ref<Node>> ambientChanged_;  // changed by AmbientChange since the walk, each once
    bool ambientChangedLost_ = false;        // more than are kept, or one gone: the next frame walks the whole scene
    std::uint64_t wholeWalks_ = 0, decorationWalks_ = 0;
    double ambientStep_ = 0;
    // The fastest pace (in ambient steps) asked through ambientDue(seconds) since the last showing, and the one the
    // showings go by (with the clock reading it was last asked at).
    mutable double askedSteps_ = 1e300, fastestSteps_ = 1e300;
    mutable double fastestAskedAt_ = 0;
    double nextAmbientAt_ = 0;     // clock reading from which ambient changes are presented again
    double lastAmbientShown_ = 0;  // clock reading of the last frame presented when ambient changes were due
    bool ambientShown_ = false;
    bool frameChanged_ = false;
    bool onlyDecorationsChanged_ = false;
    std::unique_ptr<Http> http_;
    std::vector<InputEvent> events_;
    bool inFrame_ = false;
    bool drawThisFrame_ = true;
    int dispatchDepth_ = 0;
    friend class engine::DispatchScope;
    bool running_ = true;
    bool quitRequested_ = false;
    bool paused_ = false;
    bool gamePaused_ = false;
    double timeScale_ = 1;
    bool tearingDown_ = false;
};

// Marks the changes made while it lives as changes of one decoration's own look (the transforms, pictures, fills
// and colours of its node and those below it), whose owner says when it next changes (Behaviour::nextDue): a
// frame where every change since the last walk is such a one is followed by a wait as a still frame is, and walks
// the ambient decorations among them alone again, laying their items in their places in the list on screen (one
// that is not ambient, a blinking button, is shown by a whole walk). What else changes meanwhile (a node made,
// destroyed, shown, hidden or moved in the tree, or any node outside the decoration) must be changed outside it.
//
//     { engine::AmbientChange change(rays.node()); rays.node().transform().setLocalEulerAngles(turn); }
class AmbientChange {
  public:
    explicit AmbientChange(Node& decoration) : node_(decoration) {}
    ~AmbientChange();
    AmbientChange(const AmbientChange&) = delete;
    AmbientChange& operator=(const AmbientChange&) = delete;

  private:
    Node& node_;
    SceneChanges::Scope scope_;
};

}  // namespace engine
