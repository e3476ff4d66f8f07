#pragma once
// The lottery results board ("xs_Result"): the day's draw in eight prize rows of 1, 1, 2, 6, 4, 6, 3 and 4
// numbers and its date, fetched once, the first time the tab is shown. The request goes straight to the results
// service (not through the scene's requests) and stops past BetReplies::MAX_REPLY bytes or TIME_LIMIT seconds; until a
// reply is read the waiting overlay stays, and closes by its own limit when none comes.
#include <string>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "hub/HubPanel.h"
#include "minigames/BetRecord.h"
#include "minigames/lottery/LotteryData.h"

class ResultControl : public HubPanel {
  public:
    static constexpr const char* NAME = "xs_Result";
    static constexpr double TIME_LIMIT = 20.0;

    static ResultControl& make(engine::Node& panel);

    void start() override;
    engine::Routine loadData();
    // What a reply does to the board.
    void onResult(const std::string& body);
    // Shows this reply in place of the first load (the developer previews).
    void fill(const std::string& body);
    // The text of the named title or cell.
    void changeContent(const std::string& name, const std::string& text);

    // The 27 numbers as the board shows them; a reply replaces them.
    BetRecord<std::string> cells;

  private:
    void setTitles();
    bool loaded_ = false;
};
