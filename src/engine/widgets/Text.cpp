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
    text_ = std::move(t);
    return *this;
}

Text& Text::setMaxChars(std::size_t n) {
    maxChars_ = n;
    if (!text_.empty()) setText(std::move(text_));
    return *this;
}

std::string Text::plainText() const {
    return rich_ ? Markup::strip(text_) : text_;
}

std::vector<TextLine> Text::lines(const TextMeasurer& m) const {
    auto all = layoutText(text_, {size_, bold_, rich_}, wrap_ ? node().transform().size().x : 0, m);
    if (maxLines_ > 0 && all.size() > maxLines_) all.resize(maxLines_);
    return all;
}

float Text::preferredWidth() const {
    const TextMeasurer& m = defaultMeasurer();
    float w = 0;
    for (auto& line : lines(m)) w = std::max(w, lineWidth(line, {size_, bold_, rich_}, m));
    return w;
}

float Text::preferredHeight() const {
    const TextMeasurer& m = defaultMeasurer();
    return m.lineHeight(size_) * static_cast<float>(lines(m).size());
}

void Text::draw(DrawContext& ctx) const {
    if (text_.empty()) return;
    float a = colour_.a * ctx.alpha;
    if (a <= 0) return;
    const TextMeasurer& m = ctx.measurer;
    auto all = lines(m);
    TextStyle style{size_, bold_, rich_};
    Rect box = ctx.rect();
    float lineH = m.lineHeight(size_);
    float total = lineH * static_cast<float>(all.size());
    float y = box.y;
    if (valign_ == VerticalAlign::Middle) y += (box.h - total) * 0.5f;
    if (valign_ == VerticalAlign::Bottom) y += box.h - total;
    for (auto& line : all) {
        float w = lineWidth(line, style, m);
        float x = box.x;
        if (align_ == TextAlign::Centre) x += (box.w - w) * 0.5f;
        if (align_ == TextAlign::Right) x += box.w - w;
        for (auto& r : line) {
            float rs = r.size > 0 ? r.size : size_;
            float rw = runWidth(r, style, m);
            DrawItem& item = ctx.add(DrawItem::Kind::Text);
            item.rect = {x, y, rw, lineH};
            // A markup colour keeps the widget's opacity, so fades still reach coloured runs.
            item.colour = r.colour ? r.colour->withAlpha(r.colour->a * a) : colour_.withAlpha(a);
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
