/*
 * Turns a label's text into measured lines and then into one draw item per run. setText() limits
 * the length and raises textVersion_ when the text differs; layout() does its work again only when
 * that version or another input it has noted no longer matches. draw() and the preferred sizes
 * both read the one layout kept, so asking with two different measurers in turn lays the text out
 * each time.
 */
#include "engine/widgets/Text.h"

#include <algorithm>

#include "engine/Draw.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/widgets/Markup.h"
#include "engine/widgets/TextLayout.h"

namespace engine {

namespace {
const TextMeasurer& defaultMeasurer() {
    // Static so that its address stays the same: layout() tells measurers apart by address.
    static ApproximateTextMeasurer approximate;
    Engine* e = Engine::currentOrNull();
    return e ? e->backend().textMeasurer() : approximate;
}

}  // namespace

Text& Text::setText(std::string t) {
    // Counting characters by their first bytes: a UTF-8 continuation byte is 10xxxxxx.
    std::size_t chars = 0, cut = std::string::npos;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if ((static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) continue;
        // True at the first byte of the character after the last allowed one, so no character is
        // split. With a limit of 3, "abcde" is cut at byte 3 and becomes "abc…", the mark coming
        // on top of the limit; "abc" stays whole.
        if (chars++ == maxChars_) {
            cut = i;
            break;
        }
    }
    if (cut != std::string::npos) {
        Log::warning("text of " + std::to_string(t.size()) + " bytes on \"" + node().name() + "\" cut to " +
                     std::to_string(maxChars_) + " characters");
        t.resize(cut);
        t += "…";
    }
    if (t != text_) {
        text_ = std::move(t);
        ++textVersion_;
        noteLookChange();
    }
    return *this;
}

// A lower limit cuts the present text at once; a higher one cannot bring back what was cut, as
// only the shortened text is kept.
Text& Text::setMaxChars(std::size_t n) {
    maxChars_ = n;
    // A copy: setText compares with the text it replaces (a moved-from one would always differ).
    if (!text_.empty()) setText(std::string(text_));
    return *this;
}

std::string Text::plainText() const {
    return rich_ ? Markup::strip(text_) : text_;
}

const Text::Layout& Text::layout(const TextMeasurer& m) const {
    // 0 with wrapping off, so a change of the node's width then costs no new layout.
    const float wrapWidth = wrap_ ? node().transform().size().x : 0;
    Layout& l = layout_;
    if (l.text == textVersion_ && l.measurer == &m && l.size == size_ && l.wrapWidth == wrapWidth && l.bold == bold_ &&
        l.rich == rich_ && l.maxLines == maxLines_)
        return l;
    const TextStyle style{size_, bold_, rich_};
    l.lines = layoutText(text_, style, wrapWidth, m);
    // Cut before measuring, so that the preferred sizes and the vertical alignment count only the
    // lines shown.
    if (maxLines_ > 0 && l.lines.size() > maxLines_) l.lines.resize(maxLines_);
    l.runWidths.assign(l.lines.size(), {});
    l.lineWidths.assign(l.lines.size(), 0);
    for (std::size_t i = 0; i < l.lines.size(); ++i) {
        // Summed run by run, as lineWidth sums them.
        for (const TextRun& r : l.lines[i]) l.runWidths[i].push_back(runWidth(r, style, m));
        for (float w : l.runWidths[i]) l.lineWidths[i] += w;
    }
    l.text = textVersion_, l.measurer = &m, l.size = size_, l.wrapWidth = wrapWidth;
    l.bold = bold_, l.rich = rich_, l.maxLines = maxLines_;
    return l;
}

float Text::preferredWidth() const {
    float w = 0;
    for (float lw : layout(defaultMeasurer()).lineWidths) w = std::max(w, lw);
    return w;
}

float Text::preferredHeight() const {
    const TextMeasurer& m = defaultMeasurer();
    // Each line counts at the widget's own size, whatever sizes its runs have; draw() steps down
    // by the same height.
    return m.lineHeight(size_) * static_cast<float>(layout(m).lines.size());
}

void Text::draw(DrawContext& ctx) const {
    if (text_.empty()) return;
    float a = colour_.a * ctx.alpha;
    if (a <= 0) return;
    const TextMeasurer& m = ctx.measurer;
    const Layout& laid = layout(m);
    Rect box = ctx.rect();
    float lineH = m.lineHeight(size_);
    float total = lineH * static_cast<float>(laid.lines.size());
    float y = box.y;
    // y grows downwards here. Two lines of 30 in a box of 100 start 20 below its top; text taller
    // than the box gives a negative shift and spills evenly over both edges.
    if (valign_ == VerticalAlign::Middle) y += (box.h - total) * 0.5f;
    if (valign_ == VerticalAlign::Bottom) y += box.h - total;
    for (std::size_t i = 0; i < laid.lines.size(); ++i) {
        const float w = laid.lineWidths[i];
        float x = box.x;
        // The whole line's width decides where it starts, and its runs then follow one another
        // from there.
        if (align_ == TextAlign::Centre) x += (box.w - w) * 0.5f;
        if (align_ == TextAlign::Right) x += box.w - w;
        for (std::size_t j = 0; j < laid.lines[i].size(); ++j) {
            const TextRun& r = laid.lines[i][j];
            float rs = r.size > 0 ? r.size : size_;
            float rw = laid.runWidths[i][j];
            DrawItem& item = ctx.add(DrawItem::Kind::Text);
            item.rect = {x, y, rw, lineH};
            // A markup colour keeps the widget's opacity, so fades still reach coloured runs.
            item.colour = r.colour ? r.colour->withAlpha(r.colour->a * a) : colour_.withAlpha(a);
            // The gradient's own alphas are multiplied by a, which already holds the widget's
            // alpha and the fade: a top alpha of 0.5 with a at 0.5 draws at 0.25.
            if (gradient_.enabled && !r.colour) {
                item.gradient = true;
                item.colour = gradient_.top.withAlpha(gradient_.top.a * a);
                item.colourBottom = gradient_.bottom.withAlpha(gradient_.bottom.a * a);
            }
            if (shadow_.enabled) {
                item.shadow = true;
                item.shadowColour = shadow_.colour.withAlpha(shadow_.colour.a * a);
                item.shadowOffset = shadow_.offset;
            }
            item.text = r.text;
            item.fontSize = rs;
            item.bold = bold_ || r.bold;
            item.italic = r.italic;
            item.align = align_;
            x += rw;
        }
        y += lineH;
    }
}

}  // namespace engine
