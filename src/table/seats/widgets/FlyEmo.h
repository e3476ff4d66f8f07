#pragma once
// The menu over another player's seat that the user opens by tapping the seat (not while only watching): six
// items to throw at the player, a kick and a close button. It stands at the seat, turned toward the middle of
// the table (a quarter turn for a seat at a side, half a turn for a seat at the top), its icons kept upright.
// A throw is only asked of the server; it is drawn when the server relays it back to every seat.
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Ref.h"

class Player;

class FlyEmo : public engine::Behaviour {
  public:
    static constexpr int ITEMS = 6;

    engine::Ref<engine::Node> rect;
    // The seat the menu is open for; the seat's tap sets it before show().
    std::shared_ptr<Player> selectedPlayer;

    void awake() override;

    void show();
    void dismiss();
    bool isShown() const;
    // Throws item i (0..5) at the selected seat.
    void sendMsg(int i);
    // Between hands, asks the server to put the selected player out (when the table's rules let the user ask).
    void confirmKick();

    // The menu's turn, in degrees about the depth axis, for a seat at that place.
    static float turnFor(engine::Vec2 seat);

  private:
    std::weak_ptr<Player> marked_;
};
