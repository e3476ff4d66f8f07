/*
 * Resolves sprite names to decoded 32-bit pictures: a picture added by hand wins, else one is
 * decoded from the bundles in the preferred size, then the other. Lookups are remembered as
 * pointers into the two picture maps, so whatever erases an entry or changes which picture a name
 * should get must also forget them. A worker thread can decode in advance; it shares just its two
 * queues, a stop flag and an atomic flag, and its results enter the maps when a later find()
 * collects them. Bundle pictures are stamped as they are found, and that stamp decides which
 * unshown ones go first when memory is trimmed.
 */
#include "engine/backend/sdl/SpriteStore.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/Log.h"
#include "engine/backend/sdl/AssetStore.h"

namespace engine {

SdlPicture::~SdlPicture() {
    if (texture) SDL_DestroyTexture(texture);
    if (surface) SDL_FreeSurface(surface);
}

std::size_t SdlPicture::bytes() const {
    // A texture is reckoned at the surface's size: 100 x 50 at a pitch of 400 is 20000 bytes, or
    // 40000 once it has a texture.
    if (!surface) return 0;
    const std::size_t own = static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->h);
    return texture ? 2 * own : own;
}

// The queues and `stopping` are touched under `lock`; `names` is not, so the worker must stay away
// from it. A job moves from `waiting` to the worker's own hands to `done`.
struct SpriteStore::Ahead {
    struct Job {
        std::string asset;
        std::shared_ptr<const BundleAsset> from;  // holds the bytes while they are decoded
        unsigned generation = 0;
        std::shared_ptr<SdlPicture> picture;
    };
    std::mutex lock;
    std::condition_variable wake;
    std::deque<Job> waiting, done;
    bool stopping = false;
    std::atomic<bool> anyDone{false};
    std::set<std::string, std::less<>> names;  // on their way (the main thread's own)
    // Must stay the last member: the thread starts running as it is constructed, and by then the
    // lock, the queues and the flags have to exist.
    std::thread worker;

    Ahead() : worker([this] { run(); }) {}
    ~Ahead() {
        {
            // Set under the lock, so that the worker cannot check the flag, miss the notification
            // and then sleep for ever. Jobs still waiting are abandoned; one being decoded is
            // finished before the join returns.
            std::lock_guard<std::mutex> hold(lock);
            stopping = true;
        }
        wake.notify_one();
        worker.join();
    }

    void run() {
        std::unique_lock<std::mutex> hold(lock);
        for (;;) {
            wake.wait(hold, [&] { return stopping || !waiting.empty(); });
            if (stopping) return;
            Job job = std::move(waiting.front());
            waiting.pop_front();
            // Decoding runs unlocked, so prepare() and takeAhead() don't wait for it. The job was
            // moved out of the queue first, so nobody else can reach it.
            hold.unlock();
            job.picture = decode(*job.from->bytes);
            job.from.reset();
            hold.lock();
            // A failed decode is handed over too, with a null picture, so that takeAhead() can
            // clear its name from `names`.
            done.push_back(std::move(job));
            anyDone.store(true, std::memory_order_release);
        }
    }
};

SpriteStore::SpriteStore(const AssetStore& assets) : assets_(assets) {}

// Defined here, where Ahead is a complete type; destroying it joins the worker.
SpriteStore::~SpriteStore() = default;

void SpriteStore::prepare(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (added_.count(name)) continue;
        const std::string doubled = name + DOUBLE_SUFFIX;
        // The size find() would take: the preferred one where the bundles hold it.
        for (const std::string* asset : {preferDouble_ ? &doubled : &name, preferDouble_ ? &name : &doubled}) {
            if (fromBundles_.count(*asset) || missing_.count(*asset)) break;
            if (ahead_ && ahead_->names.count(*asset)) break;
            auto found = assets_.find(*asset, BundleAsset::SPRITE);
            if (!found || !found->bytes || found->bytes->empty()) continue;
            // The thread is started by the first picture there is to decode; a store that never
            // prepares one has none.
            if (!ahead_) ahead_ = std::make_unique<Ahead>();
            ahead_->names.insert(*asset);
            {
                std::lock_guard<std::mutex> hold(ahead_->lock);
                // The generation is noted with the job, so that a result from bundles replaced in
                // the meantime can be told apart when it arrives.
                ahead_->waiting.push_back({*asset, std::move(found), assets_.generation(), nullptr});
            }
            ahead_->wake.notify_one();
            break;
        }
    }
}

