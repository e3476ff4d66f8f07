// Scripted table sessions against devserver at 2, 4 and 9 seats: after each table message the model's state,
// host and crown, ready flags, the ready/start button and every seat's view index are what the table rules say.
// With FERRO_TABLE_TRACE set, each message and the state after it are printed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "base/MessageLog.h"
#include "engine/testing/TestInput.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "support/DevServer.h"
#include "table/TableTestSupport.h"

#include <optional>

#include "table/model/TableGames.h"

namespace {

using table_test::POKER;
using table_test::TIEN_LEN;
using States = std::vector<std::string>;

class TableSession : public table_test::TableTest, public ::testing::WithParamInterface<int> {
  protected:
    int seats() const { return GetParam(); }
    int gameId() const { return seats() == 9 ? POKER : TIEN_LEN; }

    // Nine seats are a Poker table's; its own table is built, so the generic table stands in for it here.
    void SetUp() override {
        TableTest::SetUp();
        if (seats() != 9) return;
        if (const TableGames::Entry* own = TableGames::entryOf(POKER)) poker = *own;
        TableGames::registerGame(POKER, {});
        tables = TableGames::install();
    }
    void TearDown() override {
        if (poker) TableGames::registerGame(POKER, *poker);
        TableTest::TearDown();
    }
    std::optional<TableGames::Entry> poker;

    // One packet handed over; the state after it is kept (and printed when asked).
    void step() {
        ASSERT_TRUE(nextPacket()) << "no packet after: " << (seen.empty() ? "sign-in" : seen.back());
        seen.push_back(describe());
        if (std::getenv("FERRO_TABLE_TRACE")) {
            std::string line;
            for (const auto& l : log.all())
                if (l.find("GameTransportPacket: ") != std::string::npos)
                    line = l.substr(l.find("GameTransportPacket: "));
            std::cout << line << "\n    -> " << seen.back() << "\n";
        }
    }

    // The 3 s after a finish at the Tien Len table, during which no table message is handled, then the state.
    void afterFinishGate() {
        frames(static_cast<int>(3.0 / engine::Time::FIXED_DELTA) + 1);
        seen.push_back(describe());
    }

    // The user presses the ready button (through the pointer, as a user would).
    void pressReady() {
        GameScene* scene = GameApplication::gameScene();
        ASSERT_TRUE(scene && scene->gButton);
        ASSERT_EQ(scene->gButtonState(), GameScene::GButton::Ready);
        EXPECT_TRUE(engine::testing::click(scene->gButton->node()));
    }

    // No log line and no line of the message log carries a player's address.
    void expectNoAddressLogged() {
        for (const auto& line : log.all()) {
            EXPECT_EQ(line.find("sIP"), std::string::npos) << line;
            EXPECT_EQ(line.find("10.20.30."), std::string::npos) << line;
            EXPECT_EQ(line.find("192.168.7."), std::string::npos) << line;
        }
        for (const auto& line : MessageLog::instance().debugsList())
            EXPECT_EQ(line.find("10.20.30."), std::string::npos) << line;
    }

