#pragma once
// The roulette's player panel: name, avatar, gold shown (the user's gold less the stakes on the board), the total
// bet of the spin being prepared and the last win; the betting buttons in one of four states; the five chip
// buttons on the ladder the user's gold chooses; a settings box with the way out and the sound switch.
#include <array>
#include <string>

#include "base/Gold.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace Roulette {

class UserInfo : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> rawImage;
    engine::Ref<engine::Text> userTrans, goldTrans, betTrans, winTrans;
    engine::Ref<engine::Node> header, bottom;
    engine::Ref<engine::Button> spinBtn, rebetAndSpinBtn, clearBtn, undoBtn, doubleBtn, rebetAndDoubleBtn, rebetBtn;
    std::array<engine::Ref<engine::Button>, 5> bt_chips;
    std::array<int, 5> valueChips{};

    void setUserName(const std::string& n);
    const std::string& userName() const { return _userName; }
    void setGold(Gold::Amount g);
    Gold::Amount gold() const { return _gold; }
    int totalBet() const { return _totalBet; }
    void setTotalBet(int t) { _totalBet = t; }
    void updateBet(int val, bool reset);
    void ActiveControlPanel(bool active) { panelExpand = active; }
    bool expanded() const { return panelExpand; }
    // "START", "BET", "SPIN" or "NEW"; any other text changes nothing.
    void controlButton(const std::string& status);
    void updateValueChips();

    void start() override;

    engine::Ref<engine::Node> settingBox;
    std::string url;

  private:
    std::string _userName;
    Gold::Amount _gold = 0;
    bool panelExpand = false;
    int _totalBet = 0;
};

}  // namespace Roulette
