#pragma once
// Developer scenes of the Tien Len and Sam tables without a server: the table scene with a signed-in user on a
// connection that never connects, fed the messages a server would send, in time:
//   tienlen-hand  four seats in the middle of a hand: the others' stacks, the last play on the table, the user's
//                 turn with its ring running and the suggested pair lifted
//   sam-declare   four seats at a Sam table in the declaration phase: the panel open, two answers in
//   sam-finish    the end of a Sam hand after a standing declaration: results, the losers' chips flying
// The watchdog is off while one lives (no server would answer); what it set up is put back when it goes.
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "table/scene/TableDemo.h"

class SheddingDemo : public engine::Behaviour {
  public:
    enum class Kind { TienLenHand, SamDeclare, SamFinish };
    static constexpr const char* USER = "Minh Khoa";

    static void registerScenes();

    explicit SheddingDemo(Kind kind) : kind(kind) {}
    const Kind kind;

    void awake() override;
    void start() override;
    void onDestroy() override;

    // The messages of the scene, each with the wait before it (seconds).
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
