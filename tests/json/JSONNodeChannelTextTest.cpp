/*
 * Pins the exact text toChannelText writes, mostly as tables of a node or text beside its expected
 * output. Scalar and escape cases pass through one helper that wraps them as the sole member of an
 * object, while layout cases call toChannelText directly. The tests share no state and can run in
 * any order. Expectations compare whole strings, so a change in a single blank or digit fails
 * them.
 */
#include "json/JSONNode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

// One member "v" holding the given node, as the channel writes it.
std::string memberText(JSONNode value) {
    // The wrapping matters: the text "7" goes out bare as a member but quoted when it stands
    // alone.
    return JSONNode::object().add("v", std::move(value)).toChannelText();
}

TEST(JSONNodeChannelTextTest, MemberValuesGoOutBareOrQuotedByTheirText) {
    struct Case {
        // Built implicitly from each row's literal, so the literal's C++ type is part of the case:
        // "17" would test a text, 17 an integer, true a boolean.
        JSONNode value;
        const char* expected;
    };
    // A text that reads as a 32-bit whole number goes out bare and normalised: "007" gives 7,
    // while "2147483648", one past the maximum, stays quoted. With a "." it is read as a float and
    // written with up to seven significant digits, so "12345678.9" gives 1.234568e+07. The double
    // 1e21 is quoted as "1e+21", which has no ".", just like the text "1e5".
    const Case cases[] = {
        {"7", R"({"v":7})"},
        {"007", R"({"v":7})"},
        {"+3", R"({"v":3})"},
        {" 12 ", R"({"v":12})"},
        {"-0", R"({"v":0})"},
        {"2147483647", R"({"v":2147483647})"},
        {"2147483648", R"({"v":"2147483648"})"},
        {"-2147483648", R"({"v":-2147483648})"},
        {"-2147483649", R"({"v":"-2147483649"})"},
        {"1,5", R"({"v":"1,5"})"},
        {"0.5", R"({"v":0.5})"},
        {"1.5.2", R"({"v":"1.5.2"})"},
        {"1.50", R"({"v":1.5})"},
        {"1.0", R"({"v":1})"},
        {"3.14159265", R"({"v":3.141593})"},
        {"-.5", R"({"v":-0.5})"},
        {"5.", R"({"v":5})"},
        {" 2.5 ", R"({"v":2.5})"},
        {"1.5e3", R"({"v":1500})"},
        {"12345678.9", R"({"v":1.234568e+07})"},
        {"0.0000001", R"({"v":1e-07})"},
        {"-0.0", R"({"v":-0})"},
        {"1e5", R"({"v":"1e5"})"},        // no "." and not a whole number
        {"1.0e99", R"({"v":"1.0e99"})"},  // too large for a float
        {"7\t", R"({"v":"7\t"})"},        // the test reads the escaped text
        {"\n7", R"({"v":"\n7"})"},
        {"abc", R"({"v":"abc"})"},
        {"NaN", R"({"v":"NaN"})"},
        {"", R"({"v":""})"},
        {true, R"({"v":"true"})"},
        {false, R"({"v":"false"})"},
        {17, R"({"v":17})"},
        {-17, R"({"v":-17})"},
        {std::int64_t(2147483648LL), R"({"v":"2147483648"})"},
        {0.1, R"({"v":0.1})"},
        {3.14159265f, R"({"v":3.141593})"},
        {100.0, R"({"v":100})"},
        {1e21, R"({"v":"1e+21"})"},
        {std::numeric_limits<double>::infinity(), R"({"v":"Infinity"})"},
        {JSONNode::null(), R"({"v":""})"},
        // A typed text keeps its form: never bare, however it reads.
        {JSONNode::quoted("007"), R"({"v":"007"})"},
        {JSONNode::quoted("1.50"), R"({"v":"1.50"})"},
        {JSONNode::quoted("0750913"), R"({"v":"0750913"})"},
        {JSONNode::quoted("say \"hi\""), R"({"v":"say \"hi\""})"},
        {JSONNode::quoted(""), R"({"v":""})"},
    };
    for (const Case& c : cases) EXPECT_EQ(memberText(c.value), c.expected) << '"' << c.value.text() << '"';
}

