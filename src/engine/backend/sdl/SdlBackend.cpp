#include "engine/backend/sdl/SdlBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_syswm.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

#include "engine/ChangedArea.h"
#include "engine/Log.h"
#include "engine/SpritePainters.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/AssetStore.h"
#include "engine/backend/sdl/EventTranslator.h"
#include "engine/backend/sdl/FontSet.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SdlTextMeasurer.h"
#include "engine/backend/sdl/SpriteStore.h"

namespace engine {

namespace {

// Whether the machine has a GPU render node. Without one a GL driver can only rasterise on the CPU, and merely
// trying it loads that driver and its compiler (Mesa's llvmpipe: some 50 MB that stay mapped once loaded).
bool hasRenderNode() {
    std::error_code failed;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", failed))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

// Mesa's llvmpipe and softpipe (Xvfb, a machine without a GPU driver) behind a GL renderer.
bool glDrawsOnCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    // The renderer's context is current once it is made.
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
    const unsigned char* name = getString ? getString(GL_RENDERER_NAME) : nullptr;
    if (!name) return false;
    std::string text(reinterpret_cast<const char*>(name));
    for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer"})
        if (text.find(cpu) != std::string::npos) return true;
    return false;
}

// An X11 window's server connection: its file descriptor (or -1 under another video driver) and its display.
struct X11Connection {
    int fd = -1;
    void* display = nullptr;
};

X11Connection x11ConnectionOf(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display)
        return {ConnectionNumber(info.info.x11.display), info.info.x11.display};
#else
    (void)window;
#endif
    return {};
}

// Events Xlib has already read from the connection and holds in its queue (a sync reads them with its reply).
int x11Queued(void* display) {
#if defined(SDL_VIDEO_DRIVER_X11)
    return display ? QLength(static_cast<Display*>(display)) : 0;
#else
    (void)display;
    return 0;
#endif
}

}  // namespace

struct SdlBackend::Impl {
    Options options;
    Uint32 subsystems = 0;
    SDL_Window* window = nullptr;
    // The X server's connection when the window is an X11 one (-1 otherwise): a still window waits on it alone.
    int xConnection = -1;
    void* xDisplay = nullptr;  // the X11 Display of that connection
    // Frames since the X connection was last pumped, and whether the next frame must pump it (see pollEvents).
    int unpumped = 0;
    bool pumpNext = true;
    // Another thread's wake (Backend::wake): a byte down a pipe that the X wait polls beside the connection; with
    // no X connection an SDL event of our own type, at most one waiting at a time.
    int wakeRead = -1, wakeWrite = -1;
    Uint32 wakeEvent = 0;  // 0: none registered
    std::atomic<bool> wakePushed{false};
    SDL_Surface* target = nullptr;  // offscreen picture
    SDL_Renderer* renderer = nullptr;
    FontSet fonts;
    SdlTextMeasurer measurer{fonts};
    AssetStore assets;
    SpriteStore sprites{assets};
    std::unique_ptr<SdlRenderer> drawer;
    std::unique_ptr<SdlAudio> sound;
    HeadlessAudio silent;  // when sound is switched off
    EventTranslator translator;
    bool textInput = false;
    bool vsync = false;
    // The picture on screen no longer shows the last draw list (see Backend::takeRepaint).
    bool repaint = true;
    unsigned paintGeneration = SpritePainters::generation();
    // Changed-area drawing: the renderer keeps its pixels between frames (SDL's software renderer, in a window
    // or in memory; a GPU's back buffer is undefined after presenting), the list those pixels show, and whether
    // they must all be drawn again whatever the lists say.
    bool keepsPixels = false;
    bool changedAreas = true;
    bool redrawAll = true;
    DrawList shown;
    std::vector<bool> shownSettled;
    int shownW = 0, shownH = 0;
    std::vector<SDL_Rect> lastAreas;
    double redrawn = 0;  // windows' worth of pixels drawn, summed over frames
    unsigned presentedGeneration = SpritePainters::generation();

    void mustRedraw() { repaint = redrawAll = true; }

    ~Impl() {
        sound.reset();
        drawer.reset();  // its textures and the sprites' textures go before the renderer
        if (renderer) SDL_DestroyRenderer(renderer);
        if (target) SDL_FreeSurface(target);
        if (window) SDL_DestroyWindow(window);
        if (subsystems) SDL_QuitSubSystem(subsystems);
        for (int fd : {wakeRead, wakeWrite})
            if (fd >= 0) close(fd);
    }

