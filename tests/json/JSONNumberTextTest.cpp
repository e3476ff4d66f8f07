/*
 * Tests number text in both directions. The seven-digit float format is checked against the C
 * library's printf over many bit patterns, and the shortest format against fixed texts and by
 * reading values back exactly. The JSON number grammar is checked by accepted and refused samples.
 */
#include "json/JSONNumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

std::string general7(float value) {
    std::string out;
    JSONNumberText::appendGeneral7(out, value);
    return out;
}

std::string printfGeneral7(float value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.7g", double(value));
    return buffer;
}

TEST(JSONNumberTextTest, GeneralSevenDigitTextIsCsPercentPointSevenG) {
    std::vector<float> values = {0.0f,   -0.0f,       1.0f,        1.5f,          0.5f,       3.14159265f, 0.1f,
                                 100.0f, 1234567.0f,  12345678.0f, 1e7f,          9999999.0f, 99999995.0f, 1e-4f,
                                 1e-5f,  0.00012345f, 1e-45f,      3.4028235e38f, -2.5f,      123.456f,    1e21f};
    // A deterministic spread of bit patterns across the whole finite range.
    std::uint32_t bits = 12345;
    // The unsigned arithmetic wraps modulo 2^32, so the sequence is the same on every run and a
    // failure can be repeated.
    for (int i = 0; i < 20000; ++i) {
        bits = bits * 1664525u + 1013904223u;
        float value;
        // Copies the bits as they are; a cast would convert the integer's value and yield only
        // whole numbers.
        std::memcpy(&value, &bits, sizeof value);
        // Patterns that form infinities or NaN are skipped, leaving finite values only.
        if (std::isfinite(value)) values.push_back(value);
    }
    for (float value : values) EXPECT_EQ(general7(value), printfGeneral7(value)) << "bits of " << value;
}

TEST(JSONNumberTextTest, ShortestTextReadsBackAndStaysFixedInTheUsualRange) {
    struct Case {
        double value;
        const char* text;
    };
    // The switch to exponents is pinned from both sides: 1e20 is written in full and 1e21 is not,
    // 1e-6 is fixed and 1.5e-7 is not. Negative zero loses its sign.
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {0.1, "0.1"},
        {100.0, "100"},
        {100000.0, "100000"},
        {1e20, "100000000000000000000"},
        {1e21, "1e+21"},
        {1.5e300, "1.5e+300"},
        {1e-6, "0.000001"},
        {1.5e-7, "1.5e-7"},
        {-2.25, "-2.25"},
        {123456.789, "123456.789"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const Case& c : cases) EXPECT_EQ(JSONNumberText::shortest(c.value), c.text) << c.text;
    // Floats need their own shortest form: 0.1f widened to double would need digits such as
    // 0.10000000149011612.
    EXPECT_EQ(JSONNumberText::shortest(0.1f), "0.1");
    EXPECT_EQ(JSONNumberText::shortest(3.14159265f), "3.1415927");
    EXPECT_EQ(JSONNumberText::shortest(16777216.0f), "16777216");
    for (double value : {0.3, 2.0 / 3.0, 1e-300, 6.02214076e23, -987654.321}) {
        // Exact equality is intended, since the shortest text must still identify the same double.
        EXPECT_EQ(JSONNumberText::toDouble(JSONNumberText::shortest(value)), value);
    }
}

TEST(JSONNumberTextTest, JsonNumberGrammar) {
    // The 24-digit sample exceeds 64-bit integers, so the check concerns form, not range.
    for (const char* good : {"0", "-0", "17", "-17", "1.5", "0.5e-3", "1E6", "1e+2", "123456789012345678901234"}) {
        EXPECT_TRUE(JSONNumberText::isJsonNumber(good)) << good;
    }
    // Stricter than JSONNode's typed reads, which take "+3", ".5" and "007" as numbers.
    for (const char* bad :
         {"", "-", "+1", "01", "1.", ".5", "1e", "1e+", " 1", "1 ", "NaN", "Infinity", "0x1", "1,5"}) {
        EXPECT_FALSE(JSONNumberText::isJsonNumber(bad)) << bad;
    }
}

}  // namespace
