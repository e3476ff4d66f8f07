#pragma once
// The lottery's top winners ("xs_Top"): rank, name, gold and date of each winner of the winners service, loaded
// the first time the tab is shown.
#include <string>

#include "hub/HubPanel.h"
#include "minigames/BetRecord.h"
#include "minigames/lottery/LotteryData.h"

namespace ui {
class ListView;
}

class CTCaoThuXS : public HubPanel {
  public:
    static constexpr const char* NAME = "xs_Top";
    static constexpr float ROW_HEIGHT = 54;
    // The 1st, 3rd, 5th ... rows lie on a translucent black band.
    static constexpr int TINT_ALPHA = 95;

    static CTCaoThuXS& make(engine::Node& panel);

    void start() override;
    void UpdateTopCaoThu();
    void onWinners(const std::string& body);
    // Shows this reply in place of the first load (the developer previews).
    void fill(const std::string& body) {
        loaded_ = true;
        onWinners(body);
    }

    BetRecord<LotteryWinner> winners;
    ui::ListView* content = nullptr;

  private:
    bool loaded_ = false;
};
