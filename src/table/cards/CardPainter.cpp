/*
 * Draws playing cards in code for the sprite names that CardFace can read. install() registers the
 * painter; paints() and paint() both parse the name the same way, so they agree on which names are
 * cards. paintFace() lays down the shadow, the blank card and its edge, then hands over to back(),
 * chan() or standard() for the rest. Sizes are mostly fractions of the card's width and height,
 * with minimum widths so that lines survive on small cards.
 */
#include "table/cards/CardPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "table/cards/CardFace.h"
#include "table/cards/Resource.h"
#include "table/rules/CardChan.h"

using engine::GlyphMask;
using engine::GlyphSource;
using engine::PaintTarget;
using engine::Rgba;

namespace {

// Pip places for the number cards in a unit box (x across three columns, y from top to bottom row).
struct Pip {
    float x, y;
};
// The layouts are built once and returned by reference. A rank without pips, such as the ace or a
// court card, gets an empty list.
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
        // Nine has two columns of four rows, at 0, 1/3, 2/3 and 1, plus one pip in the middle. Ten
        // has the same eight plus two in the centre column, midway between the outer rows.
        const float t = 1.0f / 3, u = 2.0f / 3;
        l[9] = {{0, 0}, {1, 0}, {0, t}, {1, t}, {0.5f, 0.5f}, {0, u}, {1, u}, {0, 1}, {1, 1}};
        l[10] = {{0, 0}, {1, 0}, {0.5f, 1.0f / 6}, {0, t}, {1, t}, {0, u}, {1, u}, {0.5f, 5.0f / 6}, {0, 1}, {1, 1}};
        return l;
    }();
    static const std::vector<Pip> none;
    return rank >= 2 && rank <= 10 ? layouts[rank] : none;
}

constexpr Rgba CARD_RED = Rgba::hex(0xC8102E);
constexpr Rgba CARD_BLACK = Rgba::hex(0x1B1B22);
constexpr Rgba BACK_GOLD = Rgba::hex(0xE3B341);

// The pattern is two sets of diagonal stripes that cross: `u` is constant along one diagonal and
// `v` along the other. At W 140 the period is 20 pixels and each line is 3.2 wide.
void back(PaintTarget& p, const GlyphSource& glyphs, float W, float H, float r) {
    float inset = std::max(2.0f, 0.07f * W);
    float period = std::max(5.0f, W / 7), line = std::max(1.0f, period * 0.16f);
    p.fillRoundedRect(inset, inset, W - 2 * inset, H - 2 * inset, r * 0.6f, Rgba::hex(0x2B4F99), Rgba::hex(0x16295A),
                      [&](Rgba c, int x, int y) {
                          float u = std::fmod(static_cast<float>(x + y), period);
                          // std::fmod keeps the sign of its first argument, so the added 1000
                          // periods hold it above zero where y exceeds x. With period 20, x 0 and
                          // y 5 give 15; without the addition they would give -5, which is below
                          // `line`, and that whole side would be shaded.
                          float v = std::fmod(static_cast<float>(x - y) + 1000 * period, period);
                          return (u < line || v < line) ? c.shade(0.22f) : c;
                      });
    p.strokeRoundedRect(inset, inset, W - 2 * inset, H - 2 * inset, r * 0.6f, std::max(1.0f, W / 60),
                        Rgba::hex(0xE3B341, 0.8f));
    float d = std::min(W, H) * 0.34f;
    // A corner radius of half the side turns the square into a disc.
    p.fillRoundedRect(W / 2 - d / 2, H / 2 - d / 2, d, d, d / 2, Rgba::hex(0x16295A), Rgba::hex(0x0F1D40));
    p.strokeRoundedRect(W / 2 - d / 2, H / 2 - d / 2, d, d, d / 2, std::max(1.0f, W / 60), BACK_GOLD);
    // A glyph that cannot be supplied is skipped, and the rest of the card is still painted. The
    // other glyphs in these functions are treated the same way.
    if (auto gem = glyphs.inkOfHeight("\xE2\x97\x86", d * 0.5f, false))
        p.paintMaskCentred(*gem, W / 2, H / 2, BACK_GOLD);
}

