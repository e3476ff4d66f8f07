// Parses left for the rows of one routed message: handed out once, by their exact text, within their scope.
#include "json/NestedDocuments.h"

#include <gtest/gtest.h>

#include <string>

namespace {

JSONNode seat(const std::string& name) {
    return JSONNode::object().add("N", name).add("sIP", "10.0.0.7");
}

TEST(NestedDocumentsTest, AKeptParseIsTakenOnceByItsExactTextWhileItsScopeLasts) {
    const std::string text = seat("lan").toChannelText();
    NestedDocuments::keep(text, seat("lan"));  // no scope: nothing kept
    EXPECT_FALSE(NestedDocuments::keeping());
    EXPECT_FALSE(NestedDocuments::take(text));
    {
        NestedDocuments::Scope routed;
        EXPECT_TRUE(NestedDocuments::keeping());
        // What is kept is what the keeper gave, not a parse of the text: the taker gets exactly that.
        NestedDocuments::keep(text, seat("kept"));
        EXPECT_FALSE(NestedDocuments::take(text + " ")) << "another text is not matched";
        JSONParseResult first = NestedDocuments::parse(text);
        ASSERT_TRUE(first);
        EXPECT_EQ(first.node().getString("N"), "kept");
        first.node().add("AG", 5);  // the taker owns it
        JSONParseResult second = NestedDocuments::parse(text);
        ASSERT_TRUE(second) << "a second reader parses the text itself";
        EXPECT_EQ(second.node(), seat("lan"));
        EXPECT_FALSE(NestedDocuments::parse("{\"N\":").ok());

        NestedDocuments::keep(text, seat("outer"));
        {
            NestedDocuments::Scope inner;  // a row that routes another message
            EXPECT_FALSE(NestedDocuments::take(text)) << "the outer message's parse is not the inner one's";
            for (std::size_t k = 0; k <= NestedDocuments::KEPT; ++k)
                NestedDocuments::keep(std::to_string(k), JSONNode::array().append(int(k)));
            EXPECT_TRUE(NestedDocuments::take(std::to_string(NestedDocuments::KEPT - 1)));
            EXPECT_FALSE(NestedDocuments::take(std::to_string(NestedDocuments::KEPT))) << "past the bound";
        }
        auto outer = NestedDocuments::take(text);
        ASSERT_TRUE(outer);
        EXPECT_EQ(outer->getString("N"), "outer");
        NestedDocuments::keep(text, seat("left"));
    }
    EXPECT_FALSE(NestedDocuments::take(text)) << "what no row took goes with the scope";
    NestedDocuments::Scope next;
    EXPECT_FALSE(NestedDocuments::take(text));
}

}  // namespace