    States seen;
};

// ctable, jtable for every other seat, rtable for every other seat, cctable (the host passes to lan), setting (a
// new stake), the user's ready and its echo, ltable (the last seat leaves), cctable (the user hosts again), a chat
// line.
const std::map<int, States> CREATE = {
    {2,
     {
         "WAITING G:- | create2@0H | invites:1",
         "WAITING G:ready | create2@0Hr lan@2 | invites:1,3",
         "WAITING G:start | create2@0Hr lan@2r | invites:1,3",
         "WAITING G:- | create2@0r lan@2Hr | invites:1,3",
         "WAITING G:ready | create2@0 lan@2Hr | invites:1,3",
         "WAITING G:- | create2@0r lan@2Hr | invites:1,3",
         "WAITING G:- | create2@0r | invites:1",
         "WAITING G:- | create2@0Hr | invites:1",
         "WAITING G:- | create2@0Hr | invites:1",
     }},
    {4,
     {
         "WAITING G:- | create4@0H | invites:1",
         "WAITING G:ready | create4@0Hr lan@2 | invites:1,3",
         "WAITING G:- | create4@0Hr lan@1 minh@2 | invites:3",
         "WAITING G:- | create4@0Hr lan@1 minh@2 hoa@3 | invites:",
         "WAITING G:- | create4@0Hr lan@1r minh@2 hoa@3 | invites:",
         "WAITING G:- | create4@0Hr lan@1r minh@2r hoa@3 | invites:",
         "WAITING G:start | create4@0Hr lan@1r minh@2r hoa@3r | invites:",
         "WAITING G:- | create4@0r lan@1Hr minh@2r hoa@3r | invites:",
         "WAITING G:ready | create4@0 lan@1Hr minh@2 hoa@3 | invites:",
         "WAITING G:- | create4@0r lan@1Hr minh@2 hoa@3 | invites:",
         "WAITING G:- | create4@0r lan@1Hr minh@2 | invites:3",
         "WAITING G:- | create4@0Hr lan@1r minh@2 | invites:3",
         "WAITING G:- | create4@0Hr lan@1r minh@2 | invites:3",
     }},
    {9,
     {
         "WAITING G:- | create9@0H | invites:1",
         "WAITING G:ready | create9@0Hr lan@2 | invites:1,3",
         "WAITING G:- | create9@0Hr lan@1 minh@2 | invites:3",
         "WAITING G:- | create9@0Hr lan@1 minh@2 hoa@3 | invites:4",
         "WAITING G:- | create9@0Hr lan@1 minh@2 hoa@3 khoa@4 | invites:5,6,7,8",
         "WAITING G:- | create9@0Hr lan@1 minh@2 hoa@3 khoa@4 tuan@5 | invites:6,7,8",
         "WAITING G:- | create9@0Hr lan@1 minh@2 hoa@3 khoa@4 tuan@5 mai@6 | invites:7,8",
         "WAITING G:- | create9@0Hr lan@1 minh@2 hoa@3 khoa@4 tuan@5 mai@6 long@7 | invites:8",
         "WAITING G:- | create9@0Hr lan@1 minh@2 hoa@3 khoa@4 tuan@5 mai@6 long@7 ngoc@8 | invites:",
         "WAITING G:- | create9@0Hr lan@1r minh@2 hoa@3 khoa@4 tuan@5 mai@6 long@7 ngoc@8 | invites:",
         "WAITING G:- | create9@0Hr lan@1r minh@2r hoa@3 khoa@4 tuan@5 mai@6 long@7 ngoc@8 | invites:",
         "WAITING G:- | create9@0Hr lan@1r minh@2r hoa@3r khoa@4 tuan@5 mai@6 long@7 ngoc@8 | invites:",
         "WAITING G:- | create9@0Hr lan@1r minh@2r hoa@3r khoa@4r tuan@5 mai@6 long@7 ngoc@8 | invites:",
         "WAITING G:- | create9@0Hr lan@1r minh@2r hoa@3r khoa@4r tuan@5r mai@6 long@7 ngoc@8 | invites:",
         "WAITING G:- | create9@0Hr lan@1r minh@2r hoa@3r khoa@4r tuan@5r mai@6r long@7 ngoc@8 | invites:",
         "WAITING G:- | create9@0Hr lan@1r minh@2r hoa@3r khoa@4r tuan@5r mai@6r long@7r ngoc@8 | invites:",
         "WAITING G:start | create9@0Hr lan@1r minh@2r hoa@3r khoa@4r tuan@5r mai@6r long@7r ngoc@8r | invites:",
         "WAITING G:- | create9@0r lan@1Hr minh@2r hoa@3r khoa@4r tuan@5r mai@6r long@7r ngoc@8r | invites:",
         "WAITING G:ready | create9@0 lan@1Hr minh@2 hoa@3 khoa@4 tuan@5 mai@6 long@7 ngoc@8 | invites:",
         "WAITING G:- | create9@0r lan@1Hr minh@2 hoa@3 khoa@4 tuan@5 mai@6 long@7 ngoc@8 | invites:",
         "WAITING G:- | create9@0r lan@1Hr minh@2 hoa@3 khoa@4 tuan@5 mai@6 long@7 | invites:8",
         "WAITING G:- | create9@0Hr lan@1r minh@2 hoa@3 khoa@4 tuan@5 mai@6 long@7 | invites:8",
         "WAITING G:- | create9@0Hr lan@1r minh@2 hoa@3 khoa@4 tuan@5 mai@6 long@7 | invites:8",
     }},
};

TEST_P(TableSession, CreatedTableFillsReadiesChangesHostAndStakeAndEmpties) {
    test_support::DevServer server("tables.json");
    const std::string me = "create" + std::to_string(seats());
    signIn(server, me, gameId());
    GameScene& scene = openTable();
    const int others = seats() - 1;
    for (int i = 0; i < 1 + 2 * others + 2; ++i) step();  // ctable, jtable and rtable of the others, cctable, setting
    auto g = game();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->stake, 5000);
    EXPECT_EQ(g->ag_min, 50000) << "the stake change gives the minimum gold itself";
    pressReady();
    ASSERT_TRUE(server.waitForRecord([&](const auto&) { return !recorded(server, {R"("evt":"rtable")"}).empty(); }))
        << "the ready request reached the server";
    step();  // the ready echo
    step();  // ltable
    step();  // cctable
    step();  // a chat line from lan, who left at two seats: no one speaks then
    EXPECT_EQ(seen, CREATE.at(seats()));
    if (auto lan = game()->getPlayer("lan")) {
        EXPECT_TRUE(bubbleShown(*lan));
        EXPECT_EQ(bubbleText(*lan), "Chào cả bàn!");
    } else {
        EXPECT_EQ(seats(), 2);
    }
    // The leave button is back a second after the table was made; the information line was typed out.
    frames(60);
    ASSERT_TRUE(scene.buttonLeaveTable);
    EXPECT_TRUE(scene.buttonLeaveTable->activeSelf());
    ASSERT_TRUE(scene.textGameInfo);
    EXPECT_EQ(scene.textGameInfo->text(), "Bàn: 12\nCược: 5K");
    expectNoAddressLogged();
}

