/*
 * Turns UTF-8 text into lines no wider than a limit, with the caller's function as the only
 * measure of width. wrap cuts the text at newlines and hands each paragraph to wrapParagraph,
 * which asks breakPositions where a line may start and fills lines greedily from those offsets.
 * Text is decoded to code points that remember their first byte, so breaks found by character
 * index turn back into byte offsets. The Thai breaker handle lives as long as the object.
 */
#include "engine/backend/sdl/LineBreaker.h"

#include <thai/thbrk.h>
#include <thai/thwbrk.h>

#include <algorithm>

#include "engine/backend/sdl/Utf8.h"

namespace engine {

namespace {

struct CodePoint {
    char32_t cp;
    std::size_t offset;  // first byte
};

// Reserves one slot per byte, the most code points a string can hold; utf8::next moves i forward,
// so the loop has no step of its own.
std::vector<CodePoint> decode(std::string_view s) {
    std::vector<CodePoint> out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        std::size_t at = i;
        out.push_back({utf8::next(s, i), at});
    }
    return out;
}

bool isSpace(char32_t cp) {
    return cp == ' ' || cp == '\t' || cp == 0x3000 || cp == 0xA0;
}

}  // namespace

LineBreaker::LineBreaker() : brk_(th_brk_new(nullptr)) {}

LineBreaker::~LineBreaker() {
    if (brk_) th_brk_delete(brk_);
}

std::vector<std::size_t> LineBreaker::breakPositions(std::string_view utf8) const {
    std::vector<CodePoint> cps = decode(utf8);
    std::vector<std::size_t> out;
    // The break falls on the first character after a run of spaces: "ab  cd" gives 4, and trailing
    // spaces give none.
    for (std::size_t i = 1; i < cps.size(); ++i) {
        bool prevSpace = isSpace(cps[i - 1].cp), curSpace = isSpace(cps[i].cp);
        if (prevSpace && !curSpace) out.push_back(cps[i].offset);
    }
    if (brk_) {
        // Each run of Thai letters goes to the dictionary breaker as wide characters; its positions are
        // character indices inside the run.
        std::size_t i = 0;
        std::vector<wchar_t> run;
        std::vector<int> pos;
        while (i < cps.size()) {
            if (!isThai(cps[i].cp)) {
                ++i;
                continue;
            }
            std::size_t start = i;
            while (i < cps.size() && isThai(cps[i].cp)) ++i;
            run.clear();
            for (std::size_t k = start; k < i; ++k) run.push_back(static_cast<wchar_t>(cps[k].cp));
            // libthai reads the run up to a terminating zero.
            run.push_back(0);
            pos.assign(run.size(), 0);
            int n = th_brk_wc_find_breaks(brk_, run.data(), pos.data(), pos.size());
            for (int k = 0; k < n; ++k) {
                std::size_t idx = start + static_cast<std::size_t>(pos[k]);
                // Breaks at either edge of the run are left out here; the neighbouring character
                // decides those below.
                if (pos[k] > 0 && idx < i) out.push_back(cps[idx].offset);
            }
            // A Thai run may also break from Latin text or digits that touch it.
            if (start > 0 && !isSpace(cps[start - 1].cp)) out.push_back(cps[start].offset);
            if (i < cps.size() && !isSpace(cps[i].cp)) out.push_back(cps[i].offset);
        }
    }
    // Thai breaks were appended after all the space breaks, and wrapParagraph needs ascending
    // offsets.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::vector<std::string> LineBreaker::wrap(std::string_view utf8, float maxWidth, const WidthOf& width) const {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t nl = utf8.find('\n', start);
        std::string_view para = utf8.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        auto wrapped = wrapParagraph(para, maxWidth, width);
        lines.insert(lines.end(), wrapped.begin(), wrapped.end());
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

std::vector<std::string> LineBreaker::wrapParagraph(std::string_view text, float maxWidth, const WidthOf& width) const {
    auto trimEnd = [](std::string_view s) {
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
        return std::string(s);
    };
    std::vector<std::string> lines;
    // Keeps a blank line between two newlines; the loop below would return no line for it.
    if (text.empty()) return {std::string()};
    std::vector<std::size_t> breaks = breakPositions(text);
    // The text's end counts as a break, so the search below finds one for the last line too.
    breaks.push_back(text.size());
    std::size_t lineStart = 0, b = 0;
    while (lineStart < text.size()) {
        // The furthest break whose line fits; at least the first one, so that a long word overflows alone.
        std::size_t best = std::string_view::npos;
        std::size_t k = b;
        while (k < breaks.size() && breaks[k] <= lineStart) ++k;
        for (std::size_t j = k; j < breaks.size(); ++j) {
            std::string_view candidate = text.substr(lineStart, breaks[j] - lineStart);
            // Measured without trailing blanks, which are not kept. At one unit per character and
            // a limit of 5, "ab cd ef" has breaks 3, 6, 8: "ab cd" fits, the whole does not, so
            // the next line starts at 6.
            if (width(trimEnd(candidate)) > maxWidth) {
                if (best == std::string_view::npos) best = j;
                break;
            }
            best = j;
        }
        std::size_t end = breaks[best];
        lines.push_back(trimEnd(text.substr(lineStart, end - lineStart)));
        lineStart = end;
        b = best + 1;
    }
    return lines;
}

}  // namespace engine
