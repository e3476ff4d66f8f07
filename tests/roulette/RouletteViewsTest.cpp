/*
 * Loads the roulette scene offline and checks its views through the objects Manage holds: the bet
 * panel, the result banner and the history board, and the settings box beside them. open() sets up
 * a user with a given amount of gold, loads the scene and runs three frames; the static accessors
 * look their parts up anew on each call, so they follow a reload. Actions go in through buttons,
 * EventSink events or injected service answers, and frames() moves animations on before sizes and
 * positions are compared. Manage::enableSound is static and outlives a scene, so the test that
 * turns it off also turns it on again.
 */
#include <gtest/gtest.h>

#include "base/Gold.h"

#include <string>
#include <vector>

#include "app/records/RouletteEventSink.h"
#include "app/session/SessionFlow.h"
#include "engine/Scenes.h"
#include "engine/testing/Sight.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"
#include "roulette/CameraRig.h"
#include "roulette/ChipStore.h"
#include "roulette/Manage.h"
#include "roulette/ResultDisplay.h"
#include "roulette/RouletteTable.h"
#include "roulette/Statistic.h"
#include "roulette/TableFrame.h"
#include "roulette/UserInfo.h"
#include "session/routing/ServiceTransportPacketProcessor.h"
#include "table/TableTestSupport.h"

namespace {

using namespace Roulette;

// The roulette scene on a connection that never connects: the panel, the banner and the history board.
class RouletteViews : public table_test::TableTest {
  protected:
    // The gold is given before the load because the chip ladder depends on the amount held when
    // the scene starts. The connecting flag is also set first, so the scene starts with it in
    // place.
    void open(int gold) {
        offlineTable(9006, "lananh", gold);
        connection->setOnConnecting(true);
        engine::Scenes::load(GameApplication::ROULETTE);
        frames(3);
    }
    // The accessors below start from this lookup by name and dereference what they find, so open()
    // must have run.
    static engine::Node& canvas() { return *engine::Node::find(RouletteTable::CANVAS); }
    static Manage& manage() { return *canvas().findChild(RouletteTable::CONTROLLER)->get<Manage>(); }
    static UserInfo& panel() { return *manage().Player; }
    static ResultDisplay& banner() { return *manage().resultDisplay; }
    static Statistic& history() { return *manage().statistic; }
    // "+" shown and enabled, "o" shown but disabled, "-" hidden, for clear, undo, double, spin | rebets.
    static std::string buttons() {
        // The result is seven marks with a bar after the fourth: "++++|---" means that the four
        // betting buttons can be pressed and the three rebet buttons are hidden.
        std::string out;
        auto mark = [&](const engine::Ref<engine::Button>& b) {
            // Visibility is tested first, so a hidden button gives "-" whether or not it is
            // interactable.
            out += !b->node().activeSelf() ? "-" : b->interactable() ? "+" : "o";
        };
        for (auto* b : {&panel().clearBtn, &panel().undoBtn, &panel().doubleBtn, &panel().spinBtn}) mark(*b);
        out += "|";
        for (auto* b : {&panel().rebetBtn, &panel().rebetAndDoubleBtn, &panel().rebetAndSpinBtn}) mark(*b);
        return out;
    }
    // Filled cells are written row by row as "column:number": "2:0 3:12 " is a 0 in the second
    // column, then a 12 in the third. Empty cells are skipped, so an empty board gives an empty
    // text.
    static std::string rowsShown() {
        std::string out;
        for (auto& row : history().rows) {
            for (int c = 1; c <= 3; ++c) {
                std::string t = row->findChild("col" + std::to_string(c))->get<engine::Text>()->plainText();
                if (!t.empty()) out += std::to_string(c) + ":" + t + " ";
            }
        }
        return out;
    }
};

// Under the camera of each moment of a round (the whole table while the ball runs, the board while bets are
// placed), no cell of the board lies under the history, the header or the bottom panel.
TEST_F(RouletteViews, EveryCellOfTheBoardShowsUnderEachCamera) {
    open(500000);
    engine::Node* camera = canvas().findChild(RouletteTable::CAMERA);
    ASSERT_TRUE(camera && camera->get<CameraRig>());
    engine::Node* cells =
        canvas().findChild(std::string(RouletteTable::CAMERA) + "/" + RouletteTable::TABLE + "/Cells");
    ASSERT_TRUE(cells);
    // The comparisons are strict, so rectangles that merely touch do not overlap: one from 0 to 10
    // and one starting at 10 fail b.x < a.x + a.w.
    auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    for (const auto& [name, view] : {std::pair{"whole", CameraRig::WHOLE}, std::pair{"board", CameraRig::BOARD}}) {
        camera->get<CameraRig>()->apply(view);
        frames(1);
        int checked = 0;
        for (const auto& cell : cells->children()) {
            const engine::Rect at = cell->transform().screenRect();
            // A cell without any area on the screen cannot be covered; it is left out of the count
            // as well.
            if (at.w <= 0 || at.h <= 0) continue;
            for (const char* panel : {"Statistic", "Header", "Bottom"})
                EXPECT_FALSE(overlap(at, canvas().findChild(panel)->transform().screenRect()))
                    << name << ": " << cell->name() << " at " << at.x << "," << at.y << " " << at.w << "x" << at.h
                    << " lies under " << panel;
            ++checked;
        }
        // Without this minimum the test would pass if the cells had no screen area and the loop
        // skipped them all.
        EXPECT_GE(checked, 40) << name;
    }
}

TEST_F(RouletteViews, TheChipLadderFollowsTheGoldAtTheStart) {
    struct Case {
        int gold;
        std::vector<int> values;
        std::vector<std::string> labels;
    };
    // The two amounts lie on either side of the switch: 99999 gold still gives the ladder from 10
    // to 1000, and 100000 gives the one from 100 to 10000. Labels shorten whole thousands, so 5000
    // reads "5K".
    const Case cases[] = {{99999, {10, 20, 100, 200, 1000}, {"10", "20", "100", "200", "1K"}},
                          {100000, {100, 500, 1000, 5000, 10000}, {"100", "500", "1K", "5K", "10K"}}};
    for (const Case& c : cases) {
        open(c.gold);
        std::vector<int> values(panel().valueChips.begin(), panel().valueChips.end());
        EXPECT_EQ(values, c.values) << c.gold;
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(panel().bt_chips[i]->node().getInChildren<engine::Text>()->plainText(), c.labels[i]);
            EXPECT_EQ(manage().chipStore->unitInfo[i].value, c.values[i]);
        }
        // Before any click the smallest chip is the chosen one.
        EXPECT_EQ(manage().m_UnitBet, c.values[0]);
        // The chosen chip's selector grows over time; after ten frames it must stand at 1.2 times
        // its size.
        frames(10);
        EXPECT_FLOAT_EQ(manage().chipStore->unitInfo[0].selector->transform().localScale().x, 1.2f);
        // A chip button raises its value once per click.
        std::vector<int> raised;
        // Declared after the vector it writes to, so it is destroyed first at the end of each
        // round of the loop.
        engine::Subscription s = EventSink::onChangeUnitBet.add([&](int v) { raised.push_back(v); });
        panel().bt_chips[2]->invoke();
        EXPECT_EQ(raised, std::vector<int>{c.values[2]});
        EXPECT_EQ(manage().m_UnitBet, c.values[2]);
        frames(10);
        // Choosing the third chip has let the first one's selector shrink back to its plain size.
        EXPECT_FLOAT_EQ(manage().chipStore->unitInfo[0].selector->transform().localScale().x, 1.0f);
    }
}