TEST(JSONNodeChannelTextTest, ObjectsAndArraysCarryBlanksAfterSeparatorsAndInsideBrackets) {
    struct Case {
        JSONNode node;
        const char* expected;
    };
    // A comma is followed by one blank, a colon by none. Arrays put a blank inside each bracket
    // even when empty, hence the two blanks in "[  ]", but an empty object is "{}".
    const Case cases[] = {
        {JSONNode::object().add("evt", "dc").add("Arr", JSONNode::array().append(3).append(17)),
         R"({"evt":"dc", "Arr":[ 3, 17 ]})"},
        {JSONNode::object().add("evt", "7"), R"({"evt":7})"},
        {JSONNode::object().add("evt", "007"), R"({"evt":7})"},
        {JSONNode::object().add("evt", "15").add("T", 10).add("P", 1), R"({"evt":15, "T":10, "P":1})"},
        {JSONNode::object().add("Arr", JSONNode::array().append(1).append(2)), R"({"Arr":[ 1, 2 ]})"},
        {JSONNode::object().add("data", JSONNode::object().add("N", "abc")), R"({"data":{"N":"abc"}})"},
        {JSONNode::object(), "{}"},
        {JSONNode::array(), "[  ]"},
        {JSONNode::object().add("a", JSONNode::array()).add("o", JSONNode::object()), R"({"a":[  ], "o":{}})"},
        {JSONNode::array().append("a").append(1).append(JSONNode::array()).append(JSONNode::object()),
         R"([ "a", 1, [  ], {} ])"},
        {JSONNode::array().append(JSONNode::array().append(true)), R"([ [ "true" ] ])"},
        {JSONNode("7"), R"("7")"},  // a value alone is always quoted
    };
    for (const Case& c : cases) EXPECT_EQ(c.node.toChannelText(), c.expected);
}

TEST(JSONNodeChannelTextTest, EscapesOnlyQuoteBackslashAndFiveControlCharacters) {
    struct Case {
        // A std::string rather than a const char*, because the row with an embedded NUL would be
        // cut short at that byte.
        std::string text;
        std::string expected;
    };
    // Expected values in raw literals hold a backslash and a letter as two characters, where the
    // input holds the single control character.
    const Case cases[] = {
        {"say \"hi\"", R"({"v":"say \"hi\""})"},
        {"a\\b", R"({"v":"a\\b"})"},
        {"a\nb", R"({"v":"a\nb"})"},
        {"\b\t\f\r", R"({"v":"\b\t\f\r"})"},
        {"Xin chào bạn", R"({"v":"Xin chào bạn"})"},
        {"ส\x01/", "{\"v\":\"ส\x01/\"}"},  // other control characters and "/" go out as they are
        {std::string("a\0b", 3), std::string("{\"v\":\"a") + '\0' + "b\"}"},
    };
    for (const Case& c : cases) EXPECT_EQ(memberText(JSONNode(c.text)), c.expected);
    // Keys follow the same escaping as values.
    EXPECT_EQ(JSONNode::object().add("a\"b", 1).add("c\\d", 2).toChannelText(), R"({"a\"b":1, "c\\d":2})");
}

// Long texts are looked at several characters at a time: a character to escape is found wherever it stands, first,
// last or between, alone or beside others, and the characters that need no escape stay as they are beside it.
TEST(JSONNodeChannelTextTest, EscapesAreFoundAtEveryPlaceOfALongText) {
    // Rows whose two columns match guard against escaping too much: "!" and "#" are the neighbours
    // of the quote in ASCII, "[" and "]" those of the backslash, and the blank comes just after
    // the control characters.
    const struct {
        std::string character;
        std::string written;
    } characters[] = {{"\"", "\\\""}, {"\\", "\\\\"}, {"\n", "\\n"},    {"\t", "\\t"},    {"\b", "\\b"},
                      {"\f", "\\f"},  {"\r", "\\r"},  {"\x01", "\x01"}, {"\x7f", "\x7f"}, {"ạ", "ạ"},
                      {" ", " "},     {"!", "!"},     {"#", "#"},       {"[", "["},       {"]", "]"}};
    for (const auto& c : characters) {
        // Lengths fall just below, on and just past multiples of eight.
        for (std::size_t length : {1u, 7u, 8u, 9u, 17u, 24u}) {
            for (std::size_t at = 0; at < length; ++at) {
                // With length 8 and at 3 this gives "aaa", the character, then "bbbb". Since at
                // stays below length, the last count cannot wrap below zero.
                const std::string text = std::string(at, 'a') + c.character + std::string(length - at - 1, 'b');
                const std::string written = std::string(at, 'a') + c.written + std::string(length - at - 1, 'b');
                EXPECT_EQ(memberText(JSONNode(text)), "{\"v\":\"" + written + "\"}") << at << " of " << length;
                // Puts the character at both ends as well, so one text needs several escapes; at
                // length 1 three stand side by side.
                const std::string twice = c.character + text + c.character;
                EXPECT_EQ(memberText(JSONNode(twice)), "{\"v\":\"" + c.written + written + c.written + "\"}");
            }
        }
    }
}

}  // namespace
