#pragma once
// A second panel for another player's seat, at 0.8 of the seat's place: the player's name and the kick, which
// follows the table's kick rules (the host asks, for a player of a lower VIP level or of the same level with at
// most half the user's gold; the server decides).
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

class Player;

namespace engine {
class Text;
}

class PlayerOption : public engine::Behaviour {
  public:
    static constexpr float PLACE_SHARE = 0.8f;

    engine::Ref<engine::Node> rect;
    std::shared_ptr<Player> selectedPlayer;
    engine::Ref<engine::Text> title;

    void awake() override;
    void show();
    void dismiss();
    bool isShown() const;
    void confirmKick();
};
