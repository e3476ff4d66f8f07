// The text styles of the screens against the art's palette and type scale (assets/art/palette.css), so that the
// labels and the pictures they sit on keep one look.
#include "ui/Style.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

// A file that cannot be opened gives an empty string rather than an error, so the colour test
// asserts on that first.
std::string palette() {
    std::ifstream in(std::string(FERRO_SOURCE_DIR) + "/assets/art/palette.css");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The value of `property` in the rule of `selector` (".gold"), empty when there is none.
std::string valueIn(const std::string& css, const std::string& selector, const std::string& property) {
    std::smatch m;
    // The backslash escapes the selector's leading dot, which would otherwise match any character.
    // The group runs to the first closing brace.
    std::regex rule("\\" + selector + " \\{([^}]*)\\}");
    if (!std::regex_search(css, m, rule)) return {};
    // The body is copied out because the next search overwrites m.
    std::string body = m[1];
    std::regex declaration(property + ":\\s*([^;]+);");
    if (!std::regex_search(body, m, declaration)) return {};
    return m[1];
}

// Takes only the seven-character form: "#ff8000" gives 255, 128 and 0 from offsets 1, 3 and 5. Any
// other length, including the empty text of a missing rule, gives the clear colour.
engine::Colour hexColour(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') return engine::Colour::clear();
    auto byte = [&](int at) { return std::stoi(text.substr(static_cast<std::size_t>(at), 2), nullptr, 16); };
    return engine::Colour::rgba(byte(1), byte(3), byte(5));
}

TEST(StyleTest, TextColoursAreThePalettes) {
    const std::string css = palette();
    ASSERT_FALSE(css.empty());
    struct Case {
        const char* selector;
        engine::Colour colour;
    };
    for (const Case& c : {Case{".gold", ui::palette::GOLD}, Case{".cream", ui::palette::CREAM},
                          Case{".dim", ui::palette::DIM}, Case{".white", ui::palette::WHITE}})
        EXPECT_EQ(hexColour(valueIn(css, c.selector, "fill")), c.colour) << c.selector;
}

TEST(StyleTest, TypeScaleIsThePalettes) {
    const std::string css = palette();
    struct Case {
        const char* selector;
        const ui::TextStyle& style;
        bool bold;
    };
    for (const Case& c : {Case{".type-display", ui::type::DISPLAY, true}, Case{".type-title", ui::type::TITLE, true},
                          Case{".type-heading", ui::type::HEADING, true}, Case{".type-body", ui::type::BODY, false},
                          Case{".type-caption", ui::type::CAPTION, false}}) {
        std::string size = valueIn(css, c.selector, "font-size");
        // Stops here on a missing size, since std::stof throws on empty text. With a size such as
        // "24px" it reads 24 and ignores the unit.
        ASSERT_FALSE(size.empty()) << c.selector;
        EXPECT_FLOAT_EQ(std::stof(size), c.style.size) << c.selector;
        // The sheet and the style are each held to the same flag; a rule without a font-weight
        // counts as not bold.
        EXPECT_EQ(valueIn(css, c.selector, "font-weight") == "bold", c.bold) << c.selector;
        EXPECT_EQ(c.style.bold, c.bold) << c.selector;
    }
}

}  // namespace
