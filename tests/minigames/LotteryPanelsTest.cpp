// The lottery hub against devserver: the bet panel's checks, the "xs" frame, its answer and the history split
// by kind and reloaded after it; the results board from 27 numbers and from 26; the winners and the rules.
#include "BetRig.h"
#include "engine/testing/TestInput.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "minigames/lottery/BetControl.h"
#include "minigames/lottery/CTCaoThuXS.h"
#include "minigames/lottery/CTIntroXoSo.h"
#include "minigames/lottery/ResultControl.h"

namespace {

using bettest::BetRig;
using flowtest::FlowRig;

// Drives the real lottery panels against the dev server and compares three things: the texts on
// the nodes, the frames and requests the server received, and the overlay, dialog or toast shown.
// Replies arrive over later frames, so each test opens a tab, runs the engine until the data is in
// and the overlay is gone, and only then reads rows or presses buttons. The helpers here cover the
// bet panel; the board and winners tests wait for their own panels.
class LotteryPanelsTest : public BetRig {
  protected:
    // Returns once the scenario's two x3.5 bets are listed. It throws on a timeout because gtest's
    // ASSERT macros return without a value and cannot be used in a function that returns a
    // reference.
    BetControl& openBets() {
        STabsScene& hub = open(STabType::XOSO, 1);
        BetControl& bets = panelOf<BetControl>(hub);
        if (!rig.runUntil([&] { return bets.listDataBetX35.size() == 2 && !FlowRig::overlayShown(); }))
            throw std::runtime_error("the history did not arrive");
        return bets;
    }
    ui::ListView& listOf(engine::Ref<engine::Node>& content) { return *content->get<ui::ListView>(); }
    // Reads what the rows display, not the data behind them, so padding and gold formatting are
    // part of the comparison.
    std::vector<std::pair<std::string, std::string>> rows(engine::Ref<engine::Node>& content) {
        std::vector<std::pair<std::string, std::string>> out;
        ui::ListView& list = listOf(content);
        for (std::size_t i = 0; i < list.count(); ++i) {
            engine::Node& r = row(list, i);
            out.emplace_back(text(r, "number"), text(r, "value"));
        }
        return out;
    }
    // Goes through the panel's button, so its wiring is tested along with the check. A failed
    // ASSERT_TRUE leaves only this helper, and the calling test carries on.
    void press(BetControl& bets, const std::string& stake, const std::string& number) {
        bets.inputGold->setText(stake);
        bets.inputNumber->setText(number);
        rig.engine.frames(1);
        ASSERT_TRUE(
            FlowRig::click(engine::Ref<engine::Button>(bets.node().findChild("Form/btnBet")->get<engine::Button>())))
            << stake << " / " << number;
    }
    static std::string sprite(engine::Ref<engine::Node>& button) { return button->get<engine::Image>()->sprite(); }
};

TEST_F(LotteryPanelsTest, TheBetPanelChecksSendsAndReloadsItsHistorySplitByKind) {
    BetControl& bets = openBets();
    EXPECT_EQ(requestsTo("/XosoHistory.aspx?uid=1001"), 1u) << "the address holds a \"?\": nothing appended";
    EXPECT_EQ(text(bets.node(), "Form/textCard"), "Thẻ:");
    EXPECT_EQ(text(bets.node(), "Form/btnBet"), "Đặt cược");
    using Rows = std::vector<std::pair<std::string, std::string>>;
    // content1 holds the x3.5 bets and content2 the x75 ones.
    EXPECT_EQ(rows(bets.content1), (Rows{{"07", "$1,500"}, {"21", "$50,000"}}));
    EXPECT_EQ(rows(bets.content2), (Rows{{"39", "$10,000"}, {"88", "$2,000"}, {"", "$25,000"}}))
        << "35 and 75 both go to the x75 list; a number of three characters shows none";

    // The checks, through the bet button: nothing sent for any of them.
    struct Refusal {
        std::string stake, number, dialog;  // empty dialog: the press does nothing at all
    };
    const std::vector<Refusal> refusals = {
        {"", "12", ""},
        {"1.5", "12", ""},
        {"100", "-", "Vui lòng nhập từ 00 đến 99."},
        {"100", "-5", "Vui lòng nhập từ 00 đến 99."},
        {"9", "12", "Mức cược tối thiểu là 10 Gold"},
        {"100", "", "Mức cược tối thiểu là 10 Gold"},
    };
    for (const Refusal& r : refusals) {
        // A dialog left by the previous case would make a silent press look like a refusal, so it
        // is dismissed and given a frame before the next press.
        if (SuperScene::instance()) SuperScene::instance()->dismissDialog();
        rig.engine.frames(1);
        press(bets, r.stake, r.number);
        EXPECT_EQ(FlowRig::dialogShown(), !r.dialog.empty()) << r.stake << " / " << r.number;
        if (!r.dialog.empty()) {
            EXPECT_EQ(FlowRig::dialogText(), r.dialog) << r.stake << " / " << r.number;
        }
        // A refused bet leaves both fields as they were for correction; they are emptied only once
        // a bet goes out, as checked further down.
        EXPECT_EQ(bets.inputGold->text(), r.stake) << "the fields keep their texts";
        EXPECT_FALSE(FlowRig::overlayShown());
    }
    SuperScene::instance()->dismissDialog();
    rig.engine.frames(2);
    // Checked after two more frames, so a frame sent late by one of the refused presses would have
    // a chance to show up.
    EXPECT_TRUE(received("xs").empty());
    // The number field takes two digits at most, as typed.
    bets.inputNumber->setText("");
    // Typing is filtered key by key: "a" and "." are dropped, 1 and 2 fill the field, and 3 no
    // longer fits. setText, as used in press, skips this filter, which is how "-5" could reach the
    // check.
    engine::testing::typeText(bets.inputNumber->node(), "1a2.3", false);
    EXPECT_EQ(bets.inputNumber->text(), "12");

    // A bet of 10 on 7 at x3.5: "N" goes as the writer writes "07".
    press(bets, "10", "7");
    // The fields are emptied at the press, before the server has answered.
    EXPECT_TRUE(bets.inputGold->text().empty());
    EXPECT_TRUE(bets.inputNumber->text().empty());
    EXPECT_TRUE(FlowRig::overlayShown());
    ASSERT_TRUE(rig.runUntil([&] { return GameApplication::user().ag == 4321; }));
    rig.engine.frames(1);
    // The frame writes the x3.5 kind as 35, so "T" is a whole number here although the history
    // document uses 3.5.
    EXPECT_EQ(received("xs"), (std::vector<std::string>{R"({"evt":"xs", "T":35, "AG":10, "N":7})"}));
    EXPECT_EQ(FlowRig::dialogText(), "Đặt cược thành công!");
    // The first request came from opening the panel and the second follows the answer. Waiting for
    // the overlay as well makes sure that the reloaded rows are in place before they are counted.
    ASSERT_TRUE(
        rig.runUntil([&] { return requestsTo("/XosoHistory.aspx?uid=1001") == 2 && !FlowRig::overlayShown(); }));
    // Still two and not four, so the reload does not append to the old list.
    EXPECT_EQ(rows(bets.content1).size(), 2u) << "the reloaded history replaces the rows";

    // The kind switch: x75 after one press, x3.5 again after two; a bet of the chosen kind.
    EXPECT_EQ(sprite(bets.btnX35), bets.sprite_yes);
    // Flips the kind and swaps the two buttons' sprites; calling it again returns to x3.5.
    bets.actionX();
    EXPECT_FALSE(bets.x35);
    EXPECT_EQ(sprite(bets.btnX35), bets.sprite_no);
    EXPECT_EQ(sprite(bets.btnX75), bets.sprite_yes);
    SuperScene::instance()->dismissDialog();
    press(bets, "250", "00");
    ASSERT_TRUE(rig.runUntil([&] { return received("xs").size() == 2; }));
    // "00" goes out as the number 0, and "T" is now 75.
    EXPECT_EQ(received("xs").back(), R"({"evt":"xs", "T":75, "AG":250, "N":0})");
    bets.actionX();
    EXPECT_TRUE(bets.x35);
    EXPECT_EQ(sprite(bets.btnX35), bets.sprite_yes);
    EXPECT_EQ(sprite(bets.btnX75), bets.sprite_no);
}

// Each tab is waited for by its own data, since the winners are fetched by a different request
// than the draw.
TEST_F(LotteryPanelsTest, TheResultsBoardFillsItsRowsFromTheDrawAndTheWinnersAndRulesFollow) {
    STabsScene& hub = open(STabType::XOSO, 0);
    ResultControl& board = panelOf<ResultControl>(hub);
    ASSERT_TRUE(rig.runUntil([&] { return board.cells.size() == 27 && !FlowRig::overlayShown(); }));
    EXPECT_EQ(requestsTo("/ServiceGame/Xoso.aspx"), 1u) << "the results address as configured, with no \"?p=\"";
    EXPECT_EQ(text(board.node(), "Board/textResultTime"), "Kết quả ngày 18/12/2026");
    // A path gives the row twice and then the column: row3/content35 is the sixth cell of row 3.
    // The samples include the first cell, the last one and both ends of row 3, where a wrong row
    // length would show.
    const std::vector<std::pair<std::string, std::string>> cells = {
        {"row0/name0", "Đặc biệt"},  {"row7/name7", "Giải bảy"},  {"row0/content00", "58213"},
        {"row1/content10", "90417"}, {"row2/content21", "17262"}, {"row3/content30", "62139"},
        {"row3/content35", "09314"}, {"row4/content43", "1267"},  {"row5/content55", "7749"},
        {"row6/content62", "953"},   {"row7/content70", "17"},    {"row7/content73", "06"}};
    for (const auto& [path, shown] : cells) EXPECT_EQ(text(board.node(), "Board/" + path), shown) << path;

    hub.selectTab(2);
    CTCaoThuXS& top = panelOf<CTCaoThuXS>(hub);
    ASSERT_TRUE(rig.runUntil([&] { return top.winners.size() == 3 && !FlowRig::overlayShown(); }));
    // rfind with position 0 tests only the start of the text. This address ends in a "?p=" whose
    // value is left open, while the history address, which already has a "?", gets nothing
    // appended.
    EXPECT_EQ(requests().back().rfind("/XosoHistoryWin.aspx?p=", 0), 0u) << requests().back();
    struct Winner {
        std::string stt, name, gold, date;
        int alpha;
    };
    // The tint starts with the first row, the opposite of the football list, where the second row
    // is the first tinted one. The second name arrives with markup and must show it escaped.
    const std::vector<Winner> winners = {{"1", "lananh", "2,500,000 Gold", "18/12/2026", CTCaoThuXS::TINT_ALPHA},
                                         {"2", "&lt;i>quocbao&lt;/i>", "875,000 Gold", "18/12/2026", 0},
                                         {"3", "thuha", "0 Gold", "17/12/2026", CTCaoThuXS::TINT_ALPHA}};
    for (std::size_t i = 0; i < winners.size(); ++i) {
        engine::Node& r = row(*top.content, i);
        EXPECT_EQ(text(r, "Columns/STT"), winners[i].stt);
        EXPECT_EQ(text(r, "Columns/Name"), winners[i].name);
        EXPECT_EQ(text(r, "Columns/Gold"), winners[i].gold);
        EXPECT_EQ(text(r, "Columns/Date"), winners[i].date);
        EXPECT_EQ(r.get<engine::Image>()->colour(), engine::Colour::rgba(0, 0, 0, winners[i].alpha)) << i;
    }

    hub.selectTab(3);
    rig.engine.frames(2);
    EXPECT_EQ(text(hub.panel(CTIntroXoSo::NAME)->node(), "Box/textIntro"),
              Strings::instance()->gameplay_xoso_introduce_content());
    // Moving between the tabs reloads nothing.
    hub.selectTab(0);
    hub.selectTab(2);
    rig.engine.frames(2);
    EXPECT_EQ(requestsTo("/ServiceGame/Xoso.aspx"), 1u);
}

// The same rig on another scenario, whose draw has one number fewer and whose winners request
// fails.
class ShortDrawTest : public BetRig {
  protected:
    ShortDrawTest() : BetRig("bets-short-draw.json") {}
};

TEST_F(ShortDrawTest, ADrawOfTwentySixFillsTheCellsItHasAndAFailedWinnersListStaysEmpty) {
    STabsScene& hub = open(STabType::XOSO, 0);
    ResultControl& board = panelOf<ResultControl>(hub);
    // Waits for some cells to exist and not for 27, so the test does not assume how many a short
    // draw produces.
    ASSERT_TRUE(rig.runUntil([&] { return !board.cells.rows().empty() && !FlowRig::overlayShown(); }));
    EXPECT_EQ(text(board.node(), "Board/textResultTime"), "Kết quả ngày 17/12");
    EXPECT_EQ(text(board.node(), "Board/row0/content00"), "a1");
    // Row 7 begins at index 23, so the twenty-sixth number, index 25, is its third cell. Index 26
    // has no number and its cell stays blank.
    EXPECT_EQ(text(board.node(), "Board/row7/content72"), "a26");
    EXPECT_EQ(text(board.node(), "Board/row7/content73"), "") << "blank, never a read past the draw";

    hub.selectTab(2);
    // The toast is the signal to wait for: the winners list is empty both before and after the
    // failure, so its size could not tell when the request had ended.
    ASSERT_TRUE(rig.runUntil([&] { return !rig.lines("Toast: Đường truyền mạng yếu").empty(); }));
    EXPECT_EQ(panelOf<CTCaoThuXS>(hub).winners.size(), 0u);
    // A failed request must also take the overlay down, or the hub would stay covered.
    EXPECT_FALSE(FlowRig::overlayShown());
}

}  // namespace
