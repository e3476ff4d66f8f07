// The demo's Poker table as a unit, on a clock of its own: the seating, the seeded deal with its dealer and
// blinds, whole hands played by the user against the bots' own moves (the turn handed on, the streets, the
// showdown by devserver's ranking and the pot in layers), the next deal with the dealer moved on, the refusals
// and the user's lapsed turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>
#include <set>

#include "DemoTableMessages.h"
#include "PokerCards.h"
#include "tools/devserver/PokerRules.h"
#include "tools/devserver/PokerTable.h"

using devserver::DemoTable;
using devserver::DemoTableConfig;
using devserver::PokerTable;
using namespace devserver_test;

namespace {

using Time = DemoTable::Time;
using Codes = DemoTable::Codes;
using std::chrono::milliseconds;

const std::vector<std::string> SEATS = {"Lan Anh", "Quốc Bảo", "me", "Thu Hà", "Đức Minh"};

DemoTableConfig config(std::int64_t gold = 500000) {
    DemoTableConfig c;
    c.game = 8008;
    c.bots = {"Lan Anh", "Quốc Bảo", "Thu Hà", "Đức Minh"};
    c.user = "me";
    c.userGold = gold;
    c.botMs = 0;
    c.turnMs = 0;
    c.startMs = 0;
    c.nextHandMs = 5000;
    return c;
}

int seatOf(const std::string& name) {
    return static_cast<int>(std::find(SEATS.begin(), SEATS.end(), name) - SEATS.begin());
}

// One hand as the client sees it, checked message by message: every move is made by the seat the last move
// named, a fold only when something was owed, a total that never shrinks and meets the highest unless it is all
// the seat's gold; the board grows by the flop, the turn and the river.
struct HandWatch {
    std::map<std::string, std::int64_t> totals;
    std::map<std::string, std::int64_t> gold;
    std::int64_t highest = 0;
    std::string named;  // the seat the last move handed the turn to
    std::vector<std::size_t> streets;
    std::optional<Message> finish;
    int moves = 0;

    void see(const Message& m, const PokerTable& table) {
        const std::string e = m.evt();
        if (e == "bm" || e == "bd") {
            const std::string who = m.str("N");
            if (!named.empty()) {
                EXPECT_EQ(who, named) << "the turn went to " << named;
            }
            const std::int64_t before = totals[who];
            const std::int64_t now = (*m.doc)["AG"].GetInt64();
            if (e == "bd") {
                EXPECT_LT(before, highest) << who << " folds with nothing owed";
                EXPECT_EQ(now, before);
            } else {
                EXPECT_GE(now, before) << who;
                const std::int64_t added = now - before;
                if (added != gold[who]) {
                    EXPECT_GE(now, highest) << who << " bets short of the highest total";
                }
                gold[who] -= added;
            }
            totals[who] = now;
            highest = std::max(highest, now);
            named = m.str("NN");
            ++moves;
        } else if (e == "cc") {
            const Codes cards = parsedCodes(m.str("data")), board = table.board();
            streets.push_back(cards.size());
            ASSERT_LE(cards.size(), board.size());
            EXPECT_EQ(cards, Codes(board.begin(), board.begin() + static_cast<long>(cards.size())));
        } else if (e == "finish") {
            finish = m;
        }
    }
};

class PokerTableTest : public ::testing::Test {
  protected:
    Time t0 = Time{} + std::chrono::hours(1);

    // The blinds as the client posts them: the stake after the dealer, twice the stake after that.
    static HandWatch watchFrom(const PokerTable& table, const Message& lc, std::int64_t stake) {
        HandWatch w;
        for (const std::string& s : SEATS) w.gold[s] = table.goldBefore(s);
        const int d = seatOf(lc.str("Dealer"));
        const std::string small = SEATS[(d + 1) % 5], big = SEATS[(d + 2) % 5];
        w.totals[small] = std::min(stake, w.gold[small]);
        w.gold[small] -= w.totals[small];
        w.totals[big] = std::min(2 * stake, w.gold[big]);
        w.gold[big] -= w.totals[big];
        w.highest = 2 * stake;
        w.named = SEATS[(d + 3) % 5];
        return w;
    }

    // Plays the dealt hand to its finish, the user answering every turn with `move`.
    HandWatch play(PokerTable& table, const std::vector<Message>& dealt, const std::function<std::string()>& move) {
        const auto lc = std::find_if(dealt.begin(), dealt.end(), [](const Message& m) { return m.evt() == "lc"; });
        EXPECT_NE(lc, dealt.end());
        HandWatch w = watchFrom(table, *lc, table.settings().stake);
        for (auto it = lc + 1; it != dealt.end(); ++it) w.see(*it, table);
        for (int turns = 0; !w.finish && turns < 200; ++turns) {
            if (table.turn() == "me") say(table, move(), t0);
            table.advance(t0);
            for (const Message& m : take(table)) w.see(m, table);
        }
        EXPECT_TRUE(w.finish) << "the hand ends";
        return w;
    }

