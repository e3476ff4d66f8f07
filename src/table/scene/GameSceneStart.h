#pragma once
// The table scene's bootstrap, a component of the scene's root: when the scene starts it sends a user who is not
// signed in back to the login scene, else attaches the table-scene controller of the connection's game id and
// keeps the application's table model and connection.
//
// The controllers by game id are a registry beside the game factory (GameApplication::registerGame): each game
// registers the maker of its scene class; an id without one gets the plain GameScene.
//
// With the developer tools (FERRO_DEV_TOOLS) it also carries the table message simulator: operations that make up
// table messages and feed them to the table router as if the server had sent them, aimed at the seat named by the
// label "TextSelectedPlayer".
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

#ifdef FERRO_DEV_TOOLS
    // The simulator: each builds one table message and hands it to the router. The three that build a table take
    // its id; the others address the connection's current table.
    void sendVtable(int tableid);
    void sendStable(int tableid);
    void sendCtable(int tableid);
    void sendLtable();
    void sendRtable();
    void sendJtable();
    // "lc": the given card codes (a JSON array) are the user's hand; the first seat plays first.
    void sendLc(const std::string& cards);
    void sendbm(const std::string& cards);
    void sendDc(const std::string& cards);
    void sendCc();
    // "finish": a result per seat with its gold, result code and remaining cards.
    void sendFinish();
    // The seat after the one the label names, round the table; none when the label names no seat.
    std::string nextPlayerName() const;
    // The label's name.
    std::string selectedPlayer() const;
#endif

    std::shared_ptr<Game> game;
    std::shared_ptr<ServerClient> connection;
    engine::Ref<engine::Node> binhfunctions;

  private:
#ifdef FERRO_DEV_TOOLS
    void inject(int tableid, const std::string& text);
    void setSelectedPlayer(const std::string& name);
#endif
};
