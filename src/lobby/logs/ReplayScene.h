#pragma once
// The replay browser ("ReplayScene"): finds the stored game logs of a player and game on the operator's
// game-log service, shows one log's facts, loads its events, and opens the table scene on them in replay mode
// (the offline table of ReplayTable). The game-server address a log carries is never shown.
#include <string>

#include "app/scene/SuperScene.h"
#include "engine/Ref.h"

struct GameLogs;

namespace engine {
class Button;
class InputField;
class Node;
class Text;
}  // namespace engine

class ReplayScene : public SuperScene {
  public:
    static constexpr const char* ROW_TEMPLATE = "prefabs/pf_ReplayGameItem";
    static constexpr const char* GET_FAILED = "get failed";

    static void registerScene();

    void start() override;
    // The find button: asks for the logs of the two inputs, as typed.
    void findGames();
    void backToPreviousScene();
    // Loads the events of the log, then offers the start button.
    void loadEvents(GameLogs& game);
    void printInfo(const GameLogs& game);
    // The start button's action once a log's events are in.
    void startReplay(const GameLogs& game);
    // The row text of a search result.
    static std::string rowText(const std::string& id, int logcount, bool reported);
    // The facts of a log, as `info` shows them (without the game server's address).
    static std::string facts(const GameLogs& game);

    engine::Ref<engine::Button> back, find, start_;
    engine::Ref<engine::InputField> playername, gameid;
    engine::Ref<engine::Text> info;
    engine::Ref<engine::Node> contentView;

  private:
    void addRow(std::size_t index, const std::string& text);
    void setStart(bool on);
};