// vtable (the user watches a hand with the others), finish (the hand ends; at Tien Len the ready button comes
// after the 3 s of the results), the user's ready and its echo.
const std::map<int, States> WATCH = {
    {2,
     {
         "VIEWING G:- | watch2@0 lan@2Hr | invites:1,3",
         "WAITING G:- | watch2@0 lan@2Hr | invites:1,3",
         "WAITING G:ready | watch2@0 lan@2Hr | invites:1,3",
         "WAITING G:- | watch2@0r lan@2Hr | invites:1,3",
     }},
    {4,
     {
         "VIEWING G:- | watch4@0 lan@1Hr minh@2 hoa@3r | invites:",
         "WAITING G:- | watch4@0 lan@1Hr minh@2 hoa@3 | invites:",
         "WAITING G:ready | watch4@0 lan@1Hr minh@2 hoa@3 | invites:",
         "WAITING G:- | watch4@0r lan@1Hr minh@2 hoa@3 | invites:",
     }},
    {9,
     {
         "VIEWING G:- | watch9@0 lan@1Hr minh@2 hoa@3r khoa@4 tuan@5r mai@6 long@7r ngoc@8 | invites:",
         "WAITING G:ready | watch9@0 lan@1Hr minh@2 hoa@3r khoa@4 tuan@5r mai@6 long@7r ngoc@8 | invites:",
         "WAITING G:ready | watch9@0 lan@1Hr minh@2 hoa@3r khoa@4 tuan@5r mai@6 long@7r ngoc@8 | invites:",
         "WAITING G:- | watch9@0r lan@1Hr minh@2 hoa@3r khoa@4 tuan@5r mai@6 long@7r ngoc@8 | invites:",
     }},
};