std::size_t SpriteStore::preparing() const {
    return ahead_ ? ahead_->names.size() : 0;
}

void SpriteStore::takeAhead() {
    std::deque<Ahead::Job> done;
    {
        // Queue and flag are emptied under one lock: a job finished after this sets the flag again
        // and is collected next time.
        std::lock_guard<std::mutex> hold(ahead_->lock);
        done.swap(ahead_->done);
        ahead_->anyDone.store(false, std::memory_order_relaxed);
    }
    for (Ahead::Job& job : done) {
        // The name goes even when the result is refused. A failed decode is not put in missing_,
        // so find() tries that picture itself and logs the warning.
        ahead_->names.erase(job.asset);
        // Decoded from bundles that have changed since, or decoded meanwhile because a frame asked: not taken.
        if (!job.picture || job.generation != generation_ || fromBundles_.count(job.asset)) continue;
        job.picture->lastFound = now_;
        fromBundles_[job.asset] = std::move(job.picture);
        // A name looked up before it was done may have been found in its other size.
        forgetFound();
    }
}

std::shared_ptr<SdlPicture> SpriteStore::find(const std::string& name) {
    // A relaxed frame costs one atomic load here; the lock is taken when something has been
    // finished.
    if (ahead_ && ahead_->anyDone.load(std::memory_order_acquire)) takeAhead();
    if (generation_ != assets_.generation()) {
        generation_ = assets_.generation();
        missing_.clear();
        fromBundles_.clear();
        forgetFound();
    }
    for (const Recent& recent : recent_)
        if (recent.known && recent.name == name) return answer(recent.found);
    if (auto it = found_.find(name); it != found_.end()) {
        remember(name, it->second);
        return answer(it->second);
    }
    // Bounds the memory spent on names by starting afresh rather than evicting one by one.
    if (found_.size() >= FOUND_NAMES) forgetFound();
    // The entry is made before the search, so a name without any picture is remembered as a null
    // answer. `found` refers into found_, so nothing called below may run forgetFound();
    // fromBundles() does not.
    Found& found = found_[name];
    if (auto it = added_.find(name); it != added_.end()) {
        found.picture = &it->second;
        return it->second;
    }
    std::string doubled = name + DOUBLE_SUFFIX;
    for (const std::string* asset : {preferDouble_ ? &doubled : &name, preferDouble_ ? &name : &doubled}) {
        if (!fromBundles(*asset)) continue;
        found = {&fromBundles_.find(*asset)->second, true};
        return *found.picture;
    }
    return nullptr;
}

std::shared_ptr<SdlPicture> SpriteStore::answer(const Found& found) const {
    if (!found.picture) return nullptr;
    const std::shared_ptr<SdlPicture>& picture = *found.picture;
    // Answers from memory must refresh the stamp as well, or a picture drawn every frame would
    // look long unused to dropUnshown(). Added pictures are never dropped there and need none.
    if (found.fromBundles) picture->lastFound = now_;
    return picture;
}

void SpriteStore::remember(const std::string& name, const Found& found) {
    // A ring: the oldest entry is overwritten. find() comes here after the ring has failed to
    // answer, so a name is not held in it twice.
    Recent& recent = recent_[recentNext_++ % RECENT_NAMES];
    recent.known = true;
    recent.name = name;
    recent.found = found;
}

void SpriteStore::forgetFound() {
    found_.clear();
    for (Recent& recent : recent_) recent.known = false;
}

void SpriteStore::setPreferDouble(bool on) {
    // Remembered answers depend on the preference; the decoded pictures do not, and those of both
    // sizes stay.
    if (on != preferDouble_) forgetFound();
    preferDouble_ = on;
}

