#include "engine/widgets/Text.h"

#include <algorithm>

#include "engine/Draw.h"
#include "engine/Engine.h"
#include "engine/widgets/Markup.h"

namespace engine {

namespace {
const TextMeasurer& defaultMeasurer() {
    static ApproximateTextMeasurer approximate;
    Engine* e = Engine::currentOrNull();
    return e ? e->backend().textMeasurer() : approximate;
}

// Runs split into lines at "\n"; a run never spans two lines.
std::vector<std::vector<TextRun>> lines(const std::string& text, bool rich) {
    std::vector<TextRun> runs;
    if (rich) {
        runs = Markup::parse(text);
    } else {
        runs.emplace_back().text = text;
    }
    std::vector<std::vector<TextRun>> out(1);
    for (auto& r : runs) {
        std::size_t start = 0;
        while (true) {
            std::size_t nl = r.text.find('\n', start);
            TextRun part = r;
            part.text = r.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            if (!part.text.empty()) out.back().push_back(std::move(part));
            if (nl == std::string::npos) break;
            out.emplace_back();
            start = nl + 1;
        }
    }
    return out;
}

float runSize(const TextRun& r, float size) {
    return r.size > 0 ? r.size : size;
}

float lineWidth(const std::vector<TextRun>& line, float size, bool bold, const TextMeasurer& m) {
    float w = 0;
    for (auto& r : line) w += m.width(r.text, runSize(r, size), bold || r.bold);
    return w;
}
}  // namespace

std::string Text::plainText() const {
    return rich_ ? Markup::strip(text_) : text_;
}

float Text::preferredWidth() const {
    const TextMeasurer& m = defaultMeasurer();
    float w = 0;
    for (auto& line : lines(text_, rich_)) w = std::max(w, lineWidth(line, size_, bold_, m));
    return w;
}

float Text::preferredHeight() const {
    return defaultMeasurer().lineHeight(size_) * static_cast<float>(lines(text_, rich_).size());
}

void Text::draw(DrawContext& ctx) const {
    if (text_.empty()) return;
    float a = colour_.a * ctx.alpha;
    if (a <= 0) return;
    const TextMeasurer& m = ctx.measurer;
    auto all = lines(text_, rich_);
    Rect box = ctx.rect();
    float lineH = m.lineHeight(size_);
    float total = lineH * static_cast<float>(all.size());
    float y = box.y;
    if (valign_ == VerticalAlign::Middle) y += (box.h - total) * 0.5f;
    if (valign_ == VerticalAlign::Bottom) y += box.h - total;
    for (auto& line : all) {
        float w = lineWidth(line, size_, bold_, m);
        float x = box.x;
        if (align_ == TextAlign::Centre) x += (box.w - w) * 0.5f;
        if (align_ == TextAlign::Right) x += box.w - w;
        for (auto& r : line) {
            float rs = runSize(r, size_);
            float rw = m.width(r.text, rs, bold_ || r.bold);
            DrawItem& item = ctx.add(DrawItem::Kind::Text);
            item.rect = {x, y, rw, lineH};
            // A markup colour keeps the widget's opacity, so fades still reach coloured runs.
            item.colour = r.colour ? r.colour->withAlpha(r.colour->a * a) : colour_.withAlpha(a);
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
