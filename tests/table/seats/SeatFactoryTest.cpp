// A table's seats come from its model's seat factory: a family's seat class over both seat kinds makes the user's
// seat a ThisPlayer and every other seat an OtherPlayer, each of the family's class, once per name and with the
// seat record's fields in their order; a table without a factory of its own makes the shared seats.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "table/TableTestSupport.h"
#include "table/model/GameIds.h"
#include "table/model/GenericGame.h"
#include "table/seats/SeatFactory.h"

namespace {

template <class Seat>
class MarkedSeat : public Seat {
  public:
    using Seat::Seat;
    // A seat operation with a body of the family's own.
    engine::Vec2 getChatsPos() const override { return {1, 2}; }
};

class MarkedGame : public GenericGame {
  public:
    using GenericGame::GenericGame;
    const SeatFactory& seatFactory() const override { return FamilySeats<MarkedSeat>::factory(); }
};

class SeatFactoryTest : public table_test::TableTest {};

TEST_F(SeatFactoryTest, AFamilysTableMakesItsOwnSeatsOfBothKindsOncePerName) {
    offlineTable(GAME_ID_TIENLEN, "me");
    MarkedGame table(GAME_ID_TIENLEN);
    auto me = table.addPlayer("me", 500000, 7, 3, true, 1, "http://a/me.png", "10.0.0.1");
    auto lan = table.addPlayer("lan", 400000, 0, 0, false, 0, "", "10.0.0.2");

    ASSERT_EQ(me, table.thisPlayer);
    EXPECT_TRUE(dynamic_cast<MarkedSeat<ThisPlayer>*>(me.get()));
    EXPECT_TRUE(dynamic_cast<MarkedSeat<OtherPlayer>*>(lan.get()));
    EXPECT_EQ(me->getChatsPos(), (engine::Vec2{1, 2}));
    EXPECT_EQ(lan->getChatsPos(), (engine::Vec2{1, 2}));
    EXPECT_EQ(table.addPlayer("lan", 1, 1, 1, true, 1, "x", "y"), lan) << "a name is seated once";

    EXPECT_EQ(me->name, "me");
    EXPECT_EQ(me->ag, 500000);
    EXPECT_EQ(me->ov, 7);
    EXPECT_EQ(me->vip, 3);
    EXPECT_TRUE(me->isReady);
    EXPECT_EQ(me->ik, 1);
    EXPECT_EQ(me->ava_url, "http://a/me.png");
    EXPECT_EQ(me->sIP(), "10.0.0.1");

    GenericGame plain(GAME_ID_TIENLEN);
    auto shared = plain.addPlayer("lan", 1, 0, 0, false, 0, "", "");
    EXPECT_FALSE(dynamic_cast<MarkedSeat<OtherPlayer>*>(shared.get()));
    EXPECT_TRUE(dynamic_cast<OtherPlayer*>(shared.get()));
}

}  // namespace
