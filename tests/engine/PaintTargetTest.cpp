// Painting in code: the rounded rectangles' fills and lines, and runs of pixels painted at once, leave every pixel
// exactly as painting each pixel by itself from the distance at its centre does.
#include "engine/PaintTarget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace {

// A picture already painted unevenly: every colour and alpha, and runs of pixels alike.
PaintTarget motley(int w, int h) {
    // Gives the same picture for the same size on each call, so a test can paint one copy by the
    // quick way and another pixel by pixel and compare them.
    PaintTarget p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if ((x / 5 + y / 3) % 3 == 0) continue;  // left as it was made, transparent
            // The x part changes every four pixels, which makes the runs; the y part changes the
            // colour from row to row. The unsigned product wraps round, which is well defined. The
            // top eight bits become the alpha and the rest the colour.
            const auto v = static_cast<std::uint32_t>(((x / 4) * 2654435761u) ^ (y * 40503u));
            p.blend(x, y, Rgba::hex(v & 0xFFFFFF, ((v >> 24) & 0xFF) / 255.0f), 1);
        }
    return p;
}

struct Box {
    float x, y, w, h, r;
};

const std::vector<Box>& boxes() {
    // Between them the boxes lie on whole pixels and between them, hang over all four sides of the
    // 60 x 40 picture, have square corners, and ask for a radius larger than the box can hold.
    static const std::vector<Box> all = {
        {0, 0, 60, 40, 6},      {3.3f, 2.7f, 41.2f, 30.9f, 9.5f}, {-4.5f, -2.2f, 70, 50, 14},
        {10.5f, 8.5f, 7, 5, 0}, {20.2f, 5.1f, 12, 28, 40},        {1.1f, 1.1f, 57.3f, 37.6f, 2},
    };
    return all;
}

TEST(PaintTargetTest, RoundedFillsAndLinesPaintEachPixelAsItsOwnCoverageSays) {
    const Rgba top = Rgba::hex(0xF0E0C0), bottom = Rgba::hex(0x203040, 0.7f), line = Rgba::hex(0x101010, 0.35f);
    for (const Box& b : boxes()) {
        SCOPED_TRACE(std::to_string(b.x) + "," + std::to_string(b.y) + " " + std::to_string(b.w) + "x" +
                     std::to_string(b.h) + " r " + std::to_string(b.r));
        for (float thickness : {0.5f, 1.0f, 3.7f}) {
            PaintTarget painted = motley(60, 40), expected = motley(60, 40);
            painted.fillRoundedRect(b.x, b.y, b.w, b.h, b.r, top, bottom);
            painted.strokeRoundedRect(b.x, b.y, b.w, b.h, b.r, thickness, line);
            // The painting calls get the radius as given, while the distance here needs it cut to
            // half the shorter side: for the box 12 wide with radius 40 that is 6.
            const float r = std::clamp(b.r, 0.0f, std::min(b.w, b.h) / 2);
            for (int py = 0; py < 40; ++py)
                for (int px = 0; px < 60; ++px) {
                    const float d = PaintTarget::roundedRectDistance(px + 0.5f, py + 0.5f, b.x, b.y, b.w, b.h, r);
                    // Coverage fades over one pixel across the outline: 1 at half a pixel inside,
                    // 0.5 on the outline, 0 at half a pixel outside.
                    const float cov = std::clamp(0.5f - d, 0.0f, 1.0f);
                    // The gradient is read at the row's centre, so in the box 40 high at y = 0 the
                    // first row is 0.5 / 40 = 0.0125 of the way to the bottom colour.
                    const Rgba row = top.mix(bottom, std::clamp((py + 0.5f - b.y) / b.h, 0.0f, 1.0f));
                    if (cov > 0) expected.blend(px, py, row, cov);
                }
            // The line needs a pass of its own after the whole fill, as blending depends on the
            // order.
            for (int py = 0; py < 40; ++py)
                for (int px = 0; px < 60; ++px) {
                    const float d = PaintTarget::roundedRectDistance(px + 0.5f, py + 0.5f, b.x, b.y, b.w, b.h, r);
                    // The line lies inside the outline. With thickness 1 it is full at d = -0.5
                    // and gone at d = 0.5 and d = -1.5; with thickness 0.5 the two fades overlap
                    // and it never reaches full coverage.
                    const float cov = std::clamp(0.5f - d, 0.0f, 1.0f) * std::clamp(d + thickness + 0.5f, 0.0f, 1.0f);
                    if (cov > 0) expected.blend(px, py, line, cov);
                }
            // Compared without tolerance, so even a difference in rounding between the two ways of
            // painting fails.
            EXPECT_EQ(painted.pixels(), expected.pixels()) << "line " << thickness;
        }
    }
}

