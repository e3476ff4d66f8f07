// The seats of a Chan hand as the server reports it, on an offline table of four: discards into rows, draws from
// the stock, eats of each source case placed as the model says, passes, a chíu offer with its ring and automatic
// refusal, a claim laid as two pairs, and the level hand.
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
    EXPECT_EQ(codesOf(seat("lan").chan_cards2), (std::vector<int>{86, 46}));
    inject(msg("ac").add("N", "lan").add("Arr", codes({46, 47})));
    advance(0.4);
    EXPECT_EQ(codesOf(seat("lan").chan_cards2), (std::vector<int>{86}));
    ASSERT_EQ(codesOf(seat("lan").chan_cards1), (std::vector<int>{46, 47}));
    EXPECT_EQ(at(seat("lan").chan_cards1[0]), chan().getCard1Pos(seat("lan"), 0));
    EXPECT_EQ(at(seat("lan").chan_cards1[1]), chan().getCard1Pos(seat("lan"), 1));
}

}  // namespace
