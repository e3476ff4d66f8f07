#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/dialogs/SDialog.h"
#include "app/records/RouletteEventSink.h"
#include "app/scene/SuperScene.h"
#include "app/session/SessionFlow.h"
#include "engine/Scenes.h"
#include "engine/Tween.h"
#include "engine/testing/TestInput.h"
#include "engine/widgets/Animator.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "roulette/Ball.h"
#include "roulette/ChipStore.h"
#include "roulette/Manage.h"
#include "roulette/ResultDisplay.h"
#include "roulette/RouletteTable.h"
#include "roulette/Statistic.h"
#include "roulette/UserInfo.h"
#include "session/routing/ServiceTransportPacketProcessor.h"
#include "table/TableTestSupport.h"

namespace {

using namespace Roulette;
constexpr int ROULETTE = 9006;

// The roulette scene against devserver: the user's clicks go through the real pointer path (the board's cells
// under the camera's tilt included), and the server's answers through the connection's pump.
class RouletteGame : public table_test::TableTest {
  protected:
    void SetUp() override {
        TableTest::SetUp();
        probes->autoAnswer = true;  // a round runs longer than the ping's time limit
        shell = ServiceTransportPacketProcessor::rows(SessionFlow::serviceRows());
    }
    void TearDown() override {
        shell.reset();
        SuperScene::previousScene.reset();
        TableTest::TearDown();
    }

