/*
 * Stands in for a window and a sound device by keeping what it is given: sounds run on a clock
 * moved by tick, and input waits in a queue until polled.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include <utility>

namespace engine {

void HeadlessAudio::play(std::uint64_t source, const std::string& clip, float volume, float, bool loop) {
    played_.push_back({source, clip, volume, loop});
    auto len = lengths_.find(clip);
    // A new sound replaces the one its source was playing. The -1 marks an unknown length, which
    // tick never counts down.
    playing_[source] = {clip, len == lengths_.end() ? -1.0 : len->second, loop};
}

void HeadlessAudio::stop(std::uint64_t source) {
    playing_.erase(source);
}

void HeadlessAudio::setVolume(std::uint64_t, float) {}

bool HeadlessAudio::isPlaying(std::uint64_t source) const {
    return playing_.count(source) != 0;
}

void HeadlessAudio::tick(double seconds) {
    for (auto it = playing_.begin(); it != playing_.end();) {
        Playing& p = it->second;
        // A 0.5 second clip has 0.2 left after a tick of 0.3 and is dropped by the next such tick.
        if (p.remaining >= 0 && !p.loop) {
            p.remaining -= seconds;
            if (p.remaining <= 0) {
                it = playing_.erase(it);
                continue;
            }
        }
        ++it;
    }
}

void HeadlessBackend::present(const DrawList& list) {
    // The full redraw request is used up by this one present.
    lastWhole_ = std::exchange(redrawAll_, false);
    before_ = std::move(last_);
    last_ = list;
    ++presented_;
}

ChangedArea HeadlessBackend::lastChangedArea() const {
    ChangedArea changed = changedArea(before_, last_);
    if (lastWhole_) {
        changed.whole = true;
        changed.rects.clear();
    }
    return changed;
}

void HeadlessBackend::pollEvents(std::vector<InputEvent>& out) {
    while (!queue_.empty()) {
        // As in a real window, a key pressed while text input is off makes no text.
        if (textInput_ || !std::holds_alternative<TextEvent>(queue_.front())) out.push_back(std::move(queue_.front()));
        queue_.pop_front();
    }
}

}  // namespace engine
