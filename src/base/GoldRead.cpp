/*
 * Turns text and JSON members into 64-bit amounts along one path: a keyed lookup hands the member
 * it finds down to parse, which tries an exact integer, then a double, then a number beyond a
 * double. A missing or unreadable value comes out as 0, so callers cannot tell it from a real
 * zero.
 */
#include "base/GoldRead.h"

#include <cmath>
#include <optional>

#include "json/JSONNode.h"
#include "json/JSONNumberText.h"

namespace Gold {

namespace {

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// 2^63 is exact in a double; every double below it in magnitude truncates into the range.
constexpr double LIMIT = 9'223'372'036'854'775'808.0;

Amount saturated(double value) {
    // NaN fails both comparisons below, and casting it to an integer is undefined.
    if (std::isnan(value)) return 0;
    // 2^63 itself does not fit a signed 64-bit integer, hence >= here; -2^63 does, hence the
    // strict < below.
    if (value >= LIMIT) return MAX;
    if (value < -LIMIT) return MIN;
    return static_cast<Amount>(std::trunc(value));
}

}  // namespace

Amount parse(std::string_view text) {
    text = trimmed(text);
    // Integers go first because a double holds them all only up to 2^53: 9007199254740993 would
    // come back as 9007199254740992.
    if (const std::optional<std::int64_t> whole = JSONNumberText::toInt64(text)) return *whole;
    if (const std::optional<double> decimal = JSONNumberText::toDouble(text)) return saturated(*decimal);
    // A number too large for a double ("1e400") is still a number, only past every end.
    std::string_view digits = text;
    // JSON's grammar has no leading plus, so "+1e400" is checked as "1e400".
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    if (JSONNumberText::isJsonNumber(digits)) return digits.front() == '-' ? MIN : MAX;
    return 0;
}

Amount valueOf(const JSONNode& value) {
    return value.isValue() ? parse(value.text()) : 0;
}

Amount changeOf(const JSONNode* value) {
    return value ? valueOf(*value) : 0;
}

Amount amountOf(const JSONNode* value) {
    const Amount read = changeOf(value);
    return read < 0 ? 0 : read;
}

Amount change(const JSONNode& object, std::string_view key) {
    return object.isObject() ? changeOf(object.find(key)) : 0;
}

Amount amount(const JSONNode& object, std::string_view key) {
    return object.isObject() ? amountOf(object.find(key)) : 0;
}

Id id(const JSONNode& object, std::string_view key) {
    return change(object, key);
}

}  // namespace Gold
