#pragma once
// The user's football bets, the second tab of the football hub ("bongda_history"): one row per bet with the
// match, its time and "B (BV): AG Gold", fetched once by the user's id the first time the tab is shown.
#include <string>

#include "engine/Ref.h"
#include "hub/HubPanel.h"
#include "minigames/BetRecord.h"
#include "minigames/football/FootballData.h"

namespace ui {
class ListView;
}

class BongDaHistory : public HubPanel {
  public:
    static constexpr const char* NAME = "bongda_history";

    static BongDaHistory& make(engine::Node& panel);
    // The history's address for the signed-in user.
    static std::string address();

    void start() override;
    void getData();
    void onHistory(const std::string& body);
    // Shows this reply in place of the first load (the developer previews).
    void fill(const std::string& body) {
        loaded_ = true;
        onHistory(body);
    }

    BetRecord<FootballBet> bets;
    engine::Ref<engine::Node> itemList, Header, Content;
    ui::ListView* list = nullptr;

  private:
    bool loaded_ = false;
};
