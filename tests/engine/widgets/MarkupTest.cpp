/*
 * Checks that Markup::parse cuts tagged text into runs with their own colour and style, and that
 * text put through escape comes back unchanged from strip. Tags that are malformed, unknown or
 * unmatched are not errors but stay in the text as written.
 */
#include "engine/widgets/Markup.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Colour;
using engine::Markup;

TEST(MarkupTest, RunsCarryTheirColourAndStyle) {
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, std::optional<Colour>>> runs;
    };
    const Colour RED = Colour::rgba(255, 0, 0), YELLOW = Colour::rgba(255, 255, 0, 255);
    // Colours nest: in the last row the inner close brings back the outer red instead of clearing
    // the colour. An opening tag that is not closed still applies, whereas a close without an
    // opening is plain text.
    std::vector<Case> cases = {
        {"plain", {{"plain", std::nullopt}}},
        {"a <color=#ff0000>red</color> b", {{"a ", std::nullopt}, {"red", RED}, {" b", std::nullopt}}},
        {"<color=#ffff00ff>Win</color>", {{"Win", YELLOW}}},
        {"<color=red>x</color>", {{"x", RED}}},
        {"<color=#ff0000>open", {{"open", RED}}},                                        // runs to the end
        {"<color=#zz0000>bad</color>", {{"<color=#zz0000>bad</color>", std::nullopt}}},  // shown as it stands
        {"x</color>y", {{"x</color>y", std::nullopt}}},                                  // unmatched close
        {"<u>not ours</u>", {{"<u>not ours</u>", std::nullopt}}},
        {"1 &lt; 2 &amp; 3 & 4", {{"1 < 2 & 3 & 4", std::nullopt}}},
        {"<color=#ff0000>r<color=#ffff00>y</color>r</color>", {{"r", RED}, {"y", YELLOW}, {"r", RED}}},
    };
    for (auto& c : cases) {
        auto runs = Markup::parse(c.text);
        // Must stop here on a mismatch, because the loop indexes the expected runs by the parsed
        // count.
        ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].first) << c.text;
            EXPECT_EQ(runs[i].colour, c.runs[i].second) << c.text;
        }
    }
    auto styled = Markup::parse("<b>B</b><i>I</i><size=40>S</size>");
    ASSERT_EQ(styled.size(), 3u);
    EXPECT_TRUE(styled[0].bold);
    EXPECT_TRUE(styled[1].italic);
    EXPECT_EQ(styled[2].size, 40);
}

TEST(MarkupTest, EscapedTextShowsLiterally) {
    // The second text already looks escaped, so escape has to treat its "&" too; otherwise strip
    // would turn it into "<b>".
    for (const char* untrusted : {"<color=#ff0000>fake</color>", "&lt;b&gt;", "a<b>c", "R&D", ""}) {
        std::string shown = Markup::strip(Markup::escape(untrusted));
        EXPECT_EQ(shown, untrusted);
        auto runs = Markup::parse(Markup::escape(untrusted));
        for (auto& r : runs) EXPECT_FALSE(r.colour.has_value()) << untrusted;
    }
}

}  // namespace
