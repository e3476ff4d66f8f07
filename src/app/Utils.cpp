#include "app/Utils.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <utf8proc.h>

#include "app/GameApplication.h"
#include "engine/Routine.h"
#include "texts/Strings.h"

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
    bool up = digits[4] >= '5';
    digits.resize(4);
    if (up) {
        int i = 3;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i < 0) {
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
    if (value < 0) return "-" + compact(-value);
    if (value == 0) return "0";
    if (value < 1000) return std::to_string(value);
    if (value <= 999999) return generalFour(static_cast<float>(value) / 1000.0f) + "K";
    if (value <= 1999999999) return generalFour(static_cast<float>(value) / 1000000.0f) + "M";
    return "....";
}

std::string replaceAll(std::string text, std::string_view what, std::string_view with) {
    if (what.empty()) return text;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

void appendUtf8(std::string& out, char32_t c) {
    utf8proc_uint8_t buffer[4];
    auto n = utf8proc_encode_char(static_cast<utf8proc_int32_t>(c), buffer);
    out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n));
}

// Code points of a UTF-8 text; bytes that are not UTF-8 are taken one by one.
std::u32string decode(std::string_view text) {
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        utf8proc_int32_t c;
        auto n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + i),
                                  static_cast<utf8proc_ssize_t>(text.size() - i), &c);
        if (n <= 0) {
            c = static_cast<unsigned char>(text[i]);
            n = 1;
        }
        out.push_back(static_cast<char32_t>(c));
        i += static_cast<std::size_t>(n);
    }
    return out;
}

std::string encode(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) appendUtf8(out, c);
    return out;
}

int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

std::optional<std::string> section(std::string_view input, std::string_view start, std::string_view end) {
    std::size_t s = input.find(start);
    if (s == std::string_view::npos) return std::nullopt;
    std::size_t e = input.find(end, s);
    if (e == std::string_view::npos) return std::nullopt;
    std::size_t from = s + start.size();
    if (e <= from) return std::nullopt;  // an empty section counts as missing
    return std::string(input.substr(from, e - from));
}

}  // namespace

// A wait of 0 s lasts until the next frame; actions run in the frame in which their wait ends.
engine::Routine Utils::cr_runDelayed(float delayingTime, Executor exe) {
    co_await engine::seconds(delayingTime);
    if (exe) exe();
}

engine::Routine Utils::cr_runDelayed(float delayingTime, Executor exe, float playingTime, Executor afterExe) {
    co_await engine::seconds(delayingTime);
    if (exe) exe();
    co_await engine::seconds(playingTime);
    if (afterExe) afterExe();
}

engine::Routine Utils::cr_runDelayed(std::vector<float> time, std::vector<Executor> exe) {
    const std::size_t k = std::min(time.size(), exe.size());
    for (std::size_t i = 0; i < k; ++i) {
        co_await engine::seconds(time[i]);
        if (exe[i]) exe[i]();
    }
}

std::string Utils::formatCurrency(int value, bool) {
    return compact(value);
}

std::string Utils::formatPositiveNumber(std::int64_t pag) {
    std::int64_t r = pag % 1000;
    if (pag > 999) {
        char group[8];
        std::snprintf(group, sizeof group, "%03d", static_cast<int>(r));
        return formatPositiveNumber(pag / 1000) + "," + group;
    }
    return std::to_string(r);
}

// Amounts are taken in 64 bits, so the lowest 32-bit value has its positive counterpart.
std::string Utils::formatNumber(int ag) {
    std::int64_t v = ag;
    return v < 0 ? "-" + formatPositiveNumber(-v) : formatPositiveNumber(v);
}

std::string Utils::formatNumberWithSign(int ag) {
    std::int64_t v = ag;
    if (v > 0) return "+" + formatPositiveNumber(v);
    if (v == 0) return "0";
    return "-" + formatPositiveNumber(-v);
}

Utils::Bytes Utils::getBytesUTF8(std::string_view str) {
    return Bytes(str.begin(), str.end());
}
// Texts are UTF-8 throughout this program, so the platform's default encoding is UTF-8 as well.
Utils::Bytes Utils::getBytes(std::string_view str) {
    return getBytesUTF8(str);
}

Utils::Bytes Utils::IntToByteArray(int value) {
    auto u = static_cast<std::uint32_t>(value);
    return {static_cast<std::uint8_t>(u >> 24), static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 8),
            static_cast<std::uint8_t>(u)};
}

