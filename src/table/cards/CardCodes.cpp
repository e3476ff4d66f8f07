/*
 * Filters card codes from a message down to a list without repeats and within a limit. A Bound
 * holds the codes seen and the counts, so passing several lists through the same one bounds them
 * together. Its report() comes after the last take(), when the counts are complete.
 */
#include "table/cards/CardCodes.h"

#include <fmt/format.h>

#include <algorithm>
#include <bitset>
#include <vector>

#include "base/Debug.h"

namespace {

// What one bound has let through so far, across the lists it bounds.
struct Bound {
    explicit Bound(std::size_t most) : most(most) {}

    std::size_t most;
    // Each offered item ends up in exactly one of the other three counts.
    std::size_t taken = 0, repeated = 0, past = 0, offered = 0;
    // Codes of every game's encodings fit below 256; a larger one is still a code once.
    std::bitset<256> seen;
    std::vector<int> large;

    JSONNode take(const JSONNode& codes);
    void report(std::string_view what) const {
        if (repeated || past)
            Debug::LogWarning(fmt::format("{}: {} card codes, {} repeated and {} past the {} a hand may hold left out",
                                          what, offered, repeated, past, most));
    }
};

// With `most` 3, the list 5, 5, 0, 0, 7 gives 5, 0, 0: the second 5 is a repeat, the zeros skip
// that check but use up places, and 7 is past the limit.
JSONNode Bound::take(const JSONNode& codes) {
    JSONNode out = JSONNode::array();
    if (!codes.isArray()) return out;
    for (const JSONNode& item : codes.items()) {
        ++offered;
        const int code = item.asInt();
        if (code > 0) {
            bool again = false;
            if (code < 256) {
                again = seen.test(static_cast<std::size_t>(code));
                seen.set(static_cast<std::size_t>(code));
            } else {
                again = std::find(large.begin(), large.end(), code) != large.end();
                // The cap keeps this list small. Once it is full, `most` places are already taken,
                // so a further code is left out whether or not it is recognised as a repeat.
                if (!again && large.size() < most) large.push_back(code);
            }
            if (again) {
                ++repeated;
                continue;
            }
        }
        if (taken >= most) {
            ++past;
            continue;
        }
        out.append(item);
        ++taken;
    }
    return out;
}

}  // namespace

JSONNode CardCodes::bounded(const JSONNode& codes, std::size_t most, std::string_view what) {
    Bound bound(most);
    JSONNode out = bound.take(codes);
    bound.report(what);
    return out;
}

// The groups 1, 2 and 2 and 3 become 1, 2 and 3: the middle one loses its repeated code and goes.
// A `groups` that is no array gives an empty result without a log line.
JSONNode CardCodes::boundedGroups(const JSONNode& groups, std::size_t most, std::string_view what) {
    JSONNode out = JSONNode::array();
    if (!groups.isArray()) return out;
    Bound bound(most);
    std::size_t dropped = 0;
    for (const JSONNode& group : groups.items()) {
        JSONNode kept = bound.take(group);
        if (kept.size() == 0) {
            ++dropped;
            continue;
        }
        out.append(std::move(kept));
    }
    bound.report(what);
    if (dropped)
        Debug::LogWarning(
            fmt::format("{}: {} of {} card lists empty or no list, left out", what, dropped, groups.size()));
    return out;
}
