// The demo's Sam table as a unit, on a clock of its own: the deal of ten cards, the declaration (the bots decline,
// the user declares, declines or lets the time run out), a hand to its finish by the bots' own answers, the
// one-card notice, and a Sam caught with its settlement.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "DemoTableMessages.h"
#include "tools/devserver/SamRules.h"
#include "tools/devserver/SamTable.h"

using devserver::DemoTable;
using devserver::DemoTableConfig;
using devserver::SamTable;
using namespace devserver_test;

namespace {

using Time = DemoTable::Time;
using Codes = DemoTable::Codes;
using std::chrono::milliseconds;

// Drives a SamTable directly, with no server or socket: the tests hand it client messages with
// say, move its clock with advance and collect what it sent with take. Time is passed in, so a
// deadline is reached by naming a later instant instead of sleeping. The constructor only
// announces the table, and the first advance deals and lets the bots answer, so a test advances
// once before the user can declare. After the user's answer, playOut carries the hand to its
// finish, and the tests then check the settlement list against the messages that led to it.
const std::vector<std::string> SEATS = {"Lan Anh", "Quốc Bảo", "me", "Thu Hà"};

// The bot and start delays are 0 so that one advance to the same instant deals and plays every bot
// move due. The long wait before the next hand keeps a second deal out of the messages under test.
// No stake is set here, so the sums of 100 a card expected below rest on the config's default.
DemoTableConfig config(int turnMs = 0) {
    DemoTableConfig c;
    c.game = 8012;
    c.bots = {"Lan Anh", "Quốc Bảo", "Thu Hà"};
    c.user = "me";
    c.botMs = 0;
    c.turnMs = turnMs;
    c.startMs = 0;
    c.nextHandMs = 60000;
    return c;
}

std::string asam(const char* sam) {
    return std::string(R"({"evt":"asam","N":"me","sam":")") + sam + "\"}";
}

class SamTableTest : public ::testing::Test {
  protected:
    // The user plays as a bot would until the finish; returns every message, the finish last.
    std::vector<Message> playOut(SamTable& table) {
        // Messages pile up over the rounds because the settlement checks need the whole hand, not
        // just its last batch.
        std::vector<Message> all;
        // The bound turns a hand that never ends into a failure instead of an endless loop.
        for (int moves = 0; moves < 200; ++moves) {
            table.advance(t0);
            // This also collects what the user's move of the previous round caused, since say
            // leaves its messages waiting for the next take.
            for (auto& m : take(table)) all.push_back(m);
            if (!all.empty() && all.back().evt() == "finish") return all;
            // With no bot delay, advance should stop only at the user's turn or at the finish; any
            // other seat on turn means the table is stuck.
            if (table.turn() != "me") {
                ADD_FAILURE() << "the bots wait for nothing but the user";
                return all;
            }
            // An empty answer means nothing in the hand is to be played on the cards on the table,
            // and is sent as the pass "cc".
            const Codes answer = devserver::sam::botAnswer(table.hand("me"), table.onTable());
            say(table, answer.empty() ? R"({"evt":"cc"})" : playText(answer), t0);
        }
        ADD_FAILURE() << "no finish";
        return all;
    }

