// The football hub against devserver: the live list's rows, the bet dialog and its potential win, the "fb"
// frame and each answer's effect; the user's history and the top winners with their period switch and pictures.
#include "BetRig.h"
#include "LayoutProbe.h"
#include "engine/testing/TestInput.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "minigames/football/BongDaHistory.h"
#include "minigames/football/BongDaLive.h"
#include "minigames/football/BongDaTop.h"

namespace {

using bettest::BetRig;

class FootballPanelsTest : public BetRig {
  protected:
    BongDaLive& openLive() {
        STabsScene& hub = open(STabType::BONGDA, 0);
        BongDaLive& live = panelOf<BongDaLive>(hub);
        if (!rig.runUntil([&] { return live.matches.size() == 6 && !flowtest::FlowRig::overlayShown(); }))
            throw std::runtime_error("the match list did not arrive");
        return live;
    }
    engine::Node& box(BongDaLive& live) { return *live.bongdaDatcuoc->findChild("Box"); }
    bool dialogOpen(BongDaLive& live) { return live.bongdaDatcuoc->activeSelf(); }
    void choose(BongDaLive& live, std::size_t r, const char* button) {
        ASSERT_TRUE(flowtest::FlowRig::click(engine::Ref<engine::Button>(
            row(*live.list, r).findChild(std::string("Columns/") + button)->get<engine::Button>())));
    }
    void typeAmount(BongDaLive& live, const std::string& amount) {
        live.InputField->setText("");
        engine::testing::typeText(live.InputField->node(), amount, false);
    }
    void ok(BongDaLive& live) {
        ASSERT_TRUE(
            flowtest::FlowRig::click(engine::Ref<engine::Button>(box(live).findChild("btOK")->get<engine::Button>())));
    }
};

TEST_F(FootballPanelsTest, TheLiveListShowsOddsOrResultsOnAlternatingRows) {
    layout_probe::RealFonts fonts(rig.engine);
    BongDaLive& live = openLive();
    EXPECT_EQ(requestsTo("/Football.aspx?type=1"), 1u) << "the list's address as configured, nothing appended";
    struct Row {
        std::string time, match;
        std::vector<std::string> odds;  // empty: a decided match
        std::string result;
        int alpha;
    };
    const std::vector<Row> rows = {
        {"18:00 19/12", "Hà Nội FC - Hải Phòng", {"1.85", "3.2", "2.1"}, "", 0},
        {"19:15 19/12", "Sông Lam Nghệ An - Thép Xanh Nam Định", {"2", "3", "1.9"}, "", BongDaLive::ODD_ROW_ALPHA},
        {"20:00 19/12", "&lt;b>Hoàng Anh&lt;/b> Gia Lai - Becamex Bình Dương", {"2.4", "3.1", "1.65"}, "", 0},
        {"19:00 18/12",
         "Thể Công - Quảng Nam",
         {},
         "<color=#ffff00ff>Thể Công</color> thắng",
         BongDaLive::ODD_ROW_ALPHA},
        {"18:00 18/12", "SHB Đà Nẵng - Công An Hà Nội", {}, "<color=#ffff00ff>Công An Hà Nội</color> thắng", 0},
        {"18:00 17/12", "Bình Định - Thanh Hóa", {}, "Hòa", BongDaLive::ODD_ROW_ALPHA},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        engine::Node& r = row(*live.list, i);
        const Row& want = rows[i];
        EXPECT_EQ(text(r, "Columns/time"), want.time) << i;
        EXPECT_EQ(text(r, "Columns/match"), want.match) << i;
        const bool open = !want.odds.empty();
        const char* buttons[] = {"win", "draw", "lose"};
        for (int b = 0; b < 3; ++b) {
            EXPECT_EQ(shown(r, std::string("Columns/") + buttons[b]), open) << i << buttons[b];
            if (open) {
                EXPECT_EQ(text(r, std::string("Columns/") + buttons[b]), want.odds[static_cast<std::size_t>(b)]) << i;
            }
        }
        EXPECT_EQ(shown(r, "Columns/result"), !open) << i;
        if (!open) {
            EXPECT_EQ(text(r, "Columns/result"), want.result) << i;
        }
        EXPECT_EQ(r.get<engine::Image>()->colour(), engine::Colour::rgba(0, 0, 0, want.alpha)) << i;
        // The teams and the winner stay in their columns, clear of the time and of the odds.
        EXPECT_EQ(
            layout_probe::collisions(*r.findChild("Columns"), {"time", "match", "result"}, {"win", "draw", "lose"}),
            std::vector<std::string>{})
            << i;
    }
    // Markup in a team's name is shown as written, not taken as markup.
    EXPECT_EQ(row(*live.list, 2).findChild("Columns/match")->get<engine::Text>()->plainText(),
              "<b>Hoàng Anh</b> Gia Lai - Becamex Bình Dương");
    // The list is fetched once while the hub stays open.
    STabsScene& hub = *dynamic_cast<STabsScene*>(SuperScene::instance());
    hub.selectTab(1);
    hub.selectTab(0);
    rig.engine.frames(2);
    EXPECT_EQ(requestsTo("/Football.aspx?type=1"), 1u);
}

TEST_F(FootballPanelsTest, ABetGoesOutAsTypedAndEachAnswerActsOnTheOverlayTheDialogAndTheBalance) {
    BongDaLive& live = openLive();
    EXPECT_FALSE(dialogOpen(live));
    choose(live, 0, "win");
    ASSERT_TRUE(dialogOpen(live));
    EXPECT_EQ(text(box(live), "home"), "Hà Nội FC");
    EXPECT_EQ(text(box(live), "away"), "Hải Phòng");
    EXPECT_EQ(text(box(live), "cuoc"), "Hà Nội FC thắng");
    // The potential win follows the amount as it is typed; a negative amount changes nothing.
    typeAmount(live, "500");
    EXPECT_EQ(text(box(live), "agwin"), "925 Gold");
    live.InputField->setText("-5");
    live.updateAGwin();
    EXPECT_EQ(text(box(live), "agwin"), "925 Gold");
    EXPECT_EQ(live.i_datcuoc, 500);
    typeAmount(live, "1000");
    EXPECT_EQ(text(box(live), "agwin"), "1,850 Gold");

    ok(live);
    EXPECT_TRUE(flowtest::FlowRig::overlayShown());
    ASSERT_TRUE(rig.runUntil([&] { return GameApplication::user().ag == 5000; }));
    rig.engine.frames(1);
    EXPECT_EQ(received("fb"), (std::vector<std::string>{R"({"evt":"fb", "AG":1000, "Bet":1, "ID":501})"}));
    EXPECT_FALSE(flowtest::FlowRig::overlayShown());
    EXPECT_FALSE(dialogOpen(live));
    EXPECT_EQ(rig.lines("Toast: Đặt cược thành công!").size(), 1u);

    // Refused (error 1): the toast, the balance kept, the dialog closed. The amount typed before stays, and its
    // potential win is worked out at the odds of the choice shown (1000 at 1.9).
    choose(live, 1, "lose");
    EXPECT_EQ(text(box(live), "cuoc"), "Thép Xanh Nam Định thắng");
    EXPECT_EQ(text(box(live), "agwin"), "1,900 Gold") << "the choice shown, not the one before";
    typeAmount(live, "1");
    ok(live);
    ASSERT_TRUE(rig.runUntil([&] { return !rig.lines("Toast: Bạn cần đặt cược").empty(); }));
    rig.engine.frames(1);
    EXPECT_EQ(received("fb").back(), R"({"evt":"fb", "AG":1, "Bet":3, "ID":502})");
    EXPECT_EQ(GameApplication::user().ag, 5000);
    EXPECT_FALSE(dialogOpen(live));
    EXPECT_FALSE(flowtest::FlowRig::overlayShown());

    // An error the client does not know does nothing: the overlay stays, and so does the dialog.
    choose(live, 2, "draw");
    typeAmount(live, "2");
    ok(live);
    ASSERT_TRUE(rig.runUntil([&] { return !rig.lines(R"("error":7)").empty(); }));
    rig.engine.frames(2);
    EXPECT_TRUE(flowtest::FlowRig::overlayShown());
    EXPECT_TRUE(dialogOpen(live));
    EXPECT_EQ(GameApplication::user().ag, 5000);
    rig.engine.advance(21);  // the overlay's own limit in the hub
    EXPECT_FALSE(flowtest::FlowRig::overlayShown());
    EXPECT_TRUE(dialogOpen(live));

    // No amount: the dialog says one is needed and nothing goes out.
    const std::size_t sent = received("fb").size();
    live.InputField->setText("abc");
    live.updateAGwin();
    EXPECT_EQ(text(box(live), "agwin"), "0 Gold");
    ok(live);
    EXPECT_EQ(flowtest::FlowRig::dialogText(), "Bạn cần đặt cược");
    rig.engine.frames(2);
    EXPECT_EQ(received("fb").size(), sent);
}

// A match id past 2^31 is that match: its bet names it whole (not 0, which the server refuses).
TEST_F(FootballPanelsTest, AMatchIdPast32BitsGoesOutWhole) {
    BongDaLive& live = openLive();
    const std::vector<Match> matches = Football::parseMatches(R"([{"Id":3000000000,"De":"A - B","W":2,"R":0}])");
    ASSERT_EQ(matches.size(), 1u);
    live.bongdaDatcuoc->setActive(true);
    live.datcuoc(matches[0].w, matches[0].de, matches[0].id, 1);
    typeAmount(live, "100");
    ok(live);
    ASSERT_TRUE(rig.runUntil([&] { return !received("fb").empty(); }));
    EXPECT_EQ(received("fb").back(), R"({"evt":"fb", "AG":100, "Bet":1, "ID":"3000000000"})");
}

TEST_F(FootballPanelsTest, ALateAnswerStillClosesTheDialogAfterTheOverlayGaveUp) {
    BongDaLive& live = openLive();
    choose(live, 0, "draw");
    typeAmount(live, "4");
    ok(live);
    EXPECT_TRUE(flowtest::FlowRig::overlayShown());
    rig.engine.advance(21);
    EXPECT_FALSE(flowtest::FlowRig::overlayShown());
    EXPECT_EQ(rig.lines("Toast: Đường truyền mạng yếu").size(), 1u);
    EXPECT_TRUE(dialogOpen(live)) << "the bet may be sent again";
    ASSERT_TRUE(rig.runUntil([&] { return GameApplication::user().ag == 7000; }));
    rig.engine.frames(1);
    EXPECT_FALSE(dialogOpen(live));
    EXPECT_EQ(received("fb"), (std::vector<std::string>{R"({"evt":"fb", "AG":4, "Bet":2, "ID":501})"}));
}

TEST_F(FootballPanelsTest, TheHistoryAndTheTopWinnersWithTheirPeriodSwitchAndPictures) {
    // The numbered avatars on devserver's web host, for this test only.
    struct Restore {
        std::string saved = GameApplication::boot.avatar_build;
        ~Restore() { GameApplication::boot.avatar_build = saved; }
    } restore;
    GameApplication::boot.avatar_build = server.webHost() + "/images/avatar_%avaNO%.png";
    // The football hub always opens on its live tab; the history is fetched when its own tab is first shown.
    STabsScene& hub = open(STabType::BONGDA, 1);
    ASSERT_TRUE(
        rig.runUntil([&] { return requestsTo("/Football.aspx?type=1") == 1 && !flowtest::FlowRig::overlayShown(); }));
    EXPECT_EQ(requestsTo("/Football.aspx?uid=1001"), 0u);
    hub.selectTab(1);
    BongDaHistory& history = panelOf<BongDaHistory>(hub);
    ASSERT_TRUE(rig.runUntil([&] { return history.bets.size() == 3 && !flowtest::FlowRig::overlayShown(); }));
    EXPECT_EQ(requestsTo("/Football.aspx?uid=1001"), 1u);
    engine::Node& third = row(*history.list, 2);
    EXPECT_EQ(text(third, "Columns/result"), "Team A thắng (1.85): <color=#ffff00ff>1,500</color> Gold");
    EXPECT_EQ(text(third, "Columns/time"), "18:00 19/12");
    EXPECT_EQ(text(row(*history.list, 1), "Columns/result"), "Hòa (3.1): <color=#ffff00ff>2,000</color> Gold");
    for (const char* b : {"Columns/win", "Columns/draw", "Columns/lose"}) EXPECT_FALSE(shown(third, b));

    hub.selectTab(2);
    BongDaTop& top = panelOf<BongDaTop>(hub);
    ASSERT_TRUE(rig.runUntil([&] { return top.winners.size() == 4 && !flowtest::FlowRig::overlayShown(); }));
    EXPECT_EQ(requestsTo("/ServiceGame/Football.aspx?type=3"), 1u);
    struct Winner {
        std::string stt, date, name, agwin;
    };
    const std::vector<Winner> month = {{"1", "18/12", "minhquan", "2,500,000 Gold"},
                                       {"2", "18/12", "fb.1029384756", "1,320,000 Gold"},
                                       {"3", "17/12", "fb.12/../34", "960,000 Gold"},
                                       {"4", "18/12", "thuha_99", "450,000 Gold"}};
    for (std::size_t i = 0; i < month.size(); ++i) {
        engine::Node& r = row(*top.list, i);
        EXPECT_EQ(text(r, "Columns/stt"), month[i].stt);
        EXPECT_EQ(text(r, "Columns/date"), month[i].date);
        EXPECT_EQ(text(r, "Columns/name"), month[i].name);
        EXPECT_EQ(text(r, "Columns/agwin"), month[i].agwin);
        EXPECT_EQ(
            layout_probe::collisions(*r.findChild("Columns"), {"stt", "name", "match", "date", "agwin"}, {"Image"}),
            std::vector<std::string>{})
            << i;
    }
    // Avatar 1 arrives from the numbered avatars; the bad social id falls back to avatar 0 (which the host does
    // not have, so its row keeps the stand-in picture).
    ASSERT_TRUE(rig.runUntil([&] {
        return row(*top.list, 0).findChild("Columns/Image")->get<engine::Image>()->sprite() != "avatar_default";
    }));
    ASSERT_TRUE(rig.runUntil([&] { return requestsTo("/images/avatar_0.png") == 1; }));
    for (const auto& r : requests()) EXPECT_EQ(r.find("34"), std::string::npos) << r;
    EXPECT_EQ(row(*top.list, 2).findChild("Columns/Image")->get<engine::Image>()->sprite(), "avatar_default");

    // The period button: the month again first (selected starts at 0), then the week, then the month.
    auto press = [&] {
        ASSERT_TRUE(flowtest::FlowRig::click(engine::Ref<engine::Button>(top.bselect->get<engine::Button>())));
    };
    press();
    ASSERT_TRUE(
        rig.runUntil([&] { return requestsTo("/ServiceGame/Football.aspx?type=3") == 2 && top.winners.size() == 4; }));
    EXPECT_EQ(text(*top.bselect, "Text"), "Tháng");
    press();
    EXPECT_EQ(text(*top.bselect, "Text"), "Tuần");
    EXPECT_EQ(top.winners.size(), 0u) << "the rows go before the request";
    ASSERT_TRUE(rig.runUntil([&] { return top.winners.size() == 2 && !flowtest::FlowRig::overlayShown(); }));
    EXPECT_EQ(requestsTo("/ServiceGame/Football.aspx?type=2"), 1u);
    EXPECT_EQ(text(row(*top.list, 0), "Columns/name"), "baoanh");
    press();
    EXPECT_EQ(text(*top.bselect, "Text"), "Tháng");
    EXPECT_EQ(top.selected, 1);
}

TEST(FootballTopAddresses, EachEditionHasItsOwnOrNone) {
    struct Case {
        GameApp edition;
        std::string month, week;  // paths, after the host
    };
    const std::vector<Case> cases = {
        {GameApp::Sablon, "/ServiceGame/Football.aspx?type=3", "/ServiceGame/Football.aspx?type=2"},
        {GameApp::GKR, "/Football.aspx?type=3", "/Football.aspx?type=2"},
        {GameApp::GWispa, "/Football.aspx?type=3", "/Football.aspx?type=2"},
        {GameApp::Orvane, "", ""},
        {GameApp::GNX, "", ""},
    };
    for (const Case& c : cases) {
        auto [month, week] = BongDaTop::addresses(c.edition);
        auto endsWith = [](const std::string& s, const std::string& tail) {
            return tail.empty() ? s.empty()
                                : s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
        };
        EXPECT_TRUE(endsWith(month, c.month)) << static_cast<int>(c.edition) << " " << month;
        EXPECT_TRUE(endsWith(week, c.week)) << static_cast<int>(c.edition) << " " << week;
    }
}

}  // namespace