// A Chan card reads the same from both ends: the digit stands upright at the bottom too, where a turned one
// would make a six of a nine. The chi chi cards (rank 0) have their own red face: the word at both ends and a
// medallion in the middle.
void chan(const CardFace& face, PaintTarget& p, const GlyphSource& glyphs, float W, float H, float r) {
    const bool chiChi = face.rank == 0;
    // The rank 0 test comes first, so such a card is red whatever its suit.
    Rgba ink = chiChi || face.suit == 2 ? CARD_RED : face.suit == 1 ? Rgba::hex(0x1E5E3A) : CARD_BLACK;
    p.fillRoundedRect(1, 1, W - 2, H - 2, r, Rgba::hex(0xFBF3DF), Rgba::hex(0xEEDFBC));
    p.strokeRoundedRect(W * 0.12f, H * 0.05f, W * 0.76f, H * 0.9f, r * 0.5f, std::max(1.0f, W / 40),
                        ink.mix(Rgba::hex(0xFBF3DF), 0.4f));
    if (chiChi) {
        // The last argument caps the word's width at 0.7 of the card, inside the frame drawn
        // above, which is 0.76 wide.
        if (auto word = glyphs.inkOfHeight("CHI", std::min(H * 0.09f, W * 0.3f), true, W * 0.7f)) {
            p.paintMaskCentred(*word, W / 2, H * 0.2f, ink);
            p.paintMaskCentred(*word, W / 2, H * 0.8f, ink);
        }
        const float d = W * 0.56f;
        p.fillRoundedRect(W / 2 - d / 2, H / 2 - d / 2, d, d, d / 2, CARD_RED, CARD_RED.shade(0.25f));
        p.strokeRoundedRect(W / 2 - d / 2, H / 2 - d / 2, d, d, d / 2, std::max(1.0f, W / 40), BACK_GOLD);
        if (auto gem = glyphs.inkOfHeight("\xE2\x97\x86", d * 0.55f, false))
            p.paintMaskCentred(*gem, W / 2, H / 2, BACK_GOLD);
        return;
    }
    if (auto digit = glyphs.inkOfHeight(face.rankText(), H * 0.16f, true)) {
        p.paintMaskCentred(*digit, W / 2, H * 0.2f, ink);
        p.paintMaskCentred(*digit, W / 2, H * 0.8f, ink);
    }
    if (auto word = glyphs.inkOfHeight(face.suitGlyph(), std::min(H * 0.07f, W * 0.16f), true))
        p.paintMaskCentred(*word, W / 2, H * 0.5f, ink);
}

// Draws the corner indexes first, then one of three middles: a framed panel for jack, queen and
// king, a single large suit, or the pips.
void standard(const CardFace& face, PaintTarget& p, const GlyphSource& glyphs, float W, float H, float r) {
    Rgba ink = face.red() ? CARD_RED : CARD_BLACK;
    std::string rank = face.rankText(), suit = face.suitGlyph();
    // Corner index: rank over suit, top-left, and the same turned half round at the bottom-right.
    float indexH = H * 0.13f;
    // The width cap keeps the two characters of "10" within the index column.
    auto rankInk = glyphs.inkOfHeight(rank, indexH, true, W * 0.19f);
    auto suitInk = glyphs.inkOfHeight(suit, indexH * 0.8f, false);
    float ix = W * 0.13f;  // centre of the index column
    if (rankInk) {
        float cy = H * 0.06f + rankInk->height / 2.0f;
        p.paintMaskCentred(*rankInk, ix, cy, ink);
        // The second copy sits at the point mirrored through the card's centre and is turned. At W
        // 100 the first is centred at x 13 and the second at x 87.
        p.paintMaskCentred(*rankInk, W - ix, H - cy, ink, true);
    }
    if (suitInk) {
        // The suit is placed by the rank's real ink height, not by `indexH`, so the gap stays at
        // 0.03 of H when the width cap shrinks the rank. Without rank ink the suit moves up into
        // its place.
        float cy = H * 0.06f + (rankInk ? rankInk->height : 0) + H * 0.03f + suitInk->height / 2.0f;
        p.paintMaskCentred(*suitInk, ix, cy, ink);
        p.paintMaskCentred(*suitInk, W - ix, H - cy, ink, true);
    }

    const auto& pips = pipsFor(face.rank);
    // This test must come before the one for empty pips, because the court ranks have no pips
    // either and would get the single large suit.
    if (face.rank >= 11 && face.rank <= 13) {
        float fx = W * 0.24f, fy = H * 0.17f, fw = W * 0.52f, fh = H * 0.66f;
        p.fillRoundedRect(fx, fy, fw, fh, r * 0.5f, ink.mix(Rgba::hex(0xFFFFFF), 0.86f),
                          ink.mix(Rgba::hex(0xFFFFFF), 0.74f));
        p.strokeRoundedRect(fx, fy, fw, fh, r * 0.5f, std::max(1.0f, W / 70), ink.mix(Rgba::hex(0xFFFFFF), 0.2f));
        if (auto big = glyphs.inkOfHeight(rank, fh * 0.38f, true))
            p.paintMaskCentred(*big, W / 2, fy + fh * 0.38f, ink);
        if (auto small = glyphs.inkOfHeight(suit, fh * 0.2f, false))
            p.paintMaskCentred(*small, W / 2, fy + fh * 0.76f, ink);
    } else if (pips.empty() || W < 44) {
        // The ace, and any card too small for a pip layout: one large suit in the middle.
        float size = face.rank == 1 ? std::min(H * 0.36f, W * 0.5f) : std::min(H * 0.3f, W * 0.42f);
        if (auto big = glyphs.inkOfHeight(suit, size, false)) p.paintMaskCentred(*big, W / 2, H / 2, ink);
    } else {
        // Pip columns kept clear of the corner indexes.
        float boxX = W * 0.34f, boxW = W * 0.32f, boxY = H * 0.2f, boxH = H * 0.6f;
        // At W 100 and H 140 the pip at 0.5, 0.25 lands at x 34 + 16 = 50 and y 28 + 21 = 49. Pips
        // below the middle are turned, while one at exactly 0.5 stays upright.
        if (auto pip = glyphs.inkOfHeight(suit, std::min(H * 0.11f, W * 0.18f), false))
            for (const Pip& at : pips)
                p.paintMaskCentred(*pip, boxX + at.x * boxW, boxY + at.y * boxH, ink, at.y > 0.5f);
    }
}

}  // namespace

