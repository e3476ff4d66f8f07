// The one reader of amounts and ids from outside: 64 bits, saturating past the range, a number given as a string
// read as the number, anything else 0; balances never below 0, changes and ids with their sign.
#include <gtest/gtest.h>

#include <string>

#include "base/GoldRead.h"
#include "json/JSONNode.h"

namespace {

constexpr Gold::Amount MAX = Gold::MAX;
constexpr Gold::Amount MIN = Gold::MIN;

JSONNode parsed(const std::string& text) {
    JSONParseResult result = JSONNode::parse(text);
    EXPECT_TRUE(result.ok()) << text << ": " << result.error();
    return std::move(result).node();
}

// Each value as it stands after "AG": in a message: what a change (and an id) and an amount read.
struct Case {
    const char* json;
    Gold::Amount change;
    Gold::Amount amount;
};

const Case CASES[] = {
    {"0", 0, 0},
    {"2147483647", 2'147'483'647, 2'147'483'647},
    {"2147483648", 2'147'483'648, 2'147'483'648},
    {"3000000000", 3'000'000'000, 3'000'000'000},
    {"9223372036854775807", MAX, MAX},
    {"-5000", -5000, 0},
    {"-3000000000", -3'000'000'000, 0},
    {"-9223372036854775808", MIN, 0},
    {"\"3000000000\"", 3'000'000'000, 3'000'000'000},
    {"\" 2147483648 \"", 2'147'483'648, 2'147'483'648},
    {"\"+42\"", 42, 42},
    {"\"-42\"", -42, 0},
    {"9223372036854775808", MAX, MAX},
    {"100000000000000000000000", MAX, MAX},
    {"-100000000000000000000000", MIN, 0},
    {"\"1e400\"", MAX, MAX},
    {"\"-1e400\"", MIN, 0},
    {"2.5e9", 2'500'000'000, 2'500'000'000},
    {"1500.75", 1500, 1500},
    {"-1500.75", -1500, 0},
    {"1e-9", 0, 0},
    {"\"abc\"", 0, 0},
    {"\"12abc\"", 0, 0},
    {"\"\"", 0, 0},
    {"\"NaN\"", 0, 0},
    {"\"0x10\"", 0, 0},
    {"true", 0, 0},
    {"null", 0, 0},
    {"{\"AG\":5}", 0, 0},
    {"[5]", 0, 0},
};

TEST(GoldReadTest, EveryValueReadsIn64BitsAndSaturates) {
    for (const Case& c : CASES) {
        const JSONNode message = parsed(std::string("{\"evt\":\"x\",\"AG\":") + c.json + "}");
        EXPECT_EQ(Gold::change(message, "AG"), c.change) << c.json;
        EXPECT_EQ(Gold::id(message, "AG"), c.change) << c.json;
        EXPECT_EQ(Gold::amount(message, "AG"), c.amount) << c.json;
        // The same value as an array item, and the text of a number a web reply carries.
        const JSONNode list = parsed(std::string("[") + c.json + "]");
        EXPECT_EQ(Gold::changeOf(list.at(0)), c.change) << c.json;
        EXPECT_EQ(Gold::amountOf(list.at(0)), c.amount) << c.json;
        EXPECT_EQ(Gold::valueOf(*list.at(0)), c.change) << c.json;
        if (list.at(0)->isValue()) {
            EXPECT_EQ(Gold::parse(list.at(0)->text()), c.change) << c.json;
        }
    }
}

TEST(GoldReadTest, AbsentReadsAsZeroAndIsNotAdded) {
    const JSONNode message = parsed(R"({"evt":"uag","ag":3000000000})");
    EXPECT_EQ(Gold::amount(message, "AG"), 0);  // keys are case-sensitive
    EXPECT_EQ(Gold::change(message, "M"), 0);
    EXPECT_EQ(Gold::id(message, "Id"), 0);
    EXPECT_EQ(Gold::amountOf(nullptr), 0);
    EXPECT_EQ(message.size(), 2u);
    EXPECT_FALSE(message.has("AG"));
    // A node that is not an object has no members to read.
    EXPECT_EQ(Gold::amount(parsed("[3000000000]"), "AG"), 0);
    EXPECT_EQ(Gold::amount(JSONNode("3000000000"), "AG"), 0);
}

}  // namespace
