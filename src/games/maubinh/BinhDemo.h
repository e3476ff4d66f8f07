#pragma once
// Developer scenes of the Mau Binh table without a server: the table scene with a signed-in user on a connection
// that never connects, fed the table messages a server would send.
//   binh-arrange   four seats, the user's 13 cards dealt in their rows with the live label and the countdown,
//                  two other players already submitted
//   binh-showdown  the same table's showdown: two regular hands compared row by row with their money, a fouled
//                  hand and a dragon shown whole; the result popup opens 10 s in
// While one lives the connection watchdog is off and the network probes report a network; what it set up is put
// back when it goes.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "table/scene/TableDemo.h"

class BinhDemo : public engine::Behaviour {
  public:
    enum class Kind { Arrange, Showdown };
    static constexpr const char* USER = "Minh Khoa";

    static void registerScenes();
    // The table messages of the scene, in order: before the deal, and after it.
    static std::vector<std::string> table();
    static std::string deal();
    static std::vector<std::string> afterDeal(Kind kind);

    explicit BinhDemo(Kind kind) : kind(kind) {}
    const Kind kind;

    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    engine::Routine play();

    OfflineTable offline_;
};
