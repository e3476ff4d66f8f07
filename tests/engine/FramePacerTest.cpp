#include "engine/FramePacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/MainThread.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

namespace engine {
namespace {

constexpr double SLOT = FramePacer::FRAME_SECONDS;

struct FixedCounter : Behaviour {
    int steps = 0;
    void fixedUpdate() override { ++steps; }
};

Node& box(const std::string& name, Vec2 position = {0, 0}) {
    Node& n = Node::create(name);
    n.transform().setAnchoredPosition(position);
    n.transform().setSize({100, 60});
    n.add<Image>();
    return n;
}

// Runs paced frames on the manual clock and keeps how far each moved the clock.
struct PacedRun {
    Engine engine;
    FramePacer pacer{engine};
    std::vector<double> steps;

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            double before = engine.clock().seconds();
            pacer.frame();
            steps.push_back(engine.clock().seconds() - before);
        }
    }
};

TEST(FramePacerTest, AStillScreenIsPresentedOnceAndWakesForEachFixedStep) {
    PacedRun run;
    box("Still");
    auto& counter = Node::create("Counter").add<FixedCounter>();
    run.frames(100);
    EXPECT_EQ(run.engine.headless()->framesPresented(), 1u);
    EXPECT_EQ(run.pacer.changedFrames(), 1u);
    // Waits last from a slot to two fixed steps; once the frames fall on the fixed steps, one each.
    for (std::size_t i = 1; i < run.steps.size(); ++i) {
        EXPECT_GE(run.steps[i], SLOT - 1e-9) << i;
        EXPECT_LE(run.steps[i], 2 * Time::FIXED_DELTA + 1e-9) << i;
        if (i >= 2) {
            EXPECT_NEAR(run.steps[i], Time::FIXED_DELTA, 1e-9) << i;
        }
    }
    // Game time kept the clock's pace, and no fixed step was lost.
    EXPECT_NEAR(Time::time(), run.engine.lastFrameClock(), 1e-5);
    EXPECT_EQ(counter.steps, static_cast<int>(Time::time() / Time::FIXED_DELTA + 1e-6));
}

TEST(FramePacerTest, AMovingScreenIsPresentedEveryFrameSixtyTimesASecond) {
    PacedRun run;
    Node& moving = box("Moving");
    Tween::moveAnchored(moving, {600, 0}, 10.0f);
    auto& counter = Node::create("Counter").add<FixedCounter>();
    run.frames(120);
    EXPECT_EQ(run.engine.headless()->framesPresented(), 120u);
    for (double s : run.steps) EXPECT_NEAR(s, SLOT, 1e-9);
    EXPECT_NEAR(run.engine.clock().seconds(), 2.0, 1e-9);
    // The fixed step keeps its own pace under the faster frames.
    EXPECT_NEAR(counter.steps, Time::time() / Time::FIXED_DELTA, 1.0);
}

TEST(FramePacerTest, AClickOnAStillScreenIsAnsweredByTheNextFrame) {
    PacedRun run;
    Node& button = box("Button", {0, 0});
    button.add<Button>();
    Text& label = box("Label", {0, 200}).add<Text>();
    label.setText("waiting");
    auto subscription = button.get<Button>()->onClick([&] { label.setText("clicked"); });
    run.frames(10);
    ASSERT_EQ(run.pacer.changedFrames(), 1u);

    Vec2 at = button.transform().screenRect().centre();
    run.engine.headless()->push(PointerEvent{PointerEvent::Type::Down, at, 0});
    run.engine.headless()->push(PointerEvent{PointerEvent::Type::Up, at, 0});
    run.frames(1);
    EXPECT_TRUE(run.engine.frameChanged());
    EXPECT_NE(run.engine.lastDrawList().findText("clicked"), nullptr);
    EXPECT_NEAR(run.steps.back(), SLOT, 1e-9);  // a changed frame waits one slot, not for the fixed step
    run.frames(1);
    EXPECT_FALSE(run.engine.frameChanged());
}

// Input that arrives while a frame runs ends the wait that follows it: the next frame takes it one slot later.
TEST(FramePacerTest, InputArrivingDuringAStillFrameEndsTheIdleWait) {
    struct Typist : Behaviour {
        bool type = false;
        void update() override {
            if (std::exchange(type, false)) Engine::current().headless()->push(KeyEvent{Key::Tab, true});
        }
    };
    PacedRun run;
    box("Still");
    auto& typist = Node::create("Typist").add<Typist>();
    run.frames(3);
    typist.type = true;
    run.frames(2);
    EXPECT_NEAR(run.steps[2], Time::FIXED_DELTA, 1e-9);
    EXPECT_NEAR(run.steps[3], SLOT, 1e-9);
    EXPECT_GT(run.steps[4], SLOT);  // back to waiting for the fixed step
}

