#pragma once
// The biggest football winners, the third tab of the football hub ("bongda_top"): the month's list the first
// time the tab is shown, and the period button switching between the month and the week. Each row shows the
// rank, the date, the match, the winner, the gold won and the winner's picture.
#include <map>
#include <set>
#include <string>
#include <utility>

#include "app/Edition.h"
#include "engine/Ref.h"
#include "hub/HubPanel.h"
#include "minigames/BetRecord.h"
#include "minigames/football/FootballData.h"

namespace ui {
class ListView;
}

class BongDaTop : public HubPanel {
  public:
    static constexpr const char* NAME = "bongda_top";
    static constexpr float ROW_HEIGHT = 64;

    static BongDaTop& make(engine::Node& panel);
    // The month's and the week's lists of an edition, on the host of its football list; empty where it has none.
    static std::pair<std::string, std::string> addresses(GameApp edition);

    void start() override;
    // Empties the list and loads the list at `url` (nothing for an empty address).
    void getData(const std::string& url);
    void onWinners(const std::string& body);
    // Shows this reply in place of the first load (the developer previews).
    void fill(const std::string& body) {
        loaded_ = true;
        onWinners(body);
    }
    // 1 the month, 2 the week; any other value nothing.
    void select(int period);
    // The period button: month and week in turn, the month first.
    void select();

    BetRecord<TopWinner> winners;
    engine::Ref<engine::Node> itemList, Header, Content, bselect;
    ui::ListView* list = nullptr;
    std::string url1, url2;
    int selected = 0;

  private:
    void showRow(engine::Node& row, const TopWinner& w, std::size_t i);
    bool loaded_ = false;
    // The winners' pictures by address, as they arrive (a row shown again later takes its picture from here),
    // and the addresses asked for.
    std::map<std::string, std::string> pictures_;
    std::set<std::string> asked_;
};