    void makeWakePipe() {
        int ends[2];
        if (pipe(ends) != 0) return;
        for (int fd : ends) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        wakeRead = ends[0], wakeWrite = ends[1];
    }
    // Takes the wakes written so far.
    void drainWakes() const {
        char bytes[64];
        while (read(wakeRead, bytes, sizeof bytes) > 0) {
        }
    }

    bool makeOffscreen(int w, int h, std::string* error) {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (!r) {
            if (error) *error = std::string("software renderer: ") + SDL_GetError();
            if (surface) SDL_FreeSurface(surface);
            return false;
        }
        mustRedraw();
        keepsPixels = true;
        drawer.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (target) SDL_FreeSurface(target);
        target = surface, renderer = r;
        drawer = std::make_unique<SdlRenderer>(renderer, fonts, sprites);
        drawer->setSoftwareTarget(target, nullptr);
        return true;
    }

    bool makeWindow(std::string* error) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            if (error) *error = std::string("video: ") + SDL_GetError();
            return false;
        }
        subsystems |= SDL_INIT_VIDEO;
        window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) {
            if (error) *error = std::string("window: ") + SDL_GetError();
            return false;
        }
        SDL_SetWindowMinimumSize(window, 320, 180);
        const X11Connection x11 = x11ConnectionOf(window);
        xConnection = x11.fd, xDisplay = x11.display;
        if (xConnection >= 0) makeWakePipe();
        // Vsync where the driver has it; a driver without it still gives a renderer, and the frame pacer's
        // limiter then keeps the frame rate down.
        const Uint32 tries[] = {SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC, SDL_RENDERER_ACCELERATED,
                                SDL_RENDERER_SOFTWARE};
        const bool softwareOnly = !SDL_getenv("SDL_RENDER_DRIVER") && !hasRenderNode();
        if (softwareOnly) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        for (Uint32 flags : tries) {
            renderer = SDL_CreateRenderer(window, -1, softwareOnly ? Uint32{SDL_RENDERER_SOFTWARE} : flags);
            if (renderer) break;
        }
        // A GL driver that rasterises on the CPU costs several times what SDL's own software renderer does (and
        // would present that one's picture through GL again): draw in software straight into the window's
        // shared-memory picture. A renderer named through SDL_RENDER_DRIVER is kept as asked.
        if (renderer && glDrawsOnCpu(renderer) && !SDL_getenv("SDL_RENDER_DRIVER")) {
            SDL_DestroyRenderer(renderer);
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!renderer) {
            if (error) *error = std::string("renderer: ") + SDL_GetError();
            return false;
        }
        // SDL's software renderer says it has vsync, but its picture goes to the window as it is drawn.
        SDL_RendererInfo info{};
        vsync = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
                !(info.flags & SDL_RENDERER_SOFTWARE);
        keepsPixels = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        drawer = std::make_unique<SdlRenderer>(renderer, fonts, sprites);
        if (keepsPixels) drawer->setSoftwareTarget(nullptr, window);
        return true;
    }

    Vec2 mouseSpace() const {
        int w = 0, h = 0;
        if (window) {
            SDL_GetWindowSize(window, &w, &h);
        } else if (target) {
            w = target->w, h = target->h;
        }
        return {static_cast<float>(w), static_cast<float>(h)};
    }
};

bool SdlBackend::displayNamed() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* v = std::getenv(name);
        if (v && *v) return true;
    }
    return false;
}

std::unique_ptr<SdlBackend> SdlBackend::create(const Options& options, std::string* error) {
    auto impl = std::make_unique<Impl>();
    impl->options = options;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) {
        impl->subsystems |= SDL_INIT_EVENTS;
        const Uint32 wake = SDL_RegisterEvents(1);
        if (wake != static_cast<Uint32>(-1)) impl->wakeEvent = wake;
    }
    bool made = options.mode == Mode::Window ? impl->makeWindow(error)
                                             : impl->makeOffscreen(options.width, options.height, error);
    if (!made) return nullptr;
    if (options.sound) impl->sound = std::make_unique<SdlAudio>(impl->assets);
    return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(impl)));
}

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlBackend::~SdlBackend() = default;

SdlBackend::Mode SdlBackend::mode() const {
    return impl_->window ? Mode::Window : Mode::Offscreen;
}

bool SdlBackend::visible() const {
    if (!impl_->window) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}