struct Sleeper : Behaviour {
    std::vector<double> woke;
    Routine sleep(double seconds) {
        co_await engine::seconds(static_cast<float>(seconds));
        woke.push_back(Time::time());
    }
};

TEST(FramePacerTest, RoutinesWakeOnTimeWhileNothingIsDrawn) {
    PacedRun run;
    box("Still");
    auto& sleeper = Node::create("Sleeper").add<Sleeper>();
    run.frames(1);
    sleeper.startRoutine(sleeper.sleep(0.5));
    sleeper.startRoutine(sleeper.sleep(1.25));
    run.frames(100);
    ASSERT_EQ(sleeper.woke.size(), 2u);
    // Late by at most the one fixed step an idle wait can last.
    EXPECT_GE(sleeper.woke[0], 0.5 - 1e-9);
    EXPECT_LE(sleeper.woke[0], 0.5 + Time::FIXED_DELTA + 1e-9);
    EXPECT_GE(sleeper.woke[1], 1.25 - 1e-9);
    EXPECT_LE(sleeper.woke[1], 1.25 + Time::FIXED_DELTA + 1e-9);
    EXPECT_EQ(run.engine.headless()->framesPresented(), 1u);
}

// A decoration that needs a new look every `pace` seconds and turns only in the fixed steps whose draw shows it.
// It gives no hint, so a still screen keeps waking for it at every fixed step.
struct PacedSpinner : Behaviour {
    double pace = 0.1;
    int set = 0;
    void fixedUpdate() override {
        if (!Engine::current().ambientDue(pace)) return;
        ++set;
        AmbientChange change(node());
        node().transform().setLocalEulerAngles({0, 0, static_cast<float>(std::fmod(5 * Time::time(), 360.0))});
    }
};

// The same decoration saying when its next showing is (as a VIP seat's do).
struct HintedSpinner : PacedSpinner {
    Due nextDue() const override { return Due::stepAtRealTime(Engine::current().ambientNextAt(pace)); }
};

// A decoration shown anew at its own pace that says when (as a VIP seat's do): a still screen wakes for its
// showings alone, not at every fixed step; a tween shown at an ambient pace (a turn ring) the same.
TEST(FramePacerTest, AmbientDecorationsWakeTheStillScreenOnlyForTheirShowings) {
    for (const bool tween : {false, true}) {
        SCOPED_TRACE(tween ? "a paced tween" : "a paced decoration");
        PacedRun run;
        box("Still");
        Node& rays = box("Rays", {200, 0});
        rays.setAmbient(true);
        const double pace = 0.1;
        if (tween) {
            Tween::value(rays, 0, 360, 100, [&rays, pace](float v) {
                if (!Engine::current().ambientDue(pace)) return;
                AmbientChange change(rays);
                rays.transform().setLocalEulerAngles({0, 0, v});
            }).shownEvery(pace);
        } else {
            rays.add<HintedSpinner>().pace = pace;
        }
        run.frames(5);
        const std::uint64_t framesBefore = run.pacer.frames(), shownBefore = run.pacer.changedFrames();
        const double start = run.engine.clock().seconds();
        while (run.engine.clock().seconds() < start + 2 - 1e-9) run.frames(1);
        const auto frames = run.pacer.frames() - framesBefore, shown = run.pacer.changedFrames() - shownBefore;
        EXPECT_NEAR(static_cast<double>(shown), 2 / pace, 1.5);
        // Each showing is a frame, and none runs between two (a showing of decorations alone is followed by a
        // wait, as a still frame is).
        EXPECT_LE(frames, shown + 2);
        EXPECT_LT(frames, 2 / Time::FIXED_DELTA / 2);
    }
}

// A decoration turning on the fixed step, as a VIP seat's rays do.
struct Spinner : Behaviour {
    float degreesPerSecond = 5;
    void fixedUpdate() override {
        Vec3 e = node().transform().localEulerAngles();
        e.z = std::fmod(e.z + degreesPerSecond * Time::fixedDeltaTime(), 360.0f);
        node().transform().setLocalEulerAngles(e);
    }
};

