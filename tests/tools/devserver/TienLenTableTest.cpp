// The demo's Tien Len table as a unit, on a clock of its own: the seating and the seeded deal, a whole hand played
// by the user with the bots' own answers, the finish and the next deal, the refusals and the user's lapsed turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include <rapidjson/document.h>

#include "DemoTableMessages.h"
#include "tools/devserver/TienLenRules.h"
#include "tools/devserver/TienLenTable.h"

using devserver::DemoTable;
using devserver::DemoTableConfig;
using devserver::TienLenTable;
using devserver::tienlen::Codes;
using namespace devserver_test;

namespace {

using Time = DemoTable::Time;
using std::chrono::milliseconds;

const std::vector<std::string> BOTS = {"Lan Anh", "Quốc Bảo", "Thu Hà"};
const std::vector<std::string> SEATS = {"Lan Anh", "Quốc Bảo", "me", "Thu Hà"};

DemoTableConfig config(int turnMs = 0, int nextHandMs = 0) {
    DemoTableConfig c;
    c.bots = BOTS;
    c.user = "me";
    c.botMs = 0;
    c.turnMs = turnMs;
    c.startMs = 0;
    c.nextHandMs = nextHandMs;
    return c;
}

class TienLenTableTest : public ::testing::Test {
  protected:
    Time t0 = Time{} + std::chrono::hours(1);
};

TEST_F(TienLenTableTest, SeatsTheUserWithThreeBotsAndDealsEveryCardOnce) {
    DemoTableConfig slow = config();
    slow.botMs = 1000;  // nobody plays yet
    TienLenTable table(slow, 7, t0);
    auto seated = take(table);
    ASSERT_EQ(evts(seated), std::vector<std::string>{"stable"});
    auto record = seated[0].data();
    EXPECT_EQ((*record)["Id"].GetInt(), 101);
    EXPECT_EQ((*record)["M"].GetInt(), 100);
    std::vector<std::string> names;
    for (const auto& s : (*record)["ArrP"].GetArray()) names.push_back(s["N"].GetString());
    EXPECT_EQ(names, (std::vector<std::string>{"Lan Anh", "Quốc Bảo", "me", "Thu Hà"})) << "the user at seat 2";
    EXPECT_EQ((*record)["ArrP"][2]["AG"].GetInt64(), 500000);

    table.advance(t0);
    auto dealt = take(table);
    ASSERT_EQ(evts(dealt), std::vector<std::string>{"lc"});
    const Codes mine = dealt[0].codes("Arr");
    EXPECT_EQ(mine, table.hand("me"));
    EXPECT_EQ(mine.size(), 13u);
    EXPECT_EQ(mine, devserver::tienlen::sorted(mine)) << "the hand goes out lowest card first";
    std::set<int> all;
    for (const std::string& name : SEATS) {
        EXPECT_EQ(table.hand(name).size(), 13u) << name;
        for (int c : table.hand(name)) all.insert(c);
    }
    EXPECT_EQ(all.size(), 52u);
    EXPECT_EQ(table.hand(dealt[0].str("NName")).front(), 1) << "the holder of the three of spades leads";
    EXPECT_EQ(table.turn(), dealt[0].str("NName"));

    // The same seed deals the same; another seed another hand.
    TienLenTable again(config(), 7, t0);
    again.advance(t0);
    take(again);
    EXPECT_EQ(again.hand("me"), mine);
    TienLenTable other(config(), 8, t0);
    other.advance(t0);
    take(other);
    EXPECT_NE(other.hand("me"), mine);
}

// The user plays what a bot would (the lowest that beats, else a pass) until the hand ends: every message keeps
// the hands, the turn and the gold consistent, the finish settles to zero, and the next hand follows.
TEST_F(TienLenTableTest, AWholeHandToItsFinishAndTheNextDeal) {
    TienLenTable table(config(), 11, t0);
    take(table);
    std::map<std::string, std::size_t> held;
    for (const std::string& name : SEATS) held[name] = 13;
    std::map<std::string, std::int64_t> goldBefore;
    for (const std::string& name : SEATS) goldBefore[name] = table.gold(name);
    Time now = t0;
    std::optional<Message> finish;
    std::vector<std::string> after;
    Codes onTable;
    std::string last;         // whose cards lie on the table
    std::string closingNext;  // "NN" of the move before the finish
    for (int moves = 0; moves < 400 && !finish; ++moves) {
        table.advance(now);
        for (const Message& m : take(table)) {
            if (finish) {
                after.push_back(m.evt() == "lc" ? "lc " + m.str("NName") : m.evt());
                continue;
            }
            if (m.evt() == "dc") {
                const Codes cards = m.codes("Arr");
                if (!onTable.empty()) {
                    auto play = devserver::tienlen::classify(cards);
                    auto under = devserver::tienlen::classify(onTable);
                    ASSERT_TRUE(play && under);
                    EXPECT_TRUE(devserver::tienlen::beats(*play, *under)) << m.str("N");
                }
                held[m.str("N")] -= cards.size();
                onTable = cards;
                last = m.str("N");
                if (m.str("NN") == last) onTable.clear();
            } else if (m.evt() == "cc") {
                EXPECT_FALSE(onTable.empty()) << "nobody passes a lead";
                if (m.str("NN") == last) onTable.clear();  // the trick is over
            } else if (m.evt() == "finish") {
                finish = m;
                continue;
            }
            closingNext = m.str("NN");
        }
        if (finish) break;
        ASSERT_EQ(table.onTable(), onTable);
        if (table.turn() != "me") {
            ADD_FAILURE() << "the bots wait for nothing but the user";
            break;
        }
        Codes answer = devserver::tienlen::botAnswer(table.hand("me"), table.onTable());
        now += milliseconds(5);
        say(table, answer.empty() ? R"({"evt":"cc"})" : playText(answer), now);
    }
    ASSERT_TRUE(finish) << "the hand ends";
    auto results = finish->data();
    ASSERT_TRUE(results->IsArray());
    ASSERT_EQ(results->Size(), 4u);
    std::int64_t sum = 0;
    for (const auto& r : results->GetArray()) {
        const std::string name = r["N"].GetString();
        SCOPED_TRACE(name);
        EXPECT_EQ(r["ArrCard"].Size(), held[name]);
        EXPECT_EQ(r["V"].GetInt(), r["ArrCard"].Size() == 0 ? 1 : 2);
        EXPECT_EQ(r["AG"].GetInt64(), goldBefore[name] + r["M"].GetInt64());
        sum += r["M"].GetInt64();
    }
    EXPECT_EQ(sum, 0) << "what the losers pay, the winner takes";
    EXPECT_EQ((*results)[0]["V"].GetInt(), 1) << "the winner first";
    EXPECT_EQ(closingNext, (*results)[0]["N"].GetString())
        << "the move that ends the hand names the winner, so that no seat is offered a lead before the finish";
    // No time between hands here: the bots are ready and the next hand is dealt at once, led by the winner.
    ASSERT_GE(after.size(), 4u);
    EXPECT_EQ(
        std::vector<std::string>(after.begin(), after.begin() + 4),
        (std::vector<std::string>{"rtable", "rtable", "rtable", std::string("lc ") + (*results)[0]["N"].GetString()}));
    EXPECT_EQ(table.handsDealt(), 2);
}

TEST_F(TienLenTableTest, RefusedPlaysChangeNothingAndTellTheUserWhy) {
    // Seeds until the user leads the first hand (the holder of the three of spades).
    std::uint32_t seed = 1;
    for (; seed < 100; ++seed) {
        TienLenTable probe(config(), seed, t0);
        probe.advance(t0);
        if (probe.turn() == "me") break;
    }
    TienLenTable table(config(), seed, t0);
    table.advance(t0);
    take(table);
    table.takeNotes();
    ASSERT_EQ(table.turn(), "me");
    const Codes hand = table.hand("me");
    const int notMine = [&] {
        for (int c = 1; c <= 52; ++c)
            if (std::find(hand.begin(), hand.end(), c) == hand.end()) return c;
        return 0;
    }();
    struct Case {
        std::string message;
        std::string why;  // the start of the record's note
    };
    const Case cases[] = {
        {R"({"evt":"dc","Arr":[]})", "a play of no cards"},
        {R"({"evt":"dc"})", "a play of no cards"},
        {playText({notMine}), "a play of cards not in hand"},
        {playText({hand[0], hand[0]}), "a play that is no set"},
        {R"({"evt":"dc","Arr":["1"]})", "a play of cards not in hand"},
        {R"({"evt":"cc"})", "a pass on a lead"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        say(table, c.message, t0);
        auto sent = take(table);
        ASSERT_EQ(evts(sent), std::vector<std::string>{"100"});
        EXPECT_EQ(sent[0].str("Cmd").rfind("<vi>", 0), 0u) << "a notice in the user's language";
        auto notes = table.takeNotes();
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes[0].what, "refused");
        EXPECT_EQ(notes[0].detail.rfind(c.why, 0), 0u) << notes[0].detail;
        EXPECT_EQ(table.hand("me"), hand);
        EXPECT_EQ(table.turn(), "me");
    }

    // The lowest card is a good lead; then, out of turn, nothing goes.
    say(table, playText({hand[0]}), t0);
    auto sent = take(table);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0].evt(), "dc");
    EXPECT_EQ(sent[0].codes("Arr"), Codes{hand[0]});
    EXPECT_EQ(sent[0].str("NN"), "Thu Hà") << "the turn goes round in seat order";
    EXPECT_EQ(table.hand("me").size(), 12u);
    ASSERT_EQ(table.turn(), "Thu Hà");
    table.takeNotes();
    say(table, playText({table.hand("me").back()}), t0);
    EXPECT_EQ(evts(take(table)), std::vector<std::string>{"100"});
    EXPECT_EQ(table.takeNotes().at(0).detail, "a play out of turn");
    say(table, R"({"evt":"cc"})", t0);
    EXPECT_EQ(evts(take(table)), std::vector<std::string>{"100"});
    EXPECT_EQ(table.takeNotes().at(0).detail, "a pass out of turn");
}

