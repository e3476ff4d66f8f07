#pragma once
// Developer scenes of the Chan table without a server: the table scene with a signed-in user on a connection that
// never connects, fed the table messages a server would send.
//   chan-hand     four seats in a hand: the user's fanned hand of 18, the rows of discarded and drawn cards,
//                 eaten pairs at three seats, and a chíu offered to the user (the chíu buttons, the 5 s ring)
//   chan-declare  the user has won: the winning hand laid out in its three rows and the declaration panel over
//                 it, two patterns chosen
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "table/scene/TableDemo.h"

class ChanDemo : public engine::Behaviour {
  public:
    enum class Kind { Hand, Declare };
    static constexpr const char* USER = "Minh Khoa";

    static void registerScenes();
    // The table messages of the scene before and after the deal, in order.
    static std::vector<std::string> seating();
    static std::string deal();
    static std::vector<std::string> play();
    static std::string win();

    explicit ChanDemo(Kind kind) : kind(kind) {}
    const Kind kind;

    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    engine::Routine show();

    OfflineTable offline_;
};