TEST_F(RouletteViews, ThePanelsButtonStatesAndTotals) {
    open(2000);
    EXPECT_EQ(buttons(), "oooo|---") << "START";
    struct Step {
        const char* state;
        const char* shown;
    };
    // The steps run in order on one panel, and the order counts: START right after opening shows
    // the four betting buttons disabled, while START after NEW expects them hidden. An unknown
    // state must leave the buttons as the step before it did.
    const Step steps[] = {{"BET", "++++|---"}, {"SPIN", "oooo|---"},  {"BET", "++++|---"},
                          {"NEW", "----|+++"}, {"START", "----|---"}, {"nonsense", "----|---"}};
    for (const Step& s : steps) {
        panel().controlButton(s.state);
        EXPECT_EQ(buttons(), s.shown) << s.state;
    }
    // The figures follow from 2000 gold: a bet of 500 leaves 1,500, taking it back with -500
    // restores 2,000, and a bet of 700 leaves 1,300. The last call passes true, which sets the
    // total bet to the given 0 and does not pay the 700 back.
    panel().setTotalBet(0);
    panel().updateBet(500, false);
    EXPECT_EQ(panel().betTrans->plainText(), "500");
    EXPECT_EQ(panel().goldTrans->plainText(), "1,500");
    panel().updateBet(-500, false);
    EXPECT_EQ(panel().betTrans->plainText(), "0");
    EXPECT_EQ(panel().goldTrans->plainText(), "2,000");
    panel().updateBet(700, false);
    panel().updateBet(0, true);
    EXPECT_EQ(panel().betTrans->plainText(), "0");
    EXPECT_EQ(panel().goldTrans->plainText(), "1,300") << "a reset leaves the gold";
}

