#pragma once
// The table scene's bootstrap, a component of the scene's root: when the scene starts it sends a user who is not
// signed in back to the login scene, else attaches the table-scene controller of the connection's game id and
// keeps the application's table model and connection.
//
// The controllers by game id: a scene class registered here first (a test's or a tool's), else the one of the
// game's table (TableGames::registerGame), else the plain GameScene.
//
// The table message simulator of developer builds stands beside it (dev/TableMessageSimulator.h).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

class Game;
class GameScene;
class ServerClient;

namespace engine {
class Node;
class Text;
}  // namespace engine

class GameSceneStart : public engine::Behaviour {
  public:
    using SceneMaker = std::function<GameScene&(engine::Node& root)>;

    // Replaces the scene class of a game id.
    static void registerSceneClass(int gameId, SceneMaker maker);
    // Attaches the scene class of the game id to the node (the plain GameScene for an id without one).
    static GameScene& attachSceneOf(int gameId, engine::Node& root);
    // The title a game's scene shows in "gameName"; none where the title stays as the scene has it.
    static std::optional<std::string> titleOf(int gameId);

    void start() override;

    // Developer controls.
    void checkConnection();
    void backToLobby();
    void disconnect();
    void sendChat();

    std::shared_ptr<Game> game;
    std::shared_ptr<ServerClient> connection;
};
