/*
 * Paints colours, rounded outlines and glyph masks into a pixel buffer in memory. A stroke visits
 * the pixels around its shape, turns the signed distance to the edge into a coverage from 0 to 1
 * and passes it to blend(), which clips and composites. blendRun() gives the same result for part
 * of a row at full coverage without repeating equal work. Text arrives as a coverage mask, which
 * inkOfHeight() sizes by measuring a first try.
 */
#include "engine/PaintTarget.h"

#include <cmath>
#include <cstdlib>

namespace engine {

Rgba Rgba::mix(Rgba to, float t) const {
    return {r + (to.r - r) * t, g + (to.g - g) * t, b + (to.b - b) * t, a + (to.a - a) * t};
}

// The target colour carries this colour's own alpha, so mix() leaves alpha as it was. An amount of
// -0.25 takes a channel of 0.8 to 0.8 - 0.8 * 0.25 = 0.6.
Rgba Rgba::shade(float amount) const {
    Rgba to = amount > 0 ? Rgba{1, 1, 1, a} : Rgba{0, 0, 0, a};
    return mix(to, std::fabs(amount));
}

std::shared_ptr<const GlyphMask> GlyphSource::inkOfHeight(std::string_view utf8, float height, bool bold,
                                                          float maxWidth) const {
    // Ink is about three quarters of the font size for capitals; one correction lands within a pixel.
    int px = std::max(4, static_cast<int>(std::lround(height * 1.35f)));
    auto mask = ink(utf8, px, bold);
    if (!mask || mask->height <= 0) return mask;
    float k =
        std::min(height / static_cast<float>(mask->height), maxWidth / static_cast<float>(std::max(mask->width, 1)));
    // For a height of 40 the first try is 54; if its ink is 45 high, k is 40 / 45 and the second
    // try is 48.
    int better = std::max(4, static_cast<int>(std::lround(static_cast<float>(px) * k)));
    if (std::abs(better - px) <= 1) return mask;
    return ink(utf8, better, bold);
}

PaintTarget::PaintTarget(int width, int height)
    : w_(std::max(width, 1)), h_(std::max(height, 1)), px_(static_cast<std::size_t>(w_) * h_, 0x00FFFFFFu) {}

void PaintTarget::blend(int x, int y, Rgba c, float coverage) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    float sa = c.a * coverage;
    // Leaving out nearly invisible paint also keeps oa above zero for the division in ch.
    if (sa <= 0.002f) return;
    std::uint32_t& d = px_[static_cast<std::size_t>(y) * w_ + x];
    float da = ((d >> 24) & 0xFF) / 255.0f;
    float dr = ((d >> 16) & 0xFF) / 255.0f, dg = ((d >> 8) & 0xFF) / 255.0f, db = (d & 0xFF) / 255.0f;
    // Colours are weighted by alpha and divided by the result's alpha because the buffer holds
    // straight alpha. Over a fully transparent pixel da is 0, so the paint's own colour comes out
    // unchanged.
    float oa = sa + da * (1 - sa);
    auto ch = [&](float s, float dd) { return (s * sa + dd * da * (1 - sa)) / oa; };
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    d = (byte(oa) << 24) | (byte(ch(c.r, dr)) << 16) | (byte(ch(c.g, dg)) << 8) | byte(ch(c.b, db));
}

void PaintTarget::blendRun(int y, int from, int to, Rgba c) {
    if (y < 0 || y >= h_) return;
    from = std::max(from, 0), to = std::min(to, w_);
    if (from >= to || c.a <= 0.002f) return;
    std::uint32_t* row = &px_[static_cast<std::size_t>(y) * w_];
    // Each pixel as blend() leaves it, worked out once for each run of pixels alike beneath.
    std::uint32_t under = ~row[from], made = 0;
    for (int x = from; x < to; ++x) {
        // The starting value of under is the complement of the first pixel, so the first pass
        // always blends and fills made.
        if (row[x] != under) {
            under = row[x];
            blend(x, y, c);
            made = row[x];
        } else {
            row[x] = made;
        }
    }
}

float PaintTarget::roundedRectDistance(float px, float py, float x, float y, float w, float h, float r) {
    float cx = x + w / 2, cy = y + h / 2;
    // For a 100 x 40 rectangle with r = 10, the centre gives qx = -40 and qy = -10, so the result
    // is -10 - 10 = -20, the distance to the long sides.
    float qx = std::fabs(px - cx) - (w / 2 - r), qy = std::fabs(py - cy) - (h / 2 - r);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

void PaintTarget::strokeRoundedRect(float x, float y, float w, float h, float r, float thickness, Rgba c) {
    r = std::clamp(r, 0.0f, std::min(w, h) / 2);
    int x0 = std::max(0, static_cast<int>(x) - 1), x1 = std::min(w_, static_cast<int>(x + w) + 1);
    int y0 = std::max(0, static_cast<int>(y) - 1), y1 = std::min(h_, static_cast<int>(y + h) + 1);
    // Deeper inside than the line reaches, nothing is painted.
    eachRoundedRectPixel(
        x0, x1, y0, y1, x, y, w, h, r, [&](float d) { return std::clamp(d + thickness + 0.5f, 0.0f, 1.0f) <= 0; },
        [&](int px, int py, float d) {
            // The first factor fades the outer edge and the second the inner one. With thickness
            // 2, d = -1 gives full coverage and d = -3 gives none.
            float cov = std::clamp(0.5f - d, 0.0f, 1.0f) * std::clamp(d + thickness + 0.5f, 0.0f, 1.0f);
            if (cov > 0) blend(px, py, c, cov);
        },
        [](int, int, int) {});
}

void PaintTarget::paintMask(const GlyphMask& mask, int x, int y, Rgba c, bool upsideDown) {
    for (int iy = 0; iy < mask.height; ++iy)
        for (int ix = 0; ix < mask.width; ++ix) {
            // Reversing both axes makes this a half turn, not a mirror image.
            std::uint8_t a = upsideDown ? mask.at(mask.width - 1 - ix, mask.height - 1 - iy) : mask.at(ix, iy);
            if (a) blend(x + ix, y + iy, c, a / 255.0f);
        }
}

void PaintTarget::paintMaskCentred(const GlyphMask& mask, float cx, float cy, Rgba c, bool upsideDown) {
    paintMask(mask, static_cast<int>(std::lround(cx - mask.width / 2.0f)),
              static_cast<int>(std::lround(cy - mask.height / 2.0f)), c, upsideDown);
}

}  // namespace engine
