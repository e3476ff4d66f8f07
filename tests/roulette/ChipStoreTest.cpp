/*
 * Places bets on the board's cells and compares what the store keeps and reports: dict with the
 * amount per cell, the drawn stacks, the stake per number, the history that undo steps back
 * through, and the texts from takeEvents. Events pile up until taken, so a takeEvents with its
 * result dropped clears them for the next check. The number in an event is the change in total
 * stake, the cell's amount times the numbers it covers.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/Bounds.h"
#include "roulette/RouletteTestSupport.h"

namespace {

using roulette_test::BoardTest;
using ChipStoreTest = BoardTest;

// The largest chip that still fits is taken repeatedly: 2345 gives 1000 twice, leaving 345, then
// 200, 100 and 20 twice. The remaining 5 is too small for a chip and stays undrawn, as does an
// amount of 5.
TEST_F(ChipStoreTest, AStackIsTheGreedySplitFromTheLargestChipUpwards) {
    struct Case {
        int amount;
        std::vector<int> chips;
    };
    const Case cases[] = {
        {1530, {1000, 200, 200, 100, 20, 10}},
        {5, {}},
        {10, {10}},
        {2345, {1000, 1000, 200, 100, 20, 20}},
    };
    for (const Case& c : cases) {
        store->Clear();
        engine->frames(1);
        add("Cell_17", c.amount);
        EXPECT_EQ(store->chipsOn("Cell_17"), c.chips) << c.amount;
    }
    // Each chip one chip height above the one below it, the first one height above the cell, over the cell.
    store->Clear();
    engine->frames(1);
    add("Cell_17", 1530);
    engine::Node* stack = store->node().findChild("Cell_17");
    ASSERT_NE(stack, nullptr);
    const engine::Vec3 base = cell("Cell_17").transform().positionIn(*table);
    float h = stack->childAt(0).get<engine::Bounds>()->boundsIn(*table).size().y;
    // A height of zero would let the loop below pass with the chips lying inside one another, so
    // it is ruled out first.
    EXPECT_GT(h, 0.1f);
    for (std::size_t k = 0; k < stack->childCount(); ++k) {
        engine::Vec3 at = stack->childAt(k).transform().positionIn(*table);
        EXPECT_NEAR(at.x, base.x, 1e-3f);
        EXPECT_NEAR(at.z, base.z, 1e-3f);
        EXPECT_NEAR(at.y, base.y + static_cast<float>(k + 1) * h, 1e-3f) << k;
    }
}

TEST_F(ChipStoreTest, AHugeAmountStaysWholeButItsStackIsCapped) {
    add("Red", 200'000'000);
    EXPECT_EQ(store->dict.at("Red"), 200'000'000);
    EXPECT_EQ(store->chipsOn("Red").size(), static_cast<std::size_t>(Roulette::ChipStore::MAX_CHIPS_DRAWN));
    // 18 x 200,000,000 is 3,600,000,000, above the int maximum of 2,147,483,647, so the event
    // carries that maximum.
    EXPECT_EQ(takeEvents(), std::vector<std::string>{std::to_string(std::numeric_limits<int>::max())})
        << "18 numbers x 200,000,000 is clamped, not wrapped";
}

TEST_F(ChipStoreTest, BetsSpreadOrStayAndUndoTakesBackOneStepAtATime) {
    // A corner is spread over its four numbers: four steps, four events; one undo takes back the last.
    add("Corner_1", 20);
    EXPECT_EQ(describe(store->dict), "Cell_1=20 Cell_2=20 Cell_4=20 Cell_5=20");
    EXPECT_EQ(store->history.size(), 4u);
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"20", "20", "20", "20"}));
    store->undo();
    EXPECT_EQ(describe(store->dict), "Cell_1=20 Cell_2=20 Cell_4=20");
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"-20"});
    engine->frames(1);
    EXPECT_TRUE(store->chipsOn("Cell_5").empty());

    // An even-money cell keeps the bet on itself: 10 on 18 numbers stakes 180.
    store->Clear();
    // Clear has emptied the history as well and raised no event, so the 180 stands alone and the
    // undo below meets a single step.
    add("Low", 10);
    EXPECT_EQ(describe(store->dict), "Low=10");
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"180"});

    // Undo of the only step left raises onClear and leaves the bets to the controller.
    store->undo();
    EXPECT_TRUE(store->history.empty());
    EXPECT_EQ(describe(store->dict), "Low=10");
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"clear"});
    store->undo();
    EXPECT_TRUE(takeEvents().empty()) << "an empty history does nothing";
}

TEST_F(ChipStoreTest, TheStakePerNumberFollowsTheOrderNumbersWereFirstMet) {
    add("Cell_5", 10);
    add("Low", 20);
    // A number keeps the place where it first turned up: 5 leads with 10 from its own cell plus 20
    // from Low, then the other numbers of Low follow with 20.
    Roulette::NumberStakes stakes = store->getSendString();
    std::string text;
    for (const auto& [n, a] : stakes) text += std::to_string(n) + ">" + std::to_string(a) + " ";
    EXPECT_EQ(text,
              "5>30 1>20 2>20 3>20 4>20 6>20 7>20 8>20 9>20 10>20 11>20 12>20 13>20 14>20 15>20 16>20 17>20 18>20 ");

    store->Clear();
    add("Split_17_20", 10);
    add("Cell_17", 10);
    std::string num, amounts;
    for (const auto& [n, a] : store->getSendString())
        num += std::to_string(n) + ";", amounts += std::to_string(a) + ";";
    EXPECT_EQ(num, "17;20;");
    EXPECT_EQ(amounts, "20;10;");
}

TEST_F(ChipStoreTest, DoublesRebetsAndRestoreWorkOnTheLastSpin) {
    struct Step {
        const char* what;
        const char* bets;
        std::vector<std::string> events;
        int total;
    };
    add("Cell_17", 100);
    add("Split_17_20", 100);  // stakes 100 + 200
    takeEvents();
    // The steps build on one another, so their order matters. Doubling brings the stake of 300 to
    // 600, which Save keeps as the last spin; doubleRebet bets that twice over, 1200, while
    // Restore brings it back unchanged. The undo after the extra chip lands on the restored bets.
    const Step steps[] = {
        {"double", "Cell_17=200 Split_17_20=200", {"300"}, 600},
        {"save+clear", "", {}, 0},
        {"doubleRebet", "Cell_17=400 Split_17_20=400", {"1200"}, 1200},
        {"clear", "", {}, 0},
        {"restore", "Cell_17=200 Split_17_20=200", {"600"}, 600},
        {"add", "Cell_17=300 Split_17_20=200", {"100"}, 700},
        {"undo", "Cell_17=200 Split_17_20=200", {"-100"}, 600},
    };
    for (const Step& s : steps) {
        const std::string what = s.what;
        if (what == "double") store->doubleBet();
        if (what == "save+clear") store->Save(), store->Clear();
        if (what == "doubleRebet") store->doubleRebet();
        if (what == "clear") store->Clear();
        if (what == "restore") store->Restore();
        if (what == "add") add("Cell_17", 100);
        if (what == "undo") store->undo();
        EXPECT_EQ(describe(store->dict), s.bets) << what;
        EXPECT_EQ(takeEvents(), s.events) << what;
        EXPECT_EQ(store->getTotal(), s.total) << what;
        EXPECT_EQ(store->getTotalOld(), what == "double" ? 0 : 600) << what << ": the last spin's bets stay";
        if (!store->history.empty()) {
            EXPECT_EQ(store->history.back(), store->dict) << what;
        }
    }
}

TEST_F(ChipStoreTest, WithoutALastSpinOrBetsNothingHappens) {
    store->Restore();
    store->doubleRebet();
    store->doubleBet();
    EXPECT_TRUE(takeEvents().empty());
    EXPECT_TRUE(store->dict.empty());
    EXPECT_FALSE(store->o_dict.has_value());
}

TEST_F(ChipStoreTest, MinusChecksItsCellAndAmount) {
    add("Dozen_1", 30);
    takeEvents();
    // A cell without a bet, and an amount above the 30 lying on the cell, are both refused without
    // an event.
    store->Minus("Dozen_2", 10);
    store->Minus("Dozen_1", 40);
    EXPECT_EQ(describe(store->dict), "Dozen_1=30");
    EXPECT_TRUE(takeEvents().empty());
    store->Minus("Dozen_1", 10);
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"-120"});
    store->Minus("Dozen_1", 20);
    // Taking the last 20 removes the cell's entry, so no zero amount stays in dict.
    EXPECT_TRUE(store->dict.empty());
    EXPECT_EQ(store->history.size(), 1u) << "Minus appends no snapshot";
}

}  // namespace
