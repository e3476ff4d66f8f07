#pragma once
// A developer table without a server, played from a script: the offline table (OfflineTable) of the script's game
// for its user, and the script's steps in order once the table scene has started. Each family's developer scenes
// are scripts of this one table.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "table/scene/TableDemo.h"

// One step: the wait before it (seconds; none at 0), then the table message injected through the table router as
// the server would send it (none when empty), then what the step does on the table (a press, a lifted card).
struct DemoStep {
    DemoStep(float wait, std::string message, std::function<void()> action = {})
        : wait(wait), message(std::move(message)), action(std::move(action)) {}

    float wait;
    std::string message;
    std::function<void()> action;
};

struct DemoScript {
    DemoScript(int gameId, const char* user, std::vector<DemoStep> steps, std::optional<std::uint32_t> seed = {})
        : gameId(gameId), user(user), steps(std::move(steps)), seed(seed) {}

    int gameId;
    const char* user;
    std::vector<DemoStep> steps;
    // The draws seeded when the table begins, for the same picture on every run (a family's own spots).
    std::optional<std::uint32_t> seed;

    // The messages as steps without a wait.
    static std::vector<DemoStep> at(const std::vector<std::string>& messages);
};

class ScriptedTable : public engine::Behaviour {
  public:
    // A developer scene of that name: the table scene on the scripted table, the script made when the scene opens.
    static void registerScene(const std::string& name, std::function<DemoScript()> make);
    // A step's action that stops game time where it is: the picture holds (the table's time goes on when it goes).
    static void hold();

    explicit ScriptedTable(DemoScript script) : script_(std::move(script)) {}

    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    engine::Routine play();

    DemoScript script_;
    OfflineTable offline_;
    double savedTimeScale_ = 1;
};
