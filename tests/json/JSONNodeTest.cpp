/*
 * Pins down how a JSONNode holds, converts and guards its content. Scalars are kept as text, and
 * the typed getters convert that text when asked, giving zero or false where it does not fit.
 * Objects keep their members in order, and reading an absent or mismatched key leaves the node
 * unchanged, so pointers to members stay usable across reads. Building is strict where reading is
 * lenient: adding to the wrong kind of node throws.
 */
#include "json/JSONNode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

TEST(JSONNodeTest, TypedReadsOfAValueText) {
    struct Case {
        const char* text;
        int asInt;
        std::int64_t asLong;
        float asFloat;
        double asDouble;
        bool asBool;
    };
    // Each getter judges the text by itself, so one row can mix results. "2147483648" is one past
    // the int range: asInt gives 0 instead of wrapping or clamping, while asLong still reads it.
    // Integer reads take no fraction or exponent, so "-1.5e3" gives 0 although its value is whole.
    // Surrounding spaces are accepted, inner ones are not: " -5 " reads as -5, "- 5" as 0.
    const Case cases[] = {
        {"17", 17, 17, 17.0f, 17.0, true},
        {" -5 ", -5, -5, -5.0f, -5.0, true},
        {"+3", 3, 3, 3.0f, 3.0, true},
        {"007", 7, 7, 7.0f, 7.0, true},
        {"2147483647", 2147483647, 2147483647, 2147483647.0f, 2147483647.0, true},
        {"2147483648", 0, 2147483648LL, 2147483648.0f, 2147483648.0, true},
        {"-2147483648", std::numeric_limits<int>::min(), -2147483648LL, -2147483648.0f, -2147483648.0, true},
        {"-2147483649", 0, -2147483649LL, -2147483649.0f, -2147483649.0, true},
        {"9223372036854775807", 0, std::numeric_limits<std::int64_t>::max(), 9223372036854775807.0f,
         9223372036854775807.0, true},
        {"9223372036854775808", 0, 0, 9223372036854775808.0f, 9223372036854775808.0, true},
        {"1.5", 0, 0, 1.5f, 1.5, true},
        {".5", 0, 0, 0.5f, 0.5, true},
        {"5.", 0, 0, 5.0f, 5.0, true},
        {"-1.5e3", 0, 0, -1500.0f, -1500.0, true},
        {"1e39", 0, 0, 0.0f, 1e39, true},    // too large for a float
        {"1e-50", 0, 0, 0.0f, 1e-50, true},  // too small for a float: reads as zero
        {"1,5", 0, 0, 0.0f, 0.0, true},
        {"1.5.2", 0, 0, 0.0f, 0.0, true},
        {"0x10", 0, 0, 0.0f, 0.0, true},
        {"- 5", 0, 0, 0.0f, 0.0, true},
        {"5 5", 0, 0, 0.0f, 0.0, true},
        {"+", 0, 0, 0.0f, 0.0, true},
        {".", 0, 0, 0.0f, 0.0, true},
        {"NaN", 0, 0, 0.0f, 0.0, true},
        {"inf", 0, 0, 0.0f, 0.0, true},
        {"abc", 0, 0, 0.0f, 0.0, true},
        {"0", 0, 0, 0.0f, 0.0, true},  // any non-empty text other than "false" reads true
        {"true", 0, 0, 0.0f, 0.0, true},
        {"TRUE", 0, 0, 0.0f, 0.0, true},
        {"false", 0, 0, 0.0f, 0.0, false},
        {"FaLsE", 0, 0, 0.0f, 0.0, false},
        {"", 0, 0, 0.0f, 0.0, false},
    };
    for (const Case& c : cases) {
        const JSONNode value(c.text);
        EXPECT_EQ(value.asInt(), c.asInt) << '"' << c.text << '"';
        EXPECT_EQ(value.asLong(), c.asLong) << '"' << c.text << '"';
        // Compared exactly, without a tolerance. Large expectations are rounded by the literal
        // itself: 2147483647.0f is 2147483648, the nearest float.
        EXPECT_EQ(value.asFloat(), c.asFloat) << '"' << c.text << '"';
        EXPECT_EQ(value.asDouble(), c.asDouble) << '"' << c.text << '"';
        // Truth does not depend on the numeric value: "0" reads true, and only the empty text and
        // "false" in any letter case read false in this table.
        EXPECT_EQ(value.asBool(), c.asBool) << '"' << c.text << '"';
    }
}