// Layout: SerializationHeaderRecord (type 0, root id 1, header id -1, major 1, minor 0: int32 little-endian),
// BinaryObjectString (type 6, object id 1, 7-bit length-prefixed UTF-8), MessageEnd (type 11).
std::optional<Utils::Bytes> Utils::ObjectToByteArray(const std::optional<std::string>& obj) {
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

std::string Utils::base64_decode(std::string_view str) {
    if (str.size() % 4 != 0) throw std::invalid_argument("base64: length is not a multiple of 4");
    std::string out;
    out.reserve(str.size() / 4 * 3);
    for (std::size_t i = 0; i < str.size(); i += 4) {
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            char c = str[i + k];
            if (c == '=' && i + 4 == str.size() && k >= 2) {
                v[k] = 0;
                ++pad;
                continue;
            }
            if (pad) throw std::invalid_argument("base64: data after padding");
            v[k] = base64Value(c);
            if (v[k] < 0) throw std::invalid_argument("base64: character outside the alphabet");
        }
        std::uint32_t n = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
        out.push_back(static_cast<char>(n >> 16));
        if (pad < 2) out.push_back(static_cast<char>((n >> 8) & 0xFF));
        if (pad < 1) out.push_back(static_cast<char>(n & 0xFF));
    }
    return out;
}

bool Utils::IsDigitsOnly(std::string_view str) {
    return std::all_of(str.begin(), str.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Utils::ConvertToUnsign(std::string_view str) {
    std::string input(str);
    utf8proc_uint8_t* nfd = utf8proc_NFD(reinterpret_cast<const utf8proc_uint8_t*>(input.c_str()));
    std::string decomposed = nfd ? reinterpret_cast<const char*>(nfd) : input;
    std::free(nfd);
    std::u32string out;
    for (char32_t c : decode(decomposed)) {
        if (c >= 0x0300 && c <= 0x036F) continue;
        out.push_back(c == 0x0111 ? U'd' : c == 0x0110 ? U'D' : c);
    }
    return encode(out);
}

std::string Utils::autoLineBreakingString(std::string_view input) {
    if (input.empty()) return std::string(input);
    std::string spaced = replaceAll(replaceAll(replaceAll(std::string(input), ",", ", "), ".", ". "), "!", "! ");
    std::size_t first = spaced.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    spaced = spaced.substr(first, spaced.find_last_not_of(' ') - first + 1);
    std::u32string text = decode(spaced);
    if (text.size() <= 23) return spaced;
    std::size_t blank = text.find(U' ', 20);
    if (blank != std::u32string::npos) text[blank] = U'\n';
    return encode(text);
}

std::string Utils::buildAvatar(std::string_view uid, int av) {
    if (av > 0) return buildAvatar(av);
    if (uid.find("fb.") != std::string_view::npos && uid.size() >= 4)
        return buildFBAvatar(replaceAll(std::string(uid), "fb.", ""));
    if (uid.size() > 3 || !IsDigitsOnly(uid))
        return "http://" + GameApplication::setting("avatar_host") + "/avatar_files/5/3/f/9/" + std::string(uid) +
               "_160_2.jpg";
    return buildAvatar(uid.empty() ? 0 : std::stoi(std::string(uid)));
}

std::string Utils::buildAvatar(int avaNO) {
    if (GameApplication::avatar_build.empty()) return {};
    return replaceAll(GameApplication::avatar_build, "%avaNO%", std::to_string(avaNO));
}

std::string Utils::buildFBAvatar(std::string_view fbID) {
    return "https://" + GameApplication::setting("social_graph_host") + "/v2.4/" + std::string(fbID) +
           "/picture?width=200&height=200&redirect=true";
}

std::string Utils::getStartTag(std::string_view lan) {
    return lan == "EN" ? "<en>" : "<vi>";
}
std::string Utils::getEndTag(std::string_view lan) {
    return lan == "EN" ? "</en>" : "</vi>";
}
std::string Utils::getStartTag() {
    return getStartTag(Strings::currentLanguage());
}
std::string Utils::getEndTag() {
    return getEndTag(Strings::currentLanguage());
}

std::string Utils::getlocalstring(std::string_view input) {
    return getlocalstring(input, Strings::currentLanguage());
}

std::string Utils::getlocalstring(std::string_view input, std::string_view language) {
    if (auto own = section(input, getStartTag(language), getEndTag(language))) return *own;
    if (auto english = section(input, "<en>", "</en>")) return *english;
    return std::string(input);
}
