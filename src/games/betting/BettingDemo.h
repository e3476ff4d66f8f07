#pragma once
// Developer scenes of the betting tables without a server: the table scene on a connection that never connects,
// fed the messages a server would send, in time:
//   poker-street   nine seats in the second street of a Poker hand: the dealer's mark, the flop, the markers of
//                  this street, the pot of the last one, a folded seat, the turn ring on another seat and the
//                  user's pre-select panel with a choice made
//   xito-showdown  the end of a four-seat Xi To hand: every hand laid open, the results, the pot to the winner
//   ninek-table    nine seats in the second series of a 9K hand on 9K's own table: the dealer behind it, every
//                  seat's three cards, the antes and bets, two folded seats and the turn ring on another seat
//   poker-turn     the same Poker street at the user's own turn: the turn request, the turn buttons and the raise
//                  panel opened
//   poker-finish   the end of a nine-seat Poker hand: the five board cards, the seats' cards laid open, the pot
//                  shared by two winners and the best hand's name
//   lieng-finish   the end of a six-seat Lieng hand: every hand laid open with its result and the pot to the winner
// The watchdog is off while one lives; what it set up is put back when it goes.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "table/scene/TableDemo.h"

class BettingDemo : public engine::Behaviour {
  public:
    enum class Kind { PokerStreet, XiToShowdown, NineKTable, PokerTurn, PokerFinish, LiengFinish };
    static constexpr const char* USER = "Minh Khoa";

    static void registerScenes();

    explicit BettingDemo(Kind kind) : kind(kind) {}
    const Kind kind;

    void awake() override;
    void start() override;
    void onDestroy() override;

    struct Timed {
        float wait;
        std::string message;
    };
    static std::vector<Timed> messages(Kind kind);
    static int gameIdOf(Kind kind);

  private:
    engine::Routine play();

    OfflineTable offline_;
};
