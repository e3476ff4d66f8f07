// The lottery's checks before a bet, the numbers of its history, the board's cells and its documents.
#include <gtest/gtest.h>

#include "minigames/lottery/LotteryData.h"

namespace {

using Outcome = Lottery::BetCheck::Outcome;

// Checks the lottery's rules on plain texts, without a panel or server: what a pressed bet turns
// into, how replies become lists, and where each drawn number belongs on the board. A stake that
// cannot be read ends the check first, a malformed number comes next, and the minimum last. So
// stake "5" with number "-5" is BadNumber, although 5 is also too small.
TEST(LotteryDataTest, ABetIsCheckedStakeFirstThenTheNumberThenTheMinimum) {
    struct Case {
        std::string stake, number;
        Outcome outcome;
        std::string sent;  // the number as sent
        int stakeSent = 0;
    };
    // Spaces around a stake are accepted but not around a number: " 250 " is sent as 250, while "
    // 7" is refused. An empty number counts as BelowMinimum and not BadNumber, even with a stake
    // of 100.
    const std::vector<Case> cases = {
        {"10", "7", Outcome::Send, "07", 10},
        {"10", "00", Outcome::Send, "00", 10},
        {"10", "0", Outcome::Send, "00", 10},
        {" 250 ", "99", Outcome::Send, "99", 250},
        {"+50", "42", Outcome::Send, "42", 50},
        {"2147483647", "12", Outcome::Send, "12", 2147483647},
        // A stake that is no whole number ends the press without a word.
        {"", "12", Outcome::Ignored, "", 0},
        {"abc", "12", Outcome::Ignored, "", 0},
        {"1.5", "12", Outcome::Ignored, "", 0},
        {"2147483648", "12", Outcome::Ignored, "", 0},
        {"10 0", "12", Outcome::Ignored, "", 0},
        // A number that is not one or two digits: the notice, whatever the stake.
        {"100", "-", Outcome::BadNumber, "", 0},
        {"100", "-5", Outcome::BadNumber, "", 0},
        {"5", "-5", Outcome::BadNumber, "", 0},
        {"100", "ab", Outcome::BadNumber, "", 0},
        {"100", "123", Outcome::BadNumber, "", 0},
        {"100", "1.5", Outcome::BadNumber, "", 0},
        {"100", "a", Outcome::BadNumber, "", 0},
        {"100", " 7", Outcome::BadNumber, "", 0},
        // Below the minimum, or no number: the minimum-stake notice.
        {"9", "12", Outcome::BelowMinimum, "", 0},
        {"-10", "12", Outcome::BelowMinimum, "", 0},
        {"0", "12", Outcome::BelowMinimum, "", 0},
        {"100", "", Outcome::BelowMinimum, "", 0},
    };
    for (const Case& c : cases) {
        const auto got = Lottery::check(c.stake, c.number);
        EXPECT_EQ(got.outcome, c.outcome) << "stake '" << c.stake << "' number '" << c.number << "'";
        // The number and stake are compared only for a bet that would be sent.
        if (c.outcome != Outcome::Send) continue;
        EXPECT_EQ(got.number, c.sent) << c.number;
        EXPECT_EQ(got.stake, c.stakeSent) << c.stake;
    }
}

// A kind of 3.5 goes to x35, also when written as the string "3.5", and any other object goes to
// x75. The bare 7 at the end is no object and is dropped, leaving three rows in each list.
TEST(LotteryDataTest, TheHistoryIsSplitByKindAndItsNumbersShownWithTwoDigits) {
    auto history = Lottery::parseHistory(
        R"([{"T":3.5,"N":"7","AG":1500},{"T":75,"N":"39","AG":10000},{"T":35,"N":"88","AG":2000},
            {"T":3.5,"N":"123","AG":5},{"T":"3.5","N":"","AG":1},{"N":"1"},7])");
    ASSERT_TRUE(history);
    ASSERT_EQ(history->x35.size(), 3u);
    ASSERT_EQ(history->x75.size(), 3u) << "75, 35 and a missing kind are all shown as x75";
    EXPECT_EQ(history->x35[0], DataBet(3.5f, "7", 1500));
    EXPECT_EQ(history->x75[1], DataBet(35.f, "88", 2000));
    // Parsing keeps the number as written; getN pads it for display. One digit gains a zero, two
    // stay, and three or more show as empty.
    const std::vector<std::pair<std::string, std::string>> numbers = {
        {"7", "07"}, {"5", "05"}, {"39", "39"}, {"00", "00"}, {"", ""}, {"123", ""}, {"1234", ""}};
    for (const auto& [n, shown] : numbers) EXPECT_EQ(DataBet(3.5f, n, 0).getN(), shown) << n;
    EXPECT_EQ(Lottery::stakeText(1500), "$1,500");
    EXPECT_EQ(Lottery::stakeText(0), "$0");
    EXPECT_TRUE(Lottery::parseHistory("[]")->x35.empty());
    // An unreadable reply gives no value at all, unlike "[]" above, which is a valid history
    // without bets.
    for (const std::string body : {"", "{}", "[", "\"x\""}) EXPECT_FALSE(Lottery::parseHistory(body)) << body;
}

// The eight rows hold 1, 1, 2, 6, 4, 6, 3 and 4 cells, 27 in all. Index 13 therefore has ten cells
// before its row 4 and lands in column 3, "content43".
TEST(LotteryDataTest, TheBoardsCellsRunRowByRowAndTheDrawIsSplitAtEverySemicolon) {
    const std::vector<std::pair<std::size_t, std::string>> cells = {
        {0, "content00"},  {1, "content10"},  {2, "content20"},  {3, "content21"},  {4, "content30"},
        {9, "content35"},  {10, "content40"}, {13, "content43"}, {14, "content50"}, {19, "content55"},
        {20, "content60"}, {22, "content62"}, {23, "content70"}, {26, "content73"}};
    for (const auto& [i, name] : cells) EXPECT_EQ(Lottery::cellName(i), name) << i;

    auto r = Lottery::parseResult(R"({"D":"17/12","KQ":"1;2;;4;"})");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->d, "17/12");
    // Empty pieces are kept, because dropping one would shift every later number into the wrong
    // cell. A trailing semicolon adds a last empty piece.
    EXPECT_EQ(r->pieces, (std::vector<std::string>{"1", "2", "", "4", ""}));
    EXPECT_EQ(Lottery::parseResult(R"({"D":"17/12"})")->pieces, (std::vector<std::string>{""}));
    EXPECT_EQ(Lottery::parseResult(R"({"KQ":"58213"})")->pieces.size(), 1u);
    for (const std::string body : {"", "[]", "nope"}) EXPECT_FALSE(Lottery::parseResult(body)) << body;

    auto winners = Lottery::parseWinners(R"([{"N":"lan","AG":2500000,"T":"18/12"},{"N":"x"}])");
    ASSERT_TRUE(winners);
    // Missing fields become 0 and an empty date, and the winner keeps its row.
    EXPECT_EQ(*winners, (std::vector<LotteryWinner>{{"lan", 2500000, "18/12"}, {"x", 0, ""}}));
    EXPECT_FALSE(Lottery::parseWinners("{}"));
}

}  // namespace
