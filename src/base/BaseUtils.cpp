/*
 * Turns amounts into display text, and texts and integers into bytes, and decodes base64. The
 * helpers keep no state, so calls need no order. Short amounts go from formatCurrency through
 * compact, which picks the unit, to generalFour, which rounds the quotient. Full amounts go
 * through formatPositiveNumber, with the sign handled by its callers.
 */
#include "base/BaseUtils.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace {

// The general format with four significant digits of a single-precision quotient below 10,000: the value is
// first taken to seven significant digits, then to four, halves away from zero, trailing zeros dropped.
std::string generalFour(float q) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6e", static_cast<double>(q));
    std::string digits;
    const char* p = buffer;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits.push_back(*p);
    int exponent = std::atoi(p + 1);
    // "%.6e" gives seven digits, so index 4 exists and decides the rounding of the four kept.
    // 12.345678 prints as 1.234568e+01; its fifth digit is 5, so 1234 becomes 1235 and the result
    // is "12.35".
    bool up = digits[4] >= '5';
    digits.resize(4);
    if (up) {
        int i = 3;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i < 0) {
            // The carry ran through all four nines: 999.999 turns 9999 into 0000, then 1000 with
            // the exponent raised from 2 to 3, which reads "1000".
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        } else {
            ++digits[i];
        }
    }
    // digits d0 d1 d2 d3 stand for d0.d1d2d3 × 10^exponent.
    std::string whole, fraction;
    if (exponent >= 0) {
        // An exponent of 2 means three whole digits: 2345 splits into "234" and "5".
        std::size_t intLen = static_cast<std::size_t>(exponent) + 1;
        whole = digits.substr(0, std::min(intLen, digits.size()));
        if (intLen > digits.size()) whole.append(intLen - digits.size(), '0');
        if (intLen < digits.size()) fraction = digits.substr(intLen);
    } else {
        whole = "0";
        fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    return fraction.empty() ? whole : whole + "." + fraction;
}

std::string compact(std::int64_t value) {
    // Negative amounts are formatted by their size with the sign in front, so -1500 gives "-1.5K".
    // The lowest value cannot be negated, so it is moved up by one first; it ends as "-...."
    // either way.
    if (value < 0) return "-" + compact(value == std::numeric_limits<std::int64_t>::min() ? -(value + 1) : -value);
    if (value == 0) return "0";
    if (value < 1000) return std::to_string(value);
    if (value <= 999999) return generalFour(static_cast<float>(value) / 1000.0f) + "K";
    if (value <= 1999999999) return generalFour(static_cast<float>(value) / 1000000.0f) + "M";
    return "....";
}

int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string BaseUtils::formatCurrency(std::int64_t value, bool) {
    return compact(value);
}

// Expects a non-negative amount. It peels off the last three digits and recurses on the rest:
// 1234567 leaves 567, then 234, then 1, giving "1,234,567". Later groups are padded to three
// digits, so 1005 gives "1,005" and not "1,5".
std::string BaseUtils::formatPositiveNumber(std::int64_t pag) {
    std::int64_t r = pag % 1000;
    if (pag > 999) {
        char group[8];
        std::snprintf(group, sizeof group, "%03d", static_cast<int>(r));
        return formatPositiveNumber(pag / 1000) + "," + group;
    }
    return std::to_string(r);
}

// Amounts are taken in 64 bits, so the lowest 32-bit value has its positive counterpart.
std::string BaseUtils::formatNumber(std::int64_t ag) {
    if (ag == std::numeric_limits<std::int64_t>::min()) ++ag;  // the one amount without a positive counterpart
    return ag < 0 ? "-" + formatPositiveNumber(-ag) : formatPositiveNumber(ag);
}

std::string BaseUtils::formatNumberWithSign(std::int64_t ag) {
    if (ag > 0) return "+" + formatPositiveNumber(ag);
    if (ag == 0) return "0";
    return formatNumber(ag);
}

BaseUtils::Bytes BaseUtils::getBytesUTF8(std::string_view str) {
    return Bytes(str.begin(), str.end());
}
// Texts are UTF-8 throughout this program, so the platform's default encoding is UTF-8 as well.
BaseUtils::Bytes BaseUtils::getBytes(std::string_view str) {
    return getBytesUTF8(str);
}

BaseUtils::Bytes BaseUtils::IntToByteArray(int value) {
    // Unsigned, so that the shifts work on the plain bit pattern: 258 gives 0, 0, 1, 2 and -1
    // gives four bytes of 255.
    auto u = static_cast<std::uint32_t>(value);
    return {static_cast<std::uint8_t>(u >> 24), static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 8),
            static_cast<std::uint8_t>(u)};
}

// Layout: SerializationHeaderRecord (type 0, root id 1, header id -1, major 1, minor 0: int32 little-endian),
// BinaryObjectString (type 6, object id 1, 7-bit length-prefixed UTF-8), MessageEnd (type 11).
std::optional<BaseUtils::Bytes> BaseUtils::ObjectToByteArray(const std::optional<std::string>& obj) {
    if (!obj) return std::nullopt;
    Bytes out;
    auto int32 = [&](std::int32_t v) {
        auto u = static_cast<std::uint32_t>(v);
        for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(u >> shift));
    };
    out.push_back(0);
    int32(1);
    int32(-1);
    int32(1);
    int32(0);
    out.push_back(6);
    int32(1);
    auto length = static_cast<std::uint32_t>(obj->size());
    // Seven bits go out at a time, lowest first, with the top bit set while more follow: 300
    // becomes 0xAC, 0x02. The test sits at the end so that an empty text still writes its one zero
    // length byte.
    do {
        std::uint8_t b = length & 0x7F;
        length >>= 7;
        if (length) b |= 0x80;
        out.push_back(b);
    } while (length);
    out.insert(out.end(), obj->begin(), obj->end());
    out.push_back(11);
    return out;
}

std::string BaseUtils::base64_decode(std::string_view str) {
    if (str.size() % 4 != 0) throw std::invalid_argument("base64: length is not a multiple of 4");
    std::string out;
    out.reserve(str.size() / 4 * 3);
    for (std::size_t i = 0; i < str.size(); i += 4) {
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            char c = str[i + k];
            // Padding counts only in the last two places of the final group; elsewhere "=" is
            // rejected, either as data after padding or as a character outside the alphabet.
            if (c == '=' && i + 4 == str.size() && k >= 2) {
                v[k] = 0;
                ++pad;
                continue;
            }
            if (pad) throw std::invalid_argument("base64: data after padding");
            v[k] = base64Value(c);
            if (v[k] < 0) throw std::invalid_argument("base64: character outside the alphabet");
        }
        // Four 6-bit values make 24 bits, cut into three bytes less one per padding sign. "TWFu"
        // gives 0x4D616E, "Man"; "TQ==" gives 0x4D0000, of which only "M" is kept.
        std::uint32_t n = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
        out.push_back(static_cast<char>(n >> 16));
        if (pad < 2) out.push_back(static_cast<char>((n >> 8) & 0xFF));
        if (pad < 1) out.push_back(static_cast<char>(n & 0xFF));
    }
    return out;
}

bool BaseUtils::IsDigitsOnly(std::string_view str) {
    // An empty text passes, since there is no character to fail the test; signs and spaces do not.
    return std::all_of(str.begin(), str.end(), [](char c) { return c >= '0' && c <= '9'; });
}
