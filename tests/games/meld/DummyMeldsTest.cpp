// Dummy's meld rules over plain cards: the finder, what a laid meld takes, the candidates offered before and
// after drawing, the sendable cards, the discard guard, and the automatic meld and send choices with their greying.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "games/meld/DummyMelds.h"

namespace {

using DummyMelds::Cards;
using DummyMelds::Group;
using DummyMelds::Groups;
using DummyMelds::Table;

// "7S 10H AD 2C": rank (2..10, J, Q, K, A) and suit (S spades, C clubs, D diamonds, H hearts).
Card card(const std::string& word) {
    // The suit is the last letter and the rank is whatever stands before it, which lets the
    // two-digit "10H" split into "10" and "H". The word must not be empty.
    const std::string rank = word.substr(0, word.size() - 1);
    const char suit = word.back();
    // The ace is 14 and has no low value, which is why "QH KH AH" is a run in the cases below and
    // "AH 2H 3H" is not.
    const int n = rank == "J" ? 11 : rank == "Q" ? 12 : rank == "K" ? 13 : rank == "A" ? 14 : std::stoi(rank);
    const int s = suit == 'S' ? 1 : suit == 'C' ? 2 : suit == 'D' ? 3 : 4;
    return Card(s, n);
}

// Splits at white space, so "" gives no cards. The order of the words is kept and becomes the
// order of the places that groups and flags refer to.
Cards cards(const std::string& words) {
    Cards out;
    std::istringstream in(words);
    for (std::string w; in >> w;) out.push_back(card(w));
    return out;
}

// The reverse of card(): rank and suit index the two tables directly, so N must lie in 0..14 and S
// in 0..4. Card(4, 10) gives "10H".
std::string name(const Card& c) {
    static const char* ranks[] = {"", "", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
    static const char suits[] = {'?', 'S', 'C', 'D', 'H'};
    return std::string(ranks[c.N]) + suits[c.S];
}

// A group as the cards' names, in the group's own order ("5S 6S 7S").
std::string named(const Cards& pool, const Group& group) {
    std::string out;
    for (int i : group) out += (out.empty() ? "" : " ") + name(pool[static_cast<std::size_t>(i)]);
    return out;
}

// Keeps the order of the groups and of the cards within each, so a comparison through it also
// fixes the order in which the finder reports them.
std::vector<std::string> named(const Cards& pool, const Groups& groups) {
    std::vector<std::string> out;
    for (const Group& g : groups) out.push_back(named(pool, g));
    return out;
}

// A group's faces by suit and rank, so that groups compare whatever order the finder gave their cards.
std::string faceSet(Cards faces) {
    // Sorts its own copy, by suit number and then rank, so the caller's cards keep their order.
    // "8D 8S 8H" and "8H 8D 8S" both become "8S 8D 8H".
    std::sort(faces.begin(), faces.end(),
              [](const Card& a, const Card& b) { return a.S != b.S ? a.S < b.S : a.N < b.N; });
    std::string out;
    for (const Card& c : faces) out += (out.empty() ? "" : " ") + name(c);
    return out;
}

// Sets the numbering that candidates, raised flags and greyed flags share: the row's cards first,
// then the hand's, so hand card i has the index row.size() + i. Sendable cards are the exception
// and count from the start of the hand.
Cards poolOf(const Table& t) {
    Cards pool = t.row;
    pool.insert(pool.end(), t.hand.begin(), t.hand.end());
    return pool;
}

// The names of the pool cards whose flag is set, in pool order (row first, then hand).
std::string flagged(const Table& t, const std::vector<bool>& flags) {
    const Cards pool = poolOf(t);
    std::string out;
    for (std::size_t i = 0; i < flags.size(); ++i)
        if (flags[i]) out += (out.empty() ? "" : " ") + name(pool[i]);
    return out;
}

// Builds one flag per pool card. With KS in the row and "2H 9C 4D" in the hand, "9C 2H" gives
// false, true, true, false. A face held twice is flagged at both places, and a word that matches
// no card flags nothing.
std::vector<bool> raisedOf(const Table& t, const std::string& words) {
    std::vector<bool> flags(static_cast<std::size_t>(t.poolSize()), false);
    const Cards pool = poolOf(t), want = cards(words);
    for (const Card& w : want)
        for (std::size_t i = 0; i < pool.size(); ++i)
            if (pool[i] == w) flags[i] = true;
    return flags;
}

int poolIndex(const Table& t, const std::string& word) {
    const Cards pool = poolOf(t);
    for (std::size_t i = 0; i < pool.size(); ++i)
        if (pool[i] == card(word)) return static_cast<int>(i);
    // ADD_FAILURE marks the test as failed but does not stop it, so the function still has to
    // return a value, and -1 is no index of a card.
    ADD_FAILURE() << word << " is not on the table";
    return -1;
}

// --- the finder ---------------------------------------------------------------------------------------------------

TEST(DummyMeldFinder, FindsMaximalSetsFirstThenRuns) {
    struct Case {
        const char* cards;
        std::vector<std::string> melds;
    };
    // The expected strings also fix the order. Sets come before runs, a set keeps the order of the
    // pool and a run rises by rank: "KD QD JD" is found as "JD QD KD". A card may serve in two
    // groups, as 8S does in "8H 5S 8D 7S 6S 8S", where it closes both the set of eights and the
    // run from 5S.
    const Case cases[] = {
        {"7S 7H 7D 7C", {"7S 7H 7D 7C"}},
        {"8H 5S 8D 7S 6S 8S", {"8H 8D 8S", "5S 6S 7S 8S"}},
        {"QH KH AH", {"QH KH AH"}},
        {"AH 2H 3H", {}},
        {"2H 3H 4H", {"2H 3H 4H"}},
        {"3C 4C 5C 6C 7C", {"3C 4C 5C 6C 7C"}},
        {"9D 9C 10D JD 4S 9S", {"9D 9C 9S", "9D 10D JD"}},
        {"2S 3S 5S 6S 2C 2D", {"2S 2C 2D"}},
        {"KD QD JD 4H 4C", {"JD QD KD"}},
        {"", {}},
        {"5H 6H", {}},
        {"5H 5H 6H 7H", {"5H 6H 7H"}},  // a repeated face breaks nothing: the run is the unbroken part
    };
    for (const Case& c : cases) {
        const Cards pool = cards(c.cards);
        EXPECT_EQ(named(pool, DummyMelds::findMelds(pool)), c.melds) << c.cards;
    }
}

TEST(DummyMeldFinder, ReturnsPlacesNotFaces) {
    // The same face twice stands for two cards; a group names each by its place.
    const Cards pool = cards("6D 6S 6H 6D");
    const Groups melds = DummyMelds::findMelds(pool);
    // An ASSERT and not an EXPECT, as melds[0] is read next and does not exist in an empty result.
    ASSERT_EQ(melds.size(), 1u);
    Group places = melds[0];
    std::sort(places.begin(), places.end());
    EXPECT_EQ(places, (Group{0, 1, 2, 3}));
}

TEST(DummyMeldFinder, FitsALaidSetOrTheEndsOfALaidRun) {
    struct Case {
        const char* meld;
        const char* card;
        bool fits;
    };
    // A run takes only the card next to either end: "5D 6D 7D" accepts 4D and 8D, but 9D would
    // leave a gap and 6D is already in it. Nothing goes above an ace, and a set is full with four
    // cards.
    const Case cases[] = {
        {"9S 9H 9D", "9C", true},    {"9S 9H 9D 9C", "9C", false}, {"5D 6D 7D", "4D", true},  {"5D 6D 7D", "8D", true},
        {"5D 6D 7D", "8S", false},   {"5D 6D 7D", "9D", false},    {"QH KH AH", "JH", true},  {"QH KH AH", "2H", false},
        {"2C 3C 4C 5C", "6C", true}, {"9S 9H 9D", "10S", false},   {"5D 6D 7D", "6D", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DummyMelds::fits(cards(c.meld), card(c.card)), c.fits) << c.meld << " + " << c.card;
}

// --- candidates and sends -----------------------------------------------------------------------------------------

// The candidates offered, each as its faces (the cards within one in any order), in the order offered.
std::vector<std::string> candidateFaces(const Table& t, bool handOnly) {
    const Cards pool = poolOf(t);
    std::vector<std::string> names;
    // A group holds places in the pool, not cards, so each index is looked up in the same
    // row-then-hand order before the faces can be compared.
    for (const Group& g : DummyMelds::candidateMelds(t, handOnly)) {
        Cards faces;
        for (int i : g) faces.push_back(pool[static_cast<std::size_t>(i)]);
        names.push_back(faceSet(faces));
    }
    return names;
}

// A table, the turn, and the candidates it offers: in the order offered, the cards within one in any order.
struct CandidateCase {
    const char* what;
    const char* row;
    const char* hand;
    // Whether the user has laid a meld before; until then only melds that take a row card are
    // offered.
    bool laid;
    // True for the turn after drawing, when the row can no longer be used and only melds made
    // wholly of hand cards are offered.
    bool handOnly;
    std::vector<std::string> candidates;

    // Both sides go through faceSet(), so the order of cards within a candidate is free while the
    // order of the candidates themselves must match. The table's list of laid melds stays empty
    // here, as only the flag matters.
    void check() const {
        Table t{cards(row), cards(hand), {}, laid};
        std::vector<std::string> want;
        for (const std::string& w : candidates) want.push_back(faceSet(cards(w)));
        EXPECT_EQ(candidateFaces(t, handOnly), want) << what;
    }
};

TEST(DummyMeldCandidates, FollowTheTurnAndTheRow) {
    // The first three cases use one table. It holds 9C 9S 9H, 4D 5D 6D and the hand's own 2S 3S
    // 4S: before a lay the spades are missing, after a lay the three are offered, and after
    // drawing only the spades remain. The eights use up the whole hand in two further cases, where
    // the place of 8D in the row decides: offered as the oldest card, kept back as the newest.
    const CandidateCase cases[] = {
        {"before the first lay only melds taking a row card",
         "4D 9C",
         "9S 9H 5D 6D 2S 3S 4S",
         false,
         false,
         {"9C 9S 9H", "4D 5D 6D"}},
        {"after a lay the hand's own melds too",
         "4D 9C",
         "9S 9H 5D 6D 2S 3S 4S",
         true,
         false,
         {"9C 9S 9H", "2S 3S 4S", "4D 5D 6D"}},
        {"after drawing only the hand's own", "4D 9C", "9S 9H 5D 6D 2S 3S 4S", true, true, {"2S 3S 4S"}},
        {"after drawing before the first lay nothing", "4D 9C", "9S 9H 5D 6D 2S 3S 4S", false, true, {}},
        {"no meld of row cards alone", "7C 8C 9C", "2H 5S", true, false, {}},
        {"the newest row cards with the whole hand are kept back", "3H 4S 8D", "8S 8H", false, false, {}},
        {"an older row card with the whole hand is offered", "8D 3H 4S", "8S 8H", false, false, {"8D 8S 8H"}},
        {"the whole hand alone is kept back", "KD", "2C 3C 4C", true, false, {}},
        {"an empty row before the first lay", "", "2C 3C 4C 9D", false, false, {}},
    };
    for (const CandidateCase& c : cases) c.check();
}

// A row card that extends a meld held whole in the hand makes the finder see one larger group; the hand's own
// meld is offered beside it, and is the lay left once the user has drawn.
TEST(DummyMeldCandidates, AHandMeldThatARowCardExtendsIsOfferedToo) {
    // When the larger group takes a row card, what remains is searched again for unbroken parts.
    // Without the row's 6S, the run 4S to 9S falls into 4S 5S, which is too short, and 7S 8S 9S,
    // which is offered. Where both are allowed, the larger group comes first and the hand's own
    // meld follows it.
    const CandidateCase cases[] = {
        {"three aces in hand, the fourth on the row, after the draw", "AC", "AS AH AD 4C 9D", true, true, {"AS AH AD"}},
        {"the same before the draw", "AC", "AS AH AD 4C 9D", true, false, {"AC AS AH AD", "AS AH AD"}},
        {"the same before the first lay: only the one with the row card",
         "AC",
         "AS AH AD 4C 9D",
         false,
         false,
         {"AC AS AH AD"}},
        {"a row card below a run of the hand, after the draw", "2D 5S", "6S 7S 8S KH", true, true, {"6S 7S 8S"}},
        {"a row card inside a longer run: the hand's unbroken part",
         "6S",
         "4S 5S 7S 8S 9S 2H",
         true,
         true,
         {"7S 8S 9S"}},
        {"a set hidden, a run kept as it was", "9C", "7S 8S 9S 9H 9D 2C", true, true, {"9S 9H 9D", "7S 8S 9S"}},
        {"the whole hand alone is still kept back", "AC", "AS AH AD", true, true, {}},
    };
    for (const CandidateCase& c : cases) c.check();
}

TEST(DummyMeldCandidates, SendableCardsOncePerFittingMeld) {
    struct Case {
        const char* what;
        const char* hand;
        std::vector<const char*> laid;
        bool userHasLaid;
        bool notYet;
        std::vector<int> sendable;  // hand indexes
    };
    // The results are hand indexes, one for each pair of card and meld that fit. 8D extends 5D 6D
    // 7D and also completes the eights, so index 0 appears twice; a caller can tell from this that
    // there are two places to send it.
    const Case cases[] = {
        {"a fourth and a run's end", "9C 2H 4D", {"9S 9H 9D", "5D 6D 7D"}, true, false, {0, 2}},
        {"a card fitting two melds is listed twice", "8D", {"5D 6D 7D", "8S 8H 8C"}, true, false, {0, 0}},
        {"nothing before the user's first lay", "9C", {"9S 9H 9D"}, false, false, {}},
        {"nothing before the user drew, laid or sent", "9C", {"9S 9H 9D"}, true, true, {}},
        {"a full set takes nothing", "9C 3S", {"9S 9H 9D 9C"}, true, false, {}},
    };
    for (const Case& c : cases) {
        Table t{{}, cards(c.hand), {}, c.userHasLaid};
        for (const char* m : c.laid) t.laid.push_back(cards(m));
        EXPECT_EQ(DummyMelds::sendableCards(t, c.notYet), c.sendable) << c.what;
    }
}

TEST(DummyMeldCandidates, DiscardGuardSeesMeldsWithTheRow) {
    struct Case {
        const char* row;
        const char* card;
        bool completes;
    };
    // The meld must contain the card itself: 7H completes 5H 6H and 9S completes 9C 9D, while KD
    // is free to go although 2C 3C 4C already lie together in the row.
    const Case cases[] = {
        {"5H 6H 9C", "7H", true}, {"5H 6H 9C", "7S", false}, {"9C 9D", "9S", true},
        {"", "9S", false},        {"2C 3C 4C", "KD", false},  // the row's own meld is no reason to keep a card
    };
    for (const Case& c : cases)
        EXPECT_EQ(DummyMelds::completesMeldWithRow(cards(c.row), card(c.card)), c.completes)
            << c.row << " + " << c.card;
}

// --- the automatic meld choice ------------------------------------------------------------------------------------

struct MeldChoiceCase {
    const char* what;
    const char* row;
    const char* hand;
    bool laid;
    const char* raised;  // before the choice
    const char* tapped;  // "" for the lay button
    const char* after;   // raised after it, pool order
};

TEST(DummyMeldChoice, RaisesAndLowersAsTheUserTaps) {
    // Tapping a raised end shortens the run, as 4C does to 4C 5C 6C 7C, leaving three cards that
    // are still a meld. Tapping 5C would split it, so nothing changes. Results are written in pool
    // order, hence "6S 4S 5S 7S" for a run whose 6S comes first in the hand.
    const MeldChoiceCase cases[] = {
        {"a raised end of a run drops", "", "4C 5C 6C 7C KH", true, "4C 5C 6C 7C", "4C", "5C 6C 7C"},
        {"the other end too", "", "4C 5C 6C 7C KH", true, "4C 5C 6C 7C", "7C", "4C 5C 6C"},
        {"a middle card stays", "", "4C 5C 6C 7C KH", true, "4C 5C 6C 7C", "5C", "4C 5C 6C 7C"},
        {"an unraised card of no candidate changes nothing", "", "4C 5C 6C KH 2D", true, "5C", "KH", "5C"},
        {"a card of a set and a longer run raises the run", "", "6S 6H 6D 4S 5S 7S 9C", true, "", "6S", "6S 4S 5S 7S"},
        {"a tapped row card raises its meld", "8D 3H", "8S 8H 2C", false, "2C", "8D", "8D 8S 8H"},
    };
    for (const MeldChoiceCase& c : cases) {
        Table t{cards(c.row), cards(c.hand), {}, c.laid};
        const Groups candidates = DummyMelds::candidateMelds(t, false);
        // The tapped card is passed as a pool index, and std::nullopt stands for the lay button,
        // which names no card.
        const auto choice = DummyMelds::chooseMeld(
            t, candidates, raisedOf(t, c.raised),
            std::string(c.tapped).empty() ? std::nullopt : std::optional<int>(poolIndex(t, c.tapped)));
        EXPECT_EQ(flagged(t, choice.raised), c.after) << c.what;
    }
}

TEST(DummyMeldChoice, LayButtonPicksTheClosestCandidate) {
    // With 6S 7S raised, the run 5S to 8S shares two cards and the sixes one, so the run wins.
    // With only 6S raised each shares one, and the set wins with three cards against four. With
    // nothing raised the row is searched from its oldest card: in "KS 4D 9C" no candidate uses KS,
    // so 4D decides.
    const MeldChoiceCase cases[] = {
        {"two shared cards beat one", "", "6S 6H 6D 5S 7S 8S 2C", true, "6S 7S", "", "6S 5S 7S 8S"},
        {"on a tie of shared cards the shorter one", "", "6S 6H 6D 5S 7S 8S 2C", true, "6S", "", "6S 6H 6D"},
        {"nothing raised: the oldest usable row card's meld", "9C 4D KS", "9S 9H 5D 6D 2S", false, "", "", "9C 9S 9H"},
        {"the oldest row card that is usable, not the oldest row card", "KS 4D 9C", "9S 9H 5D 6D 2S", false, "", "",
         "4D 5D 6D"},
        {"no usable row card after a lay: the longest", "KS", "2C 3C 4C 5C 9H 9S 9D JD", true, "", "", "2C 3C 4C 5C"},
        {"no usable row card before a lay: nothing", "KS", "2C 3C 4C", false, "", "", ""},
        {"no candidate at all raises nothing", "KS", "2C 9D", true, "2C", "", "2C"},
    };
    for (const MeldChoiceCase& c : cases) {
        Table t{cards(c.row), cards(c.hand), {}, c.laid};
        const auto choice =
            DummyMelds::chooseMeld(t, DummyMelds::candidateMelds(t, false), raisedOf(t, c.raised), std::nullopt);
        EXPECT_EQ(flagged(t, choice.raised), c.after) << c.what;
    }
}

TEST(DummyMeldChoice, GreysEveryCardOutsideTheCandidates) {
    // The only candidate is 9C 9S 9H, so the flags cover both lists: KS in the row and 5D 2S in
    // the hand.
    Table t{cards("9C KS"), cards("9S 9H 5D 2S"), {}, false};
    const auto choice = DummyMelds::chooseMeld(t, DummyMelds::candidateMelds(t, false), raisedOf(t, ""), std::nullopt);
    ASSERT_TRUE(choice.greyed);
    EXPECT_EQ(flagged(t, *choice.greyed), "KS 5D 2S");

    Table none{cards("KS"), cards("2C 9D"), {}, true};
    // With an empty candidate list there is nothing to leave bright, so each card of row and hand
    // is greyed.
    const auto empty = DummyMelds::chooseMeld(none, {}, raisedOf(none, ""), std::nullopt);
    ASSERT_TRUE(empty.greyed);
    EXPECT_EQ(flagged(none, *empty.greyed), "KS 2C 9D");
}

// --- the automatic send choice ------------------------------------------------------------------------------------

TEST(DummySendChoice, KeepsOrRaisesOneSendableCard) {
    struct Case {
        const char* what;
        const char* row;
        const char* hand;
        const char* raised;
        const char* tapped;
        const char* after;
        // True when the choice returns no new greying at all, which tells the caller to leave the
        // current one. This differs from a returned list with no flag set.
        bool greyingKept;
    };
    const Case cases[] = {
        {"a raised sendable card stays the only one", "KS", "2H 9C 4D", "9C 2H", "", "9C", true},
        {"nothing sendable raised: the first sendable", "KS", "2H 9C 4D", "2H KS", "", "9C", false},
        {"a tapped sendable card takes over", "", "2H 9C 4D", "9C", "4D", "4D", false},
        {"a tapped card that cannot go changes nothing", "", "2H 9C 4D", "9C", "2H", "9C", false},
        {"a tapped raised card stays", "", "2H 9C 4D", "9C", "9C", "9C", false},
        {"a tapped row card only drops the row", "KS", "2H 9C 4D", "KS 9C", "KS", "9C", false},
    };
    for (const Case& c : cases) {
        Table t{cards(c.row), cards(c.hand), {cards("9S 9H 9D"), cards("5D 6D 7D")}, true};
        // 9C fits the three nines and 4D the diamond run, so the indexes are 1 and 2 in the hand,
        // with or without KS in the row. In the pool, KS would move them to 2 and 3. The ASSERT
        // below makes sure of this before a choice is judged.
        const std::vector<int> sendable = DummyMelds::sendableCards(t, false);
        ASSERT_EQ(sendable, (std::vector<int>{1, 2})) << c.what;
        const auto choice = DummyMelds::chooseSend(
            t, sendable, raisedOf(t, c.raised),
            std::string(c.tapped).empty() ? std::nullopt : std::optional<int>(poolIndex(t, c.tapped)));
        EXPECT_EQ(flagged(t, choice.raised), c.after) << c.what;
        EXPECT_EQ(!choice.greyed.has_value(), c.greyingKept) << c.what;
        if (choice.greyed) {
            // Whatever cannot be sent is greyed, the row included, so KS joins 2H in the cases
            // that have it in the row.
            EXPECT_EQ(flagged(t, *choice.greyed), std::string(c.row).empty() ? "2H" : "KS 2H") << c.what;
        }
    }
}

TEST(DummySendChoice, NothingSendableRaisesNothing) {
    Table t{{}, cards("2H 3S"), {cards("9S 9H 9D")}, true};
    // An empty list of sendable cards lowers the raised 2H and greys the hand. The meld choice
    // behaves differently: without a candidate it leaves a raised card up.
    const auto choice = DummyMelds::chooseSend(t, {}, raisedOf(t, "2H"), std::nullopt);
    EXPECT_EQ(flagged(t, choice.raised), "");
    ASSERT_TRUE(choice.greyed);
    EXPECT_EQ(flagged(t, *choice.greyed), "2H 3S");
}

}  // namespace
