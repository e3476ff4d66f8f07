/*
 * Turns a text into lines of styled runs that fit a given width. layoutText cuts the text at
 * newlines first, passes on the lines that fit and hands the wider ones to wrap, which appends its
 * lines to the same result. Wrapping works on byte offsets into the joined text of a line, and
 * slice turns a pair of offsets back into runs, so a break may fall inside a run.
 */
#include "engine/widgets/TextLayout.h"

#include <algorithm>

namespace engine {

namespace {
// Newlines are looked for run by run, and a run is cut where it holds one. Empty pieces are not
// stored but their line is: "a\n\nb" gives three lines, the middle one without runs.
std::vector<TextLine> splitAtNewlines(const std::string& text, bool rich) {
    std::vector<TextRun> runs;
    if (rich) {
        runs = Markup::parse(text);
    } else {
        runs.emplace_back().text = text;
    }
    std::vector<TextLine> out(1);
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

// The runs of a line between two byte offsets of its plain text.
TextLine slice(const TextLine& line, std::size_t from, std::size_t to) {
    // With runs "ab" and "cde", offsets 1 to 4 give "b" and "cd", each with the styling of the run
    // it came from.
    TextLine out;
    std::size_t at = 0;
    for (auto& r : line) {
        std::size_t a = std::max(from, at), b = std::min(to, at + r.text.size());
        if (a < b) {
            TextRun part = r;
            part.text = r.text.substr(a - at, b - a);
            out.push_back(std::move(part));
        }
        at += r.text.size();
    }
    return out;
}

std::size_t trimEnd(const std::string& plain, std::size_t from, std::size_t to) {
    while (to > from && plain[to - 1] == ' ') --to;
    return to;
}

void wrap(const TextLine& line, const TextStyle& style, float width, const TextMeasurer& m,
          std::vector<TextLine>& out) {
    std::string plain;
    for (auto& r : line) plain += r.text;
    std::vector<std::size_t> stops = m.lineBreaks(plain);
    stops.push_back(plain.size());
    // Blanks at the end are not measured, since they are dropped when the line is cut. The small
    // allowance keeps rounding in the summed widths from breaking a line that just fits.
    auto fits = [&](std::size_t a, std::size_t b) {
        return lineWidth(slice(line, a, trimEnd(plain, a, b)), style, m) <= width + 1e-3f;
    };
    // A word wider than the whole line breaks after the most whole characters that fit (at least one), so a line
    // of one endless word still stays inside its box.
    auto mostThatFit = [&](std::size_t a, std::size_t b) {
        std::vector<std::size_t> edges;
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so a cut is allowed only before
        // other bytes or at b itself.
        for (std::size_t at = a + 1; at <= b; ++at)
            if (at == b || (static_cast<unsigned char>(plain[at]) & 0xC0) != 0x80) edges.push_back(at);
        std::size_t lo = 0, hi = edges.size() - 1;  // edges[0] (one character) is taken whether it fits or not
        while (lo < hi) {
            // Rounding up keeps the search moving: with lo 0 and hi 1, mid is 1 and either branch
            // ends the loop.
            std::size_t mid = (lo + hi + 1) / 2;
            if (fits(a, edges[mid]))
                lo = mid;
            else
                hi = mid - 1;
        }
        return edges[lo];
    };
    std::size_t start = 0, lastFit = 0;
    for (std::size_t i = 0; i < stops.size(); ++i) {
        std::size_t stop = stops[i];
        if (stop <= start) continue;
        if (fits(start, stop)) {
            lastFit = stop;
            continue;
        }
        // Both choices lie past start, so each new line takes up some text and measuring a stop
        // again cannot go on for ever.
        std::size_t end = lastFit > start ? lastFit : mostThatFit(start, stop);
        out.push_back(slice(line, start, trimEnd(plain, start, end)));
        start = lastFit = end;
        if (end != stop) --i;  // measure this stop again on the new line
    }
    if (start < plain.size() || out.empty()) out.push_back(slice(line, start, trimEnd(plain, start, plain.size())));
}
}  // namespace

float runWidth(const TextRun& r, const TextStyle& style, const TextMeasurer& m) {
    return m.width(r.text, r.size > 0 ? r.size : style.size, style.bold || r.bold);
}

float lineWidth(const TextLine& line, const TextStyle& style, const TextMeasurer& m) {
    float w = 0;
    for (auto& r : line) w += runWidth(r, style, m);
    return w;
}

std::vector<TextLine> layoutText(const std::string& text, const TextStyle& style, float wrapWidth,
                                 const TextMeasurer& m) {
    std::vector<TextLine> hard = splitAtNewlines(text, style.rich);
    if (wrapWidth <= 0) return hard;
    std::vector<TextLine> out;
    for (auto& line : hard) {
        if (line.empty() || lineWidth(line, style, m) <= wrapWidth) {
            out.push_back(line);
            continue;
        }
        wrap(line, style, wrapWidth, m, out);
    }
    return out;
}

}  // namespace engine
