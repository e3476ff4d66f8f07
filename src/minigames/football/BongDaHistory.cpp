/*
 * Shows the user's bets in rows built by BongDaLive::buildRow, with the result text in place of
 * the odds buttons. A reply goes from fetch() through onHistory() and the parser into `bets`,
 * whose change notice makes the list bind its rows again. start() and fill() share the loaded_
 * flag, so whichever comes first settles where the rows come from.
 */
#include "minigames/football/BongDaHistory.h"

#include "app/GameApplication.h"
#include "engine/Node.h"
#include "engine/widgets/Text.h"
#include "minigames/BetPanels.h"
#include "minigames/football/BongDaLive.h"
#include "session/User.h"

BongDaHistory& BongDaHistory::make(engine::Node& panel) {
    auto& self = panel.add<BongDaHistory>();
    engine::Node& content = ui::node(panel, "Content", ui::Place::fill());
    const float headingHeight = 44;
    self.Header =
        &BetPanels::heading(content, {.anchor = {0.5f, 1}, .position = {0, -headingHeight / 2}, .size = {1160, 44}},
                            {{"Thời gian", {10, 170}}, {"Trận đấu", {190, 470}}, {"Cược", {680, 470}}});
    self.list = &BetPanels::list(content, "itemList",
                                 {.anchor = {0.5f, 0},
                                  .position = {0, -headingHeight / 2 - 4},
                                  .size = {1160, -headingHeight - 8},
                                  .stretchTo = engine::Vec2{0.5f, 1}},
                                 BongDaLive::ROW_HEIGHT, BongDaLive::buildRow);
    self.itemList = &self.list->node();
    self.Content = &content;
    // The panel owns this subscription along with the record and the list pointer it works on.
    self.own(show<FootballBet>(self.bets, *self.list, [](engine::Node& row, const FootballBet& b, std::size_t) {
        engine::Node& cols = *row.findChild("Columns");
        BetPanels::setText(cols, "time", Football::timeText(b.t));
        BetPanels::setOutsideText(cols, "match", b.de);
        // The shared row has both odds buttons and a result over the same columns, so one of the
        // two must be hidden.
        for (const char* button : {"win", "draw", "lose"}) cols.findChild(button)->setActive(false);
        cols.findChild("result")->setActive(true);
        BetPanels::setText(cols, "result", Football::betLine(b));
    }));
    return self;
}

std::string BongDaHistory::address() {
    // The id is appended as it is, so the configured address has to end exactly where the id
    // belongs.
    return GameApplication::url_link_bongda_history() + std::to_string(GameApplication::user().id);
}

void BongDaHistory::start() {
    // Set before the request goes out, so a second start does not ask again even if the first
    // request fails.
    if (loaded_) return;
    loaded_ = true;
    getData();
}

void BongDaHistory::getData() {
    BetPanels::fetch(address(), [this](const std::string& body) { onHistory(body); });
}

void BongDaHistory::onHistory(const std::string& body) {
    bets.replace(Football::parseBets(body));
}
