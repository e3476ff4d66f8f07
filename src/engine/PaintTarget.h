#pragma once
// A picture drawn in code: width x height pixels, 0xAARRGGBB with straight alpha, row by row, transparent when
// made. Sprite painters draw into it at the size a sprite is shown (so edges and letters stay sharp) with "over"
// blending and anti-aliased rounded rectangles; the backend turns it into a texture.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

// A colour for painting, each channel 0..1.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
    static constexpr Rgba hex(std::uint32_t rgb, float alpha = 1) {
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }
    Rgba mix(Rgba to, float t) const;
    // amount > 0 towards white, < 0 towards black.
    Rgba shade(float amount) const;
};

// Coverage of a run of text, 0 (none) .. 255 (full), cropped to its ink.
struct GlyphMask {
    int width = 0, height = 0;
    std::vector<std::uint8_t> coverage;  // row by row
    std::uint8_t at(int x, int y) const { return coverage[static_cast<std::size_t>(y) * width + x]; }
};

// Letters for painters, from the backend's fonts.
class GlyphSource {
  public:
    virtual ~GlyphSource() = default;
    // The run drawn at `pixelSize`, cropped to its ink; none when no font draws it.
    virtual std::shared_ptr<const GlyphMask> ink(std::string_view utf8, int pixelSize, bool bold) const = 0;
    // The run at the font size whose ink is close to `height` pixels high and no wider than `maxWidth`.
    std::shared_ptr<const GlyphMask> inkOfHeight(std::string_view utf8, float height, bool bold,
                                                 float maxWidth = 1e9f) const;
};

class PaintTarget {
  public:
    PaintTarget(int width, int height);

    int width() const { return w_; }
    int height() const { return h_; }
    const std::vector<std::uint32_t>& pixels() const { return px_; }
    std::uint32_t at(int x, int y) const { return px_[static_cast<std::size_t>(y) * w_ + x]; }

    // Paints `c` over the pixel with the given coverage (0..1); outside the picture nothing happens.
    void blend(int x, int y, Rgba c, float coverage = 1);
    // Paints `c` over pixels [from, to) of row y at full coverage, each as blend() paints it (a run over pixels
    // alike, as a panel's inside is, works the blend out once). Inside the picture only.
    void blendRun(int y, int from, int to, Rgba c);
    // Signed distance from a point to the edge of a rounded rectangle (negative inside).
    static float roundedRectDistance(float px, float py, float x, float y, float w, float h, float r);

    // Each pixel of rows [y0, y1) and columns [x0, x1) with the rounded rectangle's distance at its centre: each
    // row's pixels go one by one to `edge(px, py, d)` but for its run of pixels where `deep(d)` holds, which goes
    // to `inside(py, from, to)` at once. `deep` must hold for every distance at or below any it holds for (a
    // depth inside): the distance along a row falls to the middle and rises again (the shape is convex, and each
    // step of its computation keeps that order), so those pixels are one run, found from both ends, and the
    // distance is worked out only for the pixels outside it.
    template <class Deep, class Edge, class Inside>
    static void eachRoundedRectPixel(int x0, int x1, int y0, int y1, float x, float y, float w, float h, float r,
                                     Deep&& deep, Edge&& edge, Inside&& inside);

    // Filled with a colour running from top to bottom; `shadeAt(colour, x, y)` may change it per pixel.
    template <class F>
    void fillRoundedRect(float x, float y, float w, float h, float r, Rgba top, Rgba bottom, F&& shadeAt);
    void fillRoundedRect(float x, float y, float w, float h, float r, Rgba top, Rgba bottom) {
        fillRoundedRect(x, y, w, h, r, top, bottom, [](Rgba c, int, int) { return c; });
    }
    void fillRoundedRect(float x, float y, float w, float h, float r, Rgba c) { fillRoundedRect(x, y, w, h, r, c, c); }
    // A line of the given thickness just inside the edge.
    void strokeRoundedRect(float x, float y, float w, float h, float r, float thickness, Rgba c);

    // The mask in colour `c` with its top-left corner at (x, y); upside down when turned half round.
    void paintMask(const GlyphMask& mask, int x, int y, Rgba c, bool upsideDown = false);
    void paintMaskCentred(const GlyphMask& mask, float cx, float cy, Rgba c, bool upsideDown = false);

  private:
    int w_, h_;
    std::vector<std::uint32_t> px_;
};

template <class Deep, class Edge, class Inside>
void PaintTarget::eachRoundedRectPixel(int x0, int x1, int y0, int y1, float x, float y, float w, float h, float r,
                                       Deep&& deep, Edge&& edge, Inside&& inside) {
    for (int py = y0; py < y1; ++py) {
        const float cy = py + 0.5f;
        int from = x0, to = x1;
        for (; from < to; ++from) {
            const float d = roundedRectDistance(from + 0.5f, cy, x, y, w, h, r);
            if (deep(d)) break;
            edge(from, py, d);
        }
        for (; to > from; --to) {
            const float d = roundedRectDistance(to - 0.5f, cy, x, y, w, h, r);
            if (deep(d)) break;
            edge(to - 1, py, d);
        }
        if (from < to) inside(py, from, to);
    }
}

template <class F>
void PaintTarget::fillRoundedRect(float x, float y, float w, float h, float r, Rgba top, Rgba bottom, F&& shadeAt) {
    r = std::clamp(r, 0.0f, std::min(w, h) / 2);
    int x0 = std::max(0, static_cast<int>(x) - 1), x1 = std::min(w_, static_cast<int>(x + w) + 1);
    int y0 = std::max(0, static_cast<int>(y) - 1), y1 = std::min(h_, static_cast<int>(y + h) + 1);
    const auto rowColour = [&](int py) {
        return top.mix(bottom, h > 1 ? std::clamp((py + 0.5f - y) / h, 0.0f, 1.0f) : 0);
    };
    const auto coverage = [](float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); };
    eachRoundedRectPixel(
        x0, x1, y0, y1, x, y, w, h, r, [&](float d) { return coverage(d) >= 1; },
        [&](int px, int py, float d) {
            const float cov = coverage(d);
            if (cov > 0) blend(px, py, shadeAt(rowColour(py), px, py), cov);
        },
        [&](int py, int from, int to) {
            const Rgba row = rowColour(py);
            for (int px = from; px < to;) {
                // Pixels the shade leaves alike go as one run.
                const Rgba c = shadeAt(row, px, py);
                int end = px + 1;
                while (end < to) {
                    const Rgba next = shadeAt(row, end, py);
                    if (next.r != c.r || next.g != c.g || next.b != c.b || next.a != c.a) break;
                    ++end;
                }
                blendRun(py, px, end, c);
                px = end;
            }
        });
}

}  // namespace engine