    // The finish against the table: money kept, every seat's gold, the showdown's hands and who took the pot.
    static void checkFinish(const PokerTable& table, const HandWatch& w) {
        ASSERT_TRUE(w.finish);
        auto results = w.finish->data();
        ASSERT_TRUE(results->IsArray());
        ASSERT_EQ(results->Size(), 5u);
        std::int64_t sum = 0;
        std::vector<std::string> open;
        std::map<std::string, std::int64_t> won;
        for (const auto& r : results->GetArray()) {
            const std::string name = r["N"].GetString();
            EXPECT_EQ(r["AG"].GetInt64(), table.gold(name)) << name;
            sum += r["M"].GetInt64();
            won[name] = r["M"].GetInt64() + table.total(name);
            if (r["ArrCard"].Size() > 0) {
                open.push_back(name);
            } else {
                EXPECT_EQ(r["S"].GetInt(), 0) << name;
            }
        }
        EXPECT_EQ(sum, 0) << "the pot is shared out whole";
        if (open.empty()) {
            // Everyone else folded: the last seat in takes the pot.
            ASSERT_EQ(std::count_if(SEATS.begin(), SEATS.end(), [&](auto& s) { return !table.folded(s); }), 1);
            for (const std::string& s : SEATS) EXPECT_EQ(won[s], table.folded(s) ? 0 : table.pot()) << s;
            return;
        }
        EXPECT_EQ(w.streets, (std::vector<std::size_t>{3, 4, 5})) << "the board is dealt out before a showdown";
        std::map<std::string, devserver::poker::Hand> hands;
        for (const auto& r : results->GetArray()) {
            const std::string name = r["N"].GetString();
            if (r["ArrCard"].Size() == 0) {
                EXPECT_TRUE(table.folded(name)) << name << " shows no cards at a showdown";
                continue;
            }
            Codes cards = table.hand(name);
            Codes shown;
            for (const auto& c : r["ArrCard"].GetArray()) shown.push_back(c.GetInt());
            EXPECT_EQ(shown, cards) << name;
            for (int c : table.board()) cards.push_back(c);
            hands[name] = devserver::poker::best(cards);
            EXPECT_EQ(r["S"].GetInt(), devserver::poker::resultCode(hands[name].kind)) << name;
            if (won[name] > 0) {
                EXPECT_EQ(r["ArrWin"].Size(), 5u) << name;
            }
        }
        // Layer by layer: a seat wins from each other seat at most what it put in itself, and only the best hand
        // among those that put in as much wins at all.
        std::int64_t deepest = 0;  // the most a seat still in put in: folded seats' chips above it go with its layer
        for (const auto& [name, hand] : hands) deepest = std::max(deepest, table.total(name));
        for (const auto& [name, hand] : hands) {
            std::int64_t reach = 0;
            for (const std::string& s : SEATS) reach += std::min(table.total(s), table.total(name));
            EXPECT_LE(won[name], table.total(name) == deepest ? table.pot() : reach) << name;
            bool beaten = false;
            for (const auto& [other, theirs] : hands)
                beaten = beaten || (hand < theirs && table.total(other) >= table.total(name));
            if (beaten) {
                EXPECT_EQ(won[name], 0) << name << " is beaten by a seat that put in as much";
            } else {
                EXPECT_GT(won[name], 0) << name << " holds the best hand of its layer";
            }
        }
    }
};

TEST_F(PokerTableTest, SeatsFiveDealsFromTheSeedAndPostsTheBlindsAfterTheDealer) {
    DemoTableConfig slow = config();
    slow.botMs = 1000;  // nobody moves yet
    PokerTable table(slow, 7, t0);
    auto seated = take(table);
    ASSERT_EQ(evts(seated), std::vector<std::string>{"stable"});
    std::vector<std::string> names;
    const auto record = seated[0].data();
    for (const auto& s : (*record)["ArrP"].GetArray()) names.push_back(s["N"].GetString());
    EXPECT_EQ(names, SEATS) << "the user at seat 2";

    table.advance(t0);
    auto dealt = take(table);
    ASSERT_EQ(evts(dealt), std::vector<std::string>{"lc"});
    const Codes mine = parsedCodes(dealt[0].str("Arr"));
    EXPECT_EQ(mine, table.hand("me"));
    EXPECT_EQ(dealt[0].str("Dealer"), table.dealer());
    std::set<int> all;
    for (const std::string& s : SEATS) {
        ASSERT_EQ(table.hand(s).size(), 2u);
        all.insert(table.hand(s).begin(), table.hand(s).end());
    }
    EXPECT_EQ(all.size(), 10u);
    EXPECT_TRUE(table.board().empty()) << "no board before the flop";

    const int d = seatOf(table.dealer());
    EXPECT_EQ(table.total(SEATS[(d + 1) % 5]), 100) << "the small blind";
    EXPECT_EQ(table.total(SEATS[(d + 2) % 5]), 200) << "the big blind";
    EXPECT_EQ(table.highest(), 200);
    EXPECT_EQ(table.turn(), SEATS[(d + 3) % 5]) << "the seat after the big blind opens";
    EXPECT_EQ(table.pot(), 300);

    // The same seed deals the same; another seed another hand.
    PokerTable again(config(), 7, t0);
    again.advance(t0);
    EXPECT_EQ(again.hand("me"), mine);
    EXPECT_EQ(again.dealer(), table.dealer());
    PokerTable other(config(), 8, t0);
    other.advance(t0);
    EXPECT_NE(other.hand("me"), mine);
}

// Whole hands on many seeds, the user calling every time: the turn goes round as the moves name it, the streets
// come in order, the showdown by devserver's ranking, the pot shared out whole, then the next deal with the
// dealer one seat on.
TEST_F(PokerTableTest, HandsWhereTheUserCallsGoFromTheBlindsToTheShowdownAndTheNextDeal) {
    int showdowns = 0, foldedOut = 0;
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        PokerTable table(config(), seed, t0);
        table.advance(t0);
        auto dealt = take(table);
        const std::string dealer = table.dealer();
        HandWatch w = play(table, dealt, [] { return R"({"evt":"bt"})"; });
        checkFinish(table, w);
        if (HasFailure()) return;
        (w.streets.size() == 3 ? showdowns : foldedOut)++;
        EXPECT_FALSE(table.playing());
        EXPECT_EQ(table.turn(), "");

        table.advance(t0 + milliseconds(4999));
        EXPECT_TRUE(take(table).empty()) << "the next deal waits for the results";
        table.advance(t0 + milliseconds(5000));
        auto next = take(table);
        ASSERT_FALSE(next.empty());
        EXPECT_EQ(next[0].evt(), "lc");
        EXPECT_EQ(next[0].str("Dealer"), SEATS[(seatOf(dealer) + 1) % 5]) << "the dealer moves one seat on";
        EXPECT_EQ(table.handsDealt(), 2);
    }
    EXPECT_GT(showdowns, 0);
}

