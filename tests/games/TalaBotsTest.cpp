// The demo's Ta La table against devserver's bots (tala-bots.json), the user playing through the table as a
// person would: a tap on the stock for every take (but the first player's first turn), in the lay turn the lay
// button with nothing chosen (the automatic lay) and the send button likewise, then the last card of the hand
// discarded; the bots' moves in between, the finish with its results, and the next hand once the results have had
// their 3 s. devserver checks every move by its own rules: a move it refused would stall the hand here.
#include <gtest/gtest.h>

#include "games/TalaTestSupport.h"

namespace {

using tala_test::TA_LA;
using tala_test::TalaTest;

class TalaBotsTest : public TalaTest, public ::testing::WithParamInterface<const char*> {
  protected:
    static bool handOver() { return game()->state() != Game::State::PLAYING; }
    // Real time for devserver's answers that may or may not come (a refused automatic send).
    void settle() {
        pumpUntil([] { return false; }, 150);
    }

    // One turn of the user.
    void takeTurn(bool first) {
        if (!first) {
            const std::size_t held = me().cards.size();
            ASSERT_TRUE(tapStock());
            ASSERT_TRUE(pumpUntil([&] { return me().cards.size() > held || handOver(); }));
            if (handOver()) return;
        }
        advance(0.5);
        if (shown(me().fbtn_1)) {
            // The lay turn: the lay button shows; with nothing chosen it asks for the automatic lay.
            EXPECT_TRUE(tala().giaidoanhabai());
            ASSERT_TRUE(click(me().fbtn_1));
            settle();
            if (shown(me().fbtn_4)) {
                ASSERT_TRUE(click(me().fbtn_4));
                settle();
            }
            if (handOver()) return;
        }
        ASSERT_FALSE(me().cards.empty());
        for (const auto& card : me().cards) ASSERT_FALSE(card->isSelected());
        const std::size_t discards = meldMe().baidadanh_tala.size();
        ASSERT_TRUE(tap(me().cards.back()));
        ASSERT_TRUE(click(me().fbtn_2));
        ASSERT_TRUE(pumpUntil([&] { return meldMe().baidadanh_tala.size() > discards || handOver(); }));
    }
};

TEST_P(TalaBotsTest, AHandAgainstTheBotsThroughTheTablesButtons) {
    test_support::DevServer server("tala-bots.json");
    signIn(server, GetParam(), TA_LA);
    openTable();
    ASSERT_TRUE(pumpUntil([] { return game() && game()->thisPlayer && !me().cards.empty(); }));
    EXPECT_EQ(game()->players.size(), 4u);
    EXPECT_EQ(stock(), "15");
    bool first = me().cards.size() == 10;
    advance(1.2);
    int turns = 0;
    for (; turns < 12 && !handOver(); ++turns) {
        // The discard that takes the stock's last card names the next seat too, just before the finish.
        ASSERT_TRUE(pumpUntil([] { return (myTurn() && tala().sobai > 0) || handOver(); }, 5000))
            << "the bots play and the turn comes back";
        if (handOver()) break;
        takeTurn(first);
        first = false;
        if (HasFailure()) return;
    }
    ASSERT_TRUE(pumpUntil([] { return handOver(); }, 5000));
    EXPECT_GE(turns, 3) << "four takes for each seat, some of them eats";
    EXPECT_LE(turns, 6);
    int shownBadges = 0;
    advance(1.0);
    for (const auto& seat : game()->players) shownBadges += !badge(*seat).empty();
    EXPECT_GE(shownBadges, 1) << "the results show";
    // The automatic lay of a hand without a meld, and the automatic send of nothing that fits, are refused with a
    // notice; any other refusal is a move the table offered that the rules do not allow.
    for (const auto& line : server.recordLinesWith({"refused"}))
        if (line.find("automatic lay without") == std::string::npos && line.find("fit no meld") == std::string::npos &&
            line.find("a send of") == std::string::npos)
            ADD_FAILURE() << "devserver refused: " << line;
    // The next hand, after the finish's 3 s.
    advance(3.1);
    ASSERT_TRUE(pumpUntil([] { return game()->state() == Game::State::PLAYING; }, 5000));
    EXPECT_FALSE(stock().empty());
}

INSTANTIATE_TEST_SUITE_P(Seeds, TalaBotsTest, ::testing::Values("talabots", "talabots2", "talabots3"));

}  // namespace