TEST_P(TableSession, WatchedHandCountsNoHandAndTheUserPlaysTheNext) {
    test_support::DevServer server("tables.json");
    signIn(server, "watch" + std::to_string(seats()), gameId());
    GameScene& scene = openTable();
    step();  // vtable
    auto g = game();
    ASSERT_TRUE(g && g->thisPlayer);
    EXPECT_EQ(g->players.front(), g->thisPlayer) << "the watcher sits first";
    EXPECT_EQ(g->thisPlayer->sIP(), "0.0.0.0");
    ASSERT_TRUE(scene.controllerControl && scene.controllerControl->gameNotification);
    step();  // finish
    afterFinishGate();
    EXPECT_EQ(GameApplication::user().sovandachoi(), 0) << "a watched hand is not the user's";
    // After a hand the ready timer runs, except at a table whose hands begin without a ready step.
    EXPECT_EQ(g->thisPlayer->viewControl->countingDown(), !g->isAutoReadyGame());
    pressReady();
    step();
    EXPECT_EQ(seen, WATCH.at(seats()));
    EXPECT_FALSE(g->thisPlayer->viewControl->countingDown()) << "ready stops the timer";
    expectNoAddressLogged();
}

// rjtable (the user comes back into a running hand, third of the list), finish, and 3 s later.
const std::map<int, States> REJOIN = {
    {2,
     {
         "PLAYING G:- | lan@2Hr rejoin2@0r | invites:1,3",
         "WAITING G:- | lan@2Hr rejoin2@0 | invites:1,3",
         "WAITING G:ready | lan@2Hr rejoin2@0 | invites:1,3",
     }},
    {4,
     {
         "PLAYING G:- | lan@2Hr minh@3r rejoin4@0r hoa@1r | invites:",
         "WAITING G:- | lan@2Hr minh@3 rejoin4@0 hoa@1 | invites:",
         "WAITING G:ready | lan@2Hr minh@3 rejoin4@0 hoa@1 | invites:",
     }},
    {9,
     {
         "PLAYING G:- | lan@7Hr minh@8r rejoin9@0r hoa@1r khoa@2r tuan@3r mai@4r long@5r ngoc@6r | invites:",
         "WAITING G:- | lan@7Hr minh@8r rejoin9@0r hoa@1r khoa@2r tuan@3r mai@4r long@5r ngoc@6r | invites:",
         "WAITING G:- | lan@7Hr minh@8r rejoin9@0r hoa@1r khoa@2r tuan@3r mai@4r long@5r ngoc@6r | invites:",
     }},
};

TEST_P(TableSession, RejoinedHandResumesPlayingThenCountsAtItsEnd) {
    test_support::DevServer server("tables.json");
    signIn(server, "rejoin" + std::to_string(seats()), gameId());
    GameScene& scene = openTable();
    step();  // rjtable
    EXPECT_TRUE(DB::getInstance().checkOnPlayingGame()) << "the playing mark is stored";
    ASSERT_TRUE(scene.buttonLeaveTable);
    EXPECT_FALSE(scene.buttonLeaveTable->activeSelf()) << "no leaving in the middle of a hand";
    step();  // finish
    afterFinishGate();
    EXPECT_FALSE(DB::getInstance().checkOnPlayingGame());
    EXPECT_EQ(GameApplication::user().sovandachoi(), 1);
    EXPECT_EQ(seen, REJOIN.at(seats()));
    expectNoAddressLogged();
}

INSTANTIATE_TEST_SUITE_P(Seats, TableSession, ::testing::Values(2, 4, 9),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

}  // namespace
