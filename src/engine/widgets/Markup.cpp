/*
 * Turns text with simple tags into runs of one style each, in a single pass from left to right.
 * Characters gather in a buffer under the current style; an opening tag saves that style on a
 * stack and changes it, and the matching closing tag restores it. Whatever is not understood stays
 * in the text as written, so parsing has no failure to report. strip() reuses the parser, and
 * escape() produces text that it reads back unchanged.
 */
#include "engine/widgets/Markup.h"

#include <charconv>

namespace engine {

namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The defaults stand for untagged text: no colour and a size of 0 mean that no tag has set them.
struct Style {
    std::optional<Colour> colour;
    bool bold = false, italic = false;
    float size = 0;
};

enum class TagKind { Colour, Bold, Italic, Size };
}  // namespace

std::optional<Colour> Markup::parseColour(std::string_view s) {
    // Names match exactly, in lower case only.
    static constexpr std::pair<std::string_view, Colour> NAMED[] = {
        {"white", Colour::rgba(255, 255, 255)}, {"black", Colour::rgba(0, 0, 0)},
        {"red", Colour::rgba(255, 0, 0)},       {"green", Colour::rgba(0, 128, 0)},
        {"blue", Colour::rgba(0, 0, 255)},      {"yellow", Colour::rgba(255, 255, 0)},
        {"orange", Colour::rgba(255, 165, 0)},  {"grey", Colour::rgba(128, 128, 128)}};
    for (auto& [name, c] : NAMED)
        if (s == name) return c;
    // Accepts a # with 6 digits, or with 8 when alpha is given.
    if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return std::nullopt;
    int bytes[4] = {0, 0, 0, 255};
    // Reads two digits per channel: #FF8000 gives 255, 128, 0 and leaves alpha at its preset 255,
    // while a fourth pair would replace it.
    for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        int hi = hexDigit(s[1 + i * 2]), lo = hexDigit(s[2 + i * 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[i] = hi * 16 + lo;
    }
    return Colour::rgba(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::vector<TextRun> Markup::parse(std::string_view text) {
    std::vector<TextRun> runs;
    std::vector<std::pair<TagKind, Style>> stack;  // each open tag with the style before it
    Style style;
    std::string current;
    auto flush = [&] {
        // Tags with nothing between them leave no empty run.
        if (current.empty()) return;
        runs.push_back({std::move(current), style.colour, style.bold, style.italic, style.size});
        // A moved-from string has no specified content, so it is cleared before being filled
        // again.
        current.clear();
    };
    // Only the innermost open tag can be closed. With b and then i open, a closing b is refused
    // and shows up as text, still bold and italic.
    auto close = [&](TagKind kind) {
        if (stack.empty() || stack.back().first != kind) return false;
        // The text gathered so far belongs to the old style, so it must become a run before the
        // style changes; open() does the same.
        flush();
        style = stack.back().second;
        stack.pop_back();
        return true;
    };
    auto open = [&](TagKind kind, Style next) {
        flush();
        stack.emplace_back(kind, style);
        style = next;
    };

    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '&') {
            // A decoded character goes straight to the buffer and is not looked at again, so an
            // escaped < cannot start a tag, and an escaped & followed by "lt;" stays as those four
            // characters.
            if (text.substr(i, 4) == "&lt;") {
                current += '<', i += 4;
                continue;
            }
            if (text.substr(i, 5) == "&amp;") {
                current += '&', i += 5;
                continue;
            }
        }
        if (c == '<') {
            std::size_t end = text.find('>', i);
            if (end != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, end - i - 1);
                bool handled = false;
                if (tag == "b") {
                    Style s = style;
                    s.bold = true;
                    open(TagKind::Bold, s), handled = true;
                } else if (tag == "i") {
                    Style s = style;
                    s.italic = true;
                    open(TagKind::Italic, s), handled = true;
                } else if (tag.rfind("color=", 0) == 0) {
                    std::string_view spec = tag.substr(6);
                    // Quotes around the colour are optional but must come as a pair; a single one
                    // stays in and makes the colour invalid.
                    if (spec.size() >= 2 && spec.front() == '"' && spec.back() == '"')
                        spec = spec.substr(1, spec.size() - 2);
                    if (auto col = parseColour(spec)) {
                        Style s = style;
                        s.colour = col;
                        open(TagKind::Colour, s), handled = true;
                    }
                } else if (tag.rfind("size=", 0) == 0) {
                    float v = 0;
                    auto num = tag.substr(5);
                    auto [p, ec] = std::from_chars(num.data(), num.data() + num.size(), v);
                    // The whole value must be a positive number: "size=12px" stops at the p and is
                    // left as text.
                    if (ec == std::errc() && p == num.data() + num.size() && v > 0) {
                        Style s = style;
                        s.size = v;
                        open(TagKind::Size, s), handled = true;
                    }
                } else if (tag == "/b") {
                    handled = close(TagKind::Bold);
                } else if (tag == "/i") {
                    handled = close(TagKind::Italic);
                } else if (tag == "/color") {
                    handled = close(TagKind::Colour);
                } else if (tag == "/size") {
                    handled = close(TagKind::Size);
                }
                if (handled) {
                    i = end + 1;
                    continue;
                }
            }
        }
        // Only this one character is taken as text and the scan goes on right behind it, so in "a
        // < b" a stray < does not hide a real tag that follows.
        current += c;
        ++i;
    }
    // Tags still open at the end apply to the last run; they need no closing.
    flush();
    return runs;
}

std::string Markup::strip(std::string_view text) {
    std::string out;
    // Going through the parser also decodes the escapes and keeps tags it does not know.
    for (auto& r : parse(text)) out += r.text;
    return out;
}

std::string Markup::escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // A > needs no escape, since it matters only after a <. The & must be escaped too, or text
        // that already contains "&lt;" would come back as <.
        if (c == '<')
            out += "&lt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

}  // namespace engine