    // A fixed instant, so that every deadline is exact and no test depends on the real clock.
    Time t0 = Time{} + std::chrono::hours(1);
};

TEST_F(SamTableTest, DealsTenCardsAndTheDeclarationNamesWhoPlaysFirst) {
    SamTable table(config(), 7, t0);
    EXPECT_EQ(evts(take(table)), std::vector<std::string>{"stable"});
    table.advance(t0);
    auto messages = take(table);
    ASSERT_EQ(evts(messages), (std::vector<std::string>{"lc", "asam", "asam", "asam"}));
    EXPECT_EQ(messages[0].codes("Arr"), table.hand("me"));
    std::set<int> all;
    for (const auto& name : SEATS) {
        EXPECT_EQ(table.hand(name).size(), 10u) << name;
        all.insert(table.hand(name).begin(), table.hand(name).end());
    }
    // The set drops duplicates, so one card dealt to two seats would leave 39 of the 4 x 10.
    EXPECT_EQ(all.size(), 40u) << "no card dealt twice";
    for (std::size_t i = 1; i < messages.size(); ++i) EXPECT_EQ(messages[i].num("sam"), 1) << "the bots decline";
    EXPECT_TRUE(table.declaring());
    EXPECT_EQ(table.turn(), "") << "nobody plays while the seats answer";
    // A play sent before the declaration ends must be refused with "100" and must not end it.
    say(table, R"({"evt":"dc","Arr":[1]})", t0);
    EXPECT_EQ(evts(take(table)), std::vector<std::string>{"100"});

    // Only "1" (decline) and "2" (declare) are answers; the refused "3" leaves the user free to
    // answer properly next.
    say(table, asam("3"), t0);
    EXPECT_EQ(evts(take(table)), std::vector<std::string>{"100"}) << "an answer that is neither";
    say(table, asam("1"), t0);
    auto concluded = take(table);
    ASSERT_EQ(evts(concluded), (std::vector<std::string>{"asam", "sdc"}));
    EXPECT_EQ(concluded[0].str("N"), "me");
    EXPECT_EQ(concluded[1].num("sam"), 0);
    EXPECT_EQ(concluded[1].str("N"), messages[0].str("NName")) << "without a Sam the leader of the deal plays first";
    EXPECT_FALSE(table.declaring());
    say(table, asam("2"), t0);
    EXPECT_EQ(evts(take(table)), std::vector<std::string>{"100"}) << "the declaration is over";
}

TEST_F(SamTableTest, AHandWithoutSamToItsFinishAndTheOneCardNotices) {
    for (std::uint32_t seed : {1u, 4u, 9u}) {
        SCOPED_TRACE(seed);
        SamTable table(config(), seed, t0);
        table.advance(t0);
        take(table);
        say(table, asam("1"), t0);
        std::map<std::string, std::int64_t> before;
        // Taken after the declaration and before the first play, so that AG at the finish must
        // equal this plus M.
        for (const auto& name : SEATS) before[name] = table.gold(name);
        const auto all = playOut(table);
        ASSERT_FALSE(all.empty());
        auto list = all.back().data();
        ASSERT_TRUE(list->IsArray());
        ASSERT_EQ(list->Size(), 4u);
        const auto& winner = (*list)[0];
        EXPECT_EQ(winner["V"].GetInt(), 0);
        EXPECT_EQ(winner["ArrCard"].Size(), 0u);
        std::int64_t total = 0;
        for (const auto& e : list->GetArray()) {
            total += e["M"].GetInt64();
            EXPECT_EQ(e["AG"].GetInt64(), before.at(e["N"].GetString()) + e["M"].GetInt64());
            // Entries are told apart by address: the winner is the list's first element, and the
            // loop visits that same object.
            if (&e != &winner) {
                EXPECT_EQ(e["V"].GetInt(), 10);
                // Losers left with 4, 7 and 2 cards pay 400, 700 and 200, and the zero total below
                // then makes the winner's M 1300.
                EXPECT_EQ(e["M"].GetInt64(), -std::int64_t(e["ArrCard"].Size()) * 100) << "the stake a card left";
            }
        }
        EXPECT_EQ(total, 0);
        // Every seat that came down to one card was announced, once per time it did.
        std::map<std::string, int> held;
        for (const auto& name : SEATS) held[name] = 10;
        int notices = 0, expected = 0;
        for (const auto& m : all) {
            if (m.evt() == "dc") {
                held[m.str("N")] -= static_cast<int>(m.codes("Arr").size());
                // Only a play that leaves exactly one card counts: a pair from three cards does, a
                // pair that empties the hand does not.
                if (held[m.str("N")] == 1) ++expected;
            }
            if (m.evt() == "bao") ++notices;
        }
        EXPECT_EQ(notices, expected);
    }
}

// The user declares and plays as a bot would, leading low: the first bot that plays catches the Sam, the hand
// ends there and the declarer pays it 20 stakes for each other seat.
TEST_F(SamTableTest, ACaughtSamEndsTheHandAndTheDeclarerPaysTheCatcher) {
    for (std::uint32_t seed : {2u, 5u}) {
        SCOPED_TRACE(seed);
        SamTable table(config(), seed, t0);
        table.advance(t0);
        take(table);
        say(table, asam("2"), t0);
        auto concluded = take(table);
        ASSERT_EQ(evts(concluded), (std::vector<std::string>{"asam", "sdc"}));
        EXPECT_EQ(concluded[0].num("sam"), 2);
        EXPECT_EQ(concluded[1].num("sam"), 1);
        EXPECT_EQ(concluded[1].str("N"), "me") << "the declarer plays first";
        EXPECT_EQ(table.declarer(), "me");
        const auto all = playOut(table);
        ASSERT_FALSE(all.empty());
        auto list = all.back().data();
        std::map<std::string, const rapidjson::Value*> entry;
        // The map points into the parsed list, so list has to stay alive as long as entry is used.
        for (const auto& e : list->GetArray()) entry[e["N"].GetString()] = &e;
        const auto& mine = *entry.at("me");
        ASSERT_EQ(mine["V"].GetInt(), 6) << "caught";
        EXPECT_EQ(mine["M"].GetInt64(), -3 * SamTable::SAM_STAKES * 100);
        const auto& catcher = (*list)[0];
        EXPECT_EQ(catcher["V"].GetInt(), 0);
        EXPECT_EQ(catcher["M"].GetInt64(), 3 * SamTable::SAM_STAKES * 100);
        // The catcher's play is the only one of another seat, and the last before the finish.
        std::vector<std::string> others;
        for (const auto& m : all)
            if (m.evt() == "dc" && m.str("N") != "me") others.push_back(m.str("N"));
        // Comparing whole lists checks the number of plays as well as the name: a second play by
        // another seat would fail it.
        EXPECT_EQ(others, std::vector<std::string>{catcher["N"].GetString()});
        EXPECT_EQ(std::find_if(all.rbegin(), all.rend(), [](const Message& m) { return m.evt() == "dc"; })->str("N"),
                  catcher["N"].GetString());
        for (const char* bot : {"Lan Anh", "Quốc Bảo", "Thu Hà"})
            if (bot != std::string(catcher["N"].GetString())) {
                EXPECT_EQ((*entry.at(bot))["M"].GetInt64(), 0) << bot;
            }
    }
}

TEST_F(SamTableTest, TheUsersAnswerTimeRunningOutDeclines) {
    SamTable table(config(50), 3, t0);
    table.advance(t0);
    take(table);
    // Drops the notes made so far, so that the first one read at the end belongs to the timeout.
    table.takeNotes();
    // One millisecond short of the 50 allowed nothing may happen; at exactly 50 the time is over.
    table.advance(t0 + milliseconds(49));
    EXPECT_TRUE(take(table).empty());
    table.advance(t0 + milliseconds(50));
    auto messages = take(table);
    // Only the first two messages are fixed, as bots without a delay may already play within the
    // same advance.
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[0].evt(), "asam");
    EXPECT_EQ(messages[0].str("N"), "me");
    EXPECT_EQ(messages[0].num("sam"), 1);
    EXPECT_EQ(messages[1].evt(), "sdc");
    auto notes = table.takeNotes();
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes[0].what, "timeout");
}

}  // namespace