TEST_F(RouletteViews, TheSettingsBoxOpensFromTheHeaderAndItsSwitchSilencesTheBall) {
    open(2000);
    engine::Node& box = *canvas().findChild("Header/SettingContent");
    engine::Button& opener = *canvas().findChild("Header/SettingsOpen")->get<engine::Button>();
    engine::Toggle& toggle = *box.findChild("Toggle")->get<engine::Toggle>();
    EXPECT_FALSE(box.activeSelf()) << "hidden when the scene starts";
    EXPECT_TRUE(toggle.isOn());
    // The same button opens the box here and closes it again further down.
    opener.invoke();
    EXPECT_TRUE(box.activeSelf());
    toggle.setIsOn(false);
    EXPECT_FALSE(Manage::enableSound);
    opener.invoke();
    EXPECT_FALSE(box.activeSelf());

    // Back at the table, the switch shows what the table plays with.
    open(2000);
    // The toggle is looked up again because open() has loaded the scene anew; the earlier
    // references belong to the scene before.
    engine::Toggle& again = *canvas().findChild("Header/SettingContent/Toggle")->get<engine::Toggle>();
    EXPECT_FALSE(again.isOn());
    EXPECT_FALSE(Manage::enableSound);
    // Turned back on for the tests that follow in the same process, since the setting is static.
    again.setIsOn(true);
    EXPECT_TRUE(Manage::enableSound);

    // Its exit button leaves the table as the header's does, once the box is open.
    int exits = 0;
    engine::Subscription s = EventSink::onExit.add([&] { ++exits; });
    engine::Button& exit = *canvas().findChild("Header/SettingContent/Exit")->get<engine::Button>();
    // The button sits in a box that is still hidden, so invoke() must raise nothing until the
    // opener has shown the box.
    exit.invoke();
    EXPECT_EQ(exits, 0) << "hidden again when the scene starts";
    canvas().findChild("Header/SettingsOpen")->get<engine::Button>()->invoke();
    exit.invoke();
    EXPECT_EQ(exits, 1);
}

TEST_F(RouletteViews, TheBannerShowsTheNumbersColourAndTurnsItsWheelToThePocket) {
    open(50000);
    frames(2);
    // The banner slides by its pivot: x is 1.5 while it is hidden and 0.5 once it has come in.
    EXPECT_FLOAT_EQ(banner().node().transform().pivot().x, 1.5f) << "hidden at the start";
    struct Case {
        int number;
        const char* badge;
        float degrees;
    };
    // One pocket is 360 / 37 = 9.7297 degrees. 32 and 0 are neighbours on the wheel, and their
    // angles -447.5676 and -457.2973 differ by just that. 26 is one pocket further, at -467.027,
    // which is written here with a full turn taken off, as -107.027.
    const Case cases[] = {{32, "roulette_badge_red", -447.5676f},
                          {0, "roulette_badge_zero", -457.2973f},
                          {26, "roulette_badge_black", -107.027f},
                          {10, "roulette_badge_black", 0}};
    for (const Case& c : cases) {
        // The banner needs both values: the number picks the badge and its text, and the position
        // on the wheel gives the angle.
        const int ind = TableFrame::wheelPosition(c.number);
        banner().show(c.number, ind);
        EXPECT_EQ(banner().Number->sprite(), c.badge) << c.number;
        EXPECT_EQ(banner().Number->node().findChild("Text")->get<engine::Text>()->plainText(),
                  std::to_string(c.number));
        const float z = banner().wheel->transform().localEulerAngles().z;
        EXPECT_FLOAT_EQ(z, ResultDisplay::wheelAngle(ind));
        // A 0 in the table means that no angle is written down for that number; it is then
        // compared with wheelAngle() alone.
        if (c.degrees != 0) {
            EXPECT_NEAR(z, c.degrees, 1e-3f) << c.number;
        }
        // The wheel's angle was already right before any frame ran, but the slide needs time, so
        // the pivot is read after sixty frames.
        frames(60);
        EXPECT_NEAR(banner().node().transform().pivot().x, 0.5f, 1e-4f);
    }
    // A hide right after a show ends hidden.
    banner().show(5, TableFrame::wheelPosition(5));
    // No frame runs between the two calls, so the hide has to win over a slide that has not yet
    // moved.
    banner().hide();
    frames(60);
    EXPECT_NEAR(banner().node().transform().pivot().x, 1.5f, 1e-4f);
    EXPECT_FALSE(banner().shown());
}

