/*
 * Shows the lottery's top winners as rows under a fixed heading. make builds the heading and the
 * list and ties the list to the winners record, start asks for the winners once, and the reply is
 * parsed and put into that record, which feeds the rows. The rank isn't read from the service: it
 * is the row's place in the reply.
 */
#include "minigames/lottery/CTCaoThuXS.h"

#include "app/GameApplication.h"
#include "base/Debug.h"
#include "engine/Node.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "minigames/BetPanels.h"

namespace {

using BetPanels::Column;

constexpr float ROW_WIDTH = 1000;
// Left edge and width of each column, shared by the heading and the rows so that they line up.
// Each ends 10 before the next, such as 20 + 100 = 120 against 130, and the last ends at 990 of
// 1000.
constexpr Column STT{20, 100}, PLAYER{130, 360}, GOLD{500, 260}, DATE{770, 220};

void buildRow(engine::Node& row) {
    // The image starts fully transparent; the band is given when the row is filled.
    row.add<engine::Image>().setColour(engine::Colour::rgba(0, 0, 0, 0));
    engine::Node& cols = ui::node(row, "Columns", {.size = {ROW_WIDTH, CTCaoThuXS::ROW_HEIGHT}});
    const float h = CTCaoThuXS::ROW_HEIGHT - 6;
    ui::label(cols, "STT", STT.place(h), "", ui::type::HEADING.withColour(ui::palette::GOLD));
    ui::label(cols, "Name", PLAYER.place(h), "", ui::type::BODY);
    ui::label(cols, "Gold", GOLD.place(h), "", ui::type::HEADING.withColour(ui::palette::GOLD));
    ui::label(cols, "Date", DATE.place(h), "", ui::type::BODY.withColour(ui::palette::DIM));
}

}  // namespace

CTCaoThuXS& CTCaoThuXS::make(engine::Node& panel) {
    auto& self = panel.add<CTCaoThuXS>();
    const float headingHeight = 44;
    BetPanels::heading(
        panel, {.anchor = {0.5f, 1}, .position = {0, -headingHeight / 2}, .size = {ROW_WIDTH, headingHeight}},
        {{"Hạng", STT}, {"Tài khoản", PLAYER}, {"Số " + GameApplication::COIN, GOLD}, {"Thời gian", DATE}});
    // The space left for the heading is 44 + 8 = 52, and moving the list down by half of it, 26,
    // keeps its lower edge in place.
    self.content = &BetPanels::list(panel, "content",
                                    {.anchor = {0.5f, 0},
                                     .position = {0, -headingHeight / 2 - 4},
                                     .size = {ROW_WIDTH, -headingHeight - 8},
                                     .stretchTo = engine::Vec2{0.5f, 1}},
                                    ROW_HEIGHT, buildRow);
    self.own(
        show<LotteryWinner>(self.winners, *self.content, [](engine::Node& row, const LotteryWinner& w, std::size_t i) {
            // i counts from 0, so even values are the 1st, 3rd and 5th rows. The others are set to
            // 0 explicitly, which clears a band left from an earlier use of the row.
            BetPanels::band(row, i % 2 == 0 ? TINT_ALPHA : 0);
            engine::Node& cols = *row.findChild("Columns");
            BetPanels::setText(cols, "STT", std::to_string(i + 1));
            BetPanels::setOutsideText(cols, "Name", w.n);
            BetPanels::setText(cols, "Gold", BetPanels::goldText(w.ag));
            BetPanels::setOutsideText(cols, "Date", w.t);
        }));
    return self;
}

void CTCaoThuXS::start() {
    if (loaded_) return;
    // Set before the fetch, so a later start asks for nothing, whatever became of the reply.
    loaded_ = true;
    if (GameApplication::IsInitialized()) UpdateTopCaoThu();
}

void CTCaoThuXS::UpdateTopCaoThu() {
    // The old rows go before the request, so the list stays empty if the reply can't be read.
    winners.clear();
    BetPanels::fetch(GameApplication::url_topcaothu_xoso(), [this](const std::string& body) { onWinners(body); });
}

void CTCaoThuXS::onWinners(const std::string& body) {
    Debug::Log("lottery winners: " + std::to_string(body.size()) + " bytes");
    if (auto rows = Lottery::parseWinners(body)) winners.replace(std::move(*rows));
}
