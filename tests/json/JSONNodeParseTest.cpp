#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "json/JSONNode.h"

namespace {

struct CorpusCase {
    std::string name;
    std::string input;
};

// The corpus package ships each data file as a JavaScript module: "export default [ {name, input}, ... ]".
// The array itself is plain JSON, read here with RapidJSON's own DOM so the parser under test checks nothing
// of its own corpus.
std::vector<CorpusCase> loadCorpus(const std::string& file) {
    const std::filesystem::path path = std::filesystem::path(JSON_TEST_SUITE_DIR) / "data" / file;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "The JSON conformance corpus is missing: " << path
                      << " (make test installs the npm test peers under tests/node_modules)";
        return {};
    }
    const std::string module((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t start = module.find('[', module.find("export default"));
    std::size_t end = module.find_last_of(']');
    if (start == std::string::npos || end == std::string::npos || end < start) {
        ADD_FAILURE() << "Unexpected layout of " << path;
        return {};
    }
    rapidjson::Document document;
    document.Parse(module.data() + start, end + 1 - start);
    if (document.HasParseError() || !document.IsArray()) {
        ADD_FAILURE() << "Cannot read " << path;
        return {};
    }
    std::vector<CorpusCase> cases;
    for (const auto& item : document.GetArray()) {
        const auto& name = item["name"];
        const auto& input = item["input"];
        cases.push_back({std::string(name.GetString(), name.GetStringLength()),
                         std::string(input.GetString(), input.GetStringLength())});
    }
    return cases;
}

// Decisions on the cases the JSON grammar leaves to the parser (true: accepted). The package stores inputs as
// JavaScript strings, so the cases built of invalid UTF-8 bytes reached it with U+FFFD in place of the bytes and
// are valid UTF-8 there; their original bytes are in InvalidUtf8IsRefused below, and are refused.
const std::map<std::string, bool>& implementationDefined() {
    static const std::map<std::string, bool> decisions = {
        // Numbers keep their text, so no size or precision is lost; a typed read out of range gives 0.
        {"i_number_double_huge_neg_exp.json", true},
        {"i_number_real_underflow.json", true},
        {"i_number_too_big_neg_int.json", true},
        {"i_number_too_big_pos_int.json", true},
        {"i_number_very_big_negative_int.json", true},
        // An exponent that takes the magnitude past what a double holds is refused by the reader's number scan.
        {"i_number_huge_exp.json", false},
        {"i_number_neg_int_huge_exp.json", false},
        {"i_number_pos_double_huge_exp.json", false},
        {"i_number_real_neg_overflow.json", false},
        {"i_number_real_pos_overflow.json", false},
        // An escape of an unpaired surrogate has no UTF-8 form: refused, so the tree holds only UTF-8.
        {"i_object_key_lone_2nd_surrogate.json", false},
        {"i_string_1st_surrogate_but_2nd_missing.json", false},
        {"i_string_1st_valid_surrogate_2nd_invalid.json", false},
        {"i_string_incomplete_surrogate_and_escape_valid.json", false},
        {"i_string_incomplete_surrogate_pair.json", false},
        {"i_string_incomplete_surrogates_escape_valid.json", false},
        {"i_string_invalid_lonely_surrogate.json", false},
        {"i_string_invalid_surrogate.json", false},
        {"i_string_inverted_surrogates_U+1D11E.json", false},
        {"i_string_lone_second_surrogate.json", false},
        // Only UTF-8 is read.
        {"i_string_UTF-16LE_with_BOM.json", false},
        {"i_string_utf16BE_no_BOM.json", false},
        {"i_string_utf16LE_no_BOM.json", false},
        // U+FFFD in place of the original invalid bytes (see above).
        {"i_string_UTF-8_invalid_sequence.json", true},
        {"i_string_UTF8_surrogate_U+D800.json", true},
        {"i_string_invalid_utf-8.json", true},
        {"i_string_iso_latin_1.json", true},
        {"i_string_lone_utf8_continuation_byte.json", true},
        {"i_string_not_in_unicode_range.json", true},
        {"i_string_overlong_sequence_2_bytes.json", true},
        {"i_string_overlong_sequence_6_bytes.json", true},
        {"i_string_overlong_sequence_6_bytes_null.json", true},
        {"i_string_truncated-utf-8.json", true},
        // Within the nesting limit.
        {"i_structure_500_nested_arrays.json", true},
        // Some web servers put a byte-order mark before their JSON: it is skipped.
        {"i_structure_UTF-8_BOM_empty_object.json", true},
    };
    return decisions;
}

TEST(JSONNodeParseTest, ConformanceCorpusAcceptsValidAndRejectsInvalidDocuments) {
    const std::vector<CorpusCase> cases = loadCorpus("parsing.js");
    ASSERT_GT(cases.size(), 300u);
    std::set<std::string> decided;
    for (const CorpusCase& c : cases) {
        const JSONParseResult result = JSONNode::parse(c.input);
        bool expected = false;
        if (c.name.starts_with("y_")) {
            expected = true;
        } else if (c.name.starts_with("i_")) {
            const auto decision = implementationDefined().find(c.name);
            ASSERT_NE(decision, implementationDefined().end()) << "No decision for " << c.name;
            expected = decision->second;
            decided.insert(c.name);
        } else {
            ASSERT_TRUE(c.name.starts_with("n_")) << c.name;
        }
        EXPECT_EQ(result.ok(), expected) << c.name << ": " << c.input << " " << result.error();
        if (result.ok()) {
            // What we accept we also write back as standard JSON that reads to the same tree.
            const JSONParseResult again = JSONNode::parse(result.node().toStandardJson());
            ASSERT_TRUE(again) << c.name << ": " << again.error();
            EXPECT_EQ(again.node(), result.node()) << c.name;
        } else {
            EXPECT_FALSE(result.error().empty()) << c.name;
        }
    }
    EXPECT_EQ(decided.size(), implementationDefined().size()) << "a decided case is no longer in the corpus";
}

TEST(JSONNodeParseTest, ConformanceCorpusTransformCases) {
    const std::vector<CorpusCase> cases = loadCorpus("transform.js");
    ASSERT_FALSE(cases.empty());
    for (const CorpusCase& c : cases) {
        const JSONParseResult result = JSONNode::parse(c.input);
        // Escapes of unpaired surrogates are refused; everything else is valid JSON.
        const bool expected = c.name.find("escaped_invalid_codepoint") == std::string::npos;
        EXPECT_EQ(result.ok(), expected) << c.name << ": " << result.error();
    }
    // Numbers keep their text; a repeated key keeps its first place and takes the last value.
    EXPECT_EQ(JSONNode::parse("[-9223372036854775809]").node().at(0)->text(), "-9223372036854775809");
    EXPECT_EQ(JSONNode::parse("[1.000000000000000005]").node().at(0)->text(), "1.000000000000000005");
    EXPECT_EQ(JSONNode::parse("[1E-999]").node().at(0)->text(), "1E-999");
    const JSONParseResult repeated = JSONNode::parse(R"({"a":1,"b":0,"a":2})");
    ASSERT_EQ(repeated.node().size(), 2u);
    EXPECT_EQ(repeated.node().keys()[0], "a");
    EXPECT_EQ(repeated.node().items()[0].text(), "2");
}

TEST(JSONNodeParseTest, RepeatedKeysKeepTheirFirstPlaceInSmallAndLargeObjects) {
    for (int members : {3, 200, 100000}) {
        std::string text = "{";
        for (int i = 0; i < members; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
        text += "\"k1\":\"again\",\"k" + std::to_string(members - 1) + "\":\"last\"}";
        const JSONParseResult result = JSONNode::parse(text);
        ASSERT_TRUE(result) << result.error();
        const JSONNode& object = result.node();
        ASSERT_EQ(object.size(), std::size_t(members)) << members;
        EXPECT_EQ(object.keys()[1], "k1");
        EXPECT_EQ(object.items()[1].text(), "again");
        EXPECT_EQ(object.items()[std::size_t(members - 1)].text(), "last");
        EXPECT_EQ(object.find("k0")->text(), "0");
    }
}

TEST(JSONNodeParseTest, InvalidUtf8IsRefused) {
    const std::string cases[] = {
        // The original bytes of the corpus cases that lost them.
        "[\"\xE6\x97\xA5\xD1\x88\xFA\"]",
        "[\"\xED\xA0\x80\"]",
        "[\"\xFF\"]",
        "[\"\xE9\"]",
        "[\"\x81\"]",
        "[\"\xF4\xBF\xBF\xBF\"]",
        "[\"\xC0\xAF\"]",
        "[\"\xFC\x83\xBF\xBF\xBF\xBF\"]",
        "[\"\xFC\x80\x80\x80\x80\x80\"]",
        "[\"\xE0\xFF\"]",
        std::string("\xFF\xFE[\0\"\0\xE9\0\"\0]\0", 12),
        std::string("\0[\0\"\0\xE9\0\"\0]", 10),
        std::string("[\0\"\0\xE9\0\"\0]\0", 10),
        "[\xFF]",
        "[a\xE5]",
        "[\"\\\xE5\"]",
        "[\"\\u\xE5\"]",
        "\xEF\xBB{}",
        "\xE5",
        "{\"\xB9\":\"0\",}",
        // More of the same kinds: in keys, overlong and out-of-range forms, surrogates, truncation.
        "{\"\xC3\":1}",
        "{\"k\":\"\xC3\"}",
        "[\"\xE0\x80\xAF\"]",
        "[\"\xF0\x80\x80\xAF\"]",
        "[\"\xF8\x88\x80\x80\x80\"]",
        "[\"\xC1\xBF\"]",
        "[\"\xED\xBF\xBF\"]",
        "[\"\xF4\x90\x80\x80\"]",
        "[\"\xF5\x80\x80\x80\"]",
        "[\"\xE2\x82\"]",
        "[\"\xE2\x82",
        "[\"\xC3\xA9\xA9\"]",
        // Escapes of unpaired surrogates.
        "[\"\\uDC00\"]",
        "{\"\\uDFFF\":1}",
        "[\"\\uD800\\uDBFF\"]",
        "[\"\\uD800x\"]",
        "[\"a\\uDBFF\"]",
    };
    for (const std::string& input : cases) {
        const JSONParseResult result = JSONNode::parse(input);
        EXPECT_FALSE(result) << testing::PrintToString(input);
        EXPECT_THROW(result.node(), JSONParseError) << testing::PrintToString(input);
    }
}

TEST(JSONNodeParseTest, ValidUtf8IsKeptByteForByte) {
    struct Case {
        std::string input;
        std::string text;
    };
    const Case cases[] = {
        {"[\"\xC3\xA9\"]", "\xC3\xA9"},
        {"[\"\xED\x9F\xBF\"]", "\xED\x9F\xBF"},          // U+D7FF, just below the surrogates
        {"[\"\xEE\x80\x80\"]", "\xEE\x80\x80"},          // U+E000, just above them
        {"[\"\xEF\xBF\xBF\"]", "\xEF\xBF\xBF"},          // U+FFFF
        {"[\"\xF4\x8F\xBF\xBF\"]", "\xF4\x8F\xBF\xBF"},  // U+10FFFF
        {"[\"\\uD834\\uDD1E\"]", "\xF0\x9D\x84\x9E"},
        {"[\"\\u00e9\\u0000x\"]", std::string("\xC3\xA9\0x", 4)},
        {"[\"Xin chào, ภาษาไทย\"]", "Xin chào, ภาษาไทย"},
    };
    for (const Case& c : cases) {
        const JSONParseResult result = JSONNode::parse(c.input);
        ASSERT_TRUE(result) << result.error();
        EXPECT_EQ(result.node().at(0)->text(), c.text);
    }
}

TEST(JSONNodeParseTest, NestingIsLimitedWithoutExhaustingTheStack) {
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(JSONNode::parse(nested(JSONNode::MAX_DEPTH)));
    const JSONParseResult tooDeep = JSONNode::parse(nested(JSONNode::MAX_DEPTH + 1));
    ASSERT_FALSE(tooDeep);
    EXPECT_NE(tooDeep.error().find("Nesting"), std::string::npos) << tooDeep.error();

    std::string objects;
    for (int i = 0; i < 100000; ++i) objects += "{\"a\":";
    for (const std::string& input : {std::string(100000, '['), objects, nested(100000)}) {
        EXPECT_FALSE(JSONNode::parse(input));
    }
}

TEST(JSONNodeParseTest, FailuresCarryAReasonAndAnOffset) {
    struct Case {
        std::string input;
        std::size_t offset;
    };
    const Case cases[] = {
        {R"({"a":})", 5},
        {"", 0},
        {"  ", 2},
        {"[1,]", 3},
        {std::string("[1]\0", 4), 3},  // a NUL byte is not the end of the text
        {std::string("123\0", 4), 3},
        {std::string("[1]\0[2]", 7), 3},
        {"\xEF\xBB\xBF", 3},
        {"[\xEF\xBB\xBF]", 1},  // a byte-order mark counts only at the very start
        {"{} {}", 3},
    };
    for (const Case& c : cases) {
        const JSONParseResult result = JSONNode::parse(c.input);
        EXPECT_FALSE(result) << testing::PrintToString(c.input);
        EXPECT_FALSE(result.error().empty());
        EXPECT_EQ(result.errorOffset(), c.offset) << testing::PrintToString(c.input) << " " << result.error();
    }
}

TEST(JSONNodeParseTest, BuildsTheTreeWithEveryScalarAsText) {
    const JSONParseResult result = JSONNode::parse(
        "\xEF\xBB\xBF{\"evt\":\"dc\", \"Arr\":[3,17], \"M\":1.50, \"b\":true, \"n\":null, \"s\":\"007\", "
        "\"d\":{\"N\":\"abc\"}, \"big\":100000000000000000000}");
    ASSERT_TRUE(result) << result.error();
    JSONNode message = result.node();
    ASSERT_TRUE(message.isObject());
    EXPECT_EQ((std::vector<std::string>(message.keys().begin(), message.keys().end())),
              (std::vector<std::string>{"evt", "Arr", "M", "b", "n", "s", "d", "big"}));
    EXPECT_EQ(message.getString("evt"), "dc");
    ASSERT_NE(message.getArray("Arr"), nullptr);
    EXPECT_EQ(message.getArray("Arr")->at(1)->asInt(), 17);
    EXPECT_EQ(message.getString("M"), "1.50");
    EXPECT_FLOAT_EQ(message.getFloat("M"), 1.5f);
    EXPECT_TRUE(message.getBool("b"));
    EXPECT_EQ(message.find("b")->scalar(), JSONNode::Scalar::Bool);
    EXPECT_EQ(message.find("n")->scalar(), JSONNode::Scalar::Null);
    EXPECT_EQ(message.getString("n"), "");  // null reads as the empty text: 0, false
    EXPECT_FALSE(message.getBool("n"));
    EXPECT_EQ(message.getInt("s"), 7);
    EXPECT_EQ(message.find("s")->scalar(), JSONNode::Scalar::Text);
    EXPECT_EQ(message.find("M")->scalar(), JSONNode::Scalar::Number);
    EXPECT_EQ(message.getObject("d")->getString("N"), "abc");
    EXPECT_EQ(message.getInt("big"), 0);
    EXPECT_EQ(message.getString("big"), "100000000000000000000");

    const JSONParseResult scalar = JSONNode::parse(" 42 ");
    ASSERT_TRUE(scalar);
    EXPECT_TRUE(scalar.node().isValue());
    EXPECT_EQ(scalar.node().text(), "42");

    EXPECT_EQ(JSONNode::parse(R"({"evt":"dc","Arr":[3,17],"b":true})").node().toChannelText(),
              R"({"evt":"dc", "Arr":[ 3, 17 ], "b":"true"})");
}

}  // namespace
