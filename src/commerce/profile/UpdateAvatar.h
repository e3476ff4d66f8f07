#pragma once
// The user card beside the profile forms: the user's picture, name and gold, the VIP stars, the progress toward
// the next level and the hub's title. Read when it starts, and again when the server confirms a new picture.
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

class UpdateAvatar : public engine::Behaviour {
  public:
    // The card, at the left of a profile panel.
    static UpdateAvatar& make(engine::Node& panel);

    void start() override;
    // Shows the user's picture, name and gold again.
    void refresh();
    // The card of that panel, when it has one.
    static void refreshIn(engine::Node& panel);

    engine::Ref<engine::Image> avatar;
    engine::Ref<engine::Node> name, gold;
};
