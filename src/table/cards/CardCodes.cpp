#include "table/cards/CardCodes.h"

#include <fmt/format.h>

#include <algorithm>
#include <bitset>
#include <vector>

#include "base/Debug.h"

JSONNode CardCodes::bounded(const JSONNode& codes, std::size_t most, std::string_view what) {
    JSONNode out = JSONNode::array();
    if (!codes.isArray()) return out;
    // Codes of every game's encodings fit below 256; a larger one is still a code once.
    std::bitset<256> seen;
    std::size_t repeated = 0, past = 0;
    std::vector<int> large;
    for (const JSONNode& item : codes.items()) {
        const int code = item.asInt();
        if (code > 0) {
            bool again = false;
            if (code < 256) {
                again = seen.test(static_cast<std::size_t>(code));
                seen.set(static_cast<std::size_t>(code));
            } else {
                again = std::find(large.begin(), large.end(), code) != large.end();
                if (!again && large.size() < most) large.push_back(code);
            }
            if (again) {
                ++repeated;
                continue;
            }
        }
        if (out.size() >= most) {
            ++past;
            continue;
        }
        out.append(item);
    }
    if (repeated || past)
        Debug::LogWarning(fmt::format("{}: {} card codes, {} repeated and {} past the {} a hand may hold left out",
                                      what, codes.size(), repeated, past, most));
    return out;
}
