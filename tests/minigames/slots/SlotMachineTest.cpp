#include <gtest/gtest.h>

#include <string>

#include "app/Utils.h"
#include "app/records/SlotResult.h"
#include "app/session/FlowRig.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Scenes.h"
#include "engine/Tween.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/widgets/AudioSource.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "minigames/slots/AudioSlot.h"
#include "minigames/slots/BonusControl.h"
#include "minigames/slots/ControlPlay.h"
#include "minigames/slots/SlotAssets.h"
#include "minigames/slots/SlotsGameScene.h"
#include "minigames/slots/leafFly.h"
#include "session/User.h"

namespace {

using flowtest::FlowRig;

const char* const WIN_1_4 =
    R"({"evt":"slot","R":"5;7;3;4;8;6;6;6;9;4;2;6;7;3;5;","RW":"1;4;","NPR":"3;5;","Total":50})";
const char* const NO_WIN = R"({"evt":"slot","R":"1;2;3;4;5;6;7;8;9;0;1;2;3;4;5;","Total":0})";
const char* const BONUS_REELS_1_2 = R"({"evt":"slot","R":"0;5;6;7;8;3;0;6;7;8;9;4;6;7;8;","Total":0})";
const char* const BONUS_LINE_1 = R"({"evt":"slot","R":"3;4;5;6;7;0;4;0;6;0;8;9;3;4;5;","Total":0})";
const char* const REFUSED = R"({"evt":"slot","R":"11;2;3;4;5;6;7;8;9;0;1;2;3;4;5;","RW":"11;","NPR":"6;","Total":900})";

class SlotMachineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SlotResult::reset();
        ReeloraScene::numberRow = 9;
        ReeloraScene::bet = 1;
        ReeloraScene::isClick = false;
        ControlPlay::endGameMini = ControlPlay::checkBonus = false;
        BonusControl::checkStart = BonusControl::checkClick = false;
        BonusControl::listBo.clear();
        GameApplication::setConnection(FlowRig::standInConnection());
        GameApplication::user().updateData(1001, 100000, "lananh", 0);
        rig.open(SlotsGameScene::NAME);
        play = engine::Node::find("Machine")->get<ControlPlay>();
        ASSERT_NE(play, nullptr);
    }
    void TearDown() override { SlotResult::reset(); }

    std::string text(const std::string& name) const {
        engine::Node* n = engine::Node::find(name);
        auto* t = n ? n->get<engine::Text>() : nullptr;
        return t ? t->text() : std::string("<none>");
    }
    std::string winText() const { return play->Win->findChild("Text")->get<engine::Text>()->text(); }
    bool pressable(const char* name) const {
        auto* b = engine::Node::find(name)->get<engine::Button>();
        return b->interactable();
    }
    // The id drawn in the window at reel, row (the template is named after its symbol).
    std::string shown(int reel, int row) const {
        engine::Node* s = play->windowSymbol(reel, row);
        return s ? s->name() : std::string("<none>");
    }
    void spinWith(const char* answer) {
        play->spinsendSever();
        FlowRig::inject(answer);
        rig.engine.frames(1);
    }
    std::size_t clipsPlayed(const std::string& clip) {
        auto& audio = dynamic_cast<engine::HeadlessBackend&>(rig.engine.backend()).headlessAudio();
        return static_cast<std::size_t>(
            std::count_if(audio.played().begin(), audio.played().end(), [&](auto& p) { return p.clip == clip; }));
    }

    FlowRig rig;
    ControlPlay* play = nullptr;
};

TEST_F(SlotMachineTest, OpensAtNineLinesBetOneWithTheUsersGold) {
    EXPECT_EQ(text("playerGold"), "$100,000");
    EXPECT_EQ(text("Coin"), "$100,000");
    EXPECT_EQ(text("Lines"), "9");
    EXPECT_EQ(text("Bet"), "1");
    EXPECT_FALSE(pressable("Linesup"));
    EXPECT_FALSE(pressable("Betdown"));
    EXPECT_TRUE(pressable("Spin"));
    EXPECT_EQ(play->listButtonNumber.size(), 18u);
}

