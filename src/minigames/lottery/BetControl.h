#pragma once
// The lottery bet panel ("xs_Bet"): the kind switch (x3.5 or x75), the stake and the number, the bet sent as
// {"evt":"xs"}, and the user's bets of both kinds in two lists, fetched when the panel is first shown and again
// after each "xs" answer (the service router reaches the panel through the hub's updateBetHistory).
#include <string>

#include "engine/Ref.h"
#include "hub/HubPanel.h"
#include "minigames/BetRecord.h"
#include "minigames/lottery/LotteryData.h"

namespace engine {
class InputField;
class Node;
}  // namespace engine
namespace ui {
class ListView;
}

class BetControl : public HubPanel {
  public:
    static constexpr const char* NAME = "xs_Bet";
    static constexpr float ROW_HEIGHT = 48;

    static BetControl& make(engine::Node& panel);

    void start() override;
    void updateHistory() override;

    // The kind buttons' press: x3.5 and x75 in turn.
    void actionX();
    // The bet button: a bet of the chosen kind.
    void addData();
    // Checks the two fields and sends a bet of kind "35" or "75".
    void bet(const std::string& kind);
    void onHistory(const std::string& body);
    // Shows this reply in place of the first load (the developer previews).
    void fill(const std::string& body) {
        filled_ = true;
        onHistory(body);
    }

    std::string sprite_yes = "btn_kind_yes";
    std::string sprite_no = "btn_kind_no";
    engine::Ref<engine::Node> btnX35, btnX75, content1, content2;
    engine::Ref<engine::InputField> inputGold, inputNumber;
    // The user's bets of each kind, in the order of the history reply.
    BetRecord<DataBet> listDataBetX35, listDataBetX75;
    bool x35 = true;

  private:
    void showKinds();
    bool filled_ = false;
};
