// A message's card list as a table shows it: each card once, no more than the game's hand, one line when
// anything is left out.
#include "table/cards/CardCodes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/SessionTestSupport.h"

namespace {

// Runs lists of card codes through CardCodes::bounded and checks, case by case, both the codes
// that come back and the number of lines logged. The codes go in as a JSON array and are read back
// as plain ints, so their order is compared too.
JSONNode arrayOf(const std::vector<int>& codes) {
    JSONNode out = JSONNode::array();
    for (int code : codes) out.append(code);
    return out;
}

std::vector<int> codesOf(const JSONNode& array) {
    std::vector<int> out;
    for (const JSONNode& item : array.items()) out.push_back(item.asInt());
    return out;
}

TEST(CardCodesTest, AListKeepsEachCardOnceAndNoMoreThanAHand) {
    std::vector<int> deck;
    for (int code = 1; code <= 52; ++code) deck.push_back(code);
    std::vector<int> huge;
    // The codes run 1 to 52 and start again, so a bound of 13 leaves 1 to 13, and one of 52 leaves
    // the deck.
    for (int i = 0; i < 100'000; ++i) huge.push_back(1 + i % 52);
    struct Case {
        const char* name;
        std::vector<int> in;
        std::size_t most;
        std::vector<int> out;
        bool told;  // a line says what was left out
    };
    // Codes of zero or below keep their repeats, while 300, outside 1 to 52, is still kept once.
    // In {5, 6, 5, 7, 6} the first of each stays in place, and the drop is told though 13 is not
    // reached.
    const std::vector<Case> cases = {
        {"a hand", {3, 17, 52, 1}, 13, {3, 17, 52, 1}, false},
        {"just a hand", std::vector<int>(deck.begin(), deck.begin() + 13), 13,
         std::vector<int>(deck.begin(), deck.begin() + 13), false},
        {"one past a hand", std::vector<int>(deck.begin(), deck.begin() + 14), 13,
         std::vector<int>(deck.begin(), deck.begin() + 13), true},
        {"60 copies of one card", std::vector<int>(60, 7), 13, {7}, true},
        {"repeats among others", {5, 6, 5, 7, 6}, 13, {5, 6, 7}, true},
        {"100000 codes", huge, 13, std::vector<int>(deck.begin(), deck.begin() + 13), true},
        {"a whole deck", huge, 52, deck, true},
        {"face-down cards may repeat", {0, 0, 0, -1, -1}, 13, {0, 0, 0, -1, -1}, false},
        {"codes of another encoding", {300, 301, 300}, 13, {300, 301}, true},
        {"empty", {}, 13, {}, false},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so lines of earlier cases do not count.
        session_test::LogLines log;
        EXPECT_EQ(codesOf(CardCodes::bounded(arrayOf(c.in), c.most, "deal")), c.out) << c.name;
        EXPECT_EQ(log.count("deal: "), c.told ? 1 : 0) << c.name;
    }
    // What is not a list gives none.
    EXPECT_EQ(CardCodes::bounded(JSONNode("17"), 13, "deal").size(), 0u);
    // The 3 inside the object must not pass for a card.
    EXPECT_EQ(CardCodes::bounded(JSONNode::object().add("C", 3), 13, "deal").size(), 0u);
}

}  // namespace