TEST(JSONNodeTest, SettersHoldTheirValueAsText) {
    JSONNode message = JSONNode::object()
                           .add("i", 17)
                           .add("neg", -3)
                           .add("big", std::int64_t(1) << 40)
                           .add("u", std::uint8_t(200))
                           .add("d", 0.1)
                           .add("f", 2.5f)
                           .add("b", true)
                           .add("s", std::string("abc"))
                           .add("n", JSONNode::null());
    // 0.1 and 2.5f must come back as their short decimal forms, without digits from the binary
    // representation. The uint8_t 200 must be written as a number, not as a character.
    EXPECT_EQ(message.find("i")->text(), "17");
    EXPECT_EQ(message.find("neg")->text(), "-3");
    EXPECT_EQ(message.find("big")->text(), "1099511627776");
    EXPECT_EQ(message.find("u")->text(), "200");
    EXPECT_EQ(message.find("d")->text(), "0.1");
    EXPECT_EQ(message.find("f")->text(), "2.5");
    EXPECT_EQ(message.find("b")->text(), "true");
    EXPECT_EQ(message.find("s")->text(), "abc");
    EXPECT_EQ(message.find("n")->text(), "");
    // The text alone cannot tell the number 17 from the string "17", so the kind is stored beside
    // it. Null likewise has empty text and is recognised by its kind.
    EXPECT_EQ(message.find("i")->scalar(), JSONNode::Scalar::Number);
    EXPECT_EQ(message.find("b")->scalar(), JSONNode::Scalar::Bool);
    EXPECT_EQ(message.find("s")->scalar(), JSONNode::Scalar::Text);
    EXPECT_EQ(message.find("n")->scalar(), JSONNode::Scalar::Null);
    EXPECT_EQ(message.getInt("i"), 17);
    EXPECT_EQ(message.getLong("big"), std::int64_t(1) << 40);
    EXPECT_DOUBLE_EQ(message.getDouble("d"), 0.1);
    EXPECT_FLOAT_EQ(message.getFloat("f"), 2.5f);
    EXPECT_TRUE(message.getBool("b"));
}

TEST(JSONNodeTest, MembersKeepFirstInsertionOrderAndReplaceInPlace) {
    JSONNode object = JSONNode::object().add("evt", "x").add("a", 1).add("b", 2);
    // Replacing may change the value's kind, here from number to text, but the key keeps its slot
    // between "evt" and "b".
    object.add("a", "again");
    // An assertion rather than an expectation, because the indexing below would run past the end
    // if a member were missing.
    ASSERT_EQ(object.size(), 3u);
    EXPECT_EQ(object.keys()[0], "evt");
    EXPECT_EQ(object.keys()[1], "a");
    EXPECT_EQ(object.keys()[2], "b");
    EXPECT_EQ(object.getString("a"), "again");

    // The result tells whether the key was there, so a second removal gives false and does not
    // fail.
    EXPECT_TRUE(object.remove("a"));
    EXPECT_FALSE(object.remove("a"));
    EXPECT_FALSE(object.has("a"));
    // Removal closes the gap: "b" moves from index 2 to 1, and keys() and items() must shift
    // together so that one index still names one member.
    EXPECT_EQ(object.keys()[1], "b");
    EXPECT_EQ(object.items()[1].text(), "2");

    JSONNode list = JSONNode::array().append("x").append(JSONNode::object()).append(3);
    ASSERT_EQ(list.size(), 3u);
    // An array has items but no keys, so keys() cannot be used to count its elements.
    EXPECT_TRUE(list.keys().empty());
    EXPECT_TRUE(list.at(1)->isObject());
    EXPECT_EQ(list.at(2)->asInt(), 3);
    // Index 3 equals the size, the first one out of range, and gives a null pointer that callers
    // must check.
    EXPECT_EQ(list.at(3), nullptr);
}

