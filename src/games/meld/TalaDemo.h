#pragma once
// Developer scenes of the Ta La table without a server: the table scene with a signed-in user on a connection that
// never connects, fed the table messages a server would send.
//   tala-lay  four seats in the lay phase: the user's turn after a draw from a stock of 3, a meld laid by the user
//             and by two others, discards greyed at the seats that hold four, a card of the user's hand lifted
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "table/scene/TableDemo.h"

class TalaDemo : public engine::Behaviour {
  public:
    static constexpr const char* USER = "Minh Khoa";

    static void registerScenes();
    // The table messages of the scene, in order.
    static std::vector<std::string> layPhase();

    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    engine::Routine play();

    OfflineTable offline_;
};
