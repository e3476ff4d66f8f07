#pragma once
// An offscreen SDL backend behind an engine on the manual clock, for tests that look at drawn pixels. Header
// only: the tests that use it link the SDL backend themselves.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/widgets/Image.h"

namespace sdltest {

constexpr std::uint32_t BACKGROUND = 0xFF000000;  // the rig draws on a black full-screen rectangle

struct Rig {
    engine::SdlBackend* sdl = nullptr;
    std::unique_ptr<engine::Engine> engine;

    explicit Rig(int w = 1280, int h = 720) {
        engine::SdlBackend::Options o;
        o.mode = engine::SdlBackend::Mode::Offscreen;
        o.width = w, o.height = h;
        o.sound = false;
        std::string error;
        auto b = engine::SdlBackend::create(o, &error);
        EXPECT_TRUE(b) << error;
        sdl = b.get();
        engine = std::make_unique<engine::Engine>(std::move(b));
        engine::Node& bg = engine::Node::create("Black");
        bg.transform().setAnchors({0, 0}, {1, 1});
        bg.add<engine::Image>().setColour(engine::Colour::black());
    }
    engine::SdlBackend::Pixels shot() {
        engine->frames(1);
        return sdl->readPixels();
    }
};

// A node placed by its top-left corner in screen units.
inline engine::Node& at(const std::string& name, engine::Rect r) {
    engine::Node& n = engine::Node::create(name);
    n.transform().setAnchor({0, 1});
    n.transform().setPivot({0, 1});
    n.transform().setAnchoredPosition({r.x, -r.y});
    n.transform().setSize({r.w, r.h});
    return n;
}

inline int channel(std::uint32_t p, int shift) {
    return static_cast<int>((p >> shift) & 0xFF);
}

// Each of red, green and blue within `tolerance` of the given values.
inline bool near(std::uint32_t p, int r, int g, int b, int tolerance) {
    return std::abs(channel(p, 16) - r) <= tolerance && std::abs(channel(p, 8) - g) <= tolerance &&
           std::abs(channel(p, 0) - b) <= tolerance;
}

// The surface as PNG bytes; the surface is freed.
inline std::vector<std::uint8_t> pngOf(SDL_Surface* s) {
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(s->w) * s->h * 5 + (1 << 16));
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    EXPECT_EQ(IMG_SavePNG_RW(s, rw, 0), 0);
    buffer.resize(static_cast<std::size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return buffer;
}

// A PNG of w x h pixels in one colour.
inline std::vector<std::uint8_t> pngOf(int w, int h, std::uint32_t argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    return pngOf(s);
}

}  // namespace sdltest
