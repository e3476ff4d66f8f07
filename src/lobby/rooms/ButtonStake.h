#pragma once
// One stake button of the lobby (the template "button_stake"): a picture, the stake and the players now playing at
// it; a click plays at once at that stake when the user's gold covers ten stakes.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class ButtonStake : public engine::Behaviour {
  public:
    static constexpr const char* TEMPLATE = "button_stake";
    static constexpr const char* NOT_ENOUGH_GOLD = "Bạn không đủ tiền tham gia bàn chơi!";

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> s_stake, s_ccus;
    int stake = 0;

    void awake() override;
    void setData(int stake, int ccus, const std::string& picture);
    void joinTable();
    // The template under the template registry.
    static void registerTemplate();
};
