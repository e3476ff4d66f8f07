#include "engine/backend/sdl/StandIns.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/FontSet.h"

namespace engine {

namespace {

struct Rgba {
    float r, g, b, a = 1;
};

constexpr Rgba hex(std::uint32_t rgb, float a = 1) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a};
}

Rgba mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba shade(Rgba c, float amount) {  // > 0 lighter, < 0 darker
    Rgba to = amount > 0 ? Rgba{1, 1, 1, c.a} : Rgba{0, 0, 0, c.a};
    return mix(c, to, std::fabs(amount));
}

// Straight-alpha "over" painting on an ARGB8888 surface, with anti-aliased rounded rectangles.
class Painter {
  public:
    explicit Painter(SDL_Surface* s)
        : s_(s), px_(static_cast<std::uint32_t*>(s->pixels)), stride_(s->pitch / 4), w_(s->w), h_(s->h) {}

    void blend(int x, int y, Rgba c, float coverage) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        float sa = c.a * coverage;
        if (sa <= 0.002f) return;
        std::uint32_t& d = px_[y * stride_ + x];
        float da = ((d >> 24) & 0xFF) / 255.0f;
        float dr = ((d >> 16) & 0xFF) / 255.0f, dg = ((d >> 8) & 0xFF) / 255.0f, db = (d & 0xFF) / 255.0f;
        float oa = sa + da * (1 - sa);
        auto ch = [&](float s, float dd) { return (s * sa + dd * da * (1 - sa)) / oa; };
        auto byte = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        d = (byte(oa) << 24) | (byte(ch(c.r, dr)) << 16) | (byte(ch(c.g, dg)) << 8) | byte(ch(c.b, db));
    }

    // Signed distance from a pixel centre to the rounded rectangle's edge (negative inside).
    static float distance(float px, float py, float x, float y, float w, float h, float r) {
        float cx = x + w / 2, cy = y + h / 2;
        float qx = std::fabs(px - cx) - (w / 2 - r), qy = std::fabs(py - cy) - (h / 2 - r);
        float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
    }

    // Filled, with a colour from top to bottom; `shadeAt` may alter the colour per pixel (patterns).
    template <class F>
    void fill(float x, float y, float w, float h, float r, Rgba top, Rgba bottom, F&& shadeAt) {
        r = std::clamp(r, 0.0f, std::min(w, h) / 2);
        int x0 = std::max(0, static_cast<int>(x) - 1), x1 = std::min(w_, static_cast<int>(x + w) + 1);
        int y0 = std::max(0, static_cast<int>(y) - 1), y1 = std::min(h_, static_cast<int>(y + h) + 1);
        for (int py = y0; py < y1; ++py) {
            float t = h > 1 ? std::clamp((py + 0.5f - y) / h, 0.0f, 1.0f) : 0;
            Rgba row = mix(top, bottom, t);
            for (int pxx = x0; pxx < x1; ++pxx) {
                float d = distance(pxx + 0.5f, py + 0.5f, x, y, w, h, r);
                float cov = std::clamp(0.5f - d, 0.0f, 1.0f);
                if (cov > 0) blend(pxx, py, shadeAt(row, pxx, py), cov);
            }
        }
    }
    void fill(float x, float y, float w, float h, float r, Rgba top, Rgba bottom) {
        fill(x, y, w, h, r, top, bottom, [](Rgba c, int, int) { return c; });
    }

    // A line of the given thickness just inside the edge.
    void stroke(float x, float y, float w, float h, float r, float thickness, Rgba c) {
        r = std::clamp(r, 0.0f, std::min(w, h) / 2);
        for (int py = std::max(0, static_cast<int>(y) - 1); py < std::min(h_, static_cast<int>(y + h) + 1); ++py)
            for (int pxx = std::max(0, static_cast<int>(x) - 1); pxx < std::min(w_, static_cast<int>(x + w) + 1);
                 ++pxx) {
                float d = distance(pxx + 0.5f, py + 0.5f, x, y, w, h, r);
                float cov = std::clamp(0.5f - d, 0.0f, 1.0f) * std::clamp(d + thickness + 0.5f, 0.0f, 1.0f);
                if (cov > 0) blend(pxx, py, c, cov);
            }
    }

  private:
    SDL_Surface* s_;
    std::uint32_t* px_;
    int stride_, w_, h_;
};

}  // namespace