TEST(FramePacerTest, AmbientDecorationsAloneAreShownTwentyTimesASecondAtTheirOwnSpeed) {
    struct Case {
        bool ambient;
        double least, most;  // pictures shown a second
    };
    // Not ambient, each fixed step's turn is shown in the first slot after it (25 to 50 a second).
    const double ambientRate = 1 / FramePacer::AMBIENT_SECONDS;
    for (const Case& c : {Case{true, ambientRate - 0.5, ambientRate + 0.5}, Case{false, 24.5, 50.5}}) {
        SCOPED_TRACE(c.ambient ? "ambient" : "not ambient");
        PacedRun run;
        box("Still");
        Node& rays = box("Rays", {200, 0});
        rays.setAmbient(c.ambient);
        auto& spinner = rays.add<Spinner>();
        Text& label = box("Label", {0, 200}).add<Text>();
        label.setText("waiting");
        run.frames(3);
        const double start = run.engine.clock().seconds();
        double lastShown = start;
        int shown = 0;
        while (run.engine.clock().seconds() < start + 2) {
            run.frames(1);
            if (!run.engine.frameChanged()) continue;
            ++shown;
            const double now = run.engine.lastFrameClock();
            if (c.ambient) {
                EXPECT_LE(now - lastShown, 0.06 + 1e-9);
            }
            lastShown = now;
            // What is shown is the decoration's turn at that moment: the same speed, fewer pictures of it.
            const DrawItem* drawn = run.engine.lastDrawList().ofNode(rays.id()).front();
            EXPECT_NEAR(drawn->angle, rays.transform().localEulerAngles().z, 1e-3);
        }
        EXPECT_GE(shown / 2.0, c.least);
        EXPECT_LE(shown / 2.0, c.most);
        EXPECT_NEAR(rays.transform().localEulerAngles().z, spinner.degreesPerSecond * run.engine.clocks().fixedTime,
                    0.01);
        // Anything else that changes is shown in the next frame, the decoration as it is then.
        run.frames(1);
        label.setText("clicked");
        run.frames(1);
        EXPECT_TRUE(run.engine.frameChanged());
        EXPECT_NE(run.engine.lastDrawList().findText("clicked"), nullptr);
        EXPECT_NEAR(run.engine.lastDrawList().ofNode(rays.id()).front()->angle, rays.transform().localEulerAngles().z,
                    1e-3);
    }
}

// While something else moves every frame, the decoration still changes on screen only at the ambient rate, and
// each time to its turn at that moment.
TEST(FramePacerTest, AmbientDecorationsKeepTheirRateWhileOtherThingsMove) {
    PacedRun run;
    Node& moving = box("Moving");
    Tween::moveAnchored(moving, {600, 0}, 10.0f);
    Node& rays = box("Rays", {200, 0});
    rays.setAmbient(true);
    rays.add<Spinner>();
    run.frames(3);
    float lastAngle = run.engine.lastDrawList().ofNode(rays.id()).front()->angle;
    int presented = 0, turned = 0;
    for (int i = 0; i < 120; ++i) {  // two seconds
        run.frames(1);
        presented += run.engine.frameChanged();
        const float angle = run.engine.lastDrawList().ofNode(rays.id()).front()->angle;
        if (angle == lastAngle) continue;
        ++turned;
        lastAngle = angle;
        EXPECT_NEAR(angle, rays.transform().localEulerAngles().z, 1e-3) << i;
    }
    EXPECT_EQ(presented, 120);
    EXPECT_NEAR(turned, 2 / FramePacer::AMBIENT_SECONDS, 1);
}

// Decorations of different paces are shown in the same frames: beside one that needs a picture every two steps,
// one that needs a picture every three (a turn ring) or five costs no showing of its own, and none is shown less
// often than it asks. Alone, a decoration keeps its own pace.
TEST(FramePacerTest, DecorationsOfDifferentPacesShareTheirShowings) {
    const double step = FramePacer::AMBIENT_SECONDS;
    struct Case {
        bool sparkles;             // one beside it that needs a picture every two steps
        double other;              // its pace, in steps
        int showings, otherLeast;  // frames presented in two seconds; the least it is set
    };
    for (const Case& c : {Case{true, 3, 20, 20}, Case{true, 5, 20, 10}, Case{true, 2, 20, 20}, Case{true, 1, 40, 40},
                          Case{false, 3, 13, 13}}) {
        SCOPED_TRACE(std::to_string(c.other) + (c.sparkles ? " steps beside sparkles" : " steps alone"));
        PacedRun run;
        box("Still");
        if (c.sparkles) {
            Node& sparkles = box("Sparkles", {200, 0});
            sparkles.setAmbient(true);
            sparkles.add<PacedSpinner>().pace = 2 * step;
        }
        Node& ring = box("Ring", {-200, 0});
        ring.setAmbient(true);
        auto& other = ring.add<PacedSpinner>();
        other.pace = c.other * step;
        run.frames(10);
        other.set = 0;
        int presented = 0;
        const double start = run.engine.clock().seconds();
        while (run.engine.clock().seconds() < start + 2 - 1e-9) {
            run.frames(1);
            presented += run.engine.frameChanged();
        }
        EXPECT_NEAR(presented, c.showings, 1);
        EXPECT_GE(other.set, c.otherLeast - 1);
    }
}

