#include "engine/Backend.h"

#include <utf8cpp/utf8.h>

namespace engine {

namespace {
// Combining marks (Vietnamese tone marks when decomposed, Thai vowel and tone marks) add no width.
bool isCombining(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E);
}
}  // namespace

std::vector<std::size_t> TextMeasurer::lineBreaks(std::string_view utf8) const {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i + 1 < utf8.size(); ++i)
        if (utf8[i] == ' ' && utf8[i + 1] != ' ') out.push_back(i + 1);
    return out;
}

float ApproximateTextMeasurer::width(std::string_view utf8, float fontSize, bool bold) const {
    float count = 0;
    auto it = utf8.begin();
    while (it != utf8.end()) {
        char32_t c;
        try {
            c = utf8::next(it, utf8.end());
        } catch (const utf8::exception&) {
            ++it;  // a broken byte still takes a place
            c = '?';
        }
        if (!isCombining(c)) count += 1;
    }
    return count * fontSize * (bold ? 0.55f : 0.5f);
}

}  // namespace engine
