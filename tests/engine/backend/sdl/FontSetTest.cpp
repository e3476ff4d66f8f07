// The fonts text is drawn with, opened per size from each font file's bytes: each line, at each size, in each face
// and weight, is the very picture SDL_ttf draws with the font opened from its file.
#include "engine/backend/sdl/FontSet.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::uint32_t> pixelsOf(SDL_Surface* s) {
    std::vector<std::uint32_t> out;
    if (!s) return out;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    for (int y = 0; y < argb->h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(argb->pixels) + y * argb->pitch);
        out.insert(out.end(), row, row + argb->w);
    }
    SDL_FreeSurface(argb);
    return out;
}

TEST(FontSetTest, LinesAtEverySizeAreWhatTheFontFromItsFileDraws) {
    engine::FontSet fonts;
    if (!fonts.available()) GTEST_SKIP() << "no DejaVu Sans";
    const struct {
        const char* text;
        engine::FontSet::Face face;
        bool bold;
        std::string path;  // the file the font comes from
    } cases[] = {
        {"Bài trên tay 1,249,000", engine::FontSet::Face::Latin, false, fonts.latinPath()},
        {"VEN 8 ♥", engine::FontSet::Face::Latin, true, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
        {"ดัมมี่", engine::FontSet::Face::Thai, false, fonts.thaiPath()},
    };
    for (const auto& c : cases) {
        SDL_RWops* file = c.path.empty() ? nullptr : SDL_RWFromFile(c.path.c_str(), "rb");
        if (!file) continue;  // not installed here
        SDL_RWclose(file);
        // Sizes opened one after another, one again after others.
        for (int px : {10, 16, 22, 37, 40, 16}) {
            SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(px));
            TTF_Font* font = fonts.font(c.face, px, c.bold);
            TTF_Font* own = TTF_OpenFont(c.path.c_str(), px);
            ASSERT_TRUE(font && own);
            TTF_SetFontStyle(own, TTF_GetFontStyle(font));
            TTF_SetFontHinting(own, TTF_GetFontHinting(font));
            if (c.face == engine::FontSet::Face::Thai) TTF_SetFontScriptName(own, "Thai");
            SDL_Surface* mine = TTF_RenderUTF8_Blended(font, c.text, SDL_Color{255, 255, 255, 255});
            SDL_Surface* theirs = TTF_RenderUTF8_Blended(own, c.text, SDL_Color{255, 255, 255, 255});
            ASSERT_TRUE(mine && theirs);
            EXPECT_EQ(mine->w, theirs->w);
            EXPECT_EQ(mine->h, theirs->h);
            EXPECT_EQ(pixelsOf(mine), pixelsOf(theirs));
            SDL_FreeSurface(mine);
            SDL_FreeSurface(theirs);
            TTF_CloseFont(own);
        }
    }
}

}  // namespace