engine::Subscription CardPainter::install() {
    return engine::SpritePainters::add(std::make_shared<CardPainter>());
}

bool CardPainter::paints(std::string_view sprite) const {
    return CardFace::fromSpriteName(sprite).isCard();
}

std::vector<std::string> CardPainter::alike(std::string_view sprite) const {
    // Where backs show, the faces are what a showdown or a deal turns over there.
    std::vector<std::string> out;
    // Only the two names of backs have others alike; any other sprite gives an empty list.
    if (sprite == CardFace::CHAN_BACK) {
        // One face for each group of four codes.
        for (int code = 1; code <= 100; code += 4) {
            // The loop visits 25 codes, 1, 5, 9 up to 97. A name that comes up again is added
            // once, in the order first met.
            std::string name = CardChan::decode(code).getResourceName();
            if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(std::move(name));
        }
    } else if (sprite == Resource::CARD_BACK) {
        // These names use the generic face codes, which fromSpriteName() turns back into all 13
        // ranks of the four suits.
        for (int picture = 1; picture <= 52; ++picture) out.push_back("card_" + std::to_string(picture));
    }
    return out;
}

// A name that is no card returns false before anything is drawn, leaving `out` as it was.
bool CardPainter::paint(std::string_view sprite, PaintTarget& out, const GlyphSource& glyphs) const {
    CardFace face = CardFace::fromSpriteName(sprite);
    if (!face.isCard()) return false;
    paintFace(face, out, glyphs);
    return true;
}

void CardPainter::paintFace(const CardFace& face, PaintTarget& p, const GlyphSource& glyphs) {
    int w = p.width(), h = p.height();
    // A soft shadow in a thin margin at the right and bottom lifts the card off the table.
    float m = std::max(1.0f, std::round(0.03f * static_cast<float>(w)));
    // The card gives up the margin on both axes: a target 200 wide has m 6 and a card 194 wide.
    // The shadow has the same size but starts at m, m, so it reaches the target's far edges.
    float W = static_cast<float>(w) - m, H = static_cast<float>(h) - m;
    float r = std::max(2.0f, 0.08f * std::min(W, H));
    const Rgba shadow = Rgba::hex(0x000000, 0.32f);
    // Falls in a straight line from 1 at d = -m through 0.5 at d = 0 to 0 at d = m.
    const auto shade = [&](float d) { return std::clamp((m - d) / (2 * m), 0.0f, 1.0f); };
    PaintTarget::eachRoundedRectPixel(
        0, w, 0, h, m, m, W, H, r, [&](float d) { return shade(d) >= 1; },
        [&](int x, int y, float d) {
            const float a = shade(d);
            // Squaring makes the outer part fade faster: a shade of 0.5 is blended at 0.25.
            if (a > 0) p.blend(x, y, shadow, a * a);
        },
        [&](int y, int from, int to) { p.blendRun(y, from, to, shadow); });

    // The card is painted after the shadow and covers it except along the right and bottom.
    p.fillRoundedRect(0, 0, W, H, r, Rgba::hex(0xFFFFFF), Rgba::hex(0xECE9E1));
    p.strokeRoundedRect(0, 0, W, H, r, std::max(1.0f, W / 90), Rgba::hex(0x000000, 0.35f));

    // Kind None leaves a blank card here; paint() has already turned such names away.
    switch (face.kind) {
        case CardFace::Kind::Back:
            back(p, glyphs, W, H, r);
            break;
        case CardFace::Kind::Chan:
            chan(face, p, glyphs, W, H, r);
            break;
        case CardFace::Kind::Standard:
            standard(face, p, glyphs, W, H, r);
            break;
        case CardFace::Kind::None:
            break;
    }
}
