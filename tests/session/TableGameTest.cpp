/*
 * Checks how a table is built and when it is closed to the player: first the bare rule with its
 * inputs passed in, then the constructors, which take plain values or a snapshot packet. The
 * constructors weigh the table against the signed-in user held by GameApplication, and the stake
 * ceiling comes from RoomGame::visibleList. Both outlive a test, so a test that needs them sets
 * them before it builds a table and resets what it raised at the end.
 */
#include "session/TableGame.h"

#include <gtest/gtest.h>

#include <climits>

#include "app/GameApplication.h"
#include "session/RoomGame.h"
#include "session/User.h"

namespace {

TEST(TableGameTest, TheDisableRule) {
    const std::vector<int> ladder = {1000, 5000, 10000};
    struct Case {
        const char* what;
        int seated, capacity, mark, vip, ag, gameId;
        std::vector<int> ladder;
        bool disabled;
    };
    // The ceiling for a non-VIP is 5000, the ladder's second step and not its last; a ladder of
    // one step has none. The balance rows set vip to 1 so that the ceiling cannot decide them:
    // 1000 × 200 = 200,000 is one more than 199,999, while 19,999 × 10 = 199,990 fits.
    const Case cases[] = {
        {"a full table", 4, 4, 1, 5, INT_MAX, 8005, ladder, true},
        {"a free seat", 3, 4, 1, 5, INT_MAX, 8005, ladder, false},
        {"at the stake ceiling", 1, 4, 5000, 0, INT_MAX, 8005, ladder, false},
        {"above the stake ceiling", 1, 4, 5001, 0, INT_MAX, 8005, ladder, true},
        {"a VIP above the ceiling", 1, 4, 5001, 1, INT_MAX, 8005, ladder, false},
        {"no ceiling known yet", 1, 4, 5001, 0, INT_MAX, 8005, {1000}, false},
        {"Dummy needs 200 stakes", 1, 4, 1000, 1, 199999, 8021, ladder, true},
        {"Dummy with 200 stakes", 1, 4, 1000, 1, 200000, 8021, ladder, false},
        {"Tien Len needs 10 stakes", 1, 4, 20000, 1, 199999, 8005, ladder, true},
        {"Tien Len with 10 stakes", 1, 4, 19999, 1, 199999, 8005, ladder, false},
        // 32 bits would wrap 20,000,000 × 200 to a negative need and let anyone in.
        {"a huge Dummy stake", 1, 4, 20000000, 1, INT_MAX, 8021, ladder, true},
        {"a huge stake", 1, 4, 300000000, 1, INT_MAX, 8005, ladder, true},
    };
    for (const auto& c : cases) {
        TableGame::JoinContext who{c.vip, c.ag, c.gameId, c.ladder};
        EXPECT_EQ(TableGame::isDisabled(c.seated, c.capacity, c.mark, who), c.disabled) << c.what;
    }
}

TEST(TableGameTest, ConstructionDecidesFromTheSignedInUser) {
    User& user = GameApplication::user();
    user.vip = 0;
    // Ten stakes at either table (50,000 and 60,000) fit this balance, so the ceiling of 5000
    // alone tells the two apart.
    user.ag = 100000;
    RoomGame::visibleList = {1000, 5000};
    TableGame open("Bàn 1", 5000, 42, 0, 4, 2, "0/1", R"(["an","bob"])", 0);
    EXPECT_FALSE(open.disable);
    // Cutting at the comma strips only what stands before each name: the closing quote stays, and
    // the last name keeps the bracket too.
    EXPECT_EQ(open.plNames, (std::vector<std::string>{"an\"", "bob\"]"}));
    TableGame tooHigh("Bàn 2", 6000, 43, 0, 4, 2, "0/1", "[]", 0);
    EXPECT_TRUE(tooHigh.disable);
    EXPECT_EQ(tooHigh.tostring(), "name = Bàn 2| mark = 6000| id = 43| type = 0| 2/4 | add = 0/1");
    RoomGame::visibleList.clear();
    user.ag = 0;

    TableGame plain("x", 1, 2, 3);
    EXPECT_EQ(plain.capacity, 8);
    EXPECT_EQ(plain.seated, 1);
    EXPECT_EQ(plain.address, "unknown");
}

TEST(TableGameTest, PlayerListsAreCountedWhateverTheirShape) {
    struct Case {
        const char* arrN;
        std::size_t count;
    };
    const Case cases[] = {
        {R"(["an","bob","chi"])", 3},
        {R"(["an"])", 1},
        {"[]", 1},  // the server's empty list reads as one empty entry, as the views expect
        {"", 0},
        {"[", 0},
        {R"(x["an","bob"])", 2},  // a "[" that is not the first character
        {R"(["an",,"bob"])", 3},  // an empty piece between two commas
        {R"("an","bob")", 2},     // no bracket at all
    };
    // One table serves all cases, so setPlayers must replace the old list: the second case expects
    // 1 name right after the first left 3.
    TableGame table("t", 0, 0, 0);
    for (const auto& c : cases) {
        table.setPlayers(c.arrN);
        EXPECT_EQ(table.plNames.size(), c.count) << c.arrN;
    }
}

}  // namespace

#include "protocol/ParamUtil.h"
#include "protocol/packets/SessionPackets.h"

namespace {

TEST(TableGameTest, FromATableSnapshot) {
    using game::io::protocol::Param;
    // Enough even for 200 stakes of 500, which is 100,000, so money does not close this table.
    GameApplication::user().ag = 1000000;
    std::vector<Param> params = {ParamUtil::stringParam("N", "Bàn vui"), ParamUtil::intParam("M", 500),
                                 ParamUtil::intParam("T", 2), ParamUtil::stringParam("ArrN", R"(["an","bob"])"),
                                 ParamUtil::intParam("AG", 5000)};
    game::io::protocol::TableSnapshotPacket snapshot(77, "0/3", "ignored", 4, 2, params);
    TableGame table(snapshot);
    EXPECT_EQ(table.name, "Bàn vui");
    EXPECT_EQ(table.mark, 500);
    EXPECT_EQ(table.type, 2);
    EXPECT_EQ(table.agmin, 5000);
    EXPECT_EQ(table.id, 77);
    EXPECT_EQ(table.address, "0/3");
    EXPECT_EQ(table.plNames.size(), 2u);
    EXPECT_FALSE(table.disable);

    // Missing and mistyped parameters read as -1 or empty; a value too short to read costs only that value.
    game::io::protocol::TableSnapshotPacket bare(78, "0/3", "x", 4, 4,
                                                 {ParamUtil::stringParam("M", "500"), Param("T", 1, {1, 2})});
    // "M" arrives as text and is not converted to 500; the two bytes under "T" are too few for an
    // int.
    TableGame odd(bare);
    EXPECT_EQ(odd.name, "");
    EXPECT_EQ(odd.mark, -1);
    EXPECT_EQ(odd.type, -1);
    EXPECT_TRUE(odd.plNames.empty());
    EXPECT_TRUE(odd.disable);  // full
    GameApplication::user().ag = 0;
}

}  // namespace