// A glyph run rendered white, with the rectangle its ink covers. Kept by text, size and weight: a deck of
// stand-ins draws the same suit glyphs again and again.
struct StandInInk {
    std::shared_ptr<SDL_Surface> surf;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // ink bounds, x1/y1 exclusive
    int w() const { return x1 - x0; }
    int h() const { return y1 - y0; }
};

namespace {

using Ink = StandInInk;

struct InkSource {
    FontSet& fonts;
    std::map<std::string, std::shared_ptr<const StandInInk>>& kept;
};

constexpr std::size_t MAX_INKS = 512;

bool inkOf(InkSource& src, std::string_view text, int px, bool bold, Ink& ink) {
    px = std::max(px, 4);
    std::string key(text);
    key += '\0';
    key += std::to_string(px) + (bold ? "b" : "r");
    if (auto it = src.kept.find(key); it != src.kept.end()) {
        ink = *it->second;
        return ink.surf && ink.x1 > ink.x0;
    }
    auto made = std::make_shared<StandInInk>();
    int baseline = 0;
    if (SDL_Surface* s = src.fonts.renderLine(text, px, bold, false, &baseline)) {
        made->surf.reset(s, SDL_FreeSurface);
        auto* p = static_cast<std::uint32_t*>(s->pixels);
        int stride = s->pitch / 4;
        made->x0 = s->w, made->y0 = s->h, made->x1 = 0, made->y1 = 0;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                if ((p[y * stride + x] >> 24) > 24) {
                    made->x0 = std::min(made->x0, x), made->x1 = std::max(made->x1, x + 1);
                    made->y0 = std::min(made->y0, y), made->y1 = std::max(made->y1, y + 1);
                }
    }
    if (src.kept.size() >= MAX_INKS) src.kept.clear();
    src.kept.emplace(std::move(key), made);
    ink = *made;
    return ink.surf && ink.x1 > ink.x0;
}

// Paints the ink with its top-left corner at (x, y); turned half round it is painted upside down.
void paintInk(Painter& painter, const Ink& ink, int x, int y, Rgba c, bool upsideDown = false) {
    auto* p = static_cast<const std::uint32_t*>(ink.surf->pixels);
    int stride = ink.surf->pitch / 4;
    for (int iy = 0; iy < ink.h(); ++iy)
        for (int ix = 0; ix < ink.w(); ++ix) {
            int sx = upsideDown ? ink.x1 - 1 - ix : ink.x0 + ix;
            int sy = upsideDown ? ink.y1 - 1 - iy : ink.y0 + iy;
            float a = ((p[sy * stride + sx] >> 24) & 0xFF) / 255.0f;
            if (a > 0) painter.blend(x + ix, y + iy, c, a);
        }
}

void paintCentred(Painter& painter, const Ink& ink, float cx, float cy, Rgba c, bool upsideDown = false) {
    paintInk(painter, ink, static_cast<int>(std::lround(cx - ink.w() / 2.0f)),
             static_cast<int>(std::lround(cy - ink.h() / 2.0f)), c, upsideDown);
}

// Ink of a glyph scaled so that its height is close to `height` pixels, and narrower than `maxWidth` ("10").
bool inkOfHeight(InkSource& src, std::string_view text, float height, bool bold, Ink& ink, float maxWidth = 1e9f) {
    int px = std::max(4, static_cast<int>(std::lround(height * 1.35f)));
    if (!inkOf(src, text, px, bold, ink)) return false;
    if (ink.h() <= 0) return true;
    float k = std::min(height / ink.h(), maxWidth / std::max(ink.w(), 1));
    int better = std::max(4, static_cast<int>(std::lround(px * k)));
    if (std::abs(better - px) <= 1) return true;
    return inkOf(src, text, better, bold, ink);
}

SDL_Surface* newSurface(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32, SDL_PIXELFORMAT_ARGB8888);
    if (s) SDL_FillRect(s, nullptr, 0x00FFFFFF);
    return s;
}

