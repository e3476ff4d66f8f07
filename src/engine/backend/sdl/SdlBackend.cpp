#include "engine/backend/sdl/SdlBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <cstring>

#include "engine/Log.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/AssetStore.h"
#include "engine/backend/sdl/EventTranslator.h"
#include "engine/backend/sdl/FontSet.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SdlTextMeasurer.h"
#include "engine/backend/sdl/SpriteStore.h"

namespace engine {

struct SdlBackend::Impl {
    Options options;
    Uint32 subsystems = 0;
    SDL_Window* window = nullptr;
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

    ~Impl() {
        sound.reset();
        drawer.reset();  // its textures and the sprites' textures go before the renderer
        if (renderer) SDL_DestroyRenderer(renderer);
        if (target) SDL_FreeSurface(target);
        if (window) SDL_DestroyWindow(window);
        if (subsystems) SDL_QuitSubSystem(subsystems);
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
        drawer.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (target) SDL_FreeSurface(target);
        target = surface, renderer = r;
        drawer = std::make_unique<SdlRenderer>(renderer, fonts, sprites);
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
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer) {
            if (error) *error = std::string("renderer: ") + SDL_GetError();
            return false;
        }
        drawer = std::make_unique<SdlRenderer>(renderer, fonts, sprites);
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
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) impl->subsystems |= SDL_INIT_EVENTS;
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
    Vec2 space = impl_->mouseSpace();
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (auto event = impl_->translator.translate(e, space)) out.push_back(std::move(*event));
}

void SdlBackend::present(const DrawList& list) {
    if (!impl_->renderer || !impl_->drawer) return;
    Vec2 px = windowPixels();
    impl_->drawer->render(list, static_cast<int>(px.x), static_cast<int>(px.y));
    SDL_RenderPresent(impl_->renderer);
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
}

void SdlBackend::removeBundle(const std::string& bundleName) {
    impl_->assets.removeBundle(bundleName);
}

ImageDecoder SdlBackend::imageDecoder() {
    return impl_->sprites.imageDecoder();
}

bool SdlBackend::addSprite(const std::string& name, const std::vector<std::uint8_t>& encoded) {
    auto picture = SpriteStore::decode(encoded);
    if (!picture) return false;
    impl_->sprites.add(name, std::move(picture));
    return true;
}

bool SdlBackend::hasSprite(const std::string& name) const {
    return impl_->sprites.find(name) != nullptr;
}

std::size_t SdlBackend::textTextureCount() const {
    return impl_->drawer ? impl_->drawer->textTextureCount() : 0;
}

}  // namespace engine