TEST_F(TienLenTableTest, APlayThatDoesNotBeatTheTableIsRefused) {
    // The user plays the bots' answers until a single lies on the table that the user's lowest card does not beat.
    for (std::uint32_t seed = 1; seed < 50; ++seed) {
        TienLenTable table(config(), seed, t0);
        table.advance(t0);
        take(table);
        for (int i = 0; i < 60 && table.turn() == "me"; ++i) {
            const Codes on = table.onTable();
            const Codes mine = table.hand("me");
            if (on.size() == 1 &&
                devserver::tienlen::strengthOf(mine.front()) < devserver::tienlen::strengthOf(on[0])) {
                table.takeNotes();
                say(table, playText({mine.front()}), t0);
                EXPECT_EQ(evts(take(table)), std::vector<std::string>{"100"});
                EXPECT_EQ(table.takeNotes().at(0).detail.rfind("a play that does not beat", 0), 0u);
                EXPECT_EQ(table.turn(), "me");
                EXPECT_EQ(table.hand("me"), mine);
                EXPECT_EQ(table.onTable(), on);
                return;
            }
            Codes answer = devserver::tienlen::botAnswer(mine, on);
            say(table, answer.empty() ? R"({"evt":"cc"})" : playText(answer), t0);
            table.advance(t0);
            take(table);
        }
    }
    FAIL() << "no seed gave a single to refuse against";
}