std::uint32_t fnv(std::string_view s) {
    std::uint32_t h = 2166136261u;
    for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

std::string baseName(std::string_view name) {
    std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    return std::string(name);
}

bool contains(const std::string& lower, std::string_view word) {
    return lower.find(word) != std::string::npos;
}

// Pip places for the number cards in a unit box (x across three columns, y from top to bottom row).
struct Pip {
    float x, y;
};
const std::vector<Pip>& pipsFor(int rank) {
    static const std::array<std::vector<Pip>, 11> layouts = [] {
        std::array<std::vector<Pip>, 11> l;
        l[2] = {{0.5f, 0}, {0.5f, 1}};
        l[3] = {{0.5f, 0}, {0.5f, 0.5f}, {0.5f, 1}};
        l[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        l[5] = {{0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 1}, {1, 1}};
        l[6] = {{0, 0}, {1, 0}, {0, 0.5f}, {1, 0.5f}, {0, 1}, {1, 1}};
        l[7] = {{0, 0}, {1, 0}, {0.5f, 0.25f}, {0, 0.5f}, {1, 0.5f}, {0, 1}, {1, 1}};
        l[8] = {{0, 0}, {1, 0}, {0.5f, 0.25f}, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.75f}, {0, 1}, {1, 1}};
        const float t = 1.0f / 3, u = 2.0f / 3;
        l[9] = {{0, 0}, {1, 0}, {0, t}, {1, t}, {0.5f, 0.5f}, {0, u}, {1, u}, {0, 1}, {1, 1}};
        l[10] = {{0, 0}, {1, 0}, {0.5f, 1.0f / 6}, {0, t}, {1, t}, {0, u}, {1, u}, {0.5f, 5.0f / 6}, {0, 1}, {1, 1}};
        return l;
    }();
    static const std::vector<Pip> none;
    return rank >= 2 && rank <= 10 ? layouts[rank] : none;
}

constexpr Rgba CARD_RED = hex(0xC8102E);
constexpr Rgba CARD_BLACK = hex(0x1B1B22);

}  // namespace

SDL_Surface* StandIns::draw(std::string_view spriteName, int w, int h, bool tinted) {
    CardFace face = CardFace::fromSpriteName(spriteName);
    return face.isCard() ? card(face, w, h) : panel(spriteName, w, h, tinted);
}