std::shared_ptr<SdlPicture> SpriteStore::fromBundles(const std::string& assetName) {
    if (auto it = fromBundles_.find(assetName); it != fromBundles_.end()) {
        it->second->lastFound = now_;
        return it->second;
    }
    if (missing_.count(assetName)) return nullptr;
    std::shared_ptr<SdlPicture> picture;
    if (auto asset = assets_.find(assetName, BundleAsset::SPRITE); asset && asset->bytes) {
        picture = decode(*asset->bytes);
        if (!picture) Log::warning("Sprite " + assetName + " in a bundle did not decode: " + IMG_GetError());
    }
    if (!picture) {
        // Covers absent and undecodable pictures alike, so neither is tried, nor warned about,
        // again until the bundles' generation changes.
        missing_.insert(assetName);
        return nullptr;
    }
    picture->lastFound = now_;
    fromBundles_[assetName] = picture;
    return picture;
}

void SpriteStore::add(const std::string& name, std::shared_ptr<SdlPicture> picture) {
    if (!picture) return;
    added_[name] = std::move(picture);
    // The name may be remembered as a bundle's picture or as having none, and the added one now
    // takes precedence.
    forgetFound();
}

void SpriteStore::remove(const std::string& name) {
    if (added_.erase(name)) forgetFound();
}

void SpriteStore::releaseTextures() {
    for (auto* map : {&added_, &fromBundles_})
        for (auto& [name, picture] : *map)
            if (picture->texture) {
                SDL_DestroyTexture(picture->texture);
                // Cleared because the picture lives on with its surface: its destructor would
                // otherwise destroy the texture a second time.
                picture->texture = nullptr;
            }
}

void SpriteStore::releaseTexturesUnusedSince(std::uint64_t frame) {
    for (auto* map : {&added_, &fromBundles_})
        for (auto& [name, picture] : *map)
            if (picture->texture && picture->textureUsed < frame) {
                SDL_DestroyTexture(picture->texture);
                picture->texture = nullptr;
            }
}

std::size_t SpriteStore::bundleBytes() const {
    std::size_t total = 0;
    for (const auto& [name, picture] : fromBundles_) total += picture->bytes();
    return total;
}

// Unshown pictures lose their textures in any case; their surfaces go, longest unfound first,
// until at most `keepBytes` remain. With three of 10 MB and 12 MB to keep, two are erased and 20
// MB is returned. Textures released here are not part of the result.
std::size_t SpriteStore::dropUnshown(const std::function<bool(std::string_view)>& shown, std::size_t keepBytes) {
    constexpr std::string_view doubled = DOUBLE_SUFFIX;
    std::vector<decltype(fromBundles_)::iterator> unshown;
    std::size_t held = 0;
    for (auto it = fromBundles_.begin(); it != fromBundles_.end(); ++it) {
        std::string_view name = it->first;
        // Both sizes are judged by the plain name, which is what `shown` is asked about.
        if (name.size() > doubled.size() && name.substr(name.size() - doubled.size()) == doubled)
            name.remove_suffix(doubled.size());
        if (shown(name)) continue;
        if (SDL_Texture*& texture = it->second->texture) {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
        // Someone else still holds this picture, so erasing it would free nothing and a later
        // find() would decode a second one.
        if (it->second.use_count() > 1) continue;
        unshown.push_back(it);
        held += it->second->bytes();
    }
    if (held <= keepBytes) return 0;
    std::sort(unshown.begin(), unshown.end(),
              [](auto a, auto b) { return a->second->lastFound < b->second->lastFound; });
    std::size_t dropped = 0;
    for (auto it : unshown) {
        if (held - dropped <= keepBytes) break;
        dropped += it->second->bytes();
        fromBundles_.erase(it);
        forgetFound();
    }
    return dropped;
}

// Called from the worker as well as from find(), so it must not touch the store's members. Null on
// any failure.
std::shared_ptr<SdlPicture> SpriteStore::decode(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) return nullptr;
    // SDL reads the bytes in place without copying them, so they must outlive the load; the 1
    // passed below makes the load close the stream.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* raw = IMG_Load_RW(rw, 1);
    if (!raw) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) return nullptr;
    auto picture = std::make_shared<SdlPicture>();
    picture->surface = s;
    picture->rect = {0, 0, s->w, s->h};
    picture->opaque = fullyOpaque(s, picture->rect);
    return picture;
}

