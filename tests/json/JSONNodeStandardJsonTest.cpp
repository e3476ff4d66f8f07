/*
 * Checks JSONNode's standard-JSON writer from two sides. Nodes built in code are written and
 * compared with exact text, which pins member order, quoting and escaping. Parsed documents go the
 * other way round: they are written, parsed again and compared as nodes, so a lossy write shows up
 * even where no output text is spelled out.
 */
#include "json/JSONNode.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

TEST(JSONNodeStandardJsonTest, WritesCompactJsonWithTheKindsValuesWereMadeFrom) {
    struct Case {
        JSONNode node;
        std::string expected;
    };
    const Case cases[] = {
        {JSONNode::object()
             .add("evt", "dc")
             .add("Arr", JSONNode::array().append(3).append(17))
             .add("ok", true)
             .add("n", JSONNode::null())
             .add("s", "007")
             .add("f", 0.5)
             .add("big", std::int64_t(1) << 40),
         R"({"evt":"dc","Arr":[3,17],"ok":true,"n":null,"s":"007","f":0.5,"big":1099511627776})"},
        {JSONNode::object(), "{}"},
        {JSONNode::array(), "[]"},
        {JSONNode("a\"b\\c\n\x01/"), R"("a\"b\\c\n\u0001/")"},
        {JSONNode(std::string("a\0b", 3)), R"("a\u0000b")"},
        {JSONNode("Xin chào"), R"("Xin chào")"},
        {JSONNode("bad \xFF byte"), "\"bad \xEF\xBF\xBD byte\""},  // mended to U+FFFD so the file parses
        {JSONNode::object().add("k\xC3", 1), "{\"k\xEF\xBF\xBD\":1}"},
        {JSONNode(std::numeric_limits<double>::quiet_NaN()), R"("NaN")"},
        {JSONNode(1e21), "1e+21"},
        {JSONNode::number("3.0"), "3.0"},
        {JSONNode::number("inf.0"), R"("inf.0")"},  // not a JSON number: a string, so the file still parses
    };
    for (const Case& c : cases) EXPECT_EQ(c.node.toStandardJson(), c.expected);
}

TEST(JSONNodeStandardJsonTest, ParsedDocumentsComeBackAsTheyWere) {
    for (const char* text : {R"({"a":1.50,"b":"1.50","c":[true,false,null],"d":{},"e":[],"f":-0,"g":1E6})",
                             R"([{"evt":"dc","Arr":[3,17]},"x",12345678901234567890])", R"("only a text")",
                             R"(-12.5e-3)", R"({"a\u0000b":"\u00e9\ud834\udd1e"})"}) {
        const JSONParseResult parsed = JSONNode::parse(text);
        ASSERT_TRUE(parsed) << parsed.error();
        const std::string written = parsed.node().toStandardJson();
        const JSONParseResult again = JSONNode::parse(written);
        ASSERT_TRUE(again) << written;
        EXPECT_EQ(again.node(), parsed.node()) << written;
    }
    // Exact text is compared here: the spaces between tokens go, but 1.50 keeps its trailing zero.
    EXPECT_EQ(JSONNode::parse(R"( { "a" : 1.50 , "b" : [ true , null ] } )").node().toStandardJson(),
              R"({"a":1.50,"b":[true,null]})");
}

}  // namespace
