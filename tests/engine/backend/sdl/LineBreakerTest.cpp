#include "engine/backend/sdl/LineBreaker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The text cut at every break position.
std::vector<std::string> pieces(const engine::LineBreaker& b, const std::string& text) {
    std::vector<std::string> out;
    std::size_t last = 0;
    for (std::size_t p : b.breakPositions(text)) {
        out.push_back(text.substr(last, p - last));
        last = p;
    }
    out.push_back(text.substr(last));
    return out;
}

// One unit per code point that takes room (Thai vowel and tone marks above and below take none).
float codePoints(std::string_view s) {
    float n = 0;
    for (std::size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : 4;
        char32_t cp = 0;
        if (len == 3) cp = ((b & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
        bool mark = cp == 0x0E31 || (cp >= 0x0E34 && cp <= 0x0E3A) || (cp >= 0x0E47 && cp <= 0x0E4E);
        if (!mark) n += 1;
        i += len;
    }
    return n;
}

TEST(LineBreakerTest, BreaksBetweenThaiWordsAfterSpacesAndAtScriptChanges) {
    struct Case {
        std::string text;
        std::vector<std::string> pieces;
    };
    const std::vector<Case> cases = {
        {"สวัสดีครับ", {"สวัสดี", "ครับ"}},
        {"ที่นี่มีเกมไพ่", {"ที่", "นี่", "มี", "เกม", "ไพ่"}},
        {"ภาษาไทยง่าย", {"ภาษา", "ไทย", "ง่าย"}},
        {"Tiến lên miền Nam", {"Tiến ", "lên ", "miền ", "Nam"}},
        {"ยินดี Ferro Club", {"ยินดี ", "Ferro ", "Club"}},
        {"ไทย123", {"ไทย", "123"}},
        {"Xin chào", {"Xin ", "chào"}},
        {"", {""}},
        {"a", {"a"}},
    };
    engine::LineBreaker breaker;
    for (const Case& c : cases) EXPECT_EQ(pieces(breaker, c.text), c.pieces) << c.text;
}

TEST(LineBreakerTest, WrapsAtWordPositionsWithinTheWidth) {
    struct Case {
        std::string text;
        float width;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        // Thai words stay whole ("เกม" would fit after "ที่นี่มี" only cut in two).
        {"ที่นี่มีเกมไพ่มากมาย", 5, {"ที่นี่มี", "เกมไพ่", "มากมาย"}},
        {"ที่นี่มีเกมไพ่มากมาย", 9, {"ที่นี่มีเกมไพ่", "มากมาย"}},
        {"ที่นี่มีเกมไพ่มากมาย", 100, {"ที่นี่มีเกมไพ่มากมาย"}},
        // Spaces at a line's end are dropped; a word wider than the line stands alone.
        {"Xin chào các bạn", 9, {"Xin chào", "các bạn"}},
        {"Supercalifragilistic is long", 10, {"Supercalifragilistic", "is long"}},
        // A new line always breaks, and an empty line stays.
        {"Một\n\nHai", 100, {"Một", "", "Hai"}},
    };
    engine::LineBreaker breaker;
    for (const Case& c : cases) EXPECT_EQ(breaker.wrap(c.text, c.width, codePoints), c.lines) << c.text;
}

TEST(LineBreakerTest, BreakPositionsNeverFallInsideACharacter) {
    engine::LineBreaker breaker;
    const std::string text = "Đặt cược ที่นี่ ẾCH \xff\xfe ไพ่";
    for (std::size_t p : breaker.breakPositions(text)) {
        ASSERT_LT(p, text.size());
        EXPECT_NE(static_cast<unsigned char>(text[p]) & 0xC0, 0x80) << p;
    }
}

}  // namespace
