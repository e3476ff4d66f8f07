// The demo's Mau Binh table as a unit, on a clock of its own: the seating and the deal, the bots' submissions, the
// user's submission (refused when it holds other cards), taking it back, the showdown's settlement by devserver's
// own rules, the next hand, and the arrangement time running out.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "DemoTableMessages.h"
#include "tools/devserver/MauBinhRules.h"
#include "tools/devserver/MauBinhTable.h"

using devserver::DemoTable;
using devserver::DemoTableConfig;
using devserver::MauBinhTable;
using devserver::maubinh::Codes;
using namespace devserver_test;

namespace {

using Time = DemoTable::Time;
using std::chrono::milliseconds;

// Seat order, which the finish list must follow. The user is at index 2, and the tests read the
// user's entry by that number.
const std::vector<std::string> SEATS = {"Lan Anh", "Quốc Bảo", "me", "Thu Hà"};

// Zero delays let one advance to t0 deal the hand and bring in the bots' submissions. A turnMs of
// 0 leaves the user without a time limit, so the table has nothing due while it waits.
DemoTableConfig config(int turnMs = 0) {
    DemoTableConfig c;
    c.game = 8004;
    c.bots = {"Lan Anh", "Quốc Bảo", "Thu Hà"};
    c.user = "me";
    c.botMs = 0;
    c.turnMs = turnMs;
    c.startMs = 0;
    c.nextHandMs = 60000;  // the next hand when the user is ready
    c.stake = 1000;
    return c;
}

// The order of the codes is the arrangement itself, so they are written as given: 1 and 14 become
// "Arr":[1,14].
std::string submission(const Codes& cards) {
    std::string arr;
    for (int c : cards) arr += (arr.empty() ? "" : ",") + std::to_string(c);
    return R"({"evt":"fsc","Arr":[)" + arr + "]}";
}

Codes codesOf(const rapidjson::Value& array) {
    Codes out;
    for (const auto& v : array.GetArray()) out.push_back(v.GetInt());
    return out;
}

// The tests share a starting time and move the clock only by passing times to the table, so
// nothing here depends on real time.
class MauBinhTableTest : public ::testing::Test {
  protected:
    // Seats the table and deals; returns the messages up to the bots' submissions.
    std::vector<Message> dealt(MauBinhTable& table) {
        // The seating message is taken first, so that what the caller gets starts with the deal.
        auto seated = take(table);
        EXPECT_EQ(evts(seated), std::vector<std::string>{"stable"});
        table.advance(t0);
        return take(table);
    }

    // The finish list checked against what every seat was dealt and devserver's own settlement; returns it.
    std::shared_ptr<rapidjson::Document> settled(const Message& finish,
                                                 const std::map<std::string, std::int64_t>& before, int stake) {
        auto list = finish.data();
        EXPECT_TRUE(list->IsArray());
        EXPECT_EQ(list->Size(), 4u);
        std::vector<Codes> hands;
        // All hands are gathered before any seat is checked, since each seat's result depends on
        // the three others.
        for (const auto& e : list->GetArray()) hands.push_back(codesOf(e["ArrCard"]));
        std::int64_t total = 0;
        for (rapidjson::SizeType i = 0; i < list->Size(); ++i) {
            const auto& e = (*list)[i];
            SCOPED_TRACE(e["N"].GetString());
            EXPECT_EQ(std::string(e["N"].GetString()), SEATS[i]) << "in seat order";
            // A seat settles with every other seat separately, and the sum is its change in gold.
            // Six stakes won from one seat at a stake of 1000, for example, add 6000, whatever the
            // other two pairings bring.
            std::int64_t want = 0;
            for (std::size_t j = 0; j < hands.size(); ++j)
                if (j != i) want += devserver::maubinh::stakesWon(hands[i], hands[j]) * stake;
            EXPECT_EQ(e["M"].GetInt64(), want);
            // The balances in the map must have been read before the showdown, or the change would
            // be counted twice.
            EXPECT_EQ(e["AG"].GetInt64(), before.at(SEATS[i]) + want);
            EXPECT_EQ(e["MB"].GetInt(), devserver::maubinh::special(hands[i]));
            // A special hand is not reported as fouled, even if its rows are out of order.
            EXPECT_EQ(e["BL"].GetBool(), e["MB"].GetInt() == 0 && devserver::maubinh::fouled(hands[i]));
            total += want;
        }
        // This holds only if both sides of each pairing get the same amount with opposite signs.
        EXPECT_EQ(total, 0) << "what one seat wins another loses";
        return list;
    }

