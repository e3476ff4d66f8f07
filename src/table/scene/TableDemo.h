#pragma once
// Developer scenes of the table without a server (TableScene::registerAll names them): the table scene with a
// signed-in user on a connection that never connects, fed table messages through the table router as the server
// would send them. While one lives the connection watchdog is off (it would find no server) and the network
// probes report a network; what it set up (user, connection, table model, the system's probes) is put back when it
// goes.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"
#include "session/User.h"

class GameScene;
class ServerClient;

// What a developer table scene without a server sets up, and puts back when it goes: the user signed in under
// `user` on a connection of the game id that never connects, the watchdog off, probes that report a network, a
// fresh table model, and the table core installed.
class OfflineTable {
  public:
    void begin(int gameId, const char* user);
    void end();
    // Ends when the table scene has started, or after the few frames it may take.
    static engine::Routine waitForScene();

  private:
    engine::Subscription rows_;
    User savedUser_;
    std::shared_ptr<ServerClient> savedConnection_;
    bool savedDebug_ = false;
};

class TableDemo : public engine::Behaviour {
  public:
    enum class Kind { Two, Four, Nine, Stake, Invite, Seats, SeatWidgets, SeatOption };

    // The core's own demo tables (two, four seats, the invitation box, the seat demos).
    static void registerScenes();
    // A developer scene of that name: a demo table of `kind` at a table of `gameId`; the stake scene then runs
    // `step`, what its table's game shows beside the stake panel (its user's turn controls).
    static void registerScene(const char* name, Kind kind, int gameId, std::function<void(GameScene&)> step = {});

    TableDemo(Kind kind, int gameId, std::function<void(GameScene&)> step)
        : kind(kind), gameId_(gameId), step_(std::move(step)) {}
    const Kind kind;

    void awake() override;
    void start() override;
    void onDestroy() override;

    // The table messages the scene plays, in order.
    static std::vector<std::string> messages(Kind kind);
    // The name the user signs in with.
    static constexpr const char* USER = "Minh Khoa";

  private:
    engine::Routine play();

    const int gameId_;
    const std::function<void(GameScene&)> step_;
    OfflineTable offline_;
};
