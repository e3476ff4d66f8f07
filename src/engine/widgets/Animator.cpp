/*
 * Moves one current clip forward per update, running the events it passes and then posing the
 * node; an empty current_ means nothing plays. Event callbacks may call play or stop, so current_
 * is compared with the earlier name after events run, and the rest of the old clip's step is
 * dropped when it differs.
 */
#include "engine/widgets/Animator.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

void Animator::addClip(const std::string& name, Clip clip) {
    // The stable sort keeps events with equal times in the order they were given.
    std::stable_sort(clip.events.begin(), clip.events.end(), [](auto& a, auto& b) { return a.time < b.time; });
    clips_[name] = std::move(clip);
}

bool Animator::play(const std::string& name) {
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        Log::warning("no animation clip \"" + name + "\"");
        return false;
    }
    current_ = name;
    time_ = 0;
    // Posed before the events, so their callbacks find the node in its starting pose.
    if (it->second.pose) it->second.pose(node(), 0);
    // Events marked at the very start run with the first frame.
    runEvents(it->second, 0, 0, true);
    return true;
}

void Animator::stop() {
    current_.clear();
}

void Animator::runEvents(const Clip& clip, float from, float to, bool includeFrom) {
    std::string playing = current_;
    for (auto& e : clip.events) {
        // Leaving out `from` makes an event on a frame boundary run once: one at 0.5 belongs to
        // the step 0.4 to 0.5, not to 0.5 to 0.6.
        bool inside = includeFrom ? (e.time >= from && e.time <= to) : (e.time > from && e.time <= to);
        if (!inside || !e.call) continue;
        e.call();
        if (current_ != playing) return;  // an event started another clip
    }
}

void Animator::update() {
    if (current_.empty()) return;
    auto it = clips_.find(current_);
    if (it == clips_.end()) return;
    const Clip& clip = it->second;
    std::string playing = current_;
    float from = time_, to = time_ + Time::deltaTime() * speed;
    if (clip.length <= 0) to = 0;
    // One pass per round. A looping clip of length 1 at 0.9 with a step of 0.3 runs events up to
    // 1, then those at 0, then those up to 0.2, where time_ ends.
    while (true) {
        float end = std::min(to, clip.length);
        runEvents(clip, from, end, false);
        if (current_ != playing) return;
        if (to < clip.length || clip.length <= 0) {
            // A negative speed stops at the clip's start.
            time_ = std::max(0.0f, to);
            break;
        }
        if (!clip.loop) {
            // time_ stays at the end, so clipTime() still reports it after playing has stopped.
            time_ = clip.length;
            if (clip.pose) clip.pose(node(), time_);
            current_.clear();
            return;
        }
        // Next round of a looping clip: events at 0 count as the start of the round.
        to -= clip.length;
        from = 0;
        runEvents(clip, 0, 0, true);
        if (current_ != playing) return;
    }
    if (clip.pose) clip.pose(node(), time_);
}

}  // namespace engine
