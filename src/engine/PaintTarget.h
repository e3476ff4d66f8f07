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
    // Signed distance from a point to the edge of a rounded rectangle (negative inside).
    static float roundedRectDistance(float px, float py, float x, float y, float w, float h, float r);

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

template <class F>
void PaintTarget::fillRoundedRect(float x, float y, float w, float h, float r, Rgba top, Rgba bottom, F&& shadeAt) {
    r = std::clamp(r, 0.0f, std::min(w, h) / 2);
    int x0 = std::max(0, static_cast<int>(x) - 1), x1 = std::min(w_, static_cast<int>(x + w) + 1);
    int y0 = std::max(0, static_cast<int>(y) - 1), y1 = std::min(h_, static_cast<int>(y + h) + 1);
    for (int py = y0; py < y1; ++py) {
        Rgba row = top.mix(bottom, h > 1 ? std::clamp((py + 0.5f - y) / h, 0.0f, 1.0f) : 0);
        for (int px = x0; px < x1; ++px) {
            float cov = std::clamp(0.5f - roundedRectDistance(px + 0.5f, py + 0.5f, x, y, w, h, r), 0.0f, 1.0f);
            if (cov > 0) blend(px, py, shadeAt(row, px, py), cov);
        }
    }
}

}  // namespace engine
