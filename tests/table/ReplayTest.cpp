// The replay of a recorded hand: the browser finds devserver's two Tien Len logs and loads one; the table scene
// then feeds its events on an offline table: next, play on the recorded timing (the manual clock), pause that
// stops every tween of the table until play again, next during automatic play, and quit back to the browser.
// Nothing the user does on the replayed table reaches devserver, and afterwards the user and the live
// connection are as they were.
#include <gtest/gtest.h>

#include <thread>

#include "TableTestSupport.h"
#include "app/records/GamesLogs.h"
#include "engine/Tween.h"
#include "engine/services/Http.h"
#include "engine/testing/TestInput.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Text.h"
#include "lobby/logs/ReplayScene.h"
#include "table/replay/ReplayController.h"
#include "table/replay/ReplayTable.h"

namespace {

using namespace table_test;

class ReplayTest : public TableTest {
  protected:
    // Frames (of the manual clock) until `done`, while devserver answers in real time; at most two seconds.
    bool until(const std::function<bool()>& done) {
        return session_test::eventually(
            [&] {
                frames(1);
                return done();
            },
            2000);
    }
    static ReplayController* controller() {
        engine::Node* n = engine::Node::find(ReplayController::NODE);
        return n ? n->get<ReplayController>() : nullptr;
    }
    static std::string status(ReplayController& c) { return c.status->text(); }
};

TEST(ReplaySeatTest, TheRecordersSeatBecomesTheUsersInEveryFieldThatNamesIt) {
    const std::string snapshot =
        R"({"evt":"stable","data":"{\"ArrP\":[{\"N\":\"tuananh\",\"AG\":5},{\"N\":\"tuananh2\",\"AG\":6}]}"})";
    EXPECT_EQ(
        ReplayController::withSeatOf(snapshot, "tuananh", "lananh"),
        R"({"evt":"stable", "data":"{\"ArrP\":[ {\"N\":\"lananh\", \"AG\":5}, {\"N\":\"tuananh2\", \"AG\":6} ]}"})")
        << "a name that only holds the recorder's stays another player's";
    EXPECT_EQ(
        ReplayController::withSeatOf(R"({"evt":"dc","N":"tuananh","NN":"Thu Hà","Arr":[1,2]})", "tuananh", "lananh"),
        R"({"evt":"dc", "N":"lananh", "NN":"Thu Hà", "Arr":[ 1, 2 ]})");
    // No recorder named: fed as recorded.
    EXPECT_EQ(ReplayController::withSeatOf(R"({"evt":"dc","N":""})", "", "lananh"), R"({"evt":"dc","N":""})");
}

