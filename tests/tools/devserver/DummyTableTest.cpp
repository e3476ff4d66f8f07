// The demo's Dummy table as a unit, on a clock of its own: the seating, the deal with its head card and pile, whole
// hands at two and four seats to their finish with every card accounted for, the user's pick-up from the row and
// the automatic lay, sends, the refusals, the lapsed turn and the next deal.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include <rapidjson/document.h>

#include "DemoTableMessages.h"
#include "DevServerTestUtil.h"
#include "tools/devserver/DummyRules.h"
#include "tools/devserver/DummyTable.h"

using devserver::DemoTable;
using devserver::DemoTableConfig;
using devserver::DummyTable;
using devserver::dummy::Codes;
using namespace devserver_test;
namespace rules = devserver::dummy;

namespace {

using Time = DemoTable::Time;
using std::chrono::milliseconds;

DemoTableConfig config(int seats, int turnMs = 0) {
    DemoTableConfig c;
    const std::vector<std::string> bots = {"Lan Anh", "Quốc Bảo", "Thu Hà"};
    // The user fills the last place, so two seats take only the first bot and four seats take all
    // three.
    c.bots.assign(bots.begin(), bots.begin() + (seats - 1));
    c.user = "me";
    c.seat = seats == 4 ? 2 : 1;
    // With no bot delay and no start delay, one advance at a fixed time deals and plays the bots
    // up to the user's turn. A turnMs of 0 is what the tests use when the user's turn must not
    // lapse.
    c.botMs = 0;
    c.turnMs = turnMs;
    c.startMs = 0;
    c.nextHandMs = 60000;  // the next hand waits for the user's "rtable"
    c.game = 8021;
    return c;
}

// Gives the seated names only, bots and user alike, so that the card count below asks for the
// hands of players at this table.
std::vector<std::string> names(const DummyTable& t) {
    std::vector<std::string> out;
    for (const char* n : {"Lan Anh", "Quốc Bảo", "Thu Hà", "me"})
        if (t.settings().user == n ||
            std::find(t.settings().bots.begin(), t.settings().bots.end(), n) != t.settings().bots.end())
            out.push_back(n);
    return out;
}

// Every card is in one place: a hand, the row, the pile or a laid meld.
void expectEveryCardOnce(const DummyTable& t, const std::string& when) {
    // A multiset keeps a card that turns up twice, where a set would hide it.
    std::multiset<int> all(t.row().begin(), t.row().end());
    for (const std::string& n : names(t)) {
        all.insert(t.hand(n).begin(), t.hand(n).end());
        for (const Codes& m : t.laid(n)) all.insert(m.begin(), m.end());
    }
    // The pile is known by its count alone. At a four-seat deal that is 28 cards in hands, 1 in
    // the row and 23 in the pile.
    EXPECT_EQ(all.size() + static_cast<std::size_t>(t.pileLeft()), 52u) << when;
    // Turning the cards into a set drops repeats, so equal sizes mean that no visible card is in
    // two places.
    EXPECT_EQ(std::set<int>(all.begin(), all.end()).size(), all.size()) << when;
}

// What the table told: every lay a meld, every send extending the meld it names.
void expectSoundMoves(const std::vector<Message>& told) {
    for (const Message& m : told) {
        if (m.evt() == "hc") {
            EXPECT_TRUE(rules::isMeld(m.codes("Arr"))) << compact(*m.doc);
        }
        if (m.evt() == "gc") {
            // The inner "Arr" is read as the meld before the card joins it, and "C" as the card
            // sent.
            Codes receiving;
            for (const auto& v : (*m.doc)["Arr"]["Arr"].GetArray()) receiving.push_back(v.GetInt());
            EXPECT_TRUE(rules::extends(receiving, m.num("C"))) << compact(*m.doc);
        }
    }
}

// The user draws and lets go of the highest card, until the hand ends; returns the finish.
std::optional<Message> playOut(DummyTable& t, Time now, std::vector<Message>& told) {
    // The bound makes a hand that never finishes fail with an empty result instead of looping for
    // good.
    for (int turns = 0; turns < 200; ++turns) {
        t.advance(now);
        for (Message& m : take(t)) told.push_back(m);
        // The finish is looked for before the card count and the turn check, as nobody is on turn
        // once the hand is over.
        for (const Message& m : told)
            if (m.evt() == "finish") return m;
        expectEveryCardOnce(t, "turn " + std::to_string(turns));
        // The bots need no time, so after an advance either the hand is finished or the user is on
        // turn; anything else is a stuck table.
        if (t.turn() != "me") return std::nullopt;
        say(t, R"({"evt":"bc"})", now);
        // The hand is read after the draw, so the card just drawn can be the one let go. The
        // messages of both moves are collected at the next round's take.
        const int card = rules::highest(t.hand("me"));
        say(t, R"({"evt":"dc","C":[)" + std::to_string(card) + "]}", now);
    }
    return std::nullopt;
}

class DummyTableTest : public ::testing::Test {
  protected:
    // A made-up moment from which the tests count their times, so that nothing waits on the real
    // clock.
    Time t0 = Time{} + std::chrono::hours(1);
};

TEST_F(DummyTableTest, DealsTheHandsTheHeadCardAndThePile) {
    struct Case {
        int seats, handSize, pile;
    };
    // The pile is what the hands and the head card leave: 52 - 4 * 7 - 1 = 23 at four seats, 52 -
    // 2 * 11 - 1 = 29 at two.
    for (const Case& c : {Case{4, 7, 23}, Case{2, 11, 29}}) {
        DemoTableConfig slow = config(c.seats);
        slow.botMs = 60000;  // nobody plays yet
        DummyTable table(slow, 7, t0);
        auto seated = take(table);
        // The seating is told by the constructor; the deal comes only with the first advance.
        ASSERT_EQ(evts(seated), std::vector<std::string>{"stable"});
        EXPECT_EQ((*seated[0].data())["ArrP"].Size(), static_cast<rapidjson::SizeType>(c.seats));
        table.advance(t0);
        auto dealt = take(table);
        ASSERT_EQ(evts(dealt), (std::vector<std::string>{"lc", "fc"})) << c.seats;
        const Codes mine = dealt[0].codes("Arr");
        EXPECT_EQ(mine, table.hand("me"));
        EXPECT_EQ(static_cast<int>(mine.size()), c.handSize);
        // The deal message must list the user's hand already sorted.
        EXPECT_EQ(mine, rules::sorted(mine));
        EXPECT_EQ(table.row(), (Codes{dealt[1].num("C")})) << "the head card opens the row";
        EXPECT_EQ(table.pileLeft(), c.pile);
        EXPECT_EQ(dealt[0].str("NName"), table.turn());
        expectEveryCardOnce(table, "the deal");

        DummyTable again(slow, 7, t0);
        again.advance(t0);
        EXPECT_EQ(again.hand("me"), mine) << "the same seed deals the same";
    }
}

TEST_F(DummyTableTest, HandsPlayToTheirFinishWithEveryCardAccountedFor) {
    // Several seeds at both table sizes give different courses of play, each checked by the same
    // rules.
    for (int seats : {2, 4})
        for (std::uint32_t seed : {7u, 8u, 21u}) {
            DummyTable table(config(seats), seed, t0);
            std::vector<Message> told;
            const auto finish = playOut(table, t0, told);
            ASSERT_TRUE(finish) << seats << " seats, seed " << seed;
            expectSoundMoves(told);
            rapidjson::Document list;
            // "data" is a string holding JSON of its own, so it is parsed a second time.
            list.Parse(finish->str("data").c_str());
            ASSERT_TRUE(list.IsArray());
            ASSERT_EQ(list.Size(), static_cast<rapidjson::SizeType>(seats));
            std::int64_t money = 0;
            // Starts above any score a hand can reach, so the first entry passes the order check.
            int previous = 1 << 30;
            for (const auto& e : list.GetArray()) {
                // MF is the negative of the points left in hand, as checked below, so cards still
                // held lower the score by which the list is ordered.
                const int score = e["MD"].GetInt() + e["MF"].GetInt() + e["MB"].GetInt();
                EXPECT_LE(score, previous) << "best first";
                previous = score;
                money += e["M"].GetInt64();
                const std::string who = e["N"].GetString();
                EXPECT_EQ(e["AG"].GetInt64(), table.gold(who));
                Codes left;
                for (const auto& v : e["ArrC"].GetArray()) left.push_back(v.GetInt());
                // Both sides are sorted because the order of the cards in the result is not part
                // of the rule.
                EXPECT_EQ(rules::sorted(left), rules::sorted(table.hand(who)));
                EXPECT_EQ(-e["MF"].GetInt(), rules::pointsOf(left));
                EXPECT_EQ(e["ArrBT"].Size(), e["ArrBM"].Size());
            }
            EXPECT_EQ(money, 0) << "gold moves between seats only";
            // An empty name means that nobody is on turn between hands.
            EXPECT_EQ(table.turn(), "");

            // Ready: the bots' "rtable", the user's, and the next deal.
            say(table, R"({"evt":"rtable"})", t0);
            // playOut has already taken the finish, so this holds only what the ready brought. The
            // deal's two messages must be the last of it; what comes before them is left open.
            auto next = take(table);
            ASSERT_GE(next.size(), 2u);
            EXPECT_EQ(next[next.size() - 2].evt(), "lc");
            EXPECT_EQ(next.back().evt(), "fc");
            EXPECT_EQ(table.handsDealt(), 2);
        }
}

TEST_F(DummyTableTest, RefusesWhatTheRulesDoNotAllowAndChangesNothing) {
    DemoTableConfig c = config(2);
    c.seat = 0;  // the user opens
    DummyTable table(c, 7, t0);
    table.advance(t0);
    take(table);
    ASSERT_EQ(table.turn(), "me");
    const Codes hand = table.hand("me");
    const int pile = table.pileLeft();
    const std::string card = std::to_string(hand.front());
    // Each message breaks one rule: a discard before drawing, a lay that is no meld (1, 2 and 40
    // are the 2 and 3 of spades and the 2 of hearts), a send with nothing laid yet, and a finish
    // with a full hand. The hand and the pile are compared after each, so a refusal that had
    // already moved a card would show.
    for (const std::string& wrong :
         {std::string(R"({"evt":"dc","C":[)") + card + "]}",  // before drawing
          std::string(R"({"evt":"hc","Arr":[1,2,40]})"), std::string(R"({"evt":"gc","C":)") + card + R"(,"T":1})",
          std::string(R"({"evt":"finishU"})")}) {
        say(table, wrong, t0);
        const auto answer = take(table);
        ASSERT_EQ(evts(answer), std::vector<std::string>{"100"}) << wrong;
        EXPECT_EQ(table.hand("me"), hand) << wrong;
        EXPECT_EQ(table.pileLeft(), pile) << wrong;
    }
    // With "T" at 0 the message gets no answer at all, neither a move nor a refusal, so it adds
    // nothing to the refusals counted at the end.
    say(table, R"({"evt":"gc","C":1,"T":0})", t0);
    EXPECT_TRUE(take(table).empty()) << "the second message of a send is taken as read";

    say(table, R"({"evt":"bc"})", t0);
    auto drawn = take(table);
    ASSERT_EQ(evts(drawn), std::vector<std::string>{"bc"});
    EXPECT_EQ(drawn[0].str("N"), "me");
    EXPECT_EQ(table.hand("me").size(), hand.size() + 1);
    EXPECT_TRUE(std::find(table.hand("me").begin(), table.hand("me").end(), drawn[0].num("C")) !=
                table.hand("me").end())
        << "the user is told the card drawn";
    // The turn is still the user's here, so this refusal comes from the draw already made and not
    // from the turn.
    say(table, R"({"evt":"bc"})", t0);
    EXPECT_EQ(evts(take(table)), std::vector<std::string>{"100"}) << "one draw a turn";

    // Not the user's turn any more after the discard.
    say(table, R"({"evt":"dc","C":[)" + std::to_string(table.hand("me").back()) + "]}", t0);
    // The discard is the whole answer although the bot has no delay: bots move on an advance, not
    // inside the user's message. The turn therefore stays with the bot for the next check.
    ASSERT_EQ(evts(take(table)), std::vector<std::string>{"dc"});
    say(table, R"({"evt":"bc"})", t0);
    EXPECT_EQ(evts(take(table)), std::vector<std::string>{"100"});
    auto notes = table.takeNotes();
    // Six refusals: the four wrong messages, the second draw, and the draw after the turn had
    // passed.
    EXPECT_EQ(std::count_if(notes.begin(), notes.end(), [](const auto& n) { return n.what == "refused"; }), 6);
}

TEST_F(DummyTableTest, TheUserPicksUpFromTheRowAndLaysAutomatically) {
    // Seeds and turns until the user, on turn before drawing, can take a row card into a meld.
    for (const bool automatic : {false, true}) {
        bool tried = false;
        // Whether a pick-up is possible depends on the deal, so seeds are tried until one offers
        // it; tried then ends both inner loops.
        for (std::uint32_t seed = 1; seed < 300 && !tried; ++seed) {
            DummyTable table(config(4), seed, t0);
            for (int turns = 0; turns < 30 && !tried; ++turns) {
                table.advance(t0);
                take(table);
                // With bots that need no time, a turn that is not the user's means the hand has
                // ended, and the next seed is tried.
                if (table.turn() != "me") break;
                // The rules are asked directly, before the table moves, so the expected card and
                // meld do not come from the table's own answer.
                const auto up = rules::pickUp(table.row(), table.hand("me"));
                if (!up) {
                    say(table, R"({"evt":"bc"})", t0);
                    // An ordinary turn passes the time until the row and the hand fit, and
                    // lengthens the row by a card.
                    say(table, R"({"evt":"dc","C":[)" + std::to_string(rules::highest(table.hand("me"))) + "]}", t0);
                    continue;
                }
                tried = true;
                // Copies from before the move, needed because the table's row and hand change with
                // it.
                const Codes row = table.row();
                const Codes hand = table.hand("me");
                std::string arr;
                for (int c : up->meld) arr += (arr.empty() ? "" : ",") + std::to_string(c);
                say(table, automatic ? R"({"evt":"autod"})" : R"({"evt":"hc","Arr":[)" + arr + "]}", t0);
                auto laid = take(table);
                ASSERT_EQ(evts(laid), std::vector<std::string>{"hc"}) << "seed " << seed;
                EXPECT_EQ(laid[0].codes("Arr"), up->meld);
                EXPECT_EQ(laid[0].str("N"), "me");
                EXPECT_EQ(laid[0].num("CM"), rules::pointsOf(up->meld));
                // The card taken and all newer ones leave the row; with index 2 in a row of five,
                // the first two stay.
                EXPECT_EQ(table.row(), Codes(row.begin(), row.begin() + up->index)) << "the row ends before the card";
                // The newer cards go to the hand, while the card taken goes straight into the
                // meld. In a row of five with index 2 that is 5 - 1 - 2 = 2 coming in; a meld of
                // three uses two of the hand, so seven cards stay seven.
                const std::size_t comingIn = row.size() - 1 - static_cast<std::size_t>(up->index);
                EXPECT_EQ(table.hand("me").size(), hand.size() + comingIn - (up->meld.size() - 1));
                for (std::size_t i = static_cast<std::size_t>(up->index) + 1; i < row.size(); ++i)
                    EXPECT_TRUE(std::find(table.hand("me").begin(), table.hand("me").end(), row[i]) !=
                                table.hand("me").end());
                expectEveryCardOnce(table, "after the pick-up");
                // The pick-up stands in for the turn's draw, so drawing as well must be refused.
                say(table, R"({"evt":"bc"})", t0);
                EXPECT_EQ(evts(take(table)), std::vector<std::string>{"100"}) << "no draw after a pick-up";
            }
        }
        // Without this the test would pass with nothing checked if no seed offered a pick-up.
        EXPECT_TRUE(tried) << "no seed gave the user a pick-up";
    }
}

TEST_F(DummyTableTest, ALapsedTurnDrawsAndDiscardsForTheUser) {
    // The user opens at seat 0, and the deal is made at t0, so the 500 ms of the turn run from t0.
    DemoTableConfig c = config(2, 500);
    c.seat = 0;
    DummyTable table(c, 7, t0);
    table.advance(t0);
    take(table);
    ASSERT_EQ(table.turn(), "me");
    const std::size_t held = table.hand("me").size();
    // The limit is tested from both sides: nothing at 499 ms, the lapse at exactly 500.
    table.advance(t0 + milliseconds(499));
    EXPECT_TRUE(take(table).empty());
    table.advance(t0 + milliseconds(500));
    auto moved = take(table);
    // At least two, since the bot may follow in the same advance; only the first two are the
    // user's.
    ASSERT_GE(moved.size(), 2u);
    EXPECT_EQ(moved[0].evt(), "bc");
    EXPECT_EQ(moved[1].evt(), "dc");
    EXPECT_EQ(moved[1].str("N"), "me");
    // One card drawn and one discarded leave the hand at its old size.
    EXPECT_EQ(table.hand("me").size(), held);
    auto notes = table.takeNotes();
    EXPECT_TRUE(std::any_of(notes.begin(), notes.end(), [](const auto& n) { return n.what == "timeout"; }));
}

// A scenario that sets no time for the next hand leaves the result panel its 20 s: the next hand comes with the
// user's ready, or when the panel has closed, and never behind it.
TEST_F(DummyTableTest, TheNextHandWaitsForTheUsersReadyOrTheResultPanelsTime) {
    for (bool ready : {false, true}) {
        SCOPED_TRACE(ready ? "ready pressed at 5 s" : "no ready");
        DemoTableConfig c = config(2);
        // Clearing the value, rather than setting 0, is what brings in the table's own waiting
        // time.
        c.nextHandMs.reset();
        DummyTable table(c, 7, t0);
        std::vector<Message> told;
        // The whole hand is played at t0, so the waiting times below count from t0 as the moment
        // of the result.
        ASSERT_TRUE(playOut(table, t0, told));
        take(table);
        table.advance(t0 + milliseconds(4100));
        EXPECT_EQ(table.handsDealt(), 1) << "not 4 s after the result";
        if (ready) {
            // The ready comes long before the panel's time is over, so the second deal can only be
            // its doing.
            say(table, R"({"evt":"rtable"})", t0 + milliseconds(5000));
            EXPECT_EQ(table.handsDealt(), 2) << "the user's ready deals at once";
            continue;
        }
        // One millisecond short of the limit must not deal and the limit itself must, which pins
        // the comparison as inclusive.
        table.advance(t0 + milliseconds(DummyTable::RESULT_PANEL_MS - 1));
        EXPECT_EQ(table.handsDealt(), 1) << "not while the panel stands";
        table.advance(t0 + milliseconds(DummyTable::RESULT_PANEL_MS));
        EXPECT_EQ(table.handsDealt(), 2) << "once the panel has closed";
    }
}

}  // namespace
