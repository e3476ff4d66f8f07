// Stand-ins painted ahead of their first showing: a painter names the sprites it paints alike (a deck's faces,
// where a hand's backs show), and once one of them held still is painted at a size, the others are painted at
// that size in the time frames leave over. A showdown that turns 39 faces over at once then draws kept copies
// instead of painting them in its frame (a face at 104 x 146 takes 0.2 ms to paint, its letters 0.1 ms more).
#include <SDL2/SDL.h>

#include "engine/SpritePainters.h"
#include "engine/backend/sdl/SdlRenderer.h"

namespace engine {

void SdlRenderer::queueAlike(const std::string& sprite, int w, int h, bool tinted) {
    const std::shared_ptr<const SpritePainter> painter = SpritePainters::find(sprite);
    if (!painter) return;
    for (const std::string& name : painter->alike(sprite)) {
        const CopyKeyView key = standInKey(name, w, h, tinted);
        if (standIns_.count(key) || aheadQueued_.count(key)) continue;
        aheadQueue_.push_back(owned(key));
        aheadQueued_.insert(aheadQueue_.back());
    }
}

void SdlRenderer::paintAhead(std::uint64_t began) {
    if (aheadQueue_.empty()) return;
    const double tick = static_cast<double>(SDL_GetPerformanceFrequency());
    const auto seconds = [&](std::uint64_t from) {
        return static_cast<double>(SDL_GetPerformanceCounter() - from) / tick;
    };
    if (seconds(began) > FRAME_BUSY_SECONDS) return;
    const std::uint64_t start = SDL_GetPerformanceCounter();
    std::size_t done = 0;
    while (done < aheadQueue_.size() && seconds(start) < PAINT_AHEAD_SECONDS) {
        const CopyKey& key = aheadQueue_[done++];
        aheadQueued_.erase(key);
        if (standIns_.count(key)) continue;  // shown, and so painted, meanwhile
        Kept kept = keep(standIns.draw(key.sprite, key.drawnW, key.drawnH, (key.cut & COPY_TINTED) != 0), true);
        kept.lastUsed = frame_;
        standIns_.emplace(key, std::move(kept));
    }
    aheadQueue_.erase(aheadQueue_.begin(), aheadQueue_.begin() + static_cast<std::ptrdiff_t>(done));
}

}  // namespace engine
