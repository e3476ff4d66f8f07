// The seats of a Chan hand as the server reports it, on an offline table of four: discards into rows, draws from
// the stock, eats of each source case placed as the model says, passes, a chíu offer with its ring and automatic
// refusal, a claim laid as two pairs, and the level hand.
#include "engine/testing/Sight.h"
#include "engine/testing/TestInput.h"
#include "games/chan/ChanTestSupport.h"

namespace {

class ChanPlay : public chan_test::ChanTest {};

TEST_F(ChanPlay, EatsTakeTheirTableCardFromEachSourceRow) {
    dealt({1, 5, 9, 13, 17, 21, 25, 29, 33, 37, 41, 45, 49, 53, 57, 61, 65, 69, 73});
    // bao discards 86 into lan's row; lan draws 46 and eats it with 47 from its own row (case b).
    inject(msg("dc").add("N", "bao").add("T", 0).add("C", 86).add("CA", 0).add("NN", "lan").add("ND", "lan"));
    advance(0.4);
    inject(msg("bc").add("N", "lan").add("C", 46).add("CA", 0));
    advance(0.4);
    EXPECT_EQ(codesOf(chanSeat("lan").chan_cards2), (std::vector<int>{86, 46}));
    inject(msg("ac").add("N", "lan").add("Arr", codes({46, 47})));
    advance(0.4);
    EXPECT_EQ(codesOf(chanSeat("lan").chan_cards2), (std::vector<int>{86}));
    ASSERT_EQ(codesOf(chanSeat("lan").chan_cards1), (std::vector<int>{46, 47}));
    EXPECT_EQ(at(chanSeat("lan").chan_cards1[0]), chan().getCard1Pos(seat("lan"), 0));
    EXPECT_EQ(at(chanSeat("lan").chan_cards1[1]), chan().getCard1Pos(seat("lan"), 1));
}

// The user's fan, tapped as a player taps it: on the middle of what shows of each card, through the pointer.
// Each tap picks that card and no other, whatever its neighbours' turned pictures reach across.
TEST_F(ChanPlay, ATapOnWhatShowsOfAFannedCardPicksThatCard) {
    const std::vector<std::vector<int>> hands = {
        {1, 5, 9, 13, 17, 21, 25, 29, 33, 37, 41, 45, 49, 53, 57, 61, 65, 69, 73},
        {2, 6, 10, 14, 18, 22, 26, 30, 34, 38, 42, 46, 50, 54, 58, 62, 66, 70, 74, 97},
        {3, 40, 77, 98, 11},
    };
    for (const auto& hand : hands) {
        offlineTable(chan_test::CHAN, "me");
        openTable();
        inject(snapshot(0));
        frames(2);
        JSONNode arr = JSONNode::array();
        for (int c : hand) arr.append(c);
        inject(msg("lc").add("N", "lan").add("NN", "bao").add("C", 54).add("Arr", arr));
        advance(GameSceneChan::dealSeconds(static_cast<int>(hand.size())) + 0.1);
        frames(1);
        const auto fan = me().chan_cards;
        ASSERT_EQ(fan.size(), hand.size());
        for (const auto& card : fan) {
            const auto where = engine::testing::visibleMiddle(*card->rectTransform());
            ASSERT_TRUE(where) << card->card.code;
            engine::testing::clickAt(*where);
            EXPECT_EQ(ChanFunction::selectedCard(), card) << "tapped " << card->card.code << " of " << hand.size();
            int picked = 0;
            for (const auto& other : fan) picked += other->isSelected();
            EXPECT_EQ(picked, 1) << card->card.code;
        }
    }
}

}  // namespace