Vec2 SdlBackend::windowPixels() const {
    int w = 0, h = 0;
    if (impl_->renderer) SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
    if (w <= 0 || h <= 0) return {1280, 720};
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlBackend::resize(int width, int height) {
    impl_->mustRedraw();
    if (impl_->window) {
        SDL_SetWindowSize(impl_->window, width, height);
        return;
    }
    std::string error;
    if (!impl_->makeOffscreen(width, height, &error))
        Log::error("Resize to " + std::to_string(width) + "x" + std::to_string(height) + " failed: " + error);
}

void SdlBackend::pollEvents(std::vector<InputEvent>& out) {
    if (!(impl_->subsystems & SDL_INIT_EVENTS)) return;
    Impl& d = *impl_;
    if (d.xConnection >= 0) {
        // Pumping the X connection reads its socket and walks Xlib's queue: a still window pumps it only when the
        // server sent something, after a frame was presented if the sync then queued events in Xlib (asked of
        // Xlib's queue itself where the display is known), or every PUMP_FRAMES frames whatever happens.
        constexpr int PUMP_FRAMES = 5;
        pollfd connection{d.xConnection, POLLIN, 0};
        const bool presented = std::exchange(d.pumpNext, false) && (!d.xDisplay || x11Queued(d.xDisplay) > 0);
        const bool due = presented || ++d.unpumped >= PUMP_FRAMES || poll(&connection, 1, 0) > 0 ||
                         SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
        if (!due) return;
        d.unpumped = 0;
    }
    Vec2 space = d.mouseSpace();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (d.wakeEvent != 0 && e.type == d.wakeEvent) {
            d.wakePushed = false;
            continue;
        }
        if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    impl_->mustRedraw();
                    break;
                default:
                    break;
            }
        }
        if (auto event = impl_->translator.translate(e, space)) out.push_back(std::move(*event));
    }
}

bool SdlBackend::takeRepaint() {
    // A painter that came or went (or stand-ins that now name their sprites) changes pictures already named.
    bool repainted =
        std::exchange(impl_->paintGeneration, SpritePainters::generation()) != SpritePainters::generation();
    return std::exchange(impl_->repaint, false) || repainted;
}

bool SdlBackend::waitForEvents(double seconds) {
    if (!impl_->window || !(impl_->subsystems & SDL_INIT_EVENTS)) return false;
    // Whole milliseconds, rounded up: the wait is one call (each wake costs the X11 event checks), and a wake a
    // fraction of a millisecond late is harmless where one early would cost a frame. A caller that must not run
    // early sleeps whatever may be left.
    const int ms = static_cast<int>(std::min(std::ceil(seconds * 1000), 1e6));
    if (ms <= 0) {
        SDL_PumpEvents();
        return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
    }
    Impl& d = *impl_;
    if (d.xConnection >= 0) {
        // SDL's own wait pumps the X connection before and after it (two reads of the socket), and the next
        // frame's pollEvents pumps it again: waiting on the socket itself leaves that one pump. Events already
        // taken into SDL's queue count, and so do X events read into Xlib's queue meanwhile (by a sync while
        // presenting): the next frame pumps them. A wake from another thread comes down the pipe.
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE) return true;
        if (d.xDisplay && x11Queued(d.xDisplay) > 0) {
            d.pumpNext = true;
            return true;
        }
        pollfd waits[2] = {{d.xConnection, POLLIN, 0}, {d.wakeRead, POLLIN, 0}};
        if (poll(waits, d.wakeRead >= 0 ? 2 : 1, ms) <= 0) return false;
        if (waits[1].revents & POLLIN) d.drainWakes();
        return true;
    }
    // With no event structure the event stays in the queue for pollEvents.
    return SDL_WaitEventTimeout(nullptr, ms) == 1;
}

void SdlBackend::wake() {
    Impl& d = *impl_;
    if (d.wakeWrite >= 0) {
        const char byte = 1;
        // A full pipe already wakes the wait.
        [[maybe_unused]] const ssize_t written = write(d.wakeWrite, &byte, 1);
        return;
    }
    if (d.wakeEvent == 0 || d.wakePushed.exchange(true)) return;
    SDL_Event e{};
    e.type = d.wakeEvent;
    if (SDL_PushEvent(&e) != 1) d.wakePushed = false;
}

bool SdlBackend::vsync() const {
    return impl_->vsync;
}

