// The text form of the game server's channels. It is not plain JSON: separators carry a blank, and each member
// value or array item goes out bare or quoted depending on its text alone.

#include "json/JSONNode.h"
#include "json/JSONNumberText.h"

namespace {

// Only the quotation mark, the backslash and five control characters are escaped; everything else, other
// control characters and all non-ASCII text included, goes out as it is.
void appendEscaped(std::string& out, std::string_view text) {
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;  // most characters: nothing to look up
        const char* replacement = nullptr;
        switch (c) {
            case '"':
                replacement = "\\\"";
                break;
            case '\\':
                replacement = "\\\\";
                break;
            case '\b':
                replacement = "\\b";
                break;
            case '\t':
                replacement = "\\t";
                break;
            case '\n':
                replacement = "\\n";
                break;
            case '\f':
                replacement = "\\f";
                break;
            case '\r':
                replacement = "\\r";
                break;
            default:
                continue;
        }
        out.append(text, runStart, i - runStart);
        out.append(replacement, 2);
        runStart = i + 1;
    }
    out.append(text, runStart);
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
