/*
 * Runs a spin by moving the ball's node along a recorded path while one routine per recorded sound
 * waits for its moment. Control passes from `spin` through `spinRun` to `play`, which starts the
 * tween, the sounds and the wheel together; the tween's end calls `complete`. All sounds share one
 * audio source, so the first strike that gets through replaces the rolling loop. `update` silences
 * that source whenever sound is switched off.
 */
#include "roulette/Ball.h"

#include <cstdlib>

#include "app/records/RouletteEventSink.h"
#include "base/Debug.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/widgets/AudioSource.h"
#include "roulette/Manage.h"
#include "roulette/Path.h"
#include "roulette/TableFrame.h"
#include "roulette/Wheel.h"

namespace Roulette {

namespace {

// "name:volume:time", empty pieces dropped; numbers with "." as the separator.
struct SoundEntry {
    std::string name;
    float volume = 0, time = 0;
};

// For example, "wood:0.5:2.25" gives the name wood, volume 0.5 and time 2.25. Since empty pieces
// vanish, later ones move up: "wood::2" gives volume 2 and time 0.
SoundEntry parseSound(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t from = 0;
    // The last piece sets `at` to the text's size, so `from` becomes size + 1 and the loop ends.
    while (from <= text.size()) {
        std::size_t at = text.find(':', from);
        if (at == std::string::npos) at = text.size();
        if (at > from) pieces.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    SoundEntry e;
    if (!pieces.empty()) e.name = pieces[0];
    if (pieces.size() > 1) e.volume = std::strtof(pieces[1].c_str(), nullptr);
    if (pieces.size() > 2) e.time = std::strtof(pieces[2].c_str(), nullptr);
    return e;
}

}  // namespace

engine::AudioSource* Ball::source() const {
    return node().get<engine::AudioSource>();
}

std::string Ball::findSound(const std::string& sname) const {
    for (const soundDict& d : dicts)
        if (d.name == sname) return d.audio;
    return {};
}

void Ball::spin(int result) {
    Debug::LogError("spin chay vao day a");
    spinRun(result, engine::Random::range(1, StaticPath::count));
}

void Ball::spinRun(int result, int run) {
    lastRun_ = run;
    play(result, StaticPath::getPath(run));
}

void Ball::play(int result, const Path& path) {
    engine::Node* frame = space ? space.get() : node().parent();
    node().setParent(frame, true);
    // Stops a path left from an earlier spin before the new one starts, so that two tweens do not
    // move the node at once.
    engine::Tween::cancel(node());

    if (engine::AudioSource* s = source(); s && Manage::enableSound) {
        s->setVolume(1);
        s->setClip(findSound("round"));
        s->setLoop(true);
        if (!s->clip().empty()) s->play();
    }

    std::vector<engine::Vec3> points;
    if (path.points())
        for (const engine::Vec3& p : *path.points()) points.push_back(TableFrame::fromRecorded(p));
    engine::Tween::movePathLocal(node(), std::move(points), path.timeSpin())
        .ease(engine::Ease::Linear)
        .onComplete([this] { complete(); });

    if (path.sounds())
        for (const std::string& text : *path.sounds()) {
            SoundEntry e = parseSound(text);
            // Each entry gets its own routine, so its time counts from the start of the spin and
            // not from the previous sound.
            startRoutine(PlaySound(e.time, e.name, e.volume));
        }

    // With wheel position 5 and return number 10, b is -5, then 32, and the yaw is 32 x 360 / 37,
    // about 311.4 degrees. A single addition is enough while both numbers lie in 0..36.
    int b = TableFrame::wheelPosition(result) - path.returnNumber();
    if (b < 0) b += static_cast<int>(TableFrame::WHEEL_ORDER.size());
    if (wheel) {
        wheel->setRotate(true);
        wheel->setYaw(static_cast<float>(b) * 360.0f / 37.0f);
        wheel->setSpeed(path.WheelSpeed());
    }
}

// The name is taken by value because the routine outlives the caller's `SoundEntry`; a reference
// would dangle after the wait.
engine::Routine Ball::PlaySound(float t, std::string n, float v) {
    if (!Manage::enableSound) co_return;
    co_await engine::seconds(t);
    engine::AudioSource* s = source();
    if (!s) co_return;
    // Stopping comes before the clip lookup, so even a name without a clip ends the rolling loop.
    if (s->isPlaying()) s->stop();
    if (s->loop()) s->setLoop(false);
    std::string clip = findSound(n);
    if (clip.empty()) co_return;
    s->setVolume(v);
    s->setClip(clip);
    s->play();
}

void Ball::complete() {
    if (wheel) node().setParent(&wheel->node(), true);
    EventSink::onCamForward();
}

void Ball::update() {
    if (Manage::enableSound) return;
    if (engine::AudioSource* s = source(); s && s->isPlaying()) s->stop();
}

}  // namespace Roulette
