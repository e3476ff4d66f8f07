// Every table's seats are made by its family: the user's seat is a ThisPlayer and every other an OtherPlayer at
// every table, and a family that brings seats of its own gives each of them its part (Xoc Dia: the chips and
// amounts on the doors, and the user's requests; Chan: the hand, eaten pairs and row; the meld tables: the
// discards, eaten cards, melds and points, and the user's turn buttons and requests; the betting tables: the bets
// and markers, the user's sends; Mau Binh: the finish record and result line, the user's hand rows and the others'
// spread hands) at its table alone.
#include <gtest/gtest.h>

#include <ostream>

#include "games/betting/BettingSeat.h"
#include "games/chan/ChanSeat.h"
#include "games/maubinh/BinhSeat.h"
#include "games/meld/MeldSeat.h"
#include "games/xocdia/XocDiaSeat.h"
#include "table/TableTestSupport.h"
#include "table/model/GameIds.h"

namespace {

struct Table {
    const char* name;
    int gameId;
    bool xocDiaSeats;
    bool chanSeats = false;
    bool meldSeats = false;
    bool bettingSeats = false;
    bool binhSeats = false;
};
void PrintTo(const Table& table, std::ostream* out) {
    *out << table.name;
}

const Table TABLES[] = {
    {"TienLen", GAME_ID_TIENLEN, false},
    {"Sam", GAME_ID_SAM, false},
    {"MauBinh", GAME_ID_BINH, false, false, false, false, true},
    {"Poker", GAME_ID_POKER, false, false, false, true},
    {"Lieng", GAME_ID_LIENG, false, false, false, true},
    {"NineK", GAME_ID_9K, false, false, false, true},
    {"XiTo", GAME_ID_XITO, false, false, false, true},
    {"Tala", GameType::TALA, false, false, true},
    {"XocDia", GameType::XOCDIA, true},
    {"Chan", GameType::CHAN, false, true},
    {"Dummy", GameType::DUMMY, false, false, true},
};

class FamilySeats : public table_test::TableTest, public ::testing::WithParamInterface<Table> {};

TEST_P(FamilySeats, EachTableMakesTheSeatsOfItsFamily) {
    const Table& t = GetParam();
    auto g = offlineTable(t.gameId, "me");
    ASSERT_TRUE(g);
    auto me = g->addPlayer("me", 500000, 0, 1, true, 0, "", "");
    auto lan = g->addPlayer("lan", 400000, 0, 0, true, 0, "", "");
    ASSERT_EQ(me, g->thisPlayer);
    EXPECT_TRUE(dynamic_cast<OtherPlayer*>(lan.get()));

    EXPECT_EQ(XocDiaSeats::of(me.get()) != nullptr, t.xocDiaSeats);
    EXPECT_EQ(XocDiaSeats::of(lan.get()) != nullptr, t.xocDiaSeats);
    EXPECT_EQ(XocDiaSeats::user(*g) != nullptr, t.xocDiaSeats);
    if (t.xocDiaSeats) {
        EXPECT_EQ(XocDiaSeats::user(*g), XocDiaSeats::of(me.get()));
    }

    EXPECT_EQ(ChanSeats::of(me.get()) != nullptr, t.chanSeats);
    EXPECT_EQ(ChanSeats::of(lan.get()) != nullptr, t.chanSeats);
    EXPECT_EQ(ChanSeats::user(*g) != nullptr, t.chanSeats);
    if (t.chanSeats) {
        EXPECT_EQ(ChanSeats::user(*g), ChanSeats::of(me.get()));
    }

    EXPECT_EQ(MeldSeats::of(me.get()) != nullptr, t.meldSeats);
    EXPECT_EQ(MeldSeats::of(lan.get()) != nullptr, t.meldSeats);
    EXPECT_EQ(MeldSeats::user(*g) != nullptr, t.meldSeats);
    if (t.meldSeats) {
        EXPECT_EQ(MeldSeats::user(*g), MeldSeats::of(me.get()));
    }

    EXPECT_EQ(BettingSeats::of(me.get()) != nullptr, t.bettingSeats);
    EXPECT_EQ(BettingSeats::of(lan.get()) != nullptr, t.bettingSeats);
    EXPECT_EQ(BettingSeats::user(*g) != nullptr, t.bettingSeats);
    if (t.bettingSeats) {
        EXPECT_EQ(BettingSeats::user(*g), BettingSeats::of(me.get()));
    }

    EXPECT_EQ(BinhSeats::of(me.get()) != nullptr, t.binhSeats);
    EXPECT_EQ(BinhSeats::of(lan.get()) != nullptr, t.binhSeats);
    EXPECT_EQ(BinhSeats::user(*g) != nullptr, t.binhSeats);
    EXPECT_EQ(BinhSeats::other(lan.get()) != nullptr, t.binhSeats);
    EXPECT_EQ(BinhSeats::other(me.get()), nullptr);
    if (t.binhSeats) {
        EXPECT_EQ(BinhSeats::user(*g), BinhSeats::of(me.get()));
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, FamilySeats, ::testing::ValuesIn(TABLES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
