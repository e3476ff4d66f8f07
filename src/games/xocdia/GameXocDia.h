#pragma once
// The Xoc Dia table model (game id 8013): a bowl over four coins, six doors to bet on, up to nine seats round the
// bowl, and no cards. A hand starts with "startgame" (the shake), never through the model's start step, and ends
// with "finish"; the table is auto-ready (the catalogue row), so seats are never un-readied.
//
// With k = screen height x 1280 / screen width / 720, the nine places (the user first):
//   (-40, -265k) (530, -115k) (530, 125k) (350, 265k) (165, 265k) (-165, 265k) (-350, 265k) (-530, 125k) (-530, -115k)
// POS2 takes places 0 and 3, POS4 0, 2, 4, 7, POS5 0, 2, 4, 5, 7. The door centres lie in the betting panel and are
// not scaled.
#include <array>

#include "table/model/Game.h"

class GameXocDia : public Game {
  public:
    static constexpr float LEAVE_AFTER_FINISH = 3;
    static constexpr std::array<engine::Vec2, 6> POSCuaDat = {
        {{-245, 70}, {245, 70}, {-260, -100}, {-87, -100}, {87, -100}, {260, -100}}};

    GameXocDia();

    static Positions StaticPos9();
    Positions POS2() const override;
    Positions POS4() const override;
    Positions POS5() const override;
    Positions POS9() const override { return StaticPos9(); }

    // The common finish step, then the leave button 3 s later.
    void finishThisGame(const JSONNode& results) override;
    // The common step, then the hand's bets (`clearBets`).
    void onReconnection() override;
    // Every seat's chips and amounts and the doors' totals go at once, without flight, and the panel shows none.
    void clearBets();

    // Every seat is a XocDiaSeat over a shedding seat (XocDiaTableSeat).
    const SeatFactory& seatFactory() const override;

    // The centre of door 1..6 in the panel; none for any other door.
    static std::optional<engine::Vec2> getVitriCuaDat(int cuadat);
};