TEST_F(SlotMachineTest, EveryReelStopsOnTheServersGrid) {
    struct Case {
        const char* answer;
        SlotRules::Reels strips;
        float end;
    };
    const Case cases[] = {{NO_WIN, {25, 29, 33, 37, 41}, 3.5f},
                          {BONUS_REELS_1_2, {25, 29, 69, 109, 149}, 8.0f},
                          {WIN_1_4, {25, 29, 33, 37, 41}, 3.5f}};
    for (const auto& c : cases) {
        spinWith(c.answer);
        EXPECT_EQ(play->strips(), c.strips) << c.answer;
        EXPECT_FLOAT_EQ(play->spinEndTime(), c.end) << c.answer;
        EXPECT_FALSE(pressable("Spin"));
        rig.engine.advance(c.end + 0.8);  // the last drop ends 0.7 s (0.5 s when extended) after D
        EXPECT_TRUE(play->reelMotion().done());
        const float rests[] = {-6, 197, 400};
        for (int reel = 1; reel <= 5; ++reel)
            for (int row = 1; row <= 3; ++row) {
                engine::Node* s = play->windowSymbol(reel, row);
                ASSERT_NE(s, nullptr);
                const int id =
                    SlotResult::resultsMatrix[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(reel - 1)];
                EXPECT_EQ(s->name(), SlotAssets::SYMBOLS[static_cast<std::size_t>(id)]) << reel << "," << row;
                EXPECT_NEAR(s->transform().localPosition().y, rests[row - 1], 0.01) << reel << "," << row;
            }
        rig.engine.advance(0.3);
        EXPECT_TRUE(pressable("Spin")) << c.answer;
    }
}

TEST_F(SlotMachineTest, RunUpsAndHighlightsOfTheExtendedSpin) {
    spinWith(BONUS_REELS_1_2);
    // Run-ups: reel 5 at 3.5 s, reel 4 at 4.7 s, reel 3 at 5.9 s (played as the controller's own steps).
    rig.engine.advance(3.45);
    EXPECT_EQ(clipsPlayed("slot_runup"), 0u);
    rig.engine.advance(0.1);
    EXPECT_EQ(clipsPlayed("slot_runup"), 1u);
    rig.engine.advance(1.2);
    EXPECT_EQ(clipsPlayed("slot_runup"), 2u);
    rig.engine.advance(1.2);
    EXPECT_EQ(clipsPlayed("slot_runup"), 3u);
    EXPECT_EQ(clipsPlayed("slot_effect"), 2u);  // the highlights of reels 1 and 2
    EXPECT_EQ(play->cot[0]->childAt(0).name(), "effecBonus");
    rig.engine.advance(3.2);  // past 9 s: both highlights are gone
    EXPECT_NE(play->cot[0]->childAt(0).name(), "effecBonus");
}

