// Stand-ins painted ahead of their first showing: a painter names the sprites it paints alike (a deck's faces,
// where a hand's backs show), and once one of them held still is painted at a size, the others are painted at
// that size in the time frames leave over. A showdown that turns 39 faces over at once then draws kept copies
// instead of painting them in its frame (a face at 104 x 146 takes 0.2 ms to paint, its letters 0.1 ms more).
// A screen may also name the sprites and sizes it is about to show (Backend::paintAhead: a Mau Binh showdown lays
// its rows out at sizes no back was shown at); those are painted first and kept until shown.
// Large stretched copies of settled pictures are made after the frame too (copyLater): a panel that settles shows
// a dozen new ones in one frame.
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

void SdlRenderer::askPaintAhead(const std::vector<std::string>& sprites, const std::vector<Vec2>& sizes) {
    const std::uint64_t now = SDL_GetTicks64();
    std::size_t held = askedQueue_.size();
    for (const auto& entry : standIns_) held += entry.second.keepUntil > now;
    for (const Vec2& size : sizes) {
        const int w = evenPixels(size.x * scale_), h = evenPixels(size.y * scale_);
        if (w > 4096 || h > 4096) continue;
        for (const std::string& sprite : sprites) {
            if (held >= ASKED_LIMIT) return;
            if (!SpritePainters::paints(sprite)) continue;
            const CopyKeyView key = standInKey(sprite, w, h, false);
            if (auto it = standIns_.find(key); it != standIns_.end()) {
                // Painted already: kept as if painted now.
                held += it->second.keepUntil <= now;
                it->second.keepUntil = now + ASKED_SECONDS * 1000;
                continue;
            }
            if (askedQueued_.count(key)) continue;
            askedQueue_.push_back(owned(key));
            askedQueued_.insert(askedQueue_.back());
            ++held;
        }
    }
}

void SdlRenderer::paintAhead(std::uint64_t began) {
    if (aheadQueue_.empty() && askedQueue_.empty()) return;
    const double tick = static_cast<double>(SDL_GetPerformanceFrequency());
    const auto seconds = [&](std::uint64_t from) {
        return static_cast<double>(SDL_GetPerformanceCounter() - from) / tick;
    };
    if (seconds(began) > FRAME_BUSY_SECONDS) return;
    const std::uint64_t start = SDL_GetPerformanceCounter();
    const std::uint64_t keepUntil = SDL_GetTicks64() + ASKED_SECONDS * 1000;
    // Those asked for first: a screen named them, where a painter only guessed.
    for (const bool asked : {true, false}) {
        std::vector<CopyKey>& queue = asked ? askedQueue_ : aheadQueue_;
        auto& queued = asked ? askedQueued_ : aheadQueued_;
        std::size_t done = 0;
        while (done < queue.size() && seconds(start) < PAINT_AHEAD_SECONDS) {
            const CopyKey& key = queue[done++];
            queued.erase(key);
            if (standIns_.count(key)) continue;  // shown, and so painted, meanwhile
            Kept kept = keep(standIns.draw(key.sprite, key.drawnW, key.drawnH, (key.cut & COPY_TINTED) != 0), true);
            kept.lastUsed = frame_;
            if (asked) kept.keepUntil = keepUntil;
            standIns_.emplace(key, std::move(kept));
        }
        queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(done));
    }
}

void SdlRenderer::copyLater(std::string_view sprite, const std::shared_ptr<SdlPicture>& picture, SDL_Rect part, int w,
                            int h) {
    const CopyKeyView key{sprite, part.x, part.y, part.w, part.h, w, h, 0xFFFFFFFFu, 0};
    if (laterQueued_.count(key)) return;
    laterCopies_.push_back({owned(key), picture});
    laterQueued_.insert(laterCopies_.back().key);
}

void SdlRenderer::makeLaterCopies(std::uint64_t began) {
    if (laterCopies_.empty()) return;
    const double tick = static_cast<double>(SDL_GetPerformanceFrequency());
    std::size_t done = 0;
    for (; done < laterCopies_.size(); ++done) {
        const LaterCopy& later = laterCopies_[done];
        const CopyKey& k = later.key;
        const std::shared_ptr<SdlPicture> picture = later.picture.lock();
        // The picture went (a frame that shows it again asks anew). One replaced under its name since is still
        // copied as it was, and that copy goes at the first frame that draws the new one (keptStretched).
        if (!picture) {
            laterQueued_.erase(k);
            continue;
        }
        const double so = static_cast<double>(SDL_GetPerformanceCounter() - began) / tick;
        if (so + static_cast<double>(k.drawnW) * k.drawnH * LATER_COPY_NS * 1e-9 > FRAME_BUSY_SECONDS) break;
        stretched(k.sprite, picture, {k.x, k.y, k.w, k.h}, k.drawnW, k.drawnH, {255, 255, 255, 255});
        laterQueued_.erase(k);
    }
    laterCopies_.erase(laterCopies_.begin(), laterCopies_.begin() + static_cast<std::ptrdiff_t>(done));
}

}  // namespace engine