TEST(JSONNodeTest, AbsentKeysReadAsZeroOrFalseAndStayAbsent) {
    JSONNode message = JSONNode::object().add("evt", "a");
    EXPECT_EQ(message.getInt("AG"), 0);
    EXPECT_EQ(message.getLong("T"), 0);
    EXPECT_EQ(message.getFloat("F"), 0.0f);
    EXPECT_EQ(message.getDouble("D"), 0.0);
    EXPECT_FALSE(message.getBool("S"));
    // Texts, objects and arrays read as absent without being added.
    EXPECT_EQ(message.getString("N"), "");
    EXPECT_EQ(message.getObject("data"), nullptr);
    EXPECT_EQ(message.getArray("Arr"), nullptr);
    // Written out after all the reads above, the object still holds just "evt"; a getter that
    // inserted defaults would show here.
    EXPECT_EQ(message.toChannelText(), R"({"evt":"a"})");

    // A present key of the wrong kind reads as empty and is left alone.
    JSONNode nested = JSONNode::object().add("data", JSONNode::object().add("N", "abc")).add("v", 5);
    // The scalar getters answer with a default for a member that is an object, while getObject and
    // getArray answer null for any other kind.
    EXPECT_EQ(nested.getInt("data"), 0);
    EXPECT_EQ(nested.getString("data"), "");
    EXPECT_EQ(nested.getArray("data"), nullptr);
    EXPECT_EQ(nested.getObject("v"), nullptr);
    ASSERT_NE(nested.getObject("data"), nullptr);
    EXPECT_EQ(nested.getObject("data")->getString("N"), "abc");
    EXPECT_EQ(nested.size(), 2u);

    // Reading a key of an array or a value changes nothing either.
    JSONNode list = JSONNode::array().append(1);
    JSONNode value("7");
    EXPECT_EQ(list.getInt("x"), 0);
    EXPECT_FALSE(value.getBool("x"));
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(value.size(), 0u);
}

// A handler holds a member of the message while it reads others (Dummy's send holds its "Arr" object and reads
// "CM" and "NNCM"): the member stays where it was, however many absent keys are read meanwhile.
TEST(JSONNodeTest, AMemberHeldWhileOthersAreReadStaysWhereItWas) {
    JSONParseResult parsed = JSONNode::parse(R"({"evt":"gc","Arr":{"N":"lan","Arr":[43,44,45]},"N":"me","C":46})");
    ASSERT_TRUE(parsed);
    // A reference into the parse result, so parsed has to outlive both message and inner.
    JSONNode& message = parsed.node();
    const JSONNode* inner = message.getObject("Arr");
    ASSERT_NE(inner, nullptr);
    // If reads inserted their keys, 64 new members would very likely force the storage to grow and
    // move, leaving inner dangling.
    for (int i = 0; i < 64; ++i) {
        const std::string key = "K" + std::to_string(i);
        // The four results are summed, so one check covers them all: each absent read adds 0.
        EXPECT_EQ(message.getInt(key) + message.getLong(key) + message.getFloat(key) + message.getDouble(key), 0);
        EXPECT_FALSE(message.getBool(key));
    }
    EXPECT_EQ(message.size(), 4u);
    // Compares addresses, not contents: an equal copy at another place would fail.
    EXPECT_EQ(inner, message.getObject("Arr"));
    // The outer "N" is "me", so "lan" shows that the pointer still reaches the nested object.
    EXPECT_EQ(inner->getString("N"), "lan");
}

TEST(JSONNodeTest, BuildingTheWrongKindOfNodeIsRefused) {
    JSONNode list = JSONNode::array();
    JSONNode object = JSONNode::object();
    JSONNode value("v");
    // add needs an object and append needs an array. A scalar accepts neither, and no node is
    // silently turned into another kind.
    EXPECT_THROW(list.add("k", 1), std::logic_error);
    EXPECT_THROW(value.add("k", 1), std::logic_error);
    EXPECT_THROW(object.append(1), std::logic_error);
    EXPECT_THROW(value.append(1), std::logic_error);
    // A default-made node is already an empty object, so members can be added to it without
    // calling object() first.
    EXPECT_EQ(JSONNode(), JSONNode::object());
    // A null C string is accepted and reads as empty text. The typed variable makes the argument a
    // const char*.
    const char* missing = nullptr;
    EXPECT_EQ(JSONNode(missing).text(), "");
}

}  // namespace