// A turn ring (a tween shown every three ambient steps) beside sparkles that need a picture every two, as at a
// resting table on a VIP seat's turn: the still screen wakes for their shared showings alone, no frame between two
// of them runs to present nothing, and both are set at each of them (the ring's frame is one with a fixed step,
// where the sparkles are set), though the fixed steps do not fall on the clock's grid.
TEST(FramePacerTest, ARingBesideDecorationsWakesTheStillScreenOnlyForTheirSharedShowings) {
    const double step = FramePacer::AMBIENT_SECONDS;
    PacedRun run;
    box("Still");
    // A stall at the start: game time, and the fixed steps with it, fall behind the clock by part of a step.
    run.engine.manualClock()->advance(Engine::MAX_FRAME_TIME + 0.0185);
    Node& sparkles = box("Sparkles", {200, 0});
    sparkles.setAmbient(true);
    auto& spinner = sparkles.add<HintedSpinner>();
    spinner.pace = 2 * step;
    Node& ring = box("Ring", {-200, 0});
    ring.setAmbient(true);
    int ringSet = 0;
    Tween::value(ring, 0, 360, 100, [&ring, &ringSet, step](float v) {
        if (!Engine::current().ambientDue(3 * step)) return;
        ++ringSet;
        AmbientChange change(ring);
        ring.transform().setLocalEulerAngles({0, 0, v});
    }).shownEvery(3 * step);
    run.frames(10);
    ringSet = spinner.set = 0;
    const std::uint64_t framesBefore = run.pacer.frames(), shownBefore = run.pacer.changedFrames();
    const double start = run.engine.clock().seconds();
    while (run.engine.clock().seconds() < start + 2 - 1e-9) run.frames(1);
    const auto frames = run.pacer.frames() - framesBefore, shown = run.pacer.changedFrames() - shownBefore;
    EXPECT_NEAR(static_cast<double>(shown), 2 / (2 * step), 1);
    EXPECT_LE(frames, shown + 1);
    EXPECT_GE(ringSet, static_cast<int>(shown) - 1);
    EXPECT_GE(spinner.set, static_cast<int>(shown) - 1);
}