    Time t0 = Time{} + std::chrono::hours(1);
};

TEST_F(MauBinhTableTest, DealsThirteenCardsToEverySeatAndTheBotsSubmitSoundHands) {
    MauBinhTable table(config(), 7, t0);
    const auto messages = dealt(table);
    ASSERT_EQ(evts(messages), (std::vector<std::string>{"lc", "fsc", "fsc", "fsc"}));
    auto cards = messages[0].data();
    ASSERT_TRUE(cards->IsArray());
    // The user's cards arrive in the order the table holds them, which is also the order submitted
    // if time runs out.
    EXPECT_EQ(codesOf(*cards), table.hand("me"));
    std::set<int> all;
    for (const auto& name : SEATS) {
        EXPECT_EQ(table.hand(name).size(), 13u) << name;
        all.insert(table.hand(name).begin(), table.hand(name).end());
    }
    // Four hands of thirteen fill the deck, so 52 different codes with 1 as the lowest and 52 as
    // the highest leave no code missing or repeated.
    EXPECT_EQ(all.size(), 52u) << "every card dealt once";
    EXPECT_EQ(*all.begin(), 1);
    EXPECT_EQ(*all.rbegin(), 52);
    std::vector<std::string> submitted;
    for (std::size_t i = 1; i < messages.size(); ++i) submitted.push_back(messages[i].str("Name"));
    EXPECT_EQ(submitted, (std::vector<std::string>{"Lan Anh", "Quốc Bảo", "Thu Hà"}));
    for (const char* bot : {"Lan Anh", "Quốc Bảo", "Thu Hà"}) {
        EXPECT_TRUE(table.submitted(bot));
        // Once a bot has submitted, its hand is the arrangement, not the cards as dealt, so the
        // foul check applies to its rows.
        EXPECT_FALSE(devserver::maubinh::fouled(table.hand(bot))) << bot;
    }
    EXPECT_FALSE(table.submitted("me"));
    EXPECT_FALSE(table.due()) << "the table waits for the user alone";

    MauBinhTable again(config(), 7, t0);
    dealt(again);
    EXPECT_EQ(again.hand("me"), table.hand("me")) << "the same seed deals the same hands";
}

TEST_F(MauBinhTableTest, AHandToTheShowdownAndTheNextDeal) {
    for (std::uint32_t seed : {3u, 11u, 29u}) {
        SCOPED_TRACE(seed);
        MauBinhTable table(config(), seed, t0);
        dealt(table);
        std::map<std::string, std::int64_t> before;
        // Taken after the deal and before the user's submission, because the showdown changes the
        // gold.
        for (const auto& name : SEATS) before[name] = table.gold(name);
        // The user lays out the hand as a bot would.
        const Codes mine = devserver::maubinh::botArrangement(table.hand("me"));
        say(table, submission(mine), t0);
        auto echo = take(table);
        ASSERT_EQ(evts(echo), std::vector<std::string>{"fsc"});
        EXPECT_EQ(echo[0].str("Name"), "me");
        // The last submission is only echoed at first; the showdown comes with the next advance,
        // even at the same time.
        table.advance(t0);
        auto finish = take(table);
        ASSERT_EQ(evts(finish), std::vector<std::string>{"finish"});
        auto list = settled(finish[0], before, 1000);
        EXPECT_EQ(codesOf((*list)[2]["ArrCard"]), mine);
        // The table's own balances must agree with those it sent, so the finish message is not
        // just a separate calculation.
        for (const auto& name : SEATS)
            EXPECT_EQ(table.gold(name), (*list)[static_cast<rapidjson::SizeType>(
                                            std::find(SEATS.begin(), SEATS.end(), name) - SEATS.begin())]["AG"]
                                            .GetInt64());
        auto notes = table.takeNotes();
        EXPECT_EQ(notes.back().what, "finish");

        // Ready: the user's, then the bots', then the deal.
        say(table, R"({"evt":"rtable"})", t0);
        auto next = take(table);
        // The clock is still at t0, far short of the 60000 ms wait, so it is the user's readiness
        // that brings the bots' and the deal.
        ASSERT_EQ(evts(next), (std::vector<std::string>{"rtable", "rtable", "rtable", "rtable", "lc"}));
        EXPECT_EQ(next[0].str("Name"), "me");
        EXPECT_EQ(table.handsDealt(), 2);
    }
}

TEST_F(MauBinhTableTest, RefusedSubmissionsChangeNothingAndASubmissionCanBeTakenBack) {
    MauBinhTable table(config(), 5, t0);
    dealt(table);
    // Clears the notes of the deal, so that each refusal below can be held to exactly one note.
    table.takeNotes();
    const Codes mine = table.hand("me");
    Codes other = mine;
    // Swaps the first card for one outside the hand: 52, or 51 if the first card is 52 already. If
    // the hand holds that code elsewhere, 0 is used, which is no card's code.
    other[0] = other[0] == 52 ? 51 : 52;
    if (std::count(mine.begin(), mine.end(), other[0])) other[0] = 0;  // a card of the user's twice
    const struct {
        std::string message;
        const char* note;
    } refused[] = {
        {R"({"evt":"ufsc"})", "a reopening with nothing submitted"},
        {submission(other), ""},
        {submission(Codes(mine.begin(), mine.begin() + 12)), ""},
        {R"({"evt":"fsc"})", ""},
    };
    // Each message must leave the hand unsubmitted and unchanged, so the cases can share one table
    // without affecting each other. An empty note means that the wording of the refusal is not
    // checked.
    for (const auto& r : refused) {
        SCOPED_TRACE(r.message);
        say(table, r.message, t0);
        auto answer = take(table);
        ASSERT_EQ(evts(answer), std::vector<std::string>{"100"});
        auto notes = table.takeNotes();
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes[0].what, "refused");
        if (*r.note) {
            EXPECT_EQ(notes[0].detail, r.note);
        }
        EXPECT_FALSE(table.submitted("me"));
        EXPECT_EQ(table.hand("me"), mine);
    }

