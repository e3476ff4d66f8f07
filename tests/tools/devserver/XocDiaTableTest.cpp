// The demo's Xoc Dia table as a unit, on a clock of its own: the shake and the betting time, the bots' bets and
// withdrawals, the user's bets echoed or refused, the coins and the payout by devserver's own odds, the next round.
#include <gtest/gtest.h>

#include <map>

#include "DemoTableMessages.h"
#include "tools/devserver/XocDiaRules.h"
#include "tools/devserver/XocDiaTable.h"

using devserver::DemoTable;
using devserver::DemoTableConfig;
using devserver::XocDiaTable;
using namespace devserver_test;

namespace {

using Time = DemoTable::Time;
using std::chrono::milliseconds;

DemoTableConfig config(std::uint32_t seed) {
    DemoTableConfig c;
    c.game = 8013;
    c.bots = {"Lan Anh", "Quốc Bảo", "Thu Hà", "Đức Minh"};
    c.user = "me";
    c.botMs = 200;
    c.startMs = 0;
    c.nextHandMs = 4000;
    c.seed = seed;
    return c;
}

TEST(XocDiaRulesOfDevserver, RedFacesGiveTheCodesAndTheDoorsPayTheirOdds) {
    EXPECT_EQ((std::vector<int>{devserver::xocdia::resultCode(0), devserver::xocdia::resultCode(1),
                                devserver::xocdia::resultCode(2), devserver::xocdia::resultCode(3),
                                devserver::xocdia::resultCode(4)}),
              (std::vector<int>{3, 4, 1, 5, 6}));
    struct Case {
        int red;
        std::vector<int> winning;
    };
    for (const Case& c : {Case{0, {1, 3}}, Case{1, {2, 4}}, Case{2, {1}}, Case{3, {2, 5}}, Case{4, {1, 6}}}) {
        std::vector<int> doors;
        for (int d = 0; d <= 7; ++d)
            if (devserver::xocdia::wins(d, c.red)) doors.push_back(d);
        EXPECT_EQ(doors, c.winning) << c.red;
    }
    EXPECT_EQ(devserver::xocdia::odds(1), 1);
    EXPECT_EQ(devserver::xocdia::odds(4), 3);
    EXPECT_EQ(devserver::xocdia::odds(6), 12);
}

class XocDiaDemoTable : public ::testing::Test {
  protected:
    const Time t0 = DemoTable::Clock::now();
    Time at(int ms) const { return t0 + milliseconds(ms); }
};

TEST_F(XocDiaDemoTable, ARoundFromTheShakeToThePayout) {
    for (std::uint32_t seed : {1u, 7u, 26u}) {
        XocDiaTable table(config(seed), seed, t0);
        auto first = take(table);
        ASSERT_EQ(evts(first), std::vector<std::string>{"stable"});
        table.advance(at(0));
        EXPECT_EQ(evts(take(table)), std::vector<std::string>{"startgame"});

        // During the shake nothing is taken.
        say(table, R"({"evt":"bet","M":1000,"N":2})", at(1000));
        auto refused = take(table);
        ASSERT_EQ(refused.size(), 1u);
        EXPECT_EQ(refused[0].evt(), "100");

        // The doors open: the user's bets are echoed with the user's name, as sent.
        table.advance(at(3000));
        say(table, R"({"evt":"bet","M":1000,"N":2})", at(3100));
        say(table, R"({"evt":"bet","M":"2000;500;","N":"1;4;"})", at(3200));
        say(table, R"({"evt":"bet","M":600000,"N":3})", at(3300));  // beyond the user's gold
        say(table, R"({"evt":"bet","M":100,"N":7})", at(3300));     // no such door
        say(table, R"({"evt":"bet","M":"","N":""})", at(3300));     // a double of nothing
        say(table, R"({"evt":"dealer"})", at(3300));
        auto answers = take(table);
        ASSERT_EQ(evts(answers), (std::vector<std::string>{"bet", "bet", "100", "100", "100", "100"}));
        EXPECT_EQ(answers[0].str("N"), "me");
        EXPECT_EQ(answers[0].str("Num"), "2");
        EXPECT_EQ(answers[1].str("Num"), "1;4;");
        EXPECT_EQ(answers[1].str("M"), "2000;500;");
        EXPECT_EQ(table.bets("me"), (std::map<int, std::int64_t>{{1, 2000}, {2, 1000}, {4, 500}}));
        EXPECT_EQ(table.gold("me"), 500000 - 3500);

        // The bots bet (some two at once) and now and then take theirs back; nothing after the doors close.
        table.advance(at(24900));
        int bets = 0;
        for (const auto& m : take(table)) {
            ASSERT_TRUE(m.evt() == "bet" || m.evt() == "unbet") << m.evt();
            EXPECT_NE(m.str("N"), "me");
            if (m.evt() != "bet") continue;
            ++bets;
        }
        EXPECT_GE(bets, 4) << seed;

        // The finish: every seat's change and gold, paid by the odds of the winning doors.
        std::map<std::string, std::int64_t> goldBefore;
        for (const char* name : {"me", "Lan Anh", "Quốc Bảo", "Thu Hà", "Đức Minh"})
            goldBefore[name] = table.gold(name);
        const auto myBets = table.bets("me");
        table.advance(at(25000));
        auto end = take(table);
        ASSERT_EQ(evts(end), std::vector<std::string>{"finish"});
        const int red = table.lastRed();
        EXPECT_EQ(end[0].num("result"), devserver::xocdia::resultCode(red));
        std::int64_t back = 0;
        for (const auto& [door, amount] : myBets)
            if (devserver::xocdia::wins(door, red)) back += amount * (1 + devserver::xocdia::odds(door));
        auto results = end[0].data();
        ASSERT_EQ(results->Size(), 5u);
        for (const auto& r : results->GetArray()) {
            const std::string name = r["N"].GetString();
            EXPECT_EQ(r["AG"].GetInt64(), table.gold(name)) << name;
            if (name == "me") {
                EXPECT_EQ(r["AG"].GetInt64(), goldBefore["me"] + back);
                EXPECT_EQ(r["M"].GetInt64(), back - 3500);
            }
        }
        say(table, R"({"evt":"bet","M":1000,"N":2})", at(25100));
        EXPECT_EQ(evts(take(table)), std::vector<std::string>{"100"}) << "the doors are closed";
        table.advance(at(29000));
        EXPECT_EQ(evts(take(table)), std::vector<std::string>{"startgame"}) << "the next round";
        EXPECT_EQ(table.handsDealt(), 2);
        EXPECT_TRUE(table.bets("me").empty());
    }
}

TEST_F(XocDiaDemoTable, WithNoTimeLimitTheDoorsCloseOnTheUsersFirstBetOnceTheBotsAreDone) {
    DemoTableConfig c = config(7);
    c.botMs = 0;
    c.turnMs = 0;
    c.nextHandMs = 0;
    XocDiaTable table(c, 7, t0);
    take(table);
    table.advance(at(0));
    EXPECT_EQ(evts(take(table)), std::vector<std::string>{"startgame"});
    for (int round = 1; round <= 2; ++round) {
        const int start = (round - 1) * 100000;
        EXPECT_TRUE(table.betting()) << "no shake: the doors open at once";
        // However long the user waits the doors stay open; the bots bet in the first 0.6 s.
        table.advance(at(start + 90000));
        const auto bots = take(table);
        EXPECT_GE(bots.size(), 4u) << "round " << round;
        for (const auto& m : bots) EXPECT_TRUE(m.evt() == "bet" || m.evt() == "unbet") << m.evt();
        EXPECT_TRUE(table.betting()) << "round " << round;
        // Two bets of one moment are both taken; the doors close at the next step.
        say(table, R"({"evt":"bet","M":1000,"N":2})", at(start + 100000 - 1));
        say(table, R"({"evt":"bet","M":500,"N":3})", at(start + 100000 - 1));
        EXPECT_EQ(evts(take(table)), (std::vector<std::string>{"bet", "bet"})) << "round " << round;
        EXPECT_EQ(table.bets("me"), (std::map<int, std::int64_t>{{2, 1000}, {3, 500}}));
        table.advance(at(start + 100000));
        const auto end = evts(take(table));
        ASSERT_GE(end.size(), 2u);
        EXPECT_EQ(std::vector<std::string>(end.begin(), end.begin() + 2),
                  (std::vector<std::string>{"finish", "startgame"}))
            << "the next round at once";
    }
    EXPECT_EQ(table.handsDealt(), 3);
}

TEST_F(XocDiaDemoTable, TheUserTakesBetsBackAndTheSameSeedPlaysTheSameRounds) {
    auto play = [&](std::uint32_t seed) {
        XocDiaTable table(config(seed), seed, t0);
        take(table);
        table.advance(at(3000));
        take(table);
        say(table, R"({"evt":"unbet","N":0})", at(3100));
        EXPECT_EQ(evts(take(table)), std::vector<std::string>{"100"}) << "nothing to take back";
        say(table, R"({"evt":"bet","M":5000,"N":6})", at(3200));
        say(table, R"({"evt":"unbet","N":0})", at(3300));
        auto back = take(table);
        EXPECT_EQ(evts(back), (std::vector<std::string>{"bet", "unbet"}));
        EXPECT_EQ(back[1].str("N"), "me");
        EXPECT_EQ(table.gold("me"), 500000);
        table.advance(at(25000));
        std::vector<std::string> texts = table.takeMessages();
        return texts;
    };
    EXPECT_EQ(play(5), play(5));
    EXPECT_NE(play(5), play(6));
}

// The leave button asks to go at the round's end ("autoExit"): during a round the user goes when it is paid out;
// between rounds, with nothing under way, at once.
TEST_F(XocDiaDemoTable, AskedToLeaveTheUserGoesAtTheRoundsEndOrAtOnceBetweenRounds) {
    struct Case {
        int askedAtMs;
        bool leftAtOnce;
    } cases[] = {{5000, false}, {26000, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.askedAtMs);
        XocDiaTable table(config(7), 7, t0);
        take(table);
        table.advance(at(c.askedAtMs));
        take(table);
        say(table, R"({"evt":"autoExit"})", at(c.askedAtMs));
        EXPECT_EQ(table.userLeft(), c.leftAtOnce);
        table.advance(at(25000));
        EXPECT_TRUE(table.userLeft()) << "by the end of the round";
        EXPECT_EQ(table.handsDealt(), 1) << "no round starts for the user after it";
    }
}

}  // namespace