std::string SdlBackend::rendererName() const {
    SDL_RendererInfo info{};
    if (!impl_->renderer || SDL_GetRendererInfo(impl_->renderer, &info) != 0 || !info.name) return "none";
    return info.name;
}

void SdlBackend::present(const DrawList& list) {
    Impl& d = *impl_;
    if (!d.renderer || !d.drawer) return;
    d.pumpNext = true;
    const Vec2 px = windowPixels();
    const int w = static_cast<int>(px.x), h = static_cast<int>(px.y);
    if (std::exchange(d.presentedGeneration, SpritePainters::generation()) != SpritePainters::generation())
        d.redrawAll = true;
    bool whole = d.redrawAll || !d.keepsPixels || !d.changedAreas || w != d.shownW || h != d.shownH;
    d.lastAreas.clear();
    // Compared even when all is drawn: which items have settled decides how they are drawn.
    ChangedArea changed = changedArea(d.shown, list, d.shownSettled, WHOLE_REDRAW_SHARE,
                                      [&d](const std::string& sprite) { return d.drawer->inkReach(sprite); });
    d.shownSettled = changed.settled;
    if (!whole) {
        whole = changed.whole;
        // Whole pixels around each place, a little wider for pictures smoothed past their edges.
        const float k = static_cast<float>(w) / (list.screen.x > 0 ? list.screen.x : 1280.0f);
        for (const Rect& r : changed.rects) {
            const int x0 = std::max(0, static_cast<int>(std::floor(r.x * k)) - 2);
            const int y0 = std::max(0, static_cast<int>(std::floor(r.y * k)) - 2);
            const int x1 = std::min(w, static_cast<int>(std::ceil((r.x + r.w) * k)) + 2);
            const int y1 = std::min(h, static_cast<int>(std::ceil((r.y + r.h) * k)) + 2);
            if (x1 > x0 && y1 > y0) d.lastAreas.push_back({x0, y0, x1 - x0, y1 - y0});
        }
        // Widened places that now overlap become one, so that no item marked in one is cut by another.
        for (bool merged = true; merged;) {
            merged = false;
            for (std::size_t i = 0; i < d.lastAreas.size() && !merged; ++i)
                for (std::size_t j = i + 1; j < d.lastAreas.size() && !merged; ++j)
                    if (SDL_HasIntersection(&d.lastAreas[i], &d.lastAreas[j])) {
                        SDL_UnionRect(&d.lastAreas[i], &d.lastAreas[j], &d.lastAreas[i]);
                        d.lastAreas.erase(d.lastAreas.begin() + static_cast<std::ptrdiff_t>(j));
                        merged = true;
                    }
        }
    }
    // The list now on screen: where the two lined up, only the items that differed are taken (a resting table's
    // decorations), not the whole list again.
    if (changed.linedUp && d.shown.items.size() == list.items.size()) {
        for (const std::size_t k : changed.differing) d.shown.items[k] = list.items[k];
    } else {
        d.shown = list;
    }
    d.shownW = w, d.shownH = h;
    d.redrawAll = false;
    if (whole) {
        d.lastAreas.clear();
        d.drawer->render(list, w, h, {}, &d.shownSettled);
        SDL_RenderPresent(d.renderer);
        d.redrawn += 1;
        return;
    }
    if (d.lastAreas.empty()) return;  // only items that show nothing changed
    d.drawer->render(list, w, h, d.lastAreas, &d.shownSettled);
    double pixels = 0;
    for (const SDL_Rect& a : d.lastAreas) pixels += static_cast<double>(a.w) * a.h;
    d.redrawn += pixels / (static_cast<double>(w) * h);
    if (d.window) {
        // Only the redrawn places go to the display.
        SDL_RenderFlush(d.renderer);
        SDL_UpdateWindowSurfaceRects(d.window, d.lastAreas.data(), static_cast<int>(d.lastAreas.size()));
    } else {
        SDL_RenderPresent(d.renderer);
    }
}

void SdlBackend::setChangedAreaDrawing(bool on) {
    impl_->changedAreas = on;
    impl_->redrawAll = true;
}

double SdlBackend::redrawnWindows() const {
    return impl_->redrawn;
}

const TextMeasurer& SdlBackend::textMeasurer() const {
    return impl_->measurer;
}

const SdlTextMeasurer& SdlBackend::sdlTextMeasurer() const {
    return impl_->measurer;
}

AudioSink& SdlBackend::audio() {
    if (impl_->sound) return *impl_->sound;
    return impl_->silent;
}

