// The demo's road to the side games: signed in on the demo server, the home grid's football and lottery tiles
// open the hub on working panels, fed by the demo's web documents, and a bet of each is taken by the demo's
// answers from the gold it keeps ("make run" plays the same scenario).
#include <gtest/gtest.h>

#include "BetRig.h"
#include "engine/testing/TestInput.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/InputField.h"
#include "lobby/login/LoginScene.h"
#include "minigames/football/BongDaLive.h"
#include "minigames/lottery/BetControl.h"

namespace {

using flowtest::FlowRig;

class DemoBetsRoad : public ::testing::Test {
  protected:
    test_support::DevServer server{"demo.json", "demo"};
    FlowRig rig{&server};

    void SetUp() override {
        rig.open(GameApplication::LOGINSCENE);
        auto* login = dynamic_cast<LoginScene*>(SuperScene::instance());
        ASSERT_TRUE(login);
        ASSERT_TRUE(rig.runUntil([] { return !FlowRig::overlayShown(); }));
        engine::testing::typeText(login->text_acc->node(), "demo01", false);
        engine::testing::typeText(login->text_pass->node(), "secret-pw", true);
        ASSERT_TRUE(rig.runUntil([] { return SuperScene::instance() && SuperScene::instance()->isHomeScene(); }));
        rig.engine.frames(2);
    }
    STabsScene* hub() { return dynamic_cast<STabsScene*>(SuperScene::instance()); }
    void tile(int game) {
        engine::Button* button = FlowRig::button("GameScroll/Content/Game" + std::to_string(game));
        ASSERT_TRUE(button) << game;
        ASSERT_TRUE(FlowRig::click(engine::Ref<engine::Button>(button))) << game;
        ASSERT_TRUE(rig.runUntil([&] { return hub() != nullptr; })) << game;
        rig.engine.frames(2);
    }
};

TEST_F(DemoBetsRoad, TheFootballAndLotteryTilesLeadToPanelsThatTakeABet) {
    tile(1003);
    auto& live = *dynamic_cast<BongDaLive*>(hub()->panel(BongDaLive::NAME));
    ASSERT_TRUE(rig.runUntil([&] { return live.matches.size() == 6 && !FlowRig::overlayShown(); }));
    ASSERT_TRUE(FlowRig::click(
        engine::Ref<engine::Button>(live.list->rowNode(0)->findChild("Columns/win")->get<engine::Button>())));
    engine::testing::typeText(live.InputField->node(), "1000", false);
    ASSERT_TRUE(
        FlowRig::click(engine::Ref<engine::Button>(live.bongdaDatcuoc->findChild("Box/btOK")->get<engine::Button>())));
    // The demo takes the bet from the gold it keeps for the session, and names the balance after.
    ASSERT_TRUE(rig.runUntil([] { return GameApplication::user().ag == 500000 - 1000; }));
    rig.engine.frames(1);
    EXPECT_FALSE(live.bongdaDatcuoc->activeSelf());
    EXPECT_EQ(flowtest::recorded(server, {"\\\"evt\\\":\\\"fb\\\"", "\\\"ID\\\":501"}).size(), 1u);

    hub()->backToHome();
    ASSERT_TRUE(rig.runUntil([] { return SuperScene::instance() && SuperScene::instance()->isHomeScene(); }));
    rig.engine.frames(2);
    tile(1004);
    EXPECT_EQ(TabRequest::currentTabPos, 1) << "the lottery opens on its bet panel";
    auto& bets = *dynamic_cast<BetControl*>(hub()->panel(BetControl::NAME));
    ASSERT_TRUE(rig.runUntil([&] { return bets.listDataBetX35.size() == 2 && !FlowRig::overlayShown(); }));
    bets.inputGold->setText("10");
    bets.inputNumber->setText("7");
    bets.addData();
    ASSERT_TRUE(rig.runUntil([] { return GameApplication::user().ag == 500000 - 1000 - 10; }));
    EXPECT_EQ(FlowRig::dialogText(), "Đặt cược thành công!");
    EXPECT_EQ(flowtest::recorded(server, {"\\\"evt\\\":\\\"xs\\\"", "\\\"N\\\":7"}).size(), 1u);
}

}  // namespace