    void enter(const test_support::DevServer& server, const std::string& account) {
        signIn(server, account, ROULETTE);
        SuperScene::previousScene = GameApplication::HOMESCENE;
        open();
        connection->unLockProcessing();
        // The sign-in answer.
        ASSERT_TRUE(nextPacket());
    }
    void open() {
        engine::Scenes::load(GameApplication::ROULETTE);
        frames(3);
        ASSERT_NE(manage(), nullptr);
    }
    static engine::Node* canvas() { return engine::Node::find(RouletteTable::CANVAS); }
    static Manage* manage() {
        engine::Node* c = canvas();
        engine::Node* n = c ? c->findChild(RouletteTable::CONTROLLER) : nullptr;
        return n ? n->get<Manage>() : nullptr;
    }
    static UserInfo& panel() { return *manage()->Player; }
    static engine::Node& cell(const std::string& name) {
        return *canvas()->findChild(std::string(RouletteTable::CAMERA) + "/" + RouletteTable::TABLE + "/Cells/" + name);
    }
    static bool click(engine::Node& node) { return engine::testing::click(node); }
    static bool press(const std::string& path) {
        engine::Node* n = canvas()->findChild(path);
        return n && n->activeInHierarchy() && engine::testing::click(*n);
    }
    static std::string text(const engine::Ref<engine::Text>& t) { return t ? t->plainText() : "?"; }
    static bool shown(const char* path) {
        engine::Node* n = canvas()->findChild(path);
        return n && n->activeInHierarchy();
    }
    // Runs game time in fixed steps, handing over packets as they come (one per step).
    void play(double seconds) { engine->advance(seconds, engine::Time::FIXED_DELTA); }
    // Plays the show until the table has sent the end of its `n`th spin, and not a frame more: the answer and the
    // 3 s pause it starts then come in the steps the test runs next, however late the answer arrives on a loaded
    // machine (a fixed `play` could run past the pause before the test looks at it).
    bool playUntilTheEndIsSent(int n) {
        for (double t = 0; t < 30; t += engine::Time::FIXED_DELTA) {
            if (manage()->finishesSent() >= n) return true;
            frames(1);
        }
        return false;
    }
    bool awaitPacket() {
        return session_test::eventually([&] { return connection->queuedPackets() > 0; }, 5000);
    }
    // Runs fixed steps until `done` holds: the answers arrive meanwhile. It gives up only when both 5 s of real
    // time (for the answers) and 10 s of table time (for a count-up, however slow each frame is on a loaded
    // machine) have gone by.
    bool until(const std::function<bool()>& done) {
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        for (int frame = 0; !done(); ++frame) {
            if (std::chrono::steady_clock::now() > limit && frame * engine::Time::FIXED_DELTA > 10) return false;
            frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    int sent(const test_support::DevServer& server, const std::string& evt) const {
        return static_cast<int>(server.recordLinesWith({"\"evt\":\"" + evt + "\""}).size());
    }

    engine::Subscription shell;
};

TEST_F(RouletteGame, ARoundFromTheFirstChipToTheNextBet) {
    test_support::DevServer server("roulette.json");
    enter(server, "rl");
    EXPECT_EQ(EventSink::handlerCount(), 19u);
    EXPECT_EQ(text(panel().goldTrans), "500,000");
    EXPECT_EQ(manage()->m_UnitBet, 100) << "the high ladder's first chip";
    EXPECT_EQ(text(panel().bt_chips[4]->node().getInChildren<engine::Text>()), "10K");

    // The first click brings the camera to the board and places nothing.
    ASSERT_TRUE(click(cell("Cell_17")));
    EXPECT_TRUE(manage()->chipStore->dict.empty());
    play(1.2);
    ASSERT_TRUE(click(cell("Cell_17")));
    ASSERT_TRUE(click(cell("Red")));
    EXPECT_EQ(text(panel().betTrans), "1,900");
    EXPECT_EQ(text(panel().goldTrans), "498,100");
    EXPECT_TRUE(panel().spinBtn->interactable());

    ASSERT_TRUE(press("Bottom/Spin"));
    ASSERT_TRUE(server.waitForRecord([&](const auto&) { return sent(server, "rlm") == 1; }));
    EXPECT_EQ(server.recordLinesWith({"\"Num\":\"17;1;3;5;7;9;12;14;16;18;19;21;23;25;27;30;32;34;36;\""}).size(), 1u);
    EXPECT_EQ(server
                  .recordLinesWith(
                      {"\"OV\":\"100;100;100;100;100;100;100;100;100;100;100;100;100;100;100;100;100;100;100;\""})
                  .size(),
              1u);
    EXPECT_FALSE(panel().spinBtn->interactable());
    ASSERT_TRUE(click(cell("Cell_5")));
    EXPECT_EQ(manage()->chipStore->getTotal(), 1900) << "no bets while spinning";

    ASSERT_TRUE(until([] { return manage()->m_IdMatch == 1; }));
    EXPECT_EQ(GameApplication::user().ag, 498100);
    EXPECT_EQ(manage()->statistic->getCurrent(), 17);

    // The camera dips, the ball runs and stops, 2 s, the camera comes back, the result; "frl" 3 s after that.
    play(1.5);
    EXPECT_EQ(manage()->camera->currentClip(), "CamForward");
    ASSERT_TRUE(playUntilTheEndIsSent(1));
    ASSERT_TRUE(server.waitForRecord([&](const auto&) { return sent(server, "frl") == 1; }));
    EXPECT_EQ(server.recordLinesWith({"\"evt\":\"frl\"", "\"id\":1"}).size(), 1u);
    const Statistic& history = *manage()->statistic;
    EXPECT_EQ(history.rows[0]->findChild("col1")->get<engine::Text>()->plainText(), "17") << "a black number";

    // The win: 36 x 100 on 17 (the red bet lost), counted up in 1 s; the board empties, the rebets are offered.
    ASSERT_TRUE(until([] { return GameApplication::user().ag != 498100; }));
    EXPECT_EQ(GameApplication::user().ag, 501700);
    EXPECT_EQ(text(panel().goldTrans), "501,700");
    EXPECT_TRUE(connection->getpauseReceiving()) << "the 3 s pause";
    play(1.1);
    EXPECT_EQ(text(panel().winTrans), "3,600");
    EXPECT_EQ(text(panel().betTrans), "0");
    EXPECT_TRUE(shown("Bottom/Rebet"));
    EXPECT_FALSE(shown("Bottom/Spin"));
    play(2.0);
    EXPECT_FALSE(connection->getpauseReceiving());

    // The next round: the last spin's bets again and spun at once; devserver draws 5 (red wins). Its answer waits
    // until the gift below has been handled, however soon it arrives.
    connection->lockProcessing();
    ASSERT_TRUE(press("Bottom/RebetSpin"));
    ASSERT_TRUE(server.waitForRecord([&](const auto&) { return sent(server, "rlm") == 2; }));
    EXPECT_EQ(text(panel().goldTrans), "499,800");
    // A gift while spinning: the dialog, and the gold shown stays the user's gold less the stakes.
    ServiceTransportPacketProcessor::inject(R"({"evt":"am","M":1000})");
    EXPECT_EQ(SuperScene::instance()->dialogInstance->content->text(), "Bạn được tặng 1,000 Gold");
    EXPECT_EQ(text(panel().goldTrans), "500,800");
    SuperScene::instance()->dismissDialog();  // the dialog holds the scene below it until its OK
    connection->unLockProcessing();
    ASSERT_TRUE(until([] { return manage()->m_IdMatch == 2; }));
    ASSERT_TRUE(playUntilTheEndIsSent(2));
    ASSERT_TRUE(server.waitForRecord([&](const auto&) { return sent(server, "frl") == 2; }));
    ASSERT_TRUE(until([] { return !manage()->m_Spinning; }));
    EXPECT_EQ(GameApplication::user().ag, 499800 + 3600) << "devserver's gold after the stake, and the win";

    // Leaving in the pause: the home scene, and the connection takes packets again 3 s later.
    ASSERT_TRUE(connection->getpauseReceiving());
    ASSERT_TRUE(press("Header/Settings"));
    frames(2);
    EXPECT_EQ(EventSink::handlerCount(), 0u);
    play(3.1);
    EXPECT_FALSE(connection->getpauseReceiving());

    // Entering again leaves one handler per event.
    open();
    EXPECT_EQ(EventSink::handlerCount(), 19u);
}

// The table keeps the user's gold in 64 bits: past 2^31 it shows whole, and a gift adds to it whole.
TEST_F(RouletteGame, GoldPast32BitsShowsAndStaysWhole) {
    test_support::DevServer server("roulette.json");
    enter(server, "rl");
    ServiceTransportPacketProcessor::inject(R"({"evt":"uag","ag":3000000000,"ov":0,"vip":1})");
    open();
    EXPECT_EQ(text(panel().goldTrans), "3,000,000,000");
    ServiceTransportPacketProcessor::inject(R"({"evt":"am","M":"2147483648"})");
    EXPECT_EQ(SuperScene::instance()->dialogInstance->content->text(), "Bạn được tặng 2,147,483,648 Gold");
    EXPECT_EQ(GameApplication::user().ag, 5'147'483'648);
    EXPECT_EQ(text(panel().goldTrans), "5,147,483,648");
}

TEST_F(RouletteGame, OddAnswersChangeNothingAtTheTable) {
    test_support::DevServer server("roulette-odd.json");
    enter(server, "rlodd");
    // An answer with no spin pending: the router takes its gold, the table plays nothing.
    ASSERT_TRUE(awaitPacket());
    frames(1);
    EXPECT_EQ(GameApplication::user().ag, 499000);
    EXPECT_TRUE(manage()->statistic->empty());
    EXPECT_FALSE(engine::Tween::isTweening(manage()->ball->node())) << "no ball runs";

    ASSERT_TRUE(click(cell("Cell_17")));
    play(1.2);
    ASSERT_TRUE(click(cell("Split_17_20")));
    ASSERT_TRUE(click(cell("Cell_17")));
    // The two answers are held until both have come, so that each is handled in a frame of its own below.
    connection->lockProcessing();
    ASSERT_TRUE(press("Bottom/Spin"));
    ASSERT_TRUE(server.waitForRecord([&](const auto&) { return sent(server, "rlm") == 1; }));
    EXPECT_EQ(server.recordLinesWith({"\"OV\":\"200;100;\"", "\"Num\":\"17;20;\""}).size(), 1u);

    // The spin's answer, then the same answer again: only the first is played.
    ASSERT_TRUE(session_test::eventually([&] { return connection->queuedPackets() >= 2; }, 5000));
    connection->unLockProcessing();
    frames(3);
    EXPECT_EQ(std::vector<int>(manage()->statistic->list.begin(), manage()->statistic->list.end()),
              std::vector<int>{17});
    EXPECT_EQ(manage()->m_IdMatch, 92);
    ASSERT_TRUE(playUntilTheEndIsSent(1));
    ASSERT_TRUE(server.waitForRecord([&](const auto&) { return sent(server, "frl") == 1; }));

    // The win, then (after the pause) the gift.
    ASSERT_TRUE(until([] { return text(panel().goldTrans) == "499,700"; }))
        << text(panel().goldTrans) << " shown, the user has " << GameApplication::user().ag;
    ASSERT_TRUE(awaitPacket());
    frames(10);
    EXPECT_EQ(GameApplication::user().ag, 499700) << "the gift waits for the pause";
    play(3.1);
    EXPECT_EQ(sent(server, "frl"), 1) << "one end of show per spin";
    ASSERT_TRUE(until([] { return GameApplication::user().ag == 500700; }));
    EXPECT_EQ(text(panel().goldTrans), "500,700");
    EXPECT_EQ(SuperScene::instance()->dialogInstance->content->text(), "Bạn được tặng 1,000 Gold");
    SuperScene::instance()->dismissDialog();
    frames(2);

    // A spin answered only after the user left: the gold changes, nothing else runs.
    ASSERT_TRUE(press("Bottom/RebetSpin"));
    ASSERT_TRUE(server.waitForRecord([&](const auto&) { return sent(server, "rlm") == 2; }));
    ASSERT_TRUE(press("Header/Settings"));
    frames(2);
    EXPECT_EQ(EventSink::handlerCount(), 0u);
    ASSERT_TRUE(until([] { return GameApplication::user().ag == 400000; }));
}

TEST_F(RouletteGame, ANumberOffTheWheelEndsItsSpinWithTheServersGoldAndTheTableBetsAgain) {
    test_support::DevServer server("roulette-offwheel.json");
    enter(server, "rloff");
    ASSERT_TRUE(click(cell("Cell_17")));
    play(1.2);
    ASSERT_TRUE(click(cell("Cell_17")));
    ASSERT_TRUE(click(cell("Red")));
    ASSERT_TRUE(press("Bottom/Spin"));
    ASSERT_TRUE(server.waitForRecord([&](const auto&) { return sent(server, "rlm") == 1; }));

    // 37: no ball, no history; the end of that spin goes out at once, the notice names the number and the gold.
    ASSERT_TRUE(until([] { return !manage()->m_Spinning; }));
    EXPECT_FALSE(engine::Tween::isTweening(manage()->ball->node())) << "no ball runs";
    EXPECT_TRUE(manage()->statistic->empty());
    ASSERT_TRUE(server.waitForRecord([&](const auto&) { return sent(server, "frl") == 1; }));
    EXPECT_EQ(server.recordLinesWith({"\"evt\":\"frl\"", "\"id\":91"}).size(), 1u);
    ASSERT_NE(SuperScene::instance()->dialogInstance, nullptr);
    EXPECT_EQ(SuperScene::instance()->dialogInstance->content->text(),
              "Lượt quay lỗi: máy chủ trả về số 37, không có trên bàn. Số dư của bạn: 498,000 Gold.");
    EXPECT_EQ(text(panel().goldTrans), "498,000");
    EXPECT_EQ(text(panel().betTrans), "0");
    EXPECT_TRUE(shown("Bottom/Rebet")) << "the stakes of that spin can be bet again";
    SuperScene::instance()->dismissDialog();

    // The server's finish answer for that spin only keeps the gold; the table takes a chip at once (the camera
    // is still over the board) and spins again, and the server answers.
    ASSERT_TRUE(until([] { return GameApplication::user().ag == 498000 && !manage()->m_Spinning; }));
    frames(5);
    ASSERT_TRUE(click(cell("Cell_5")));
    EXPECT_EQ(manage()->chipStore->getTotal(), 100);
    EXPECT_EQ(text(panel().goldTrans), "497,900");
    connection->lockProcessing();
    ASSERT_TRUE(press("Bottom/Spin"));
    ASSERT_TRUE(server.waitForRecord([&](const auto&) { return sent(server, "rlm") == 2; }));
    // A finish answer before this spin's own answer cannot be this spin's: the spin goes on.
    ServiceTransportPacketProcessor::inject(R"({"evt":"frl","AG":0})");
    EXPECT_TRUE(manage()->m_Spinning);
    connection->unLockProcessing();
    ASSERT_TRUE(until([] { return manage()->m_IdMatch == 92; }));
    EXPECT_EQ(manage()->statistic->getCurrent(), 17);
    EXPECT_TRUE(engine::Tween::isTweening(manage()->ball->node())) << "the ball runs for a number on the wheel";
}

TEST_F(RouletteGame, WithoutASignedInUserTheSceneGoesToTheLogin) {
    GameApplication::setConnection(nullptr);
    engine::Scenes::load(GameApplication::ROULETTE);
    frames(3);
    EXPECT_EQ(engine::Scenes::current(), GameApplication::LOGINSCENE);
}

}  // namespace
