#include "engine/widgets/SpriteClip.h"

#include <algorithm>
#include <cmath>

#include "engine/Backend.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/widgets/Image.h"

namespace engine {

SpriteClip& SpriteClip::setFrames(std::vector<std::string> sprites) {
    frames_ = std::move(sprites);
    frame_ = std::min(frame_, frames_.empty() ? 0 : frames_.size() - 1);
    return *this;
}

SpriteClip& SpriteClip::setFrames(const std::string& prefix, int count, int first) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(prefix + std::to_string(first + i));
    return setFrames(std::move(names));
}

SpriteClip& SpriteClip::setFrameRate(float framesPerSecond) {
    fps_ = std::isfinite(framesPerSecond) && framesPerSecond > 0 ? framesPerSecond : 12;
    return *this;
}

SpriteClip& SpriteClip::setLoop(bool loop) {
    loop_ = loop;
    return *this;
}

void SpriteClip::play() {
    endWaits();
    if (frames_.empty()) {
        Log::warning("sprite clip on \"" + node().name() + "\" has no frames");
        playing_ = false;
        return;
    }
    if (!node().get<Image>()) {
        Log::error("sprite clip on \"" + node().name() + "\" has no image to show");
        playing_ = false;
        return;
    }
    playing_ = true;
    time_ = 0;
    lastSeen_ = -1;
    show(0);
    // The frames after the first are decoded ahead (off the frames that show them): each would otherwise cost its
    // frame a picture's decoding as the clip comes to it.
    if (Engine* engine = Engine::currentOrNull(); engine && frames_.size() > 1)
        engine->backend().prepareSprites({frames_.begin() + 1, frames_.end()});
}

void SpriteClip::stop() {
    playing_ = false;
    endWaits();
}

void SpriteClip::update() {
    if (!playing_) return;
    // Counted from the clock, not summed from the frames: a still window's wait may pass frames by.
    const double now = Time::timeExact();
    time_ += lastSeen_ < 0 ? Time::deltaTime() : now - lastSeen_;
    lastSeen_ = now;
    const double length = static_cast<double>(frames_.size()) / fps_;
    if (!loop_ && time_ >= length - 1e-9) {
        show(frames_.size() - 1);
        stop();
        return;
    }
    if (loop_) time_ = std::fmod(time_, length);
    // A small tolerance keeps a frame from lingering a whole frame when 1/fps is not exact in binary.
    auto index = static_cast<std::size_t>(std::floor(time_ * fps_ + 1e-6));
    show(std::min(index, frames_.size() - 1));
}

Due SpriteClip::nextDue() const {
    if (!playing_ || frames_.empty()) return Due::never();
    if (loop_ && frames_.size() == 1) return Due::never();
    // A hair past the moment update() counts it shown.
    const double next = (std::floor(time_ * fps_ + 1e-6) + 1) / fps_;
    return Due::atTime(Time::timeExact() + (next - time_) + 1e-6);
}

void SpriteClip::show(std::size_t index) {
    frame_ = index;
    if (auto* image = node().get<Image>()) image->setSprite(frames_[index]);
}

void SpriteClip::endWaits() {
    std::vector<RoutineWaker> wake;
    wake.swap(waiters_);
    for (auto& w : wake) w.wake();
}

bool SpriteClipWait::await_ready() const {
    SpriteClip* c = clip.get();
    return !c || !c->playing_ || c->loop_;
}

bool SpriteClipWait::await_suspend(Routine::Handle h) const {
    RoutineWaker w = RoutineWaker::suspend(h);
    if (!w) return false;
    clip->waiters_.push_back(w);
    return true;
}

}  // namespace engine