// `part` must lie within the surface, as it is not clipped. An empty part counts as opaque.
bool SpriteStore::fullyOpaque(SDL_Surface* s, SDL_Rect part) {
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    const auto* px = static_cast<const std::uint32_t*>(s->pixels);
    bool opaque = true;
    for (int y = part.y; opaque && y < part.y + part.h; ++y)
        for (int x = part.x; x < part.x + part.w; ++x)
            if ((px[y * (s->pitch / 4) + x] >> 24) != 0xFF) {
                opaque = false;
                break;
            }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return opaque;
}

// The farthest ink from the part's centre, with width and height each counted as 1, so it holds at
// any drawn size. 0 when every texel is see-through, -1 when it cannot be measured.
float SpriteStore::inkReach(SDL_Surface* s, SDL_Rect part) {
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || part.w <= 0 || part.h <= 0) return -1;
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    const auto* px = static_cast<const std::uint32_t*>(s->pixels);
    // A texel spans [x, x + 1]; smoothing spreads it up to a texel further either way.
    const double w = part.w, h = part.h;
    // For a width of 10 with ink from 2 to 6, the left side gives |2 - 1 - 5| = 4 and the right |6
    // + 2 - 5| = 3, so 0.4.
    auto farthest = [](int from, int to, double size) {
        return std::max(std::fabs(from - 1 - size / 2), std::fabs(to + 2 - size / 2)) / size;
    };
    double most = 0;
    for (int y = 0; y < part.h; ++y) {
        const std::uint32_t* row = px + (part.y + y) * (s->pitch / 4) + part.x;
        int first = 0, last = part.w - 1;
        while (first < part.w && (row[first] >> 24) == 0) ++first;
        // Also what lets the next loop run without a bound: past here the row has a texel to stop
        // at. The two outermost texels suffice, as those between lie nearer the centre.
        if (first == part.w) continue;
        while ((row[last] >> 24) == 0) --last;
        most = std::max(most, std::hypot(farthest(first, last, w), farthest(y, y, h)));
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return static_cast<float>(most);
}

// Whether all four border lines are at most FAINT_EDGE_ALPHA; a single texel above it makes this
// false.
bool SpriteStore::faintEdges(SDL_Surface* s, SDL_Rect part) {
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || part.w <= 0 || part.h <= 0) return false;
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    const auto* px = static_cast<const std::uint32_t*>(s->pixels);
    auto clear = [&](int x, int y) {
        return (px[(part.y + y) * (s->pitch / 4) + part.x + x] >> 24) <= FAINT_EDGE_ALPHA;
    };
    bool out = true;
    for (int x = 0; out && x < part.w; ++x) out = clear(x, 0) && clear(x, part.h - 1);
    for (int y = 0; out && y < part.h; ++y) out = clear(0, y) && clear(part.w - 1, y);
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return out;
}

// The decoder captures `this`, so the store must outlive it. It adds to the store without a lock,
// so it belongs on the thread that calls find().
ImageDecoder SpriteStore::imageDecoder() {
    return [this](const std::string& name,
                  std::shared_ptr<const std::vector<std::uint8_t>> bytes) -> std::shared_ptr<SpriteImage> {
        if (!bytes) return nullptr;
        auto picture = decode(*bytes);
        if (!picture) return nullptr;
        auto image = std::make_shared<SpriteImage>();
        image->name = name;
        image->width = image->rectWidth = picture->surface->w;
        image->height = image->rectHeight = picture->surface->h;
        image->encoded = bytes;
        // The image and the store share one picture, so a texture released through the store is
        // gone for the image too.
        image->backendData = picture;
        add(name, picture);
        return image;
    };
}

}  // namespace engine