TEST_F(ReplayTest, PlaysARecordedHandOnAnOfflineTableAndLeavesTheLiveOneAsItWas) {
    test_support::DevServer server("gamelogs.json", "demo");
    signIn(server, "lananh", TIEN_LEN);
    connection->tableId = 77;
    User& user = GameApplication::user();
    GameApplication::boot.url_receivegamelog = server.webHost() + "/gamelog/search";
    GameApplication::boot.url_receivelogs = server.webHost() + "/gamelog/events";

    // The browser: the search of the user and game, then the second hand's events.
    engine::Scenes::load(GameApplication::REPLAYSCENE);
    frames(2);
    auto* browser = dynamic_cast<ReplayScene*>(SuperScene::instance());
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->playername->text(), "lananh");
    EXPECT_EQ(browser->gameid->text(), "8005");
    EXPECT_FALSE(browser->start_->interactable());
    browser->findGames();
    ASSERT_TRUE(until([&] { return browser->contentView->childCount() == 2; }));
    EXPECT_EQ(browser->contentView->childAt(1).findChild("Text")->get<engine::Text>()->text(),
              "tl-20240518-2031 logcount: 21 reported: True");
    ASSERT_TRUE(engine::testing::click(browser->contentView->childAt(1)));
    ASSERT_TRUE(until([&] { return browser->start_->interactable(); }));
    const std::string facts = browser->info->text();
    EXPECT_NE(facts.find("logs count: 21\nduration: 00:00:32"), std::string::npos) << facts;
    EXPECT_EQ(facts.find("10.0.8.21"), std::string::npos) << "the game server's address is never shown";

    const std::size_t framesBefore = server.recordLines().size();
    ASSERT_TRUE(engine::testing::click(browser->start_->node()));
    ASSERT_TRUE(until([] { return GameApplication::gameScene() && controller() && controller()->replaying(); }));
    ReplayController& replay = *controller();
    auto offline = ReplayTable::standIn();
    ASSERT_TRUE(offline);
    EXPECT_EQ(GameApplication::connection(), offline);
    EXPECT_EQ(status(replay), "0:32\n0/21");
    EXPECT_FALSE(replay.btnReportErr->node().activeInHierarchy());

    // Next: the snapshot, with the recorder's seat as the user's, and the deal.
    replay.onNext();
    replay.onNext();
    ASSERT_TRUE(game());
    ASSERT_TRUE(game()->thisPlayer);
    EXPECT_EQ(game()->thisPlayer->name, "lananh");
    EXPECT_EQ(game()->players.size(), 4u);
    EXPECT_EQ(offline->tableId, ReplayTable::TABLE_ID);
    EXPECT_EQ(connection->tableId, 77) << "the live connection's table stays its own";
    EXPECT_EQ(status(replay), "0:1/0:32\n2/21");

    // Play: the next event at once, the one after it on its recorded time (1.9 s later).
    replay.onPlay();
    EXPECT_EQ(replay.logindex, 3);
    EXPECT_EQ(replay.play->node().get<engine::Image>()->sprite(), "sp_pause");
    engine->advance(1.05);
    EXPECT_EQ(replay.logindex, 3);
    EXPECT_EQ(status(replay), "0:4/0:32\n3/21") << "the clock runs during the wait";
    engine->advance(0.9);
    EXPECT_EQ(replay.logindex, 4);

    // Pause stops every tween of the table, the replay's wait too, until play again.
    engine::Node& probe = engine::Node::create("Probe");
    engine::Tween::moveLocalX(probe, 100, 1.0f);
    replay.onPlay();
    EXPECT_TRUE(engine->gamePaused());
    EXPECT_EQ(replay.play->node().get<engine::Image>()->sprite(), "sp_play");
    engine->advance(3.0);
    EXPECT_EQ(probe.transform().localPosition().x, 0);
    EXPECT_EQ(replay.logindex, 4);
    replay.onPlay();
    EXPECT_FALSE(engine->gamePaused());
    engine->advance(0.5);
    EXPECT_GT(probe.transform().localPosition().x, 0);
    engine->advance(1.2);
    EXPECT_EQ(replay.logindex, 5) << "the wait resumes where it stopped";

    // Next during the wait: fed at once, and automatic play stops.
    replay.onNext();
    EXPECT_EQ(replay.logindex, 6);
    EXPECT_FALSE(replay.autoHandleNext);
    EXPECT_EQ(replay.play->node().get<engine::Image>()->sprite(), "sp_play");
    engine->advance(5.0);
    EXPECT_EQ(replay.logindex, 6);

    // What the user does on the replayed table goes nowhere.
    GameApplication::gameScene()->send_leaveTable();
    GameApplication::gameScene()->showReadyButton();
    ASSERT_TRUE(engine::testing::click(GameApplication::gameScene()->gButton->node()));
    while (replay.logindex < 21) replay.onNext();  // to the finish
    EXPECT_EQ(user.sovandachoi(), 1) << "the replayed finish counts on the table";
    replay.onNext();
    EXPECT_EQ(replay.logindex, 21) << "nothing after the last";
    session_test::SessionTest::finishJobs();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(server.recordLines().size(), framesBefore) << "no frame reached devserver during the replay";

    // Quit: back to the browser, on the live connection, with the user as before.
    replay.onQuit();
    ASSERT_TRUE(until([] { return engine::Scenes::current() == GameApplication::REPLAYSCENE; }));
    EXPECT_FALSE(GamesLogs::IN_REPLAY_MODE);
    EXPECT_FALSE(ReplayTable::active());
    EXPECT_FALSE(engine->gamePaused());
    EXPECT_EQ(GameApplication::connection(), connection);
    EXPECT_EQ(connection->tableId, 77);
    EXPECT_EQ(user.ag, 500000);
    EXPECT_EQ(user.sovandachoi(), 0);
    EXPECT_EQ(user.name, "lananh");
    GamesLogs::reset();
    // The web requests' kept-alive connections close before devserver goes, which would otherwise wait for them.
    engine->setHttpOptions(engine::HttpOptions{});
}

TEST_F(ReplayTest, ALiveTableOffersTheErrorReportOnlyOnceItsLogHasAnId) {
    offlineTable(TIEN_LEN, "lananh");
    GamesLogs::newLog();
    openTable();
    ReplayController& live = *controller();
    EXPECT_FALSE(live.replaying());
    EXPECT_FALSE(live.play->node().activeInHierarchy());
    frames(1);
    EXPECT_FALSE(live.btnReportErr->node().activeInHierarchy())
        << "a log the service has not named cannot be flagged: the button, which would do nothing, does not show";
    GamesLogs::currentGame.id = "a1";
    const std::string address = GameApplication::boot.url_playerReportErr;
    GameApplication::boot.url_playerReportErr = "";
    frames(1);
    EXPECT_FALSE(live.btnReportErr->node().activeInHierarchy()) << "no service to ask";
    // A port nothing listens on: the request fails.
    GameApplication::boot.url_playerReportErr = "http://127.0.0.1:9/playerReportErr";
    frames(1);
    EXPECT_TRUE(live.btnReportErr->node().activeInHierarchy());
    EXPECT_TRUE(live.btnReportErr->interactable());
    // A press shows at once that it was taken: the button is off until the service answers, or fails to.
    live.btnReportErr->invoke();
    EXPECT_FALSE(live.btnReportErr->interactable());
    EXPECT_TRUE(session_test::eventually(
        [&] {
            frames(1);
            return live.btnReportErr->interactable();
        },
        3000));
    EXPECT_EQ(live.textBtnReportErr->plainText(), ReplayController::REPORT);
    GameApplication::boot.url_playerReportErr = address;
    GamesLogs::reset();
}

}  // namespace
