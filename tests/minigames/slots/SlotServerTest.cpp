/*
 * Plays the slot machine scene against a DevServer and checks both sides: what the scene shows and
 * what the server recorded. The fixture logs in, waits for the server's first record, sets the
 * player's balance and opens the scene. A test then chooses its grid through the bet, spins, and
 * moves the rig's engine forward to the moments it checks. Records arrive in the server's own
 * time, so a test waits for them before counting. Much of the game state sits in static members,
 * which the fixture resets before each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "DevServer.h"
#include "app/records/SlotResult.h"
#include "app/session/FlowRig.h"
#include "engine/Node.h"
#include "minigames/slots/BonusControl.h"
#include "minigames/slots/ControlPlay.h"
#include "minigames/slots/SlotsGameScene.h"
#include "minigames/slots/leafFly.h"
#include "session/LoginInfo.h"
#include "session/ServerClient.h"
#include "session/User.h"

namespace {

using flowtest::FlowRig;

// The machine against devserver's grids (tools/devserver/scenarios/slots.json picks one by the bet per line).
class SlotServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // These statics outlive the fixture, so values left by an earlier test would leak into
        // this one. The bet has to start at 1 because spinAtBet can climb from there but not go
        // down.
        SlotResult::reset();
        ReeloraScene::numberRow = 9;
        ReeloraScene::bet = 1;
        ControlPlay::endGameMini = ControlPlay::checkBonus = false;
        BonusControl::checkStart = BonusControl::checkClick = false;
        BonusControl::listBo.clear();
        GameApplication::user().loginInfo = LoginInfo{"lananh", "secret-pw", 502, "127.0.0.1", 8005};
        client = ServerClient::create();
        GameApplication::setConnection(client);
        client->login(GameApplication::user().loginInfo, 0);
        // The login has to reach the server before the scene opens. A fatal failure here in SetUp
        // also keeps the test body from running.
        ASSERT_TRUE(server.waitForRecord([](auto& lines) { return !lines.empty(); }));
        GameApplication::user().updateData(1001, 100000, "lananh", 0);
        rig.open(SlotsGameScene::NAME);
        play = engine::Node::find("Machine")->get<ControlPlay>();
        ASSERT_NE(play, nullptr);
    }
    void TearDown() override { SlotResult::reset(); }

    // Steps the bet up to `bet` on its ladder, spins and waits for the answer to start the reels.
    void spinAtBet(int bet) {
        while (ReeloraScene::bet < bet) play->upBet();
        play->spinsendSever();
        ASSERT_TRUE(rig.runUntil([&] { return !play->awaitingAnswer(); }));
    }
    // The quotes and the key are part of the search text, so a name matches as a whole event and
    // not as part of a longer one.
    std::size_t sent(const std::string& evt) const {
        return server.recordLinesWith({"\"evt\":\"" + evt + "\""}).size();
    }

    // Declared before rig, which takes its address: members are destroyed in reverse order, so the
    // server outlives the rig.
    test_support::DevServer server{"slots.json"};
    FlowRig rig{&server};
    std::shared_ptr<ServerClient> client;
    ControlPlay* play = nullptr;
};

TEST_F(SlotServerTest, BonusReelSpinThenThePickGameReportsItsEndOnce) {
    spinAtBet(3);
    ASSERT_TRUE(server.waitForRecord([](auto& lines) {
        for (auto& l : lines)
            if (l.find("slotstart") != std::string::npos) return true;
        return false;
    }));
    EXPECT_EQ(server.recordLinesWith({"slotstart", "\"R\":9", "\"U\":3"}).size(), 1u);
    // Bonus symbols on reels 1, 3 and 5: reels 4 and 5 run 40 and 80 symbols longer, the spin ends at 6.5 s.
    EXPECT_EQ(play->strips(), (SlotRules::Reels{25, 29, 33, 73, 113}));
    EXPECT_FLOAT_EQ(play->spinEndTime(), 6.5f);
    // The stake of 27 is the 9 rows from SetUp times the bet of 3.
    EXPECT_EQ(play->balance(), 100000 - 27);
    rig.engine.advance(10.6);
    ASSERT_TRUE(play->miniGame->activeSelf());
    auto* bonus = play->miniGame->get<BonusControl>();
    rig.engine.frames(2);
    bonus->eventTab();
    rig.engine.advance(1.1);
    for (int pick = 0; pick < 3; ++pick) {
        // The picks use indices 0, 3 and 6, so the list must be back at nine entries before each
        // round.
        ASSERT_EQ(BonusControl::listBo.size(), 9u);
        BonusControl::listBo[static_cast<std::size_t>(pick * 3)]->get<leafFly>()->click();
        rig.engine.frames(1);
        rig.engine.advance(4.1);
    }
    EXPECT_EQ(bonus->points(), "60");
    rig.engine.advance(4.0);
    EXPECT_EQ(bonus->coverLabel(), "You win!!!     60");
    ASSERT_TRUE(server.waitForRecord([&](auto&) { return sent("slotminifinish") == 1; }));
    // Gives a second report ten more seconds to appear; without them the count below would prove
    // no more than the wait above.
    rig.engine.advance(10);
    EXPECT_EQ(sent("slotminifinish"), 1u);
    EXPECT_TRUE(play->cycleRunning());
}

TEST_F(SlotServerTest, ScatterWinRunsTwoFreeSpinsAndARefusedAnswerLeavesTheMachineWhole) {
    spinAtBet(4);
    // The free spins go out at the bet of their time: at 1 devserver answers them without a win.
    while (ReeloraScene::bet > 1) play->downBet();
    // Read after the bet-4 spin was answered, so the difference of 2 counts the free spins alone.
    const auto before = ReeloraScene::spinsSent;
    // A 3 s show from 4.51 s, then two free spins, each waiting for its answer.
    ASSERT_TRUE(rig.runUntil(
        [&] {
            // The condition itself moves the engine on by 0.5 at each check, which carries the
            // show and both free spins forward.
            rig.engine.advance(0.5);
            return !play->freeSpinsRunning();
        },
        20000));
    EXPECT_EQ(ReeloraScene::spinsSent, before + 2);
    ASSERT_TRUE(server.waitForRecord([&](auto&) { return !server.recordLinesWith({"slotstart", "\"U\":1"}).empty(); }));
    EXPECT_FALSE(server.recordLinesWith({"slotstart", "\"U\":4"}).empty());
    EXPECT_EQ(play->countScatter, -1);

    rig.engine.advance(5);
    const int balance = play->balance();
    // Kept as a node pointer: the same address after the refused spin means the symbol was not
    // swapped for another node.
    engine::Node* corner = play->windowSymbol(1, 1);
    while (ReeloraScene::bet < 9) play->upBet();
    play->spinsendSever();
    ASSERT_TRUE(rig.runUntil([&] { return !play->awaitingAnswer(); }));
    EXPECT_EQ(play->windowSymbol(1, 1), corner);
    EXPECT_EQ(play->balance(), balance);
    EXPECT_TRUE(play->Spin->get<engine::Button>()->interactable());
}

}  // namespace