// A tween whose steps change nothing on screen (a gold label told to rise to where it stands, a move of a hidden
// node) does not keep the still screen awake: it wakes it at its end, and ends on time.
TEST(FramePacerTest, ATweenThatChangesNothingUntilItsEndWakesTheStillScreenOnlyThen) {
    struct Case {
        const char* name;
        std::function<Tween(Node&)> start;
        bool hidden = false;
    };
    const Case cases[] = {
        {"a rise to where it stands", [](Node& n) { return Tween::moveLocalY(n, n.transform().localPosition().y, 2); }},
        {"a move to where it stands",
         [](Node& n) { return Tween::moveAnchored(n, n.transform().anchoredPosition(), 2); }},
        {"a scale to its size", [](Node& n) { return Tween::scale(n, n.transform().localScale(), 2); }},
        {"a fade to its alpha", [](Node& n) { return Tween::alpha(n, n.alpha(), 2); }},
        {"a move of a hidden node", [](Node& n) { return Tween::moveLocalY(n, 300, 2); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PacedRun run;
        box("Still");
        Node& label = box("Winning", {0, 100});
        label.setActive(!c.hidden);
        run.frames(3);
        double endedAt = -1;
        const double start = run.engine.lastFrameClock();
        c.start(label).onComplete([&] { endedAt = run.engine.lastFrameClock(); });
        const std::uint64_t before = run.pacer.frames();
        while (endedAt < 0 && run.engine.clock().seconds() < start + 4) run.frames(1);
        EXPECT_LE(run.pacer.frames() - before, 4u);
        EXPECT_NEAR(endedAt - start, 2, 2 * SLOT);
    }
}

// A window whose event wait blocks, on the manual clock: it keeps each wait it is asked for and ends one early
// when input arrives, at the clock reading given for it. Input that arrives while the loop is not waiting is
// taken by the next frame's poll.
class WaitingWindow final : public Backend {
  public:
    explicit WaitingWindow(ManualClock& clock) : clock_(clock) {}
    std::vector<double> waits;

    void arriveAt(double clockSeconds, std::vector<InputEvent> events) {
        arrivals_.push_back({clockSeconds, std::move(events), {}});
    }
    // Work another thread hands over at that moment (MainThread::post), as a packet's handling is.
    void postAt(double clockSeconds, std::function<void()> work) {
        arrivals_.push_back({clockSeconds, {}, std::move(work)});
    }
    HeadlessBackend& screen() { return screen_; }

    bool waitForEvents(double seconds) override {
        waits.push_back(seconds);
        deliver(clock_.seconds());
        if (screen_.waitForEvents(0)) return true;
        const double until = clock_.seconds() + seconds;
        for (const Arrival& a : arrivals_)
            if (a.at <= until) {
                clock_.advance(a.at - clock_.seconds());
                deliver(a.at);
                return true;
            }
        clock_.advance(seconds);
        return false;
    }
    void pollEvents(std::vector<InputEvent>& out) override {
        deliver(clock_.seconds());
        screen_.pollEvents(out);
    }
    Vec2 windowPixels() const override { return screen_.windowPixels(); }
    void present(const DrawList& list) override { screen_.present(list); }
    const TextMeasurer& textMeasurer() const override { return screen_.textMeasurer(); }
    AudioSink& audio() override { return screen_.audio(); }
    void addBundle(std::shared_ptr<ContentBundle> bundle) override { screen_.addBundle(std::move(bundle)); }
    void removeBundle(const std::string& name) override { screen_.removeBundle(name); }
    ImageDecoder imageDecoder() override { return screen_.imageDecoder(); }

  private:
    struct Arrival {
        double at;
        std::vector<InputEvent> events;
        std::function<void()> work;
    };
    void deliver(double now) {
        while (!arrivals_.empty() && arrivals_.front().at <= now + 1e-12) {
            for (InputEvent& e : arrivals_.front().events) screen_.push(std::move(e));
            if (arrivals_.front().work) MainThread::post(std::move(arrivals_.front().work));
            arrivals_.erase(arrivals_.begin());
        }
    }
    ManualClock& clock_;
    HeadlessBackend screen_;
    std::vector<Arrival> arrivals_;  // in order of arrival
};

struct WaitingRun {
    ManualClock* clock = new ManualClock;
    WaitingWindow* window = new WaitingWindow(*clock);
    Engine engine{std::unique_ptr<Backend>(window), std::unique_ptr<ClockSource>(clock)};
    FramePacer pacer{engine};
    std::vector<double> starts;  // the clock reading each frame began at

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            starts.push_back(clock->seconds());
            pacer.frame();
        }
    }
};

// Work in every fixed step that says it has nothing due: a still window's wait passes its steps by.
struct QuietCounter : Behaviour {
    int steps = 0;
    void fixedUpdate() override { ++steps; }
    Due nextDue() const override { return Due::never(); }
};

// A still screen with nothing due sleeps in one wait per IDLE_SECONDS, not one per fixed step, and game time and
// the fixed steps keep the clock's pace through those waits (past MAX_FRAME_TIME), though the steps of what said
// it had nothing to do are passed by.
TEST(FramePacerTest, AStillScreenWithNothingDueSleepsPastManyFixedStepsInOneWait) {
    WaitingRun run;
    box("Still");
    auto& counter = Node::create("Counter").add<QuietCounter>();
    run.frames(6);
    ASSERT_EQ(run.window->waits.size(), 5u);
    for (double wait : run.window->waits) EXPECT_NEAR(wait, FramePacer::IDLE_SECONDS, 1e-9);
    EXPECT_GT(FramePacer::IDLE_SECONDS, 10 * Time::FIXED_DELTA);
    EXPECT_GT(FramePacer::IDLE_SECONDS, Engine::MAX_FRAME_TIME);
    const Engine::Clocks& clocks = run.engine.clocks();
    EXPECT_NEAR(clocks.time, run.engine.lastFrameClock(), 1e-6);
    EXPECT_NEAR(clocks.unscaledTime, run.engine.lastFrameClock(), 1e-6);
    EXPECT_NEAR(clocks.fixedTime, std::floor(clocks.time / Time::FIXED_DELTA + 1e-6) * Time::FIXED_DELTA, 1e-6);
    EXPECT_LE(counter.steps, 6) << "at most a step a frame";
    EXPECT_EQ(run.window->screen().framesPresented(), 1u);
}

