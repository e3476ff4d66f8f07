/*
 * Checks that a label which has already been drawn gives the same draw items and preferred size
 * after a change as a label that got the change before its first frame. The helper builds the
 * label in an engine of its own, applies the change, draws a frame and returns the items with the
 * measured width and height. The test runs it twice per case, with and without the early frame,
 * and compares the results exactly. The wide measurer belongs to the test and outlives both
 * engines.
 */
#include "engine/widgets/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/backend/headless/HeadlessBackend.h"

namespace {

// Twice as wide as the approximate measurer, and breaking only after commas.
struct WideMeasurer : engine::TextMeasurer {
    float width(std::string_view s, float size, bool bold) const override {
        return float(s.size()) * size * (bold ? 1.1f : 1.0f);
    }
    std::vector<std::size_t> lineBreaks(std::string_view s) const override {
        std::vector<std::size_t> out;
        // Writing the bound as i + 1 < size lets an empty text skip the loop, where size - 1 would
        // wrap round to a huge number. A comma in last place gives no break: "a,b," yields only 2.
        for (std::size_t i = 0; i + 1 < s.size(); ++i)
            if (s[i] == ',') out.push_back(i + 1);
        return out;
    }
};

struct Drawn {
    std::vector<engine::DrawItem> items;
    float width = 0, height = 0;
};

// A wrapped label with markup, its settings given, then `change` applied, then drawn; `drawnBefore` draws it
// once with the first settings before the change.
Drawn label(const std::function<void(engine::Text&)>& change, bool drawnBefore, const engine::TextMeasurer* wide) {
    engine::Engine engine;
    engine::Node& n = engine::Node::create("Label");
    n.transform().setSize({400, 200});
    engine::Text& t = n.add<engine::Text>();
    t.setText("<color=#ff0000>red words</color>, then plain words, <b>a bold one</b>\nand a second line");
    t.setSize(20).setWrap(true);
    if (drawnBefore) {
        engine.frames(1);
        EXPECT_GT(t.preferredWidth(), 0);  // the first settings measured too
    }
    // The swap comes after the early frame, so a label drawn before has already been measured the
    // old way and has to take up the new measurer.
    if (wide) engine.headless()->setTextMeasurer(wide);
    change(t);
    engine.frames(1);
    Drawn d{engine.lastDrawList().items, t.preferredWidth(), t.preferredHeight()};
    // Each call makes its own node, so the field is cleared to leave only what was drawn for the
    // comparison.
    for (auto& item : d.items) item.node = 0;
    engine.headless()->setTextMeasurer(nullptr);
    return d;
}

// A label keeps its laid-out lines between frames; whatever changes, it draws and measures exactly as a label
// made with its new settings does.
TEST(TextTest, ALabelChangedAfterDrawingDrawsAsANewLabelWithItsSettings) {
    WideMeasurer wide;
    struct Case {
        const char* name;
        std::function<void(engine::Text&)> change;
        const engine::TextMeasurer* measurer = nullptr;
    };
    const std::vector<Case> cases = {
        {"nothing", [](engine::Text&) {}},
        {"the same text again",
         [](engine::Text& t) {
             std::string same = t.text();
             t.setText(same);
         }},
        {"another text", [](engine::Text& t) { t.setText("<size=30>big</size> and <i>slanted</i> words"); }},
        {"size", [](engine::Text& t) { t.setSize(31); }},
        {"bold", [](engine::Text& t) { t.setBold(true); }},
        {"markup read as text", [](engine::Text& t) { t.setRichText(false); }},
        {"a narrower box",
         [](engine::Text& t) {
             t.node().transform().setSize({150, 200});
         }},
        {"no wrapping", [](engine::Text& t) { t.setWrap(false); }},
        {"a line at most", [](engine::Text& t) { t.setMaxLines(1); }},
        {"a character limit", [](engine::Text& t) { t.setMaxChars(12); }},
        {"alignment and colour",
         [](engine::Text& t) {
             t.setAlign(engine::TextAlign::Right).setVerticalAlign(engine::VerticalAlign::Bottom);
             t.setColour(engine::Colour::rgba(10, 200, 30));
         }},
        {"another measurer", [](engine::Text&) {}, &wide},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Drawn changed = label(c.change, true, c.measurer);
        const Drawn fresh = label(c.change, false, c.measurer);
        // Two empty lists would compare equal, so a label that draws nothing has to fail here
        // first.
        ASSERT_FALSE(fresh.items.empty());
        EXPECT_EQ(changed.items, fresh.items);
        EXPECT_EQ(changed.width, fresh.width);
        EXPECT_EQ(changed.height, fresh.height);
    }
}

}  // namespace
