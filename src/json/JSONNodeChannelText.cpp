// The text form of the game server's channels. It is not plain JSON: separators carry a blank, and each member
// value or array item goes out bare or quoted depending on its text alone.

#include <array>

#include "json/JSONNode.h"
#include "json/JSONNumberText.h"

namespace {

// Only the quotation mark, the backslash and five control characters are escaped; everything else, other
// control characters and all non-ASCII text included, goes out as it is. The table holds the letter written
// after the backslash, or nothing.
constexpr std::array<char, 256> ESCAPES = [] {
    std::array<char, 256> letters{};
    letters['"'] = '"';
    letters['\\'] = '\\';
    letters['\b'] = 'b';
    letters['\t'] = 't';
    letters['\n'] = 'n';
    letters['\f'] = 'f';
    letters['\r'] = 'r';
    return letters;
}();

void appendEscaped(std::string& out, std::string_view text) {
    // Written in place: room for every character escaped, then cut to what was written.
    const std::size_t start = out.size();
    out.resize(start + 2 * text.size());
    char* to = out.data() + start;
    for (const char c : text) {
        if (const char letter = ESCAPES[static_cast<unsigned char>(c)]) {
            *to++ = '\\';
            *to++ = letter;
        } else {
            *to++ = c;
        }
    }
    out.resize(std::size_t(to - out.data()));
}

}  // namespace

std::string JSONNode::toChannelText() const {
    std::string out;
    appendChannelText(out);
    return out;
}

void JSONNode::appendChannelKey(std::string& out, std::string_view key) {
    out += '"';
    appendEscaped(out, key);
    out += "\":";
}

void JSONNode::appendChannelText(std::string& out) const {
    switch (kind_) {
        case Kind::Object:
            out += '{';
            for (std::size_t i = 0; i < children_.size(); ++i) {
                if (i > 0) out += ", ";
                appendChannelKey(out, keys_[i]);
                children_[i].appendChannelMember(out);
            }
            out += '}';
            break;
        case Kind::Array:
            out += "[ ";
            for (std::size_t i = 0; i < children_.size(); ++i) {
                if (i > 0) out += ", ";
                children_[i].appendChannelMember(out);
            }
            out += " ]";
            break;
        case Kind::Value:
            out += '"';
            appendEscaped(out, text_);
            out += '"';
            break;
    }
}

// A member value or array item. The number test runs on the escaped text, so a value with an escaped character
// never reads as a number. A whole number goes out as its plain digits ("007" -> 7, " +3 " -> 3); a text with a
// "." that reads as a float goes out in its seven-digit general form ("1.50" -> 1.5); the rest stays quoted.
void JSONNode::appendChannelMember(std::string& out) const {
    if (kind_ != Kind::Value) {
        appendChannelText(out);
        return;
    }
    const std::size_t quote = out.size();
    out += '"';
    appendEscaped(out, text_);
    const std::string_view inner(out.data() + quote + 1, out.size() - quote - 1);
    if (!inner.empty() && !alwaysQuoted_) {
        if (const auto whole = JSONNumberText::toInt32(inner)) {
            out.resize(quote);
            out += integerText(*whole);
            return;
        }
        if (inner.find('.') != std::string_view::npos) {
            if (const auto fraction = JSONNumberText::toFloat(inner)) {
                out.resize(quote);
                JSONNumberText::appendGeneral7(out, *fraction);
                return;
            }
        }
    }
    out += '"';
}
