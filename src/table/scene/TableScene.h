#pragma once
// The table scene's nodes, by the names GameScene and GameSceneControl look up: the backgrounds, the game's title
// on the felt, the information line, the layers of seats, cards, the user's hand and effects, the leave button and
// the control layer with its buttons and panels; GameSceneStart on the root attaches the controller.
//
// TableScene::registerAll registers the table scene under the edition's name (GameApplication::GAMESCENE), the
// table's templates, and developer scenes that show a table without a server: "table2" and "table4" (two and three
// players at a table of four) and "table_invite" (the invitation box open); the betting family adds "table9" (seven
// players at a table of nine) and "table_stake" (the stake panel and the raise control open) at its Poker tables.
#include <functional>

namespace engine {
class Node;
}

class TableScene {
  public:
    static void registerAll();
    // Builds the table scene's nodes in the current scene and returns its root.
    static engine::Node& build();
    // Makes the chat panel ("ChatPanel") in the control layer, before the control layer binds its panels; the
    // screens above the table register it.
    static void setChatPanelMaker(std::function<void(engine::Node& control)> make);
    // What a developer build adds to every table scene it builds (TableDevTools).
    static void setDeveloperTools(std::function<void(engine::Node& root)> tools);
};