TEST(PaintTargetTest, AShadedFillPaintsEachPixelInItsOwnShade) {
    // Stripes, as a card's back has: runs of one shade, then another.
    const auto stripes = [](Rgba c, int x, int y) { return (x + 2 * y) % 7 < 2 ? c.shade(0.3f) : c; };
    for (const Box& b : boxes()) {
        PaintTarget painted = motley(60, 40), expected = motley(60, 40);
        painted.fillRoundedRect(b.x, b.y, b.w, b.h, b.r, Rgba::hex(0x2B4F99), Rgba::hex(0x16295A), stripes);
        const float r = std::clamp(b.r, 0.0f, std::min(b.w, b.h) / 2);
        for (int py = 0; py < 40; ++py)
            for (int px = 0; px < 60; ++px) {
                const float d = PaintTarget::roundedRectDistance(px + 0.5f, py + 0.5f, b.x, b.y, b.w, b.h, r);
                const float cov = std::clamp(0.5f - d, 0.0f, 1.0f);
                const Rgba row =
                    Rgba::hex(0x2B4F99).mix(Rgba::hex(0x16295A), std::clamp((py + 0.5f - b.y) / b.h, 0.0f, 1.0f));
                // The shade is applied to the row's gradient colour first, and only the result is
                // blended by coverage.
                if (cov > 0) expected.blend(px, py, stripes(row, px, py), cov);
            }
        EXPECT_EQ(painted.pixels(), expected.pixels());
    }
}

TEST(PaintTargetTest, ARunIsPaintedPixelForPixelAsBlendPaintsIt) {
    for (const Rgba c : {Rgba::hex(0xC8102E), Rgba::hex(0x000000, 0.32f), Rgba::hex(0xFFFFFF, 0.001f)}) {
        PaintTarget painted = motley(60, 40), expected = motley(60, 40);
        // Rows -1 and 40 lie outside the picture and must leave no trace. The runs start between
        // -4 and 1 and end between 49 and 62, so some are cut at the left or right side and some
        // are not.
        for (int y = -1; y < 41; ++y) painted.blendRun(y, -3 + y % 5, 50 + y % 13, c);
        for (int y = 0; y < 40; ++y)
            for (int x = std::max(0, -3 + y % 5); x < std::min(60, 50 + y % 13); ++x) expected.blend(x, y, c);
        EXPECT_EQ(painted.pixels(), expected.pixels());
    }
}

TEST(PaintTargetTest, EachPixelOfARoundedRectGoesOnceToTheEdgeOrTheInside) {
    for (const Box& b : boxes())
        for (float depth : {-0.5f, -3.0f, 0.0f, 100.0f, -100.0f}) {
            std::vector<int> seen(60 * 40, 0);
            PaintTarget::eachRoundedRectPixel(
                0, 60, 0, 40, b.x, b.y, b.w, b.h, b.r, [&](float d) { return d <= depth; },
                [&](int x, int y, float d) {
                    ++seen[static_cast<std::size_t>(y * 60 + x)];
                    EXPECT_GT(d, depth);
                },
                [&](int y, int from, int to) {
                    // The run is half open: the pixel at `to` is not part of it.
                    for (int x = from; x < to; ++x) {
                        ++seen[static_cast<std::size_t>(y * 60 + x)];
                        EXPECT_LE(PaintTarget::roundedRectDistance(x + 0.5f, y + 0.5f, b.x, b.y, b.w, b.h, b.r), depth);
                    }
                });
            // A pixel missed would leave a hole, and one visited twice would be blended twice,
            // which shows with a translucent colour.
            EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int n) { return n == 1; }));
        }
}

}  // namespace
}  // namespace engine
