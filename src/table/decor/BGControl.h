#pragma once
// The table scene's artwork for the others to use: the backgrounds (the felt of most games, the floor of the tables
// on one, the 9K table), the pictures of the ready and start button, and the invite button of a free seat, made
// from its template and showing `invite_1` (`invite_2` where the catalogue's invitePicture says so).
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Node;
}

class BGControl : public engine::Behaviour {
  public:
    static constexpr const char* INVITE_TEMPLATE = "prefabs/InviteButton";

    void awake() override;

    engine::Ref<engine::Node> bg_tienlen, bg_floor, bg_thailand;
    std::string sprite_start = "sprite_start", sprite_ready = "sprite_ready";
    std::string pf_invite = INVITE_TEMPLATE;
    std::string invite_1 = "invite_1", invite_2 = "invite_2";
    std::string table_9k = "table_9k";
};