SDL_Surface* StandIns::card(const CardFace& face, int w, int h) {
    InkSource inks{fonts_, inks_};
    SDL_Surface* s = newSurface(w, h);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    Painter p(s);
    // A soft shadow in a thin margin at the right and bottom lifts the card off the table.
    float m = std::max(1.0f, std::round(0.03f * static_cast<float>(w)));
    float W = static_cast<float>(w) - m, H = static_cast<float>(h) - m;
    float r = std::max(2.0f, 0.08f * std::min(W, H));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float d = Painter::distance(x + 0.5f, y + 0.5f, m, m, W, H, r);
            float a = std::clamp((m - d) / (2 * m), 0.0f, 1.0f);
            if (a > 0) p.blend(x, y, hex(0x000000, 0.32f), a * a);
        }

    p.fill(0, 0, W, H, r, hex(0xFFFFFF), hex(0xECE9E1));
    p.stroke(0, 0, W, H, r, std::max(1.0f, W / 90), hex(0x000000, 0.35f));

    if (face.kind == CardFace::Kind::Back) {
        float inset = std::max(2.0f, 0.07f * W);
        float period = std::max(5.0f, W / 7), line = std::max(1.0f, period * 0.16f);
        p.fill(inset, inset, W - 2 * inset, H - 2 * inset, r * 0.6f, hex(0x2B4F99), hex(0x16295A),
               [&](Rgba c, int x, int y) {
                   float u = std::fmod(static_cast<float>(x + y), period);
                   float v = std::fmod(static_cast<float>(x - y) + 1000 * period, period);
                   return (u < line || v < line) ? shade(c, 0.22f) : c;
               });
        p.stroke(inset, inset, W - 2 * inset, H - 2 * inset, r * 0.6f, std::max(1.0f, W / 60), hex(0xE3B341, 0.8f));
        float d = std::min(W, H) * 0.34f;
        p.fill(W / 2 - d / 2, H / 2 - d / 2, d, d, d / 2, hex(0x16295A), hex(0x0F1D40));
        p.stroke(W / 2 - d / 2, H / 2 - d / 2, d, d, d / 2, std::max(1.0f, W / 60), hex(0xE3B341));
        Ink gem;
        if (inkOfHeight(inks, "\xE2\x97\x86", d * 0.5f, false, gem)) paintCentred(p, gem, W / 2, H / 2, hex(0xE3B341));
        SDL_UnlockSurface(s);
        return s;
    }

    if (face.kind == CardFace::Kind::Chan) {
        Rgba ink = face.suit == 2 ? CARD_RED : face.suit == 1 ? hex(0x1E5E3A) : CARD_BLACK;
        p.fill(1, 1, W - 2, H - 2, r, hex(0xFBF3DF), hex(0xEEDFBC));
        p.stroke(W * 0.12f, H * 0.05f, W * 0.76f, H * 0.9f, r * 0.5f, std::max(1.0f, W / 40),
                 mix(ink, hex(0xFBF3DF), 0.4f));
        Ink digit, word;
        if (inkOfHeight(inks, face.rankText(), H * 0.16f, true, digit)) {
            paintCentred(p, digit, W / 2, H * 0.2f, ink);
            paintCentred(p, digit, W / 2, H * 0.8f, ink, true);
        }
        if (inkOfHeight(inks, face.suitGlyph(), std::min(H * 0.07f, W * 0.16f), true, word))
            paintCentred(p, word, W / 2, H * 0.5f, ink);
        SDL_UnlockSurface(s);
        return s;
    }

    Rgba ink = face.red() ? CARD_RED : CARD_BLACK;
    std::string rank = face.rankText(), suit = face.suitGlyph();
    // Corner index: rank over suit, top-left, and the same turned half round at the bottom-right.
    Ink rankInk, suitInk;
    float indexH = H * 0.13f;
    bool haveRank = inkOfHeight(inks, rank, indexH, true, rankInk, W * 0.19f);
    bool haveSuit = inkOfHeight(inks, suit, indexH * 0.8f, false, suitInk);
    float ix = W * 0.13f;  // centre of the index column
    if (haveRank) {
        float cy = H * 0.06f + rankInk.h() / 2.0f;
        paintCentred(p, rankInk, ix, cy, ink);
        paintCentred(p, rankInk, W - ix, H - cy, ink, true);
    }
    if (haveSuit) {
        float cy = H * 0.06f + (haveRank ? rankInk.h() : 0) + H * 0.03f + suitInk.h() / 2.0f;
        paintCentred(p, suitInk, ix, cy, ink);
        paintCentred(p, suitInk, W - ix, H - cy, ink, true);
    }

    const auto& pips = pipsFor(face.rank);
    if (face.rank >= 11 && face.rank <= 13) {
        float fx = W * 0.24f, fy = H * 0.17f, fw = W * 0.52f, fh = H * 0.66f;
        p.fill(fx, fy, fw, fh, r * 0.5f, mix(ink, hex(0xFFFFFF), 0.86f), mix(ink, hex(0xFFFFFF), 0.74f));
        p.stroke(fx, fy, fw, fh, r * 0.5f, std::max(1.0f, W / 70), mix(ink, hex(0xFFFFFF), 0.2f));
        Ink big, small;
        if (inkOfHeight(inks, rank, fh * 0.38f, true, big)) paintCentred(p, big, W / 2, fy + fh * 0.38f, ink);
        if (inkOfHeight(inks, suit, fh * 0.2f, false, small)) paintCentred(p, small, W / 2, fy + fh * 0.76f, ink);
    } else if (pips.empty() || W < 44) {
        // The ace, and any card too small for a pip layout: one large suit in the middle.
        Ink big;
        float size = face.rank == 1 ? std::min(H * 0.36f, W * 0.5f) : std::min(H * 0.3f, W * 0.42f);
        if (inkOfHeight(inks, suit, size, false, big)) paintCentred(p, big, W / 2, H / 2, ink);
    } else {
        Ink pip;
        // Pip columns kept clear of the corner indexes.
        float boxX = W * 0.34f, boxW = W * 0.32f, boxY = H * 0.2f, boxH = H * 0.6f;
        if (inkOfHeight(inks, suit, std::min(H * 0.11f, W * 0.18f), false, pip))
            for (const Pip& at : pips) paintCentred(p, pip, boxX + at.x * boxW, boxY + at.y * boxH, ink, at.y > 0.5f);
    }
    SDL_UnlockSurface(s);
    return s;
}

