/*
 * Keeps a short stack of chat lines in a bubble that sizes itself round them. addContent() makes
 * room, adds a line, restarts the bubble's clock and shows it; fixedUpdate() hides it once that
 * clock runs out. layout() runs after each added line and again in every late update, so the
 * bubble also shrinks when lines expire by themselves.
 */
#include "table/seats/widgets/PlayersChatAutoDismiss.h"

#include <algorithm>

#include "base/Debug.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/widgets/Markup.h"
#include "engine/widgets/Text.h"

namespace {

constexpr float LINE_HEIGHT = 22;

// A line asked to go can still be among the children, so counting, trimming and stacking all skip
// it through this test.
bool live(const engine::Node& line) {
    return !line.destroyRequested();
}

}  // namespace

void PlayersChatAutoDismiss::fixedUpdate() {
    showedTime += engine::Time::fixedDeltaTime();
    if (showedTime < SHOW_SECONDS) return;
    showedTime = 0;
    node().setActive(false);
}

void PlayersChatAutoDismiss::addContent(const std::string& content) {
    Debug::LogWarning("addContent " + content);
    // Lines left in a hidden bubble had all had their time: the bubble hides only after its last line's.
    if (!node().activeSelf()) node().destroyChildren();
    // Makes room for the new line: with four live lines the first live child, the oldest, goes and
    // three stay. The count is taken once and stepped down by hand; it hides the function of the
    // same name, hence the leading colons below.
    for (std::size_t live = lineCount(); live >= MAX_LINES; --live) {
        for (const auto& child : node().children()) {
            if (!::live(*child)) continue;
            child->destroy();
            break;
        }
    }
    engine::Node* line = engine::Templates::instantiate(PFPlayersChatItem, &node());
    if (line) {
        if (auto* text = line->getInChildren<engine::Text>(true)) {
            text->setWrap(true).setMaxLines(MAX_ROWS).setMaxChars(MAX_CHARS);
            text->setText(engine::Markup::escape(content));
        }
    }
    showedTime = 0;
    node().setActive(true);
    layout();
}

std::size_t PlayersChatAutoDismiss::lineCount() const {
    std::size_t n = 0;
    for (const auto& child : node().children()) n += live(*child);
    return n;
}

// Two passes, because the first line's place depends on the full height. Two lines of 22 give 12 +
// 24 + 24 + 12 - 2 + 10 = 80, so top starts at 28 and the lines are centred at 17 and -7.
void PlayersChatAutoDismiss::layout() {
    float height = PADDING;
    std::vector<std::pair<engine::Node*, float>> lines;
    for (const auto& child : node().children()) {
        if (!live(*child)) continue;
        // The line wraps to the bubble's inner width, so its rows are known once it has that width.
        child->transform().setSize({WIDTH - 2 * PADDING, LINE_HEIGHT});
        const auto* text = child->getInChildren<engine::Text>(true);
        const float measured = text ? text->preferredHeight() : 0;
        // A line without text still takes one row of 22, and a long one stops at four rows, 88.
        const float h = std::clamp(measured, LINE_HEIGHT, static_cast<float>(MAX_ROWS) * LINE_HEIGHT);
        lines.emplace_back(child.get(), h);
        height += h + LINE_SPACING;
    }
    height += PADDING - (lines.empty() ? 0 : LINE_SPACING) + TAIL;
    node().transform().setSize({WIDTH, height});
    // From the top down, above the tail.
    float top = height / 2 - PADDING;
    for (auto [line, h] : lines) {
        line->transform().setSize({WIDTH - 2 * PADDING, h});
        line->transform().setAnchoredPosition({0, top - h / 2});
        top -= h + LINE_SPACING;
    }
}

engine::Vec2 PlayersChatAutoDismiss::onScreen(const engine::Node& bubble, engine::Vec2 wanted) {
    const engine::Vec2 size = bubble.transform().size();
    const engine::Vec2 pivot = bubble.transform().pivot();
    const engine::Vec2 screen = engine::Engine::screenSize() * 0.5f;
    // The bubble spans [at - pivot * size, at + (1 - pivot) * size]; one larger than the screen stands centred.
    auto fit = [](float at, float extent, float share, float half) {
        // This case also keeps the clamp below valid, since its lower bound would pass the upper
        // one for a bubble larger than the screen. With half = 400, extent = 236 and a centred
        // pivot the clamp allows -282 to 282.
        if (extent >= 2 * half) return (share - 0.5f) * extent;
        return std::clamp(at, -half + share * extent, half - (1 - share) * extent);
    };
    return {fit(wanted.x, size.x, pivot.x, screen.x), fit(wanted.y, size.y, pivot.y, screen.y)};
}