// What waits wakes the still screen when it is due, and nothing wakes it before: the frame that does the work
// begins at that moment (a tenth of a millisecond after, for a tween summed in float), after one wait.
TEST(FramePacerTest, WhatIsDueWakesTheStillScreenOnTime) {
    struct Done : Behaviour {
        std::vector<double> at;  // the clock readings of the frames that did it
        void note() { at.push_back(Engine::current().lastFrameClock()); }
        Routine after(double seconds, bool real) {
            co_await (real ? engine::realSeconds(seconds) : engine::seconds(seconds));
            note();
        }
    };
    // Starts the case inside a frame, as work starts in a program.
    struct Starter : Behaviour {
        std::function<void()> go;
        double at = -1;
        void update() override {
            if (!go) return;
            at = Engine::current().lastFrameClock();
            std::exchange(go, nullptr)();
        }
        Due nextDue() const override { return go ? Due::step() : Due::never(); }
    };
    // Work of a fixed step at a moment of game time, as the watchdog's.
    struct Stepped : Behaviour {
        double at = Due::NEVER;
        Done* done = nullptr;
        void fixedUpdate() override {
            if (Time::timeExact() < at - 1e-9) return;
            at = Due::NEVER;
            done->note();
        }
        Due nextDue() const override { return Due::stepAtTime(at); }
    };
    struct Gone : Behaviour {
        Done* done = nullptr;
        void onDestroy() override { done->note(); }
    };
    struct Case {
        const char* name;
        double scale;  // the time scale
        std::function<void(Done&, Subscription&)> start;
        double due;  // clock seconds from the start (to the first fixed step from then, for work in a step)
        bool stepped = false;
    };
    const Case cases[] = {
        {"a routine's wait", 1, [](Done& d, Subscription&) { d.startRoutine(d.after(0.4, false)); }, 0.4},
        {"a routine's wait at half speed", 0.5, [](Done& d, Subscription&) { d.startRoutine(d.after(0.4, false)); },
         0.8},
        {"a routine's real-time wait at half speed", 0.5,
         [](Done& d, Subscription&) { d.startRoutine(d.after(0.4, true)); }, 0.4},
        // Its time counts from the frame it is made in, whose tick comes after.
        {"a delayed call", 1, [](Done& d, Subscription&) { Tween::delayedCall(0.4f, [&d] { d.note(); }); }, 0.4 - SLOT},
        {"a node destroyed later", 1,
         [](Done& d, Subscription&) {
             Node& n = Node::create("Later");
             n.add<Gone>().done = &d;
             n.destroy(0.4);
         },
         0.4},
        {"work counted in fixed steps", 1,
         [](Done& d, Subscription&) {
             auto& s = Node::create("Stepped").add<Stepped>();
             s.at = Time::timeExact() + 0.4, s.done = &d;
         },
         0.4, true},
        {"a frame hook's timer", 1,
         [](Done& d, Subscription& hook) {
             const double at = Time::timeExact() + 0.4;
             hook = Engine::addFrameHook(
                 [&d, at, fired = false]() mutable {
                     if (fired || Time::timeExact() < at - 1e-9) return;
                     fired = true;
                     d.note();
                 },
                 [at] { return Due::atTime(at); });
         },
         0.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaitingRun run;
        box("Still");
        run.engine.setTimeScale(c.scale);
        auto& done = Node::create("Done").add<Done>();
        auto& starter = Node::create("Starter").add<Starter>();
        Subscription hook;
        run.frames(3);
        double toStep = 0;  // from the moment due to the first fixed step from then
        starter.go = [&] {
            const Engine::Clocks& clocks = run.engine.clocks();
            const double from = clocks.time + c.due - clocks.fixedTime;
            toStep = std::ceil(from / Time::FIXED_DELTA - 1e-9) * Time::FIXED_DELTA - from;
            c.start(done, hook);
        };
        while (done.at.empty() && run.clock->seconds() < 10) run.frames(1);
        ASSERT_EQ(done.at.size(), 1u);
        const double t0 = starter.at;
        EXPECT_NEAR(done.at[0] - t0, c.due + (c.stepped ? toStep : 0), 2e-4);
        const auto woken = std::count_if(run.starts.begin(), run.starts.end(), [&](double s) { return s > t0 + 1e-9; });
        // One wait; a behaviour made in the starting frame starts in the slot after it.
        EXPECT_LE(woken, 2) << "frames run from the start until then";
    }
}

TEST(FramePacerTest, AStillFrameWaitsOnceUntilTheFixedStepAndAMovingFrameNever) {
    WaitingRun run;
    box("Still");
    auto& counter = Node::create("Counter").add<FixedCounter>();
    run.frames(50);
    // The first frame presented; every later one waited once, the whole time to the next frame and no more, at
    // least a slot and until a fixed step is due, then one fixed step each.
    ASSERT_EQ(run.window->waits.size(), 49u);
    for (std::size_t i = 1; i + 1 < run.starts.size(); ++i) {
        SCOPED_TRACE(i);
        const double step = run.starts[i + 1] - run.starts[i];
        EXPECT_NEAR(run.window->waits[i - 1], step, 1e-9);
        EXPECT_GE(step, SLOT - 1e-9);
        EXPECT_LE(step, 2 * Time::FIXED_DELTA + 1e-9);
        if (i >= 2) {
            EXPECT_NEAR(step, Time::FIXED_DELTA, 1e-9);
        }
    }
    EXPECT_EQ(counter.steps, static_cast<int>(Time::time() / Time::FIXED_DELTA + 1e-6));
    EXPECT_EQ(run.window->screen().framesPresented(), 1u);

    // Something moves: frames a slot apart, and no wait for input between them.
    Tween::moveAnchored(box("Moving"), {600, 0}, 10.0f);
    const std::size_t waited = run.window->waits.size(), from = run.starts.size();
    run.frames(30);
    EXPECT_EQ(run.window->waits.size(), waited);
    for (std::size_t i = from + 1; i < run.starts.size(); ++i)
        EXPECT_NEAR(run.starts[i] - run.starts[i - 1], SLOT, 1e-9);
}

// Input that arrives during a still frame's wait is taken at once, but no frame follows the last one sooner
// than a slot; with a behaviour polling every step, input that arrives once the step has been run is taken by the
// next wait, and with nothing due the one wait lasts until the input comes.
TEST(FramePacerTest, InputArrivingDuringTheWaitIsTakenAtOnceButNoSoonerThanASlot) {
    struct Case {
        const char* name;
        bool polled;         // a behaviour with per-step work is on the screen
        double arrives;      // after the still frame began
        double next, taken;  // when the next frame begins, and the one that shows the click
    };
    const double F = Time::FIXED_DELTA;
    const Case cases[] = {
        {"before the slot", true, 0.005, SLOT, SLOT},
        {"between the slot and the step", true, 0.018, 0.018, 0.018},
        {"just before the step", true, F - 1e-4, F - 1e-4, F - 1e-4},
        {"after the step", true, F + 0.005, F, F + SLOT},
        {"before the slot, nothing due", false, 0.005, SLOT, SLOT},
        {"after the step, nothing due", false, F + 0.005, F + 0.005, F + 0.005},
        {"long after, nothing due", false, 0.7, 0.7, 0.7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaitingRun run;
        if (c.polled) Node::create("Counter").add<FixedCounter>();
        Node& button = box("Button", {0, 0});
        button.add<Button>();
        Text& label = box("Label", {0, 200}).add<Text>();
        label.setText("waiting");
        auto subscription = button.get<Button>()->onClick([&] { label.setText("clicked"); });
        run.frames(5);  // the frames fall on the fixed steps now
        const double t0 = run.clock->seconds();
        const Vec2 at = button.transform().screenRect().centre();
        run.window->arriveAt(t0 + c.arrives, {PointerEvent{PointerEvent::Type::Down, at, 0},
                                              PointerEvent{PointerEvent::Type::Up, at, 0}});
        run.frames(1);
        EXPECT_NEAR(run.clock->seconds() - t0, c.next, 1e-9);
        while (!run.engine.frameChanged() && run.clock->seconds() < t0 + 1) run.frames(1);
        EXPECT_NEAR(run.starts.back() - t0, c.taken, 1e-9);
        EXPECT_NE(run.engine.lastDrawList().findText("clicked"), nullptr);
    }
}

// What a click or a packet starts after a long still wait starts there, at the beginning of its animation: the
// wait is passed before the frame that takes it, which runs as one frame after a slot.
TEST(FramePacerTest, WhatArrivesAfterALongStillWaitStartsItsAnimationFromTheStart) {
    for (const bool click : {true, false}) {
        SCOPED_TRACE(click ? "a click" : "work posted from another thread");
        WaitingRun run;
        Node& button = box("Button", {0, 0});
        button.add<Button>();
        Node& panel = box("Panel", {-600, 200});
        auto slide = [&panel] { Tween::moveAnchored(panel, {0, 200}, 0.5f); };
        auto subscription = button.get<Button>()->onClick(slide);
        run.frames(3);
        const double t0 = run.clock->seconds();
        if (click) {
            const Vec2 at = button.transform().screenRect().centre();
            run.window->arriveAt(
                t0 + 0.7, {PointerEvent{PointerEvent::Type::Down, at, 0}, PointerEvent{PointerEvent::Type::Up, at, 0}});
        } else {
            run.window->postAt(t0 + 0.7, slide);
        }
        while (!run.engine.frameChanged() && run.clock->seconds() < t0 + 2) run.frames(1);
        EXPECT_NEAR(run.starts.back() - t0, 0.7, 1e-9) << "taken when it came";
        // A slot's worth of the slide, not 0.7 s of it.
        const float moved = panel.transform().anchoredPosition().x + 600;
        EXPECT_GT(moved, 0);
        EXPECT_LE(moved, 600 * SLOT / 0.5 + 1e-3);
        EXPECT_NEAR(run.engine.clocks().time, run.engine.lastFrameClock(), 1e-6) << "game time kept the clock's pace";
    }
}

// On the real clock, work another thread posts ends the still screen's wait at once, whichever way the backend
// waits: the headless one not at all (the pacer sleeps on MainThread::waitForWake), an SDL window (SDL's dummy
// video driver here) on its event queue. Before the post the screen sleeps: a frame or two, not one a step.
TEST(FramePacerTest, WorkPostedFromAnotherThreadEndsTheStillWaitAtOnce) {
    for (const bool sdl : {false, true}) {
        SCOPED_TRACE(sdl ? "an SDL window" : "headless");
        std::unique_ptr<Backend> backend;
        if (sdl) {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            backend =
                SdlBackend::create({.mode = SdlBackend::Mode::Window, .width = 320, .height = 180, .sound = false});
            unsetenv("SDL_VIDEODRIVER");
            ASSERT_NE(backend, nullptr);
        }
        Engine engine{std::move(backend), std::make_unique<SystemClock>()};
        FramePacer pacer{engine};
        box("Still");
        using Steady = std::chrono::steady_clock;
        std::atomic<bool> ran{false};
        std::atomic<std::int64_t> postedAt{0}, ranAt{0};
        auto ticks = [] { return Steady::now().time_since_epoch().count(); };
        pacer.frame();  // presented
        std::thread other([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            postedAt = ticks();
            MainThread::post([&] {
                ranAt = ticks();
                ran = true;
            });
        });
        const auto limit = Steady::now() + std::chrono::seconds(3);
        std::uint64_t framesBeforePost = 0;
        while (!ran && Steady::now() < limit) {
            pacer.frame();
            if (postedAt == 0) framesBeforePost = pacer.frames();
        }
        other.join();
        ASSERT_TRUE(ran);
        EXPECT_LE(framesBeforePost, 3u) << "the still screen slept";
        const double latency = std::chrono::duration<double>(Steady::duration(ranAt - postedAt)).count();
        EXPECT_LT(latency, FramePacer::IDLE_SECONDS / 2) << "the post woke the wait";
    }
}

TEST(FramePacerTest, QuittingSkipsTheIdleWait) {
    PacedRun run;
    box("Still");
    run.frames(3);
    run.engine.quit();
    run.frames(1);
    EXPECT_FALSE(run.engine.running());
    EXPECT_NEAR(run.steps.back(), SLOT, 1e-9);
}

// A behaviour whose update takes as long as it is told, on the manual clock.
struct SlowUpdate : Behaviour {
    double seconds = 0;
    void update() override {
        if (ManualClock* manual = Engine::current().manualClock()) manual->advance(seconds);
    }
};

TEST(FramePacerTest, FrameTimesHoldTheLongestFrameAndThosePastASlotUntilTaken) {
    PacedRun run;
    auto& slow = Node::create("Slow").add<SlowUpdate>();
    Tween::moveAnchored(box("Moving"), {600, 0}, 10.0f);
    const double took[] = {0.004, 0.030, 0.012, 0.020};
    for (double t : took) {
        slow.seconds = t;
        run.frames(1);
    }
    const FramePacer::FrameTimes times = run.pacer.takeFrameTimes();
    EXPECT_NEAR(times.longestSeconds, 0.030, 1e-9);
    EXPECT_EQ(times.overSlot, 2u);
    // The manual clock's time costs no CPU.
    EXPECT_LT(times.longestCpuSeconds, 0.030);
    EXPECT_GE(times.longestCpuSeconds, 0.0);
    slow.seconds = 0.002;
    run.frames(1);
    const FramePacer::FrameTimes after = run.pacer.takeFrameTimes();
    EXPECT_NEAR(after.longestSeconds, 0.002, 1e-9);
    EXPECT_EQ(after.overSlot, 0u);
}

}  // namespace
}  // namespace engine
