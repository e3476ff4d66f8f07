#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The number rules shared by the typed reads and the channel writer. Every scalar of a JSON tree is text, so a
// number is only ever a text that reads as one. The culture is the invariant one: "." is the decimal point and
// no group separators are read or written.
struct JSONNumberText {
    // A whole number: blanks around it allowed, one optional sign ("+" or "-"), then decimal digits only.
    // Outside the type's range it does not read.
    static std::optional<std::int32_t> toInt32(std::string_view text);
    static std::optional<std::int64_t> toInt64(std::string_view text);

    // A decimal number: blanks around it allowed, an optional sign, digits with an optional "." (at least one
    // digit on either side), an optional exponent. "inf", "nan" and hexadecimal forms do not read. A magnitude
    // too large for the type does not read; one too small reads as zero.
    static std::optional<float> toFloat(std::string_view text);
    static std::optional<double> toDouble(std::string_view text);

    // The general text of a float with at most seven significant digits and no trailing zeros, as C's "%.7g":
    // 1.5f -> "1.5", 3.1415927f -> "3.141593", 1e8f -> "1e+08". Appended to out.
    static void appendGeneral7(std::string& out, float value);

    // The text the floating-point setters store: the shortest digits that read back as the same value, in
    // fixed notation for magnitudes from 1e-6 up to 1e21 and in exponent notation outside ("1e+21", "1.5e-7").
    // Not-a-number and the infinities, which JSON has no number for, come back as "NaN", "Infinity" and
    // "-Infinity".
    static std::string shortest(double value);
    static std::string shortest(float value);

    // Whether the text is a number in the JSON grammar (no blanks, no "+", no leading zeros).
    static bool isJsonNumber(std::string_view text);
};
