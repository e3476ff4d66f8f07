#pragma once
// The table's invitation box: asks the server for players who could be invited at the table's stake ("ivp", T 0),
// lists its answer (through GameScene::showInviteBox) and invites the one the user taps ("ivp", T 1). The names
// in the list come from the server and are shown literally.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

class JSONNode;

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

class InvitePlayerBoxControl : public engine::Behaviour {
  public:
    static constexpr const char* ITEM_TEMPLATE = "prefabs/PlayerInviteItem";
    static constexpr float LINE_HEIGHT = 64;

    void awake() override;

    // Asks for the list and opens the box.
    void show();
    void send_refresh();
    void showPlayers(const JSONNode& players);
    void dismiss();
    bool isShown() const;
    std::size_t lineCount() const;

    std::string pfPlayerInviteItem = ITEM_TEMPLATE;
    engine::Ref<engine::Node> content;
    engine::Ref<engine::Node> waitingDialog;
    engine::Ref<engine::Button> refresh, close;
    engine::Ref<engine::Text> status;

  private:
    void clearLines();
    static int tableStake();
};