SDL_Surface* StandIns::panel(std::string_view spriteName, int w, int h, bool tinted) {
    InkSource inks{fonts_, inks_};
    SDL_Surface* s = newSurface(w, h);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    Painter p(s);
    float W = static_cast<float>(w), H = static_cast<float>(h);
    std::string label = baseName(spriteName);
    std::string lower = label;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));

    static constexpr std::array<Rgba, 10> palette{hex(0x2A9D8F), hex(0x4A5FC1), hex(0xE9A23B), hex(0xE76F51),
                                                  hex(0x6A994E), hex(0x8E5A9B), hex(0x4F6D7A), hex(0x277DA1),
                                                  hex(0xC44569), hex(0xC9A227)};
    Rgba base = tinted ? hex(0xF4F4F4) : palette[fnv(lower) % palette.size()];

    bool felt = contains(lower, "table") || contains(lower, "felt");
    bool backdrop = felt || contains(lower, "bg") || contains(lower, "background");
    if (backdrop) {
        // A backdrop: no corners or label, lit from the middle like cloth under a lamp.
        if (felt && !tinted) base = hex(0x1F6E4A);
        Rgba centre = shade(base, 0.12f), edge = shade(base, -0.45f);
        float cx = W / 2, cy = H / 2, reach2 = cx * cx + cy * cy;
        // The light falls off with the square of the distance: a table by that square needs no root per pixel.
        auto b = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
        std::array<std::uint32_t, 1024> ramp{}, weaveRamp{};
        for (std::size_t i = 0; i < ramp.size(); ++i) {
            Rgba c = mix(centre, edge, static_cast<float>(i) / (ramp.size() - 1));
            // A faint weave keeps large areas from looking flat.
            Rgba wv = shade(c, 0.015f);
            ramp[i] = 0xFF000000u | (b(c.r) << 16) | (b(c.g) << 8) | b(c.b);
            weaveRamp[i] = 0xFF000000u | (b(wv.r) << 16) | (b(wv.g) << 8) | b(wv.b);
        }
        auto* px = static_cast<std::uint32_t*>(s->pixels);
        int stride = s->pitch / 4;
        for (int y = 0; y < h; ++y) {
            float dy = (y + 0.5f - cy) * 1.3f;
            for (int x = 0; x < w; ++x) {
                float dx = x + 0.5f - cx;
                float t2 = std::min((dx * dx + dy * dy) / reach2, 1.0f);
                auto i = static_cast<std::size_t>(t2 * (ramp.size() - 1));
                px[y * stride + x] = ((x * 7 + y * 13) % 5 == 0) ? weaveRamp[i] : ramp[i];
            }
        }
        SDL_UnlockSurface(s);
        return s;
    }

    float r = std::min(std::min(W, H) * 0.22f, 18.0f);
    p.fill(0, 0, W, H, r, shade(base, 0.16f), shade(base, -0.14f));
    p.stroke(0, 0, W, H, r, std::max(1.0f, std::min(W, H) / 40), hex(0x000000, 0.28f));
    if (H >= 10) p.stroke(1, 1, W - 2, H * 0.5f, r, 1, hex(0xFFFFFF, 0.18f));

    Rgba labelColour = tinted ? hex(0x202020, 0.6f) : hex(0xFFFFFF, 0.8f);
    if (W >= 56 && H >= 28) {
        std::string text = label;
        std::replace(text.begin(), text.end(), '_', ' ');
        int px = static_cast<int>(std::clamp(H * 0.2f, 10.0f, 16.0f));
        Ink ink;
        if (!text.empty() && inkOf(inks, text, px, false, ink)) {
            int pad = std::max(4, static_cast<int>(r * 0.6f));
            paintInk(p, ink, pad, pad, labelColour);
        }
    } else if (std::min(W, H) >= 10 && !label.empty()) {
        // Too small for words: the first letter as a badge.
        std::string letter(1, static_cast<char>(std::toupper(static_cast<unsigned char>(label[0]))));
        Ink ink;
        if (inkOfHeight(inks, letter, std::min(W, H) * 0.5f, true, ink))
            paintCentred(p, ink, W / 2, H / 2, labelColour);
    }
    SDL_UnlockSurface(s);
    return s;
}

}  // namespace engine