    // Submitted, taken back, submitted again in another order: the showdown follows the last.
    say(table, submission(mine), t0);
    say(table, R"({"evt":"ufsc"})", t0);
    auto echoes = take(table);
    ASSERT_EQ(evts(echoes), (std::vector<std::string>{"fsc", "ufsc"}));
    EXPECT_EQ(echoes[1].str("Name"), "me");
    // The bots have all submitted, so only the reopened hand holds the showdown back.
    table.advance(t0);
    EXPECT_TRUE(take(table).empty()) << "no showdown while the user arranges";
    // The same thirteen cards in another order are accepted, even if the rows may now be fouled.
    // Thirteen different cards reversed never equal the original order, so the finish list shows
    // which submission counted.
    Codes reversed(mine.rbegin(), mine.rend());
    say(table, submission(reversed), t0);
    say(table, submission(reversed), t0);
    auto answers = take(table);
    ASSERT_EQ(evts(answers), (std::vector<std::string>{"fsc", "100"})) << "a second submission is refused";
    table.advance(t0);
    auto finish = take(table);
    ASSERT_EQ(evts(finish), std::vector<std::string>{"finish"});
    EXPECT_EQ(codesOf((*finish[0].data())[2]["ArrCard"]), reversed);
}

TEST_F(MauBinhTableTest, TheArrangementTimeRunningOutSubmitsTheHandAsDealt) {
    MauBinhTable table(config(50), 9, t0);
    dealt(table);
    table.takeNotes();
    const Codes mine = table.hand("me");
    ASSERT_TRUE(table.due());
    EXPECT_EQ(*table.due(), t0 + milliseconds(50));
    // One millisecond short of the limit nothing may happen; at 50 ms exactly, the time counts as
    // run out.
    table.advance(t0 + milliseconds(49));
    EXPECT_TRUE(take(table).empty());
    table.advance(t0 + milliseconds(50));
    auto messages = take(table);
    // The forced submission completes the table, so the echo and the showdown come from the same
    // advance.
    ASSERT_EQ(evts(messages), (std::vector<std::string>{"fsc", "finish"}));
    EXPECT_EQ(codesOf((*messages[1].data())[2]["ArrCard"]), mine);
    auto notes = table.takeNotes();
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes[0].what, "timeout");
    // Without a time of its own from the scenario, the table gives the user 95 s.
    DemoTableConfig plain = config();
    // An unset limit differs from 0: unset falls back to the table's own time, while 0 means no
    // limit at all.
    plain.turnMs.reset();
    MauBinhTable patient(plain, 9, t0);
    dealt(patient);
    ASSERT_TRUE(patient.due());
    EXPECT_EQ(*patient.due(), t0 + milliseconds(MauBinhTable::ARRANGE_MS));
}

}  // namespace
