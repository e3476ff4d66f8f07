#pragma once
// The lobby's looks by edition and game: the seventeen pictures of the GKR and GNX lobbies (their Xoc Dia set in
// Xoc Dia), the two GNX money plates, and the lobby's captions.
#include <array>
#include <string>

#include "app/Edition.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class SceneLobbyKR : public engine::Behaviour {
  public:
    static constexpr std::array<const char*, 17> SLOTS = {
        "header", "header_one", "back",      "bg_money", "napgold",  "header_two", "bank",   "rank",    "setting",
        "footer", "footer_one", "doithuong", "chat",     "listRoom", "footer_two", "taoban", "choingay"};
    // The image of each slot, in SLOTS order.
    std::array<engine::Ref<engine::Image>, 17> images;
    GameApp edition;

    SceneLobbyKR();
    void start() override;
    // The picture a slot shows in a game: "s_" + slot, or "s_" + slot + "_xd" in Xoc Dia.
    static std::string pictureOf(const std::string& slot, int gameId);
};

class SpriteLobbyNX : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> bg_money, napgold;
    void start() override;
};

class LobbySceneTextInit : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> napGold, taoban, choingay, chat, room1, room2, room3, room4;
    void start() override;
};