// The user's own moves: a raise names the amount above the highest total, an all-in puts in all the user's gold,
// a fold leaves the hand; the bots answer a raise (the street opens again for them).
TEST_F(PokerTableTest, TheUsersRaiseAllInAndFoldAreTakenAsTheRulesSay) {
    struct Case {
        const char* move;
        std::function<void(const PokerTable&, std::int64_t top, std::int64_t mine, std::int64_t gold)> check;
    };
    const Case cases[] = {
        {R"({"evt":"bm","M":500})", [](const PokerTable& t, std::int64_t top, std::int64_t,
                                       std::int64_t) { EXPECT_EQ(t.total("me"), top + 500); }},
        {R"({"evt":"ba"})",
         [](const PokerTable& t, std::int64_t, std::int64_t mine, std::int64_t gold) {
             EXPECT_EQ(t.total("me"), mine + gold);
             EXPECT_EQ(t.gold("me"), 0);
         }},
        {R"({"evt":"bm","M":900000})",
         [](const PokerTable& t, std::int64_t, std::int64_t mine, std::int64_t gold) {
             EXPECT_EQ(t.total("me"), mine + gold) << "a raise beyond the user's gold is an all-in";
         }},
        {R"({"evt":"bd"})",
         [](const PokerTable& t, std::int64_t, std::int64_t, std::int64_t) { EXPECT_TRUE(t.folded("me")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        DemoTableConfig slow = config();
        slow.botMs = 1000;
        PokerTable table(slow, 3, t0);
        Time now = t0;
        table.advance(now);
        take(table);
        for (int i = 0; i < 10 && table.turn() != "me"; ++i) table.advance(now += milliseconds(1000));
        ASSERT_EQ(table.turn(), "me");
        take(table);
        const std::int64_t top = table.highest(), mine = table.total("me"), gold = table.gold("me");
        say(table, c.move, now);
        c.check(table, top, mine, gold);
        auto sent = take(table);
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent[0].evt(), std::string(c.move).find("bd") != std::string::npos ? "bd" : "bm");
        EXPECT_EQ(sent[0].str("N"), "me");
        EXPECT_EQ((*sent[0].doc)["AG"].GetInt64(), table.total("me"));
        EXPECT_NE(table.turn(), "me");
        if (table.total("me") > top) {
            EXPECT_EQ(table.highest(), table.total("me"));
        }
    }
}

TEST_F(PokerTableTest, MovesTheRulesRefuseChangeNothingAndAreNoticed) {
    DemoTableConfig slow = config();
    slow.botMs = 1000;
    PokerTable table(slow, 3, t0);
    Time now = t0;
    say(table, R"({"evt":"bt"})", now);  // before the deal
    table.advance(now);
    take(table);
    if (table.turn() != "me") say(table, R"({"evt":"bt"})", now);  // out of turn
    for (int i = 0; i < 10 && table.turn() != "me"; ++i) table.advance(now += milliseconds(1000));
    ASSERT_EQ(table.turn(), "me");
    take(table);
    const std::int64_t mine = table.total("me");
    for (const char* raise : {R"({"evt":"bm","M":99})", R"({"evt":"bm"})", R"({"evt":"bm","M":"lots"})"}) {
        say(table, raise, now);
        EXPECT_EQ(table.total("me"), mine) << raise;
        EXPECT_EQ(table.turn(), "me") << raise;
        auto sent = take(table);
        ASSERT_EQ(evts(sent), std::vector<std::string>{"100"}) << raise;
        EXPECT_NE(sent[0].str("Cmd").find("<vi>"), std::string::npos);
    }
    int refused = 0;
    for (const auto& n : table.takeNotes()) refused += n.what == "refused";
    EXPECT_GE(refused, 4);
}

TEST_F(PokerTableTest, ALapsedTurnChecksWhenNothingIsOwedAndElseFolds) {
    DemoTableConfig quick = config();
    quick.turnMs = 50;
    for (std::uint32_t seed : {3u, 5u, 9u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        PokerTable table(quick, seed, t0);
        Time now = t0;
        table.advance(now);
        take(table);
        int lapses = 0;
        for (int step = 0; step < 100 && table.handsDealt() == 1 && table.playing(); ++step) {
            if (table.turn() == "me") {
                const bool owed = table.highest() > table.total("me");
                const std::int64_t mine = table.total("me");
                table.advance(now += milliseconds(49));
                EXPECT_EQ(table.turn(), "me") << "the turn lasts its 50 ms";
                table.advance(now += milliseconds(1));
                ++lapses;
                if (owed) {
                    EXPECT_TRUE(table.folded("me"));
                    break;
                }
                EXPECT_EQ(table.total("me"), mine) << "a check";
                EXPECT_FALSE(table.folded("me"));
            } else {
                table.advance(now);
            }
        }
        EXPECT_GT(lapses, 0);
        bool noted = false;
        for (const auto& n : table.takeNotes()) noted = noted || n.what == "timeout";
        EXPECT_TRUE(noted);
    }
}

// A user short of gold goes all in early; the bots bet on between themselves. What the user can win is the layer
// it paid into, and the money is kept whoever wins.
TEST_F(PokerTableTest, AnAllInWinsNoMoreFromEachSeatThanItPutIn) {
    int layered = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        PokerTable table(config(300), seed, t0);
        table.advance(t0);
        auto dealt = take(table);
        HandWatch w = play(table, dealt, [] { return R"({"evt":"ba"})"; });
        checkFinish(table, w);
        if (HasFailure()) return;
        if (!table.folded("me") &&
            std::any_of(SEATS.begin(), SEATS.end(), [&](auto& s) { return table.total(s) > table.total("me"); }))
            ++layered;
    }
    EXPECT_GT(layered, 0) << "some seeds bet past the user's all-in";
}

}  // namespace

// "autoExit" during a hand: the user stays seated to its finish and leaves with it; between hands, at once.
TEST_F(PokerTableTest, TheUserAskingToLeaveLeavesWithTheHandsFinish) {
    PokerTable table(config(), 3, t0);
    table.advance(t0);
    auto dealt = take(table);
    say(table, R"({"evt":"autoExit"})", t0);
    EXPECT_FALSE(table.userLeft()) << "the hand is still being played";
    auto told = take(table);
    EXPECT_EQ(evts(told), std::vector<std::string>{"100"}) << "the notice that the user leaves at the hand's end";
    dealt.insert(dealt.end(), told.begin(), told.end());
    play(table, dealt, [] { return R"({"evt":"bt"})"; });
    EXPECT_TRUE(table.userLeft()) << "the user leaves when the hand ends";

    PokerTable between(config(), 3, t0);
    between.advance(t0);
    play(between, take(between), [] { return R"({"evt":"bt"})"; });
    ASSERT_FALSE(between.userLeft());
    take(between);
    say(between, R"({"evt":"autoExit"})", t0);
    EXPECT_TRUE(between.userLeft()) << "no hand runs: the user leaves at once";
    EXPECT_TRUE(take(between).empty()) << "with no notice of a hand to wait for";
}
