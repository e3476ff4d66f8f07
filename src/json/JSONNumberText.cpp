/*
 * Converts between number text and numeric types without consulting the locale. Reads trim blanks
 * first; whole numbers are then gathered digit by digit, while decimals pass a grammar scan before
 * std::from_chars converts them. Text that does not read comes back as an empty optional, not as
 * an exception. In the other direction, the shortest form is built by taking apart the scientific
 * output of std::to_chars and laying its digits out again. The JSON grammar check stands apart and
 * is stricter than the reads: "+5" and "5." read as decimals but are not JSON numbers.
 */
#include "json/JSONNumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <type_traits>

namespace {

// The range from tab to carriage return also takes in line feed, vertical tab and form feed.
bool isBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Only narrows the view, so the result points into the caller's characters. Text made up of blanks
// ends up empty.
std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

template <class T>
std::optional<T> toInteger(std::string_view text) {
    using U = std::make_unsigned_t<T>;
    text = trimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    // The magnitude is gathered unsigned so that the most negative value fits too.
    const U limit = negative ? U(std::numeric_limits<T>::max()) + 1 : U(std::numeric_limits<T>::max());
    U value = 0;
    for (char c : text) {
        if (!isDigit(c)) return std::nullopt;
        const unsigned digit = unsigned(c - '0');
        // Tests before multiplying, so value never passes limit or wraps. For a positive int32 the
        // limit is 2147483647: after 214748364 a digit 7 gives (limit - 7) / 10 = 214748364 and is
        // accepted, while 8 gives 214748363 and is refused. With a minus sign the limit is one
        // higher, so that 8 fits.
        if (value > (limit - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    // The negation is done unsigned, because 2147483648 has no positive int32 to negate.
    return negative ? static_cast<T>(U(0) - value) : static_cast<T>(value);
}

// Checks the decimal grammar and finds the decimal exponent of the first significant digit, which tells an
// overflow from an underflow when the conversion reports the value out of range.
struct DecimalShape {
    bool valid = false;
    bool allZero = true;
    long magnitude = 0;
};

DecimalShape scanDecimal(std::string_view s) {
    DecimalShape shape;
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    long intDigits = 0, fracDigits = 0;
    long firstSignificant = 0;  // position of the first non-zero digit as a power of ten, before the exponent
    for (; i < s.size() && isDigit(s[i]); ++i, ++intDigits) {
        if (shape.allZero && s[i] != '0') {
            shape.allZero = false;
            // For "0123" the 1 is met after one digit, giving -1; the four digits then add 3, so
            // the result is 2, the power of ten of the leading 1.
            firstSignificant = -intDigits;  // fixed up below once the digit count is known
        }
    }
    if (!shape.allZero) firstSignificant += intDigits - 1;
    if (i < s.size() && s[i] == '.') {
        for (++i; i < s.size() && isDigit(s[i]); ++i, ++fracDigits) {
            if (shape.allZero && s[i] != '0') {
                shape.allZero = false;
                // In "0.005" the 5 comes after two fraction digits, which gives -3.
                firstSignificant = -(fracDigits + 1);
            }
        }
    }
    // Refuses empty text, a lone sign and a lone ".", while "5." and ".5" pass.
    if (intDigits + fracDigits == 0) return shape;
    long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
        if (i == s.size() || !isDigit(s[i])) return shape;
        for (; i < s.size() && isDigit(s[i]); ++i) {
            // Further digits are still stepped over but no longer counted, so the exponent stays
            // below ten million and cannot overflow a long.
            if (exponent < 1'000'000) exponent = exponent * 10 + (s[i] - '0');
        }
        if (negative) exponent = -exponent;
    }
    // Anything left over, such as the "x" of "0x10", makes the text invalid.
    if (i != s.size()) return shape;
    shape.valid = true;
    shape.magnitude = firstSignificant + exponent;
    return shape;
}

template <class T>
std::optional<T> toFloating(std::string_view text) {
    text = trimBlanks(text);
    const DecimalShape shape = scanDecimal(text);
    if (!shape.valid) return std::nullopt;
    // front() may be called here because a valid shape has at least one digit.
    const bool negative = text.front() == '-';
    if (text.front() == '+') text.remove_prefix(1);  // from_chars takes a "-" but not a "+"
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        // "1e-400" has magnitude -400 and reads as zero with its sign kept; "1e400" has magnitude
        // 400 and does not read.
        if (shape.magnitude < 0) return negative ? -T(0) : T(0);
        return std::nullopt;
    }
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

template <class T>
std::string shortestText(T value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    // Negative zero also compares equal to 0, so its sign is dropped.
    if (value == 0) return "0";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string_view s(buffer, std::size_t(result.ptr - buffer));  // "-d.ddde+XX"
    std::string out;
    if (s.front() == '-') {
        out += '-';
        s.remove_prefix(1);
    }
    const std::size_t e = s.find('e');
    std::string digits(1, s.front());
    // With a single digit the "e" sits at index 1 and there is no point to skip. In "1.25e+01" it
    // sits at 4, so the two characters from index 2 are added and digits becomes "125".
    if (e > 1) digits.append(s.substr(2, e - 2));
    std::string_view exponentText = s.substr(e + 1);
    if (exponentText.front() == '+') exponentText.remove_prefix(1);
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

    const int count = int(digits.size());
    if (exponent >= -6 && exponent < 21) {
        // Whole numbers: 1500 has digits "15" and exponent 3, so 3 - 1 = 2 zeros are added.
        if (exponent >= count - 1) {
            out += digits;
            out.append(std::size_t(exponent - (count - 1)), '0');
        } else if (exponent >= 0) {
            // The point falls inside the digits: "125" with exponent 1 becomes "12.5".
            out.append(digits, 0, std::size_t(exponent + 1));
            out += '.';
            out.append(digits, std::size_t(exponent + 1));
        } else {
            out += "0.";
            // 0.05 has exponent -2, so one zero goes between the point and the 5.
            out.append(std::size_t(-exponent - 1), '0');
            out += digits;
        }
    } else {
        out += digits.front();
        if (count > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += exponent < 0 ? "e-" : "e+";
        // Goes through an int, so the padded exponent of "1.5e-07" is written as "1.5e-7".
        out += std::to_string(exponent < 0 ? -exponent : exponent);
    }
    return out;
}

}  // namespace

std::optional<std::int32_t> JSONNumberText::toInt32(std::string_view text) {
    return toInteger<std::int32_t>(text);
}
std::optional<std::int64_t> JSONNumberText::toInt64(std::string_view text) {
    return toInteger<std::int64_t>(text);
}
std::optional<float> JSONNumberText::toFloat(std::string_view text) {
    return toFloating<float>(text);
}
std::optional<double> JSONNumberText::toDouble(std::string_view text) {
    return toFloating<double>(text);
}

void JSONNumberText::appendGeneral7(std::string& out, float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    out.append(buffer, result.ptr);
}

std::string JSONNumberText::shortest(double value) {
    return shortestText(value);
}
std::string JSONNumberText::shortest(float value) {
    return shortestText(value);
}

bool JSONNumberText::isJsonNumber(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && s[i] == '-') ++i;
    if (i == s.size()) return false;
    // A leading zero must stand alone: in "01" the scan stops at the 1 and the final length test
    // fails.
    if (s[i] == '0') {
        ++i;
    } else if (isDigit(s[i])) {
        while (i < s.size() && isDigit(s[i])) ++i;
    } else {
        return false;
    }
    if (i < s.size() && s[i] == '.') {
        if (++i == s.size() || !isDigit(s[i])) return false;
        while (i < s.size() && isDigit(s[i])) ++i;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (i == s.size() || !isDigit(s[i])) return false;
        while (i < s.size() && isDigit(s[i])) ++i;
    }
    return i == s.size();
}