void SdlBackend::setTextInput(bool on) {
    if (on == impl_->textInput) return;
    impl_->textInput = on;
    if (!impl_->window) return;
    if (on) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

SdlBackend::Pixels SdlBackend::readPixels() const {
    Pixels out;
    if (impl_->target) {
        SDL_Surface* s = impl_->target;
        out.width = s->w, out.height = s->h;
        out.argb.resize(static_cast<std::size_t>(s->w) * s->h);
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y)
            std::memcpy(&out.argb[static_cast<std::size_t>(y) * s->w], static_cast<char*>(s->pixels) + y * s->pitch,
                        static_cast<std::size_t>(s->w) * 4);
        SDL_UnlockSurface(s);
        return out;
    }
    Vec2 px = windowPixels();
    out.width = static_cast<int>(px.x), out.height = static_cast<int>(px.y);
    out.argb.resize(static_cast<std::size_t>(out.width) * out.height);
    if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out.argb.data(), out.width * 4) != 0)
        out = {};
    return out;
}

bool SdlBackend::saveScreenshot(const std::string& path) const {
    Pixels p = readPixels();
    if (p.argb.empty()) {
        Log::error("Screenshot: no picture to write");
        return false;
    }
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(p.argb.data(), p.width, p.height, 32, p.width * 4, SDL_PIXELFORMAT_ARGB8888);
    bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) Log::error("Screenshot " + path + " not written: " + IMG_GetError());
    if (s) SDL_FreeSurface(s);
    return ok;
}

void SdlBackend::addBundle(std::shared_ptr<ContentBundle> bundle) {
    impl_->assets.addBundle(std::move(bundle));
    impl_->mustRedraw();
}

void SdlBackend::removeBundle(const std::string& bundleName) {
    impl_->assets.removeBundle(bundleName);
    impl_->mustRedraw();
}

ImageDecoder SdlBackend::imageDecoder() {
    // A sprite that arrives changes the picture of a draw list that already named it.
    return [impl = impl_.get(), decode = impl_->sprites.imageDecoder()](
               const std::string& name, std::shared_ptr<const std::vector<std::uint8_t>> bytes) {
        auto sprite = decode(name, std::move(bytes));
        if (sprite) impl->mustRedraw();
        return sprite;
    };
}

void SdlBackend::prepareSprites(const std::vector<std::string>& names) {
    impl_->sprites.prepare(names);
}

void SdlBackend::paintAhead(const std::vector<std::string>& sprites, const std::vector<Vec2>& sizes) {
    if (impl_->drawer) impl_->drawer->askPaintAhead(sprites, sizes);
}

bool SdlBackend::addSprite(const std::string& name, const std::vector<std::uint8_t>& encoded) {
    auto picture = SpriteStore::decode(encoded);
    if (!picture) return false;
    impl_->sprites.add(name, std::move(picture));
    impl_->mustRedraw();
    return true;
}

bool SdlBackend::hasSprite(const std::string& name) const {
    return impl_->sprites.find(name) != nullptr;
}

std::size_t SdlBackend::textTextureCount() const {
    return impl_->drawer ? impl_->drawer->textTextureCount() : 0;
}

std::size_t SdlBackend::turnSourceBytes() const {
    return impl_->drawer ? impl_->drawer->turnSourceBytes() : 0;
}

std::size_t SdlBackend::pictureBytes() const {
    return impl_->sprites.bundleBytes();
}

std::size_t SdlBackend::sharedTurnCount() const {
    return impl_->drawer ? impl_->drawer->sharedTurnCount() : 0;
}

std::size_t SdlBackend::composedTurnCount() const {
    return impl_->drawer ? impl_->drawer->composedTurnCount() : 0;
}

std::size_t SdlBackend::underlayRestores() const {
    return impl_->drawer ? impl_->drawer->underlayRestores() : 0;
}

std::size_t SdlBackend::skewedCoreAreas() const {
    return impl_->drawer ? impl_->drawer->skewedCoreAreas() : 0;
}

std::size_t SdlBackend::uprightCoreAreas() const {
    return impl_->drawer ? impl_->drawer->uprightCoreAreas() : 0;
}

std::size_t SdlBackend::heldCoreAreas() const {
    return impl_->drawer ? impl_->drawer->heldCoreAreas() : 0;
}

std::size_t SdlBackend::paintedWhileDrawing() const {
    return impl_->drawer ? impl_->drawer->paintedWhileDrawing() : 0;
}

}  // namespace engine
