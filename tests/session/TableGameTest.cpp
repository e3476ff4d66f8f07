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
    user.ag = 100000;
    RoomGame::visibleList = {1000, 5000};
    TableGame open("Bàn 1", 5000, 42, 0, 4, 2, "0/1", R"(["an","bob"])", 0);
    EXPECT_FALSE(open.disable);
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
    TableGame table("t", 0, 0, 0);
    for (const auto& c : cases) {
        table.setPlayers(c.arrN);
        EXPECT_EQ(table.plNames.size(), c.count) << c.arrN;
    }
}

}  // namespace