TEST_F(SlotMachineTest, BalanceTakesTheStakeAndCountsTheWinInBoundedTime) {
    ReeloraScene::bet = 20;
    spinWith(WIN_1_4);
    EXPECT_EQ(text("Coin"), "$99,820");
    EXPECT_EQ(play->balance(), 99'870);  // the win is the machine's at once
    rig.engine.advance(3.9);
    EXPECT_EQ(text("Coin"), "$99,820");
    rig.engine.advance(1.3);
    EXPECT_EQ(text("Coin"), "$99,870");
    EXPECT_EQ(winText(), "50");

    // A large win is counted within about a second, and stays inside the gold range.
    SlotResult::reset();
    play->spinsendSever();
    FlowRig::inject(R"({"evt":"slot","R":"5;7;3;4;8;6;6;6;9;4;2;6;7;3;5;","RW":"1;","NPR":"3;","Total":2000000000})");
    rig.engine.frames(1);
    rig.engine.advance(5.3);
    EXPECT_EQ(play->shownGold(), play->balance());
    EXPECT_EQ(play->balance(), 2'000'099'690);

    // A new spin mid count-up snaps the display to the balance less the stake.
    spinWith(WIN_1_4);
    rig.engine.advance(4.5);
    spinWith(NO_WIN);
    EXPECT_EQ(play->shownGold(), play->balance());

    // Leaving writes the balance into the user's gold, resets the machine and goes home, which replaces the
    // machine at once (outside a frame): nothing of it is touched after the scene change.
    ReeloraScene::numberRow = 3;
    const int balance = play->balance();
    engine::Ref<ControlPlay> machine(*play);
    play->backtoGameSence();
    EXPECT_FALSE(machine) << "the home scene replaced the machine";
    EXPECT_EQ(engine::Scenes::current(), GameApplication::HOMESCENE);
    EXPECT_EQ(GameApplication::user().ag, balance);
    EXPECT_EQ(ReeloraScene::numberRow, 9);
    EXPECT_EQ(ReeloraScene::bet, 1);
}

// The machine keeps the user's gold in 64 bits: a balance and a win past 2^31 show and go back whole.
TEST_F(SlotMachineTest, GoldAndWinsPast32BitsStayWhole) {
    GameApplication::user().ag = 3'000'000'000;
    rig.open(SlotsGameScene::NAME);
    play = engine::Node::find("Machine")->get<ControlPlay>();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(text("Coin"), "$3,000,000,000");
    EXPECT_EQ(play->balance(), 3'000'000'000);
    spinWith(R"({"evt":"slot","R":"5;7;3;4;8;6;6;6;9;4;2;6;7;3;5;","RW":"1;","NPR":"3;","Total":"3000000000"})");
    rig.engine.advance(5.3);
    EXPECT_EQ(play->balance(), 3'000'000'000 - 9 + 3'000'000'000);
    EXPECT_EQ(text("Coin"), "$5,999,999,991");
    play->backtoGameSence();
    EXPECT_EQ(GameApplication::user().ag, 5'999'999'991);
}

TEST_F(SlotMachineTest, ALineChangeStopsTheCycleAndSnapsTheBalance) {
    spinWith(WIN_1_4);
    rig.engine.advance(4.5);  // mid count-up, cycle running
    EXPECT_TRUE(play->cycleRunning());
    engine::Node::find("3")->get<engine::Button>()->invoke();  // the line-count button 3
    EXPECT_EQ(ReeloraScene::numberRow, 3);
    EXPECT_EQ(text("Lines"), "3");
    EXPECT_EQ(clipsPlayed("slot_betup"), 1u);
    int overlays = 0;
    for (int k = 0; k < 100; ++k) overlays += ReeloraScene::ListLineshow[static_cast<std::size_t>(k)] ? 1 : 0;
    EXPECT_EQ(overlays, 3);
    rig.engine.frames(1);
    EXPECT_FALSE(play->cycleRunning());
    EXPECT_EQ(play->shownGold(), play->balance());
    EXPECT_TRUE(pressable("Linesup"));
    EXPECT_TRUE(pressable("Linesdown"));
}

// The cycle: all overlays 2 s, none 0.1 s, then each line's overlay 1 s and its frames 1 s.
TEST_F(SlotMachineTest, TheAfterSpinCycleShowsEachWinningLineInTurn) {
    spinWith(WIN_1_4);
    auto overlay = [](int k) {
        return engine::Node::find("Lline")->childAt(static_cast<std::size_t>(k - 1)).activeSelf();
    };
    auto frames = [&](int reel) {
        int shown = 0;
        for (auto& child : play->c[static_cast<std::size_t>(reel - 1)]->children())
            shown += child->activeSelf() ? 1 : 0;
        return shown;
    };
    rig.engine.advance(3.45);
    EXPECT_FALSE(overlay(1) || overlay(2));
    rig.engine.advance(0.1);  // 3.55: both overlays
    EXPECT_TRUE(overlay(1) && overlay(2));
    EXPECT_EQ(frames(1), 0);
    rig.engine.advance(2.0);  // 5.55: none
    EXPECT_FALSE(overlay(1) || overlay(2));
    rig.engine.advance(0.1);  // 5.65: line 1's overlay
    EXPECT_TRUE(overlay(1) && !overlay(2));
    rig.engine.advance(1.0);  // 6.65: line 1's frames (three cells: a frame and a symbol each on reel 1)
    EXPECT_FALSE(overlay(1));
    EXPECT_EQ(frames(1), 2);
    EXPECT_EQ(frames(4), 0);
    rig.engine.advance(1.0);  // 7.65: line 4's overlay
    EXPECT_TRUE(overlay(2) && !overlay(1));
    EXPECT_EQ(frames(1), 0);
    rig.engine.advance(1.0);  // 8.65: line 4's frames reach reel 5
    EXPECT_EQ(frames(5), 2);
    rig.engine.advance(1.0);  // 9.65: again both overlays
    EXPECT_TRUE(overlay(1) && overlay(2));
    EXPECT_EQ(frames(5), 0);
    EXPECT_EQ(clipsPlayed("slot_win"), 1u);
}

// A win line's picture (1005 x 603) is decoded ahead once the answer names it, while the reels still run, not
// in the frame that first shows it. (The symbols' clips ask for their own later frames as they play.)
TEST_F(SlotMachineTest, TheWinningLinesPicturesAreAskedForAheadOnceTheAnswerIsIn) {
    auto& backend = dynamic_cast<engine::HeadlessBackend&>(rig.engine.backend());
    const std::size_t before = backend.preparedSprites().size();
    spinWith(WIN_1_4);
    std::vector<std::string> asked;
    for (auto it = backend.preparedSprites().begin() + static_cast<std::ptrdiff_t>(before);
         it != backend.preparedSprites().end(); ++it)
        if (it->rfind("slot_line", 0) == 0) asked.push_back(*it);
    EXPECT_EQ(asked, (std::vector<std::string>{"slot_line_1", "slot_line_4"}));
    EXPECT_FALSE(engine::Node::find("Lline")->childAt(0).activeSelf());  // not shown yet
}

TEST_F(SlotMachineTest, RefusedAnswersLeaveReelsAndBalanceWhole) {
    rig.engine.frames(1);
    const std::string before = shown(1, 1);
    spinWith(REFUSED);
    EXPECT_EQ(shown(1, 1), before);
    EXPECT_EQ(text("Coin"), "$100,000");
    EXPECT_TRUE(pressable("Spin"));
    EXPECT_FALSE(pressable("Linesup"));  // the limits still hold
    EXPECT_FALSE(rig.lines("answer not played").empty());
}

TEST_F(SlotMachineTest, AutoSpinsSendCountPlusOneAndEachWaitsForItsAnswer) {
    // A manual spin's answer leaves checkAuto set; the series still waits for its own.
    spinWith(NO_WIN);
    rig.engine.advance(5);
    const auto sent = ReeloraScene::spinsSent;
    play->autoSpin(2);
    EXPECT_EQ(ReeloraScene::spinsSent, sent + 1);
    rig.engine.advance(10);
    EXPECT_EQ(ReeloraScene::spinsSent, sent + 1);  // no answer yet: no second request
    for (int i = 0; i < 3; ++i) {
        FlowRig::inject(NO_WIN);
        rig.engine.advance(6.0);
        EXPECT_EQ(play->Win->findChild("Text2")->get<engine::Text>()->text(), std::to_string(2 - i));
    }
    EXPECT_EQ(ReeloraScene::spinsSent, sent + 3);
    EXPECT_FALSE(play->autoRunning());

    // Stop ends a series at once.
    play->autoSpin(5);
    FlowRig::inject(NO_WIN);
    rig.engine.frames(1);
    play->StopSpin();
    rig.engine.advance(20);
    EXPECT_EQ(ReeloraScene::spinsSent, sent + 4);
}

TEST_F(SlotMachineTest, TheBonusGamePausesTheCycleAndTheReelsResumeAfterThreePicks) {
    spinWith(BONUS_LINE_1);
    rig.engine.advance(3.6);
    EXPECT_TRUE(play->cyclePaused());
    // Bonus reels 1, 3 and 5: the spin ends at 6.5 s, the bonus show runs from 7.51 s, the game opens at 10.51 s.
    EXPECT_FLOAT_EQ(play->spinEndTime(), 6.5f);
    rig.engine.advance(6.85);
    EXPECT_FALSE(play->miniGame->activeSelf());
    rig.engine.advance(0.1);
    auto* bonus = play->miniGame->get<BonusControl>();
    ASSERT_TRUE(bonus->node().activeSelf());
    rig.engine.frames(2);
    EXPECT_EQ(bonus->coverLabel(), "Click to play game!!");
    EXPECT_EQ(bonus->points(), "0");
    EXPECT_EQ(BonusControl::listBo.size(), 9u);
    bonus->eventTab();
    rig.engine.advance(1.1);
    for (int pick = 1; pick <= 3; ++pick) {
        ASSERT_EQ(BonusControl::listBo.size(), 9u);
        BonusControl::listBo[static_cast<std::size_t>(pick)]->get<leafFly>()->click();
        rig.engine.frames(1);
        // Nothing can be picked again on this board.
        for (auto& item : BonusControl::listBo)
            EXPECT_FALSE(item->findChild("Button")->get<engine::Button>()->interactable());
        rig.engine.advance(4.1);
    }
    EXPECT_EQ(bonus->points(), "60");
    rig.engine.advance(4.0);
    EXPECT_EQ(bonus->coverLabel(), "You win!!!     60");
    EXPECT_FALSE(bonus->node().activeSelf());
    rig.engine.frames(1);
    EXPECT_FALSE(play->cyclePaused());
    EXPECT_TRUE(play->cycleRunning());
    EXPECT_TRUE(pressable("Spin"));
}

TEST_F(SlotMachineTest, BackFromTheBonusGameResumesAtOnceAndNothingRunsLater) {
    spinWith(BONUS_LINE_1);
    rig.engine.advance(10.6);
    auto* bonus = play->miniGame->get<BonusControl>();
    ASSERT_TRUE(bonus->node().activeSelf());
    rig.engine.frames(2);
    bonus->eventTab();
    rig.engine.advance(1.1);
    BonusControl::listBo[0]->get<leafFly>()->click();
    rig.engine.frames(1);
    bonus->back();
    rig.engine.frames(1);
    EXPECT_TRUE(play->cycleRunning());
    EXPECT_FALSE(play->cyclePaused());
    EXPECT_TRUE(BonusControl::listBo.empty());
    rig.engine.advance(12);
    EXPECT_FALSE(bonus->node().activeSelf());
    EXPECT_TRUE(rig.lines("thong bao").empty());
    EXPECT_FALSE(ControlPlay::endGameMini);
}

TEST_F(SlotMachineTest, SoundSwitchesMuteTheirOwnSources) {
    AudioSlot* audio = AudioSlot::audioslot();
    ASSERT_NE(audio, nullptr);
    audio->turn_onoffAudio();
    EXPECT_TRUE(audio->asource->mute());
    EXPECT_FALSE(audio->fxsource->mute() || audio->acot3->mute());
    audio->turn_onoffFxSound();
    EXPECT_TRUE(audio->fxsource->mute() && audio->acot4->mute() && audio->acot5->mute());
    audio->turn_onoffFxSound();
    audio->turn_onoffAudio();
    EXPECT_FALSE(audio->asource->mute() || audio->acot5->mute());
    EXPECT_EQ(rig.lines("off").size(), 2u);
    audio->audioSpin();
    EXPECT_FLOAT_EQ(audio->asource->pitch(), 0.9f);
}

TEST_F(SlotMachineTest, BetLadderSettingsSlideLongPressAndPayTable) {
    auto press = [](const char* name) { engine::Node::find(name)->get<engine::Button>()->invoke(); };
    std::vector<std::string> shownBets;
    for (int i = 0; i < 15; ++i) {
        press("Betup");
        shownBets.push_back(text("Bet"));
    }
    EXPECT_EQ(shownBets, (std::vector<std::string>{"2", "3", "4", "5", "6", "7", "8", "9", "10", "15", "20", "25", "30",
                                                   "40", "50"}));
    EXPECT_FALSE(pressable("Betup"));
    EXPECT_TRUE(pressable("Betdown"));
    EXPECT_EQ(clipsPlayed("slot_betup"), 15u);
    engine::Node* setting = engine::Node::find("Setting");
    press("bnt_setting");
    rig.engine.advance(0.8);
    EXPECT_FLOAT_EQ(setting->transform().localPosition().x, ReeloraScene::SETTING_IN);
    press("bnt_setting");
    rig.engine.advance(0.8);
    EXPECT_FLOAT_EQ(setting->transform().localPosition().x, ReeloraScene::SETTING_OUT);

    // The request carries the lines and the bet; its cost comes off the balance.
    spinWith(NO_WIN);
    EXPECT_EQ(play->balance(), 100000 - 9 * 50);

    // Held for a second once the reels have stopped, the spin button goes; let go before, the hold starts again.
    rig.engine.advance(5);
    play->down();
    rig.engine.advance(0.5);
    play->up();
    play->down();
    rig.engine.advance(0.6);
    EXPECT_TRUE(play->Spin->activeSelf());
    rig.engine.advance(0.6);
    EXPECT_FALSE(play->Spin->activeSelf());
    play->up();
    play->showbntSpin();

    // The pay table mid-spin stops the release of the controls; closing it gives them back.
    spinWith(NO_WIN);
    play->showPay();
    rig.engine.advance(6);
    EXPECT_FALSE(pressable("Spin"));
    play->hidePay();
    EXPECT_TRUE(pressable("Spin"));
}

// What came back, and when, does not matter: the controls are locked from the reels' start to their release
// (1 s after the spin's end, 4.5 s without a bonus reel) and free otherwise.
TEST_F(SlotMachineTest, ControlsAreLockedExactlyWhileASpinIsInFlightWhateverCameBack) {
    // `gone`: the seconds of the spin already run.
    auto lockedUntilTheRelease = [&](const char* what, double gone = 0) {
        EXPECT_FALSE(pressable("Spin")) << what;
        EXPECT_FALSE(pressable("bnt_auto")) << what;
        EXPECT_FALSE(pressable("Betup")) << what;
        rig.engine.advance(4.3 - gone);
        EXPECT_FALSE(pressable("Spin")) << what << ": the reels still run";
        rig.engine.advance(0.4);
        EXPECT_TRUE(pressable("Spin")) << what;
        EXPECT_TRUE(pressable("bnt_auto")) << what;
    };
    // A refused answer frees the controls; a valid answer after it (no request) runs locked all the same.
    spinWith(REFUSED);
    EXPECT_TRUE(pressable("Spin"));
    FlowRig::inject(NO_WIN);
    rig.engine.frames(1);
    EXPECT_FALSE(play->reelMotion().done());
    lockedUntilTheRelease("a valid answer after a refused one");

    // A refused answer while the reels of the last one run frees nothing.
    spinWith(NO_WIN);
    FlowRig::inject(REFUSED);
    rig.engine.frames(1);
    lockedUntilTheRelease("a refused answer during a spin");

    // The pay table opened and closed while the reels run gives nothing back before their end.
    spinWith(NO_WIN);
    play->showPay();
    rig.engine.advance(1);
    play->hidePay();
    lockedUntilTheRelease("the pay table during a spin", 1);

    // An answer whose symbols cannot be read answers the request: the controls are free at once.
    spinWith(R"({"evt":"slot","R":"1;2;3;","RW":"1;","Total":77})");
    EXPECT_TRUE(pressable("Spin"));
    EXPECT_FALSE(play->awaitingAnswer());
    EXPECT_EQ(text("Coin"), "$" + Utils::formatNumber(play->balance())) << "no stake taken";
}

TEST_F(SlotMachineTest, AHoldOffersTheAutoChooserWhichClosesAndGivesTheSpinButtonBack) {
    auto press = [](const std::string& path) {
        engine::Node::find("SlotCanvas")->findChild(path)->get<engine::Button>()->invoke();
    };
    auto chooserShown = [&] { return play->numberAuto->activeSelf(); };
    // AUTO opens the chooser and closes it again.
    press("Bar/bnt_auto");
    EXPECT_TRUE(chooserShown());
    press("Bar/bnt_auto");
    EXPECT_FALSE(chooserShown());
    EXPECT_TRUE(play->Spin->activeSelf());

    // Held a second, SPIN gives its place to the chooser; closing the chooser brings SPIN back, pressable.
    play->down();
    rig.engine.advance(1.1);
    play->up();
    EXPECT_FALSE(play->Spin->activeSelf());
    EXPECT_TRUE(chooserShown());
    press("numberAuto/Close");
    EXPECT_FALSE(chooserShown());
    EXPECT_TRUE(play->Spin->activeSelf());
    EXPECT_TRUE(pressable("Spin"));

    // A hold on the locked button of a spin in flight does nothing; a chooser open when a spin starts closes.
    press("Bar/bnt_auto");
    spinWith(NO_WIN);
    EXPECT_FALSE(chooserShown());
    play->down();
    rig.engine.advance(1.2);
    play->up();
    EXPECT_TRUE(play->Spin->activeSelf());
    EXPECT_FALSE(chooserShown());
}

TEST_F(SlotMachineTest, ThePayTableDuringABonusOrAScatterShowLosesNeitherTheGameNorTheFreeSpins) {
    auto litFrames = [&] {
        int lit = 0;
        for (const auto& frame : play->c)
            for (const auto& child : frame->children()) lit += child->activeSelf() && !child->destroyRequested();
        return lit;
    };
    // The bonus show runs from 7.51 s to 10.51 s, then the bonus game opens.
    spinWith(BONUS_LINE_1);
    rig.engine.advance(8);
    ASSERT_GT(litFrames(), 0) << "the bonus show is on";
    play->showPay();
    rig.engine.advance(2.6);
    EXPECT_TRUE(play->miniGame->activeSelf()) << "the bonus game opens behind the pay table";
    EXPECT_EQ(litFrames(), 0);
    play->miniGame->get<BonusControl>()->back();
    rig.engine.frames(2);
    EXPECT_FALSE(pressable("Spin")) << "the pay table is still open";
    play->hidePay();
    EXPECT_TRUE(pressable("Spin"));
    EXPECT_FALSE(pressable("Linesup")) << "within the limits: nine lines already";

    // The scatter show runs from 4.51 s to 7.51 s, then the free spins go out.
    const auto sent = ReeloraScene::spinsSent;
    spinWith(R"({"evt":"slot","R":"1;4;5;6;7;3;8;1;6;9;8;9;3;4;1;","Total":0})");
    rig.engine.advance(5);
    ASSERT_GT(litFrames(), 0) << "the scatter show is on";
    play->showPay();
    rig.engine.advance(3);
    EXPECT_EQ(litFrames(), 0);
    EXPECT_TRUE(play->freeSpinsRunning());
    EXPECT_EQ(ReeloraScene::spinsSent, sent + 2) << "the first free spin went out";
    play->hidePay();
    EXPECT_FALSE(pressable("Spin")) << "the free spin is in flight";
}

// The first scatter win of a visit: a 3 s show, then two free spins; a later one shows 9 and runs ten.
TEST_F(SlotMachineTest, FreeSpinSeriesCountTwoThenTen) {
    const char* scatters = R"({"evt":"slot","R":"1;4;5;6;7;3;8;1;6;9;8;9;3;4;1;","Total":0})";
    auto series = [&](const char* first) {
        const auto sent = ReeloraScene::spinsSent;
        spinWith(first);
        rig.engine.advance(4.6);
        EXPECT_EQ(ReeloraScene::spinsSent, sent + 1);  // the show runs, nothing sent yet
        int answered = 0;
        while (play->freeSpinsRunning() && answered < 20) {
            rig.engine.advance(3.1);
            if (ReeloraScene::spinsSent > sent + 1 + static_cast<std::uint64_t>(answered)) {
                FlowRig::inject(NO_WIN);
                ++answered;
            }
        }
        return answered;
    };
    EXPECT_EQ(series(scatters), 2);
    EXPECT_EQ(play->countScatter, -1);
    EXPECT_EQ(series(scatters), 10);
    EXPECT_EQ(play->NumberScatter->get<engine::Text>()->text(), "9");
}

}  // namespace
