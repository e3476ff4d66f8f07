/*
 * Checks how layoutText breaks marked-up text into lines of runs for a given width. The measurer
 * passed in supplies the widths and, for text without blanks, the places where a line may break,
 * so the tests choose measurers with easy sums.
 */
#include "engine/widgets/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Lines as plain strings, runs joined with "|".
std::vector<std::string> shape(const std::vector<engine::TextLine>& lines) {
    std::vector<std::string> out;
    for (auto& l : lines) {
        std::string s;
        for (std::size_t i = 0; i < l.size(); ++i) s += (i ? "|" : "") + l[i].text;
        out.push_back(s);
    }
    return out;
}

TEST(TextLayoutTest, WrapsAtBlanksWithinTheWidth) {
    engine::ApproximateTextMeasurer m;  // 10 units per character at size 20
    engine::TextStyle style{20, false, true};
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    // The limit is inclusive: "aaa bbb" is 7 characters, exactly 70 wide, and stays on one line. A
    // width of 0 turns wrapping off, blanks at a break are dropped, and a line takes at least one
    // character even when that is too wide, so "abc" at 5 still gets through.
    std::vector<Case> cases = {
        {"aaa bbb ccc", 70, {"aaa bbb", "ccc"}},
        {"aaa bbb ccc", 0, {"aaa bbb ccc"}},
        {"aaa bbb ccc", 1000, {"aaa bbb ccc"}},
        // A word wider than the line breaks at the last character that fits, never inside a character.
        {"aaaaaaaaaaaa bb", 50, {"aaaaa", "aaaaa", "aa bb"}},
        {"xx aaaaaaa", 50, {"xx", "aaaaa", "aa"}},
        {"ăăăăăăă", 30, {"ăăă", "ăăă", "ă"}},
        {"abc", 5, {"a", "b", "c"}},
        {"a\nb c", 30, {"a", "b c"}},
        {"x  y", 10, {"x", "y"}},
        {"<color=#ff0000>aaa bbb</color> ccc", 40, {"aaa", "bbb", "ccc"}},
        {"ab <color=#ff0000>cd</color> ef gh", 80, {"ab |cd| ef", "gh"}},
        {"", 50, {""}},
    };
    for (auto& c : cases) EXPECT_EQ(shape(engine::layoutText(c.text, style, c.width, m)), c.lines) << c.text;
    auto lines = engine::layoutText("<color=#ff0000>aaa bbb</color> ccc", style, 40, m);
    // A run cut by a line break keeps its colour on the next line.
    EXPECT_TRUE(lines[1][0].colour.has_value());
    EXPECT_FALSE(lines[2][0].colour.has_value());
}

TEST(TextLayoutTest, ScriptsWithoutBlanksBreakWhereTheMeasurerSays) {
    // Stands in for a dictionary breaker: words of three bytes.
    struct Words : engine::TextMeasurer {
        // Counts bytes, so at size 1 a width of 6 holds two words.
        float width(std::string_view s, float size, bool) const override { return float(s.size()) * size; }
        // Gives the offsets inside the text where a new word starts: 3 and 6 for nine bytes,
        // without the end.
        std::vector<std::size_t> lineBreaks(std::string_view s) const override {
            std::vector<std::size_t> out;
            for (std::size_t i = 3; i < s.size(); i += 3) out.push_back(i);
            return out;
        }
    } words;
    engine::TextStyle style{1, false, false};
    EXPECT_EQ(shape(engine::layoutText("abcdefghi", style, 6, words)), (std::vector<std::string>{"abcdef", "ghi"}));
}

}  // namespace
