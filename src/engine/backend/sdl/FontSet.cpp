/*
 * Measures and draws single lines of text that may mix Thai with other scripts. A line is cut into
 * segments by face, each segment gets a font from a cache keyed by face, size and style, and the
 * pieces are measured or drawn one after another. Measuring and drawing share the same cutting and
 * the same fonts, so their widths agree. Font files are read into memory once and shared by every
 * size opened from them. A missing font yields no text rather than a failure.
 */
#include "engine/backend/sdl/FontSet.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Log.h"
#include "engine/backend/sdl/Utf8.h"

namespace engine {

namespace {

// Outside these sizes font gives null: text measures zero wide and nothing is drawn.
constexpr int MIN_PX = 4;
constexpr int MAX_PX = 512;

std::string firstExisting(std::initializer_list<const char*> paths) {
    std::error_code ec;
    // The error code form of exists does not throw, so an unreadable path just counts as absent.
    for (const char* p : paths)
        if (std::filesystem::exists(p, ec)) return p;
    return {};
}

// Digits, spaces, punctuation and combining marks belong to no face of their own. They stay with
// the segment before them, which avoids needless cuts and keeps a mark in the same font as its
// letter.
bool neutral(char32_t cp) {
    if (cp < 0x80) return !((cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z'));
    return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x2000 && cp <= 0x206F);
}

}  // namespace

FontSet::FontSet() {
    latinPath_ = firstExisting({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
    latinBoldPath_ = firstExisting({"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"});
    // Loma is the default Thai sans of the TLWG set; the others are kept as spares.
    thaiPath_ =
        firstExisting({"/usr/share/fonts/truetype/tlwg/Loma.ttf", "/usr/share/fonts/truetype/tlwg/Garuda.ttf",
                       "/usr/share/fonts/truetype/tlwg/Waree.ttf", "/usr/share/fonts/truetype/tlwg/Umpush.ttf"});
    thaiBoldPath_ =
        firstExisting({"/usr/share/fonts/truetype/tlwg/Loma-Bold.ttf", "/usr/share/fonts/truetype/tlwg/Garuda-Bold.ttf",
                       "/usr/share/fonts/truetype/tlwg/Waree-Bold.ttf"});
    if (latinPath_.empty()) Log::warning("No DejaVu Sans font: text is not drawn");
    if (thaiPath_.empty()) Log::warning("No Thai font (fonts-thai-tlwg): Thai text is drawn with DejaVu");
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) {
        Log::error(std::string("SDL_ttf did not start: ") + TTF_GetError());
        latinPath_.clear();
    }
}

FontSet::~FontSet() {
    // Fonts must be closed before TTF_Quit. The file bytes they read from are members, so they
    // still exist while this body runs. The cache also holds nulls for fonts that did not open.
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ttfReady_) TTF_Quit();
}

std::vector<FontSet::Segment> FontSet::segments(std::string_view s) {
    std::vector<Segment> out;
    std::size_t i = 0, start = 0;
    bool have = false;
    Face face = Face::Latin;
    while (i < s.size()) {
        std::size_t at = i;
        char32_t cp = utf8::next(s, i);
        // Neutral characters at the very start have no segment to join, so the first one opens a
        // Latin segment. "Hi, " followed by Thai letters and " 5" gives two segments: "Hi, " in
        // Latin, and the Thai letters with " 5" in Thai.
        if (neutral(cp) && have) continue;
        Face f = cp >= 0x0E00 && cp <= 0x0E7F ? Face::Thai : Face::Latin;
        if (!have) {
            face = f, have = true;
        } else if (f != face) {
            out.push_back({s.substr(start, at - start), face});
            start = at, face = f;
        }
    }
    if (start < s.size()) out.push_back({s.substr(start), face});
    return out;
}

TTF_Font* FontSet::font(Face face, int px, bool bold, bool italic) {
    if (!ttfReady_ || px < MIN_PX || px > MAX_PX) return nullptr;
    Key key{static_cast<int>(face), px, bold, italic};
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    const std::string* path = nullptr;
    bool synthesiseBold = false;
    if (face == Face::Thai && !thaiPath_.empty()) {
        path = bold && !thaiBoldPath_.empty() ? &thaiBoldPath_ : &thaiPath_;
        // Without a bold file the regular one is used and SDL_ttf thickens the letters; a real
        // bold file must not be thickened again.
        synthesiseBold = bold && thaiBoldPath_.empty();
    } else if (!latinPath_.empty()) {
        path = bold && !latinBoldPath_.empty() ? &latinBoldPath_ : &latinPath_;
        synthesiseBold = bold && latinBoldPath_.empty();
    }
    TTF_Font* f = path ? open(*path, px) : nullptr;
    if (f) {
        int style = (synthesiseBold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
        TTF_SetFontStyle(f, style);
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        if (face == Face::Thai) TTF_SetFontScriptName(f, "Thai");
    } else if (path) {
        Log::error("Font " + *path + " did not open: " + TTF_GetError());
    }
    // Failures are cached as null too, so a font that does not open is tried and logged once for
    // each key, not on every draw.
    fonts_[key] = f;
    return f;
}

TTF_Font* FontSet::open(const std::string& path, int px) {
    auto it = files_.find(path);
    if (it == files_.end()) {
        std::vector<char> bytes;
        std::ifstream in(path, std::ios::binary);
        if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        it = files_.emplace(path, std::move(bytes)).first;
    }
    const std::vector<char>& bytes = it->second;
    // A file that could not be read leaves an empty entry, and opening by path lets SDL_ttf report
    // the error that font logs.
    if (bytes.empty()) return TTF_OpenFont(path.c_str(), px);
    // SDL does not copy this memory and the font goes on reading from it, so an entry of files_
    // must stay unchanged while any font from it is open. The 1 below makes the font close the
    // stream itself.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
}

int FontSet::widthPx(std::string_view utf8, int px, bool bold, bool italic) {
    int total = 0;
    for (const Segment& seg : segments(utf8)) {
        TTF_Font* f = font(seg.face, px, bold, italic);
        if (!f) continue;
        int w = 0, h = 0;
        // The view need not end in a zero byte, which SDL_ttf needs, hence the string copy.
        if (TTF_SizeUTF8(f, std::string(seg.text).c_str(), &w, &h) == 0) total += w;
    }
    return total;
}

int FontSet::ascentPx(int px) {
    TTF_Font* f = font(Face::Latin, px);
    return f ? TTF_FontAscent(f) : px;
}

int FontSet::heightPx(int px) {
    TTF_Font* f = font(Face::Latin, px);
    return f ? TTF_FontHeight(f) : px;
}

// Gives a surface the caller must free, with baseline set to the rows from its top down to the
// baseline. On failure it returns null and leaves baseline alone.
SDL_Surface* FontSet::renderSegment(TTF_Font* f, std::string_view text, int* baseline) {
    std::string s(text);
    SDL_Surface* raw = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
    if (!raw) return nullptr;
    SDL_Surface* surf = raw->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? raw
                            : SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    if (surf != raw) SDL_FreeSurface(raw);
    if (!surf) return nullptr;
    // SDL_ttf makes the surface taller than the font box when a mark reaches beyond it (the circumflex and acute
    // of "Ế", the dot of "Ặ"). The glyph extents tell how much of that room lies below the box; the rest lies
    // above, which moves the baseline down.
    int ascent = TTF_FontAscent(f), extra = surf->h - TTF_FontHeight(f);
    int below = 0;
    // Say the ascent is 30, the font height 38 and the surface 43 high, so extra is 5. A glyph
    // reaching 10 below the baseline goes 2 past the 8 rows the box has there. The other 3 rows
    // lie above, and the baseline is at 33.
    if (extra > 0) {
        std::size_t i = 0;
        while (i < s.size()) {
            char32_t cp = utf8::next(s, i);
            int minx, maxx, miny, maxy, adv;
            if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &adv) == 0)
                below = std::max(below, -miny - (TTF_FontHeight(f) - ascent));
        }
    }
    *baseline = ascent + std::max(0, extra - std::clamp(below, 0, std::max(extra, 0)));
    return surf;
}

// Draws each segment on its own, then lines the pieces up on a common baseline. The surface
// returned belongs to the caller; null means there was nothing to draw or no surface could be
// made.
SDL_Surface* FontSet::renderLine(std::string_view utf8, int px, bool bold, bool italic, int* baseline) {
    if (utf8.empty()) return nullptr;
    struct Piece {
        SDL_Surface* surf;
        int baseline;
        int x;
    };
    std::vector<Piece> pieces;
    int x = 0, above = 0, belowMax = 0, width = 0;
    for (const Segment& seg : segments(utf8)) {
        TTF_Font* f = font(seg.face, px, bold, italic);
        if (!f) continue;
        int b = 0;
        SDL_Surface* s = renderSegment(f, seg.text, &b);
        if (!s) continue;
        pieces.push_back({s, b, x});
        above = std::max(above, b);
        belowMax = std::max(belowMax, s->h - b);
        // A surface can be wider than the advance of its text, so the line's width comes from
        // where each surface ends, while x moves on by the measured advance.
        width = std::max(width, x + s->w);
        int w = 0, h = 0;
        TTF_SizeUTF8(f, std::string(seg.text).c_str(), &w, &h);
        x += w;
    }
    if (pieces.empty()) return nullptr;
    if (pieces.size() == 1) {
        *baseline = pieces[0].baseline;
        // A lone piece is handed over as it is, without a copy.
        return pieces[0].surf;
    }
    SDL_Surface* line =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), above + belowMax, 32, SDL_PIXELFORMAT_ARGB8888);
    // Transparent white underneath, so that blending the white letters in keeps their edges white.
    if (line) SDL_FillRect(line, nullptr, 0x00FFFFFF);
    // The loop runs even when the line could not be made, because the pieces must still be freed.
    for (Piece& p : pieces) {
        if (line) {
            SDL_SetSurfaceBlendMode(p.surf, SDL_BLENDMODE_BLEND);
            SDL_Rect dst{p.x, above - p.baseline, p.surf->w, p.surf->h};
            SDL_BlitSurface(p.surf, nullptr, line, &dst);
        }
        SDL_FreeSurface(p.surf);
    }
    *baseline = above;
    return line;
}

}  // namespace engine
