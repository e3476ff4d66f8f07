#pragma once
// The football live list, the first tab of the football hub ("bongda_live"): the matches of the operator's list
// with their odds, or the result of a decided match; a click on an odds button opens the bet dialog for that
// choice, which shows the potential win as the amount is typed and sends {"evt":"fb"} on OK. The server's answer
// (service router "fb") closes the dialog through the hub.
//
// The list is fetched once, the first time the tab is shown, into `matches`, which the list view shows.
#include <string>

#include "engine/Ref.h"
#include "hub/HubPanel.h"
#include "minigames/BetRecord.h"
#include "minigames/football/FootballData.h"

namespace engine {
class InputField;
class Node;
}  // namespace engine
namespace ui {
class ListView;
}

class BongDaLive : public HubPanel {
  public:
    static constexpr const char* NAME = "bongda_live";
    static constexpr float ROW_HEIGHT = 58;
    // Clear, then translucent black on every second row.
    static constexpr int ODD_ROW_ALPHA = 140;

    static BongDaLive& make(engine::Node& panel);
    // A match or history row: "time", "match", the odds buttons "win", "draw", "lose" (each with its "Text")
    // and "result", on a background band.
    static void buildRow(engine::Node& row);

    void start() override;
    void closeBetDialog() override;

    void getData();
    void onList(const std::string& body);
    // Shows this reply in place of the first load (the developer previews).
    void fill(const std::string& body) {
        loaded_ = true;
        onList(body);
    }
    // Fills the bet dialog for choice `cua` (1 home, 2 draw, 3 away) of match `id` at odds `bet`.
    void datcuoc(float bet, const std::string& de, Gold::Id id, int cua);
    // The amount was edited: the potential win and the amount to send follow it.
    void updateAGwin();
    // OK of the dialog: sends the bet, or says that an amount is needed.
    void sendBet(int cua, Gold::Id id);
    // A click on a row's odds button.
    void choose(std::size_t row, int cua);

    BetRecord<Match> matches;
    engine::Ref<engine::Node> itemList, Header, Content, ScrollBar, bongdaDatcuoc;
    engine::Ref<engine::InputField> InputField;
    ui::ListView* list = nullptr;
    float bet = 0;
    int i_datcuoc = 0;

  private:
    void showRow(engine::Node& row, const Match& m, std::size_t i);
    bool loaded_ = false;
};