TEST_F(RouletteViews, TheHistoryKeepsTheLastTenNumbersInTheirColumns) {
    open(50000);
    // The numbers cover the three columns: 0 goes to the second, the red 12 and 30 to the third,
    // and the black 10 and 28 to the first.
    for (int n : {0, 12, 30, 10, 28}) history().Add(n);
    EXPECT_EQ(rowsShown(), "") << "nothing shows before display()";
    history().display();
    EXPECT_EQ(rowsShown(), "2:0 3:12 3:30 1:10 1:28 ");
    // Five numbers are there already, so these six make eleven and the oldest, 0, has to go. The
    // rows then start with 12.
    for (int n = 1; n <= 6; ++n) history().Add(n);
    history().display();
    EXPECT_EQ(history().list.size(), 10u);
    EXPECT_EQ(history().list.front(), 12) << "the first number went with the 11th";
    EXPECT_EQ(history().getCurrent(), 6);
    EXPECT_EQ(rowsShown(), "3:12 3:30 1:10 1:28 3:1 1:2 3:3 1:4 3:5 1:6 ");
}

// The service answers of the table in hostile forms: wrong types, missing keys, numbers off the wheel and out of
// range, before a spin and while one is waiting. None may crash, spin a ball for a number off the wheel, or play
// a spin twice.
TEST_F(RouletteViews, HostileAnswersLeaveAWorkingTable) {
    open(50000);
    // Adds the session flow's own rows to the packet processor, kept for the length of the test,
    // so the injected answers reach them as well as the table.
    engine::Subscription shell = ServiceTransportPacketProcessor::rows(SessionFlow::serviceRows());
    const char* variants[] = {
        R"({"evt":"rl"})",
        R"({"evt":"rl","N":"x","id":[],"OV":{}})",
        R"({"evt":"rl","N":-1,"id":1,"OV":100})",
        R"({"evt":"rl","N":37,"id":1,"OV":100})",
        R"({"evt":"rl","N":99999999999,"id":1,"OV":100})",
        R"({"evt":"frl","AG":"lots"})",
        R"({"evt":"frl","AG":2147483647})",
        R"({"evt":"am","M":2147483647})",
        R"({"evt":"am"})",
    };
    for (const char* v : variants) ServiceTransportPacketProcessor::inject(v);
    // No spin has been sent yet, so even an answer whose number reads as 0 must add nothing to the
    // history.
    EXPECT_TRUE(history().empty());
    EXPECT_FALSE(manage().m_Spinning);
    // The sum starts from the answers' "OV" of 100, not from the opening 50000. Two credits of
    // 2147483647 bring it to 4294967394, past what 32 bits can hold; the text "lots" and the
    // missing "M" add nothing.
    EXPECT_EQ(GameApplication::user().ag, 100 + 2 * Gold::Amount{2147483647}) << "credits add up in 64 bits";
    SuperScene::instance()->dismissDialog();

    // A spin waiting: a number off the wheel plays nothing and ends the spin; the next spin's number on the wheel
    // is played, once. (A missing, non-numeric or out-of-range "N" reads as 0, which is on the wheel.)
    GameApplication::user().ag = 50000;
    // The panel keeps its own gold figure, so it is set along with the user's.
    panel().setGold(50000);
    EventSink::onCellClick(canvas().findChild("Camera/Table/Cells/Cell_17"));
    EventSink::onCellClick(canvas().findChild("Camera/Table/Cells/Cell_17"));
    EventSink::onSendSpin();
    ASSERT_TRUE(manage().m_Spinning);
    // These two variants carry -1 and 37, the nearest values outside the wheel's 0 to 36. The
    // first meets the waiting spin and ends it; the second comes when none is waiting.
    for (int k = 2; k < 4; ++k) ServiceTransportPacketProcessor::inject(variants[k]);
    EXPECT_TRUE(history().empty());
    EXPECT_FALSE(manage().m_Spinning);
    SuperScene::instance()->dismissDialog();
    EventSink::onCellClick(canvas().findChild("Camera/Table/Cells/Cell_17"));
    EventSink::onSendSpin();
    ASSERT_TRUE(manage().m_Spinning);
    // 36 is the highest number on the wheel. The second answer follows with no frame between and
    // another id; it must change neither the history nor the remembered id, which stays 4.
    ServiceTransportPacketProcessor::inject(R"({"evt":"rl","N":36,"id":4,"OV":49990})");
    ServiceTransportPacketProcessor::inject(R"({"evt":"rl","N":2,"id":5,"OV":49990})");
    EXPECT_EQ(std::vector<int>(history().list.begin(), history().list.end()), std::vector<int>{36});
    EXPECT_EQ(manage().m_IdMatch, 4);
    // A few more frames let whatever the accepted answer started run on, in case it fails only
    // later.
    frames(5);
}

}  // namespace
