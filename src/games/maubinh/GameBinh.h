#pragma once
// The Mau Binh table model (game id 8004): each player gets 13 cards and arranges them in three rows, front 3,
// middle 5 and back 5 (hand positions 0..2, 3..7, 8..12; rows 3, 2 and 1 here, "chi 1" .. "chi 3" on screen); the
// server compares them and sends the result.
//
// On the client it deals the user's 13 cards and starts the arrangement's time; submits the user's arrangement by
// itself when the user has not (AUTO_SUBMIT_SECONDS after the deal, or as much of it as is left after a rejoin or
// a re-opened submission), as it lies, fouled or not: the server judges; and plays the showdown of a finish list,
// row after row for every regular seat with the row's name and the money each row wins or loses against the user,
// special and fouled hands shown whole at once, the sweep and tie notes, and the result popup at 10 s.
//
// The timeline of a showdown where at least two seats are regular (t from the finish):
//   0    card layer cleared; special and fouled seats shown whole with their results; every regular seat's front
//   1.5  front-row amounts        3 middle rows (the leave button returns)      4.5 middle-row amounts
//   6    back rows                7.5 back-row amounts    8 the "finished" sound
//   9    each regular seat's result applied, rows cleared   10 result popup; special seats' badges hidden
//   12   regular seats' badges hidden                       13.5 popup closes
// The table message handler keeps packets queued for 13 s after the finish, so no next hand overlaps it.
//
// Finish entries are paired with their seats by name ("N"), never by list position; an entry whose seat is not at
// the table is logged and left out, and the others still show. A fouled or special seat takes no part in the row
// effects against the user, either side.
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Routine.h"
#include "games/maubinh/ItemResult.h"
#include "table/model/Game.h"
#include "table/rules/DataCard.h"

class GameSceneBinh;
class Player;

class GameBinh : public Game {
  public:
    static constexpr float AUTO_SUBMIT_SECONDS = 91;
    static constexpr float ROW_SECONDS = 3;
    static constexpr float ROW_AMOUNT_DELAY = 1.5f;
    static constexpr float BADGE_AFTER_RESULT = 3;
    static constexpr float SPECIAL_BADGE_SECONDS = 10;
    static constexpr float FINISHED_SOUND_AT = 8;
    static constexpr float POPUP_AT = 10;
    static constexpr float POPUP_SECONDS = 3.5f;
    static constexpr float LEAVE_RETURNS_AFTER = 3;
    // Scales of the rows at the showdown: the user's own, another seat's rows, the whole hands.
    static constexpr float OWN_ROW_SCALE = 1.7f;
    static constexpr float OTHER_ROW_SCALE = 1.2f;
    static constexpr float OWN_WHOLE_SCALE = 0.9f;
    static constexpr float OTHER_WHOLE_SCALE = 0.8f;
    static constexpr float CARD_STEP = 0.85f;

    // A reconnection starts the table anew: the hand is dealt again from the rejoin.
    bool startsAnewOnReconnection() const override { return true; }

    GameBinh();
    // Every seat of the table is a BinhSeat.
    const SeatFactory& seatFactory() const override;

    Positions POS2() const override;
    Positions POS4() const override;
    Positions POS5() const override;
    Positions POS9() const override;

    void startGame(const JSONNode& cards) override;
    // Once the user's hand is known (dealt, or given again by a rejoin): the showdown's faces painted ahead at the
    // scales its rows and whole hands are laid out at.
    void paintShowdownAhead();
    std::size_t handCards() const override { return 13; }
    // The common step (the others' face-down hands go with it), then the automatic submission the hand armed: the
    // rejoin arms its own from the time it says is left.
    void onReconnection() override;
    void finishThisGame(const JSONNode& results) override;

    // One row of a seat's hand (13 codes) with its name, then the row's money 1.5 s later.
    void sochi(const std::vector<int>& codes, Player& seat, int row);
    // The money of one row at one seat, shown at the row's label point.
    void effectAG(Player& seat, int row, engine::Vec2 at);
    // A seat's whole hand at once.
    void showMBCard(const std::vector<int>& codes, Player& seat);

    // The automatic submission fires in `seconds` (a pending one is replaced).
    void startAutoSubmit(float seconds);
    void stopAutoSubmit() { e.stop(); }
    bool autoSubmitPending() const { return e.running(); }
    // The submission of the user's hand as it lies: {"evt":"fsc","Arr":[13 Mau Binh codes]} on the table channel.
    // False (nothing sent) without a hand.
    static bool sendArrangement();

    engine::RoutineHandle e;
    std::vector<DataCard> dataCards;
    // The result lines the popup shows, in the order the seats' results were applied.
    std::vector<ItemResult> results;

  private:
    GameSceneBinh* binhScene() const;
    const DataCard* dataCardOf(const std::string& name) const;
    // A seat that takes part in the row effects: neither special nor fouled.
    static bool regular(const Player& seat);
};