TEST_F(TienLenTableTest, TheUsersLapsedTurnIsPlayedForThem) {
    std::uint32_t seed = 1;
    for (; seed < 100; ++seed) {
        TienLenTable probe(config(50), seed, t0);
        probe.advance(t0);
        if (probe.turn() == "me") break;
    }
    TienLenTable table(config(50), seed, t0);
    table.advance(t0);
    take(table);
    table.takeNotes();
    ASSERT_EQ(table.turn(), "me");
    ASSERT_TRUE(table.due());
    EXPECT_EQ(*table.due(), t0 + milliseconds(50));
    const int lowest = table.hand("me").front();
    table.advance(t0 + milliseconds(49));
    EXPECT_TRUE(take(table).empty()) << "not before its time";
    table.advance(t0 + milliseconds(50));
    auto sent = take(table);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0].evt(), "dc") << "a lead is played with the lowest card";
    EXPECT_EQ(sent[0].str("N"), "me");
    EXPECT_EQ(sent[0].codes("Arr"), Codes{lowest});
    EXPECT_EQ(table.takeNotes().at(0).what, "timeout");
}

// The user plays the first hand to its end as a bot would, all at `now`.
void playTheFirstHand(TienLenTable& table, Time now) {
    for (int i = 0; i < 400 && table.handsDealt() < 2; ++i) {
        table.advance(now);
        take(table);
        if (table.turn() == "me") {
            Codes answer = devserver::tienlen::botAnswer(table.hand("me"), table.onTable());
            say(table, answer.empty() ? R"({"evt":"cc"})" : playText(answer), now);
        } else if (table.turn().empty() && table.handsDealt() == 1) {
            break;
        }
    }
}

TEST_F(TienLenTableTest, TheUsersReadyDealsTheNextHandAtOnce) {
    TienLenTable table(config(0, 60000), 5, t0);
    Time now = t0;
    playTheFirstHand(table, now);
    ASSERT_EQ(table.turn(), "") << "the hand is over";
    ASSERT_TRUE(table.due());
    EXPECT_EQ(*table.due(), now + milliseconds(60000)) << "the next deal waits";
    say(table, R"({"evt":"rtable"})", now);
    auto sent = evts(take(table));
    ASSERT_GE(sent.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 5),
              (std::vector<std::string>{"rtable", "rtable", "rtable", "rtable", "lc"}));
    EXPECT_EQ(table.handsDealt(), 2);
}

// A scenario that sets no time for the next hand leaves the user the client's results and its ready ring (the
// leave button comes back in them): the next hand comes with the user's ready, or after that time, not 4 s on.
TEST_F(TienLenTableTest, WithoutATimeOfItsOwnTheNextHandWaitsForTheResultsAndTheReadyRing) {
    DemoTableConfig c = config();
    c.nextHandMs.reset();
    TienLenTable table(c, 5, t0);
    playTheFirstHand(table, t0);
    ASSERT_EQ(table.turn(), "") << "the hand is over";
    ASSERT_TRUE(table.due());
    // The client's results hold its table messages 3 s; its ready ring runs 20 s.
    EXPECT_GE(*table.due(), t0 + milliseconds(3000 + 20000));
}

}  // namespace
