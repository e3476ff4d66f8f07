// The play suggestion against every subset of the hand of the play's shape that beats the play.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>

#include "table/rules/CardFixtures.h"
#include "table/rules/CardUtils.h"

namespace {

using Cards = std::vector<Card>;
using fixtures::show;

// Deals random hands, puts a play from the remaining cards on the table and checks what CardUtils
// suggests against it. randomPlay makes the play, and checkSuggestion asks for the suggestion and
// works out the allowed answers by listing subsets with eachSubset and sorting them by shapeOf and
// beats. expectLowestOf then requires a listed group that none undercuts. The sam flag runs
// through nearly all of this, since the two games read suits, straights and pair runs differently.
// Ranks run from 3 to 15, with the ace as 14 and the two as 15.
enum class Shape { Single, Pair, Three, Four, Straight, ThreePairRun, FourPairRun, Other };

// The multiset keeps ranks sorted with their repeats, so callers read the lowest at begin, the
// highest at rbegin and group sizes with count.
std::multiset<int> ranksOf(const Cards& cards) {
    std::multiset<int> ranks;
    for (const Card& c : cards) ranks.insert(c.N);
    return ranks;
}

// Rank decides first and suit only between equal ranks. cards must not be empty, as the iterator
// is dereferenced unchecked.
Card top(const Cards& cards) {
    return *std::max_element(cards.begin(), cards.end(),
                             [](const Card& a, const Card& b) { return a.N != b.N ? a.N < b.N : a.S < b.S; });
}

int lowestRank(const Cards& cards) {
    return *ranksOf(cards).begin();
}

bool sameRank(const Cards& cards) {
    return ranksOf(cards).count(cards[0].N) == cards.size();
}

// Ranks low, low+1, ... each `copies` times, no two among them.
bool plainRun(const Cards& cards, int copies) {
    const std::multiset<int> ranks = ranksOf(cards);
    const int low = *ranks.begin();
    const int length = static_cast<int>(cards.size()) / copies;
    // The size must divide evenly by copies, and the run must end at the ace: three pairs from 12
    // reach 14 and pass, from 13 they would reach 15 and fail. With the total fixed, an exact
    // count for each rank leaves no room for a stray card.
    if (static_cast<int>(cards.size()) != length * copies || low + length - 1 >= 15) return false;
    for (int r = low; r < low + length; ++r)
        if (static_cast<int>(ranks.count(r)) != copies) return false;
    return true;
}

// A Sam straight: a plain run, or a run from the two (as 2) or the ace (as 1) upwards.
bool samStraight(const Cards& cards) {
    if (cards.size() < 3) return false;
    const std::multiset<int> ranks = ranksOf(cards);
    if (plainRun(cards, 1) && cards.size() >= 3) return true;
    const int length = static_cast<int>(cards.size());
    // For length 4 these become 2-3-4-5, held as {15, 3, 4, 5}, and A-2-3-4, held as {14, 15, 3,
    // 4}. Comparing whole multisets also rejects a repeated rank.
    std::multiset<int> twoLow{15}, aceLow{14, 15};
    for (int r = 3; r <= length + 1; ++r) twoLow.insert(r);
    for (int r = 3; r <= length; ++r) aceLow.insert(r);
    return ranks == twoLow || ranks == aceLow;
}

// In Sam a run of pairs is Other, because its repeated ranks fail samStraight. An empty play also
// ends as Other without its first card being read.
Shape shapeOf(const Cards& play, bool sam) {
    const size_t n = play.size();
    if (n == 1) return Shape::Single;
    if (n >= 2 && n <= 4 && sameRank(play)) return n == 2 ? Shape::Pair : n == 3 ? Shape::Three : Shape::Four;
    if (!sam && n == 6 && plainRun(play, 2)) return Shape::ThreePairRun;
    if (!sam && n == 8 && plainRun(play, 2)) return Shape::FourPairRun;
    if (sam ? samStraight(play) : (n >= 3 && plainRun(play, 1))) return Shape::Straight;
    return Shape::Other;
}

// Strict, so a card does not beat itself.
bool higher(const Card& a, const Card& b) {
    return a.N != b.N ? a.N > b.N : a.S > b.S;
}

// The top pair's lower suit must beat the table's top card at an equal top rank, as the finder reads runs.
bool pairRunBeats(const Cards& run, const Cards& play) {
    const Card tableTop = top(play);
    const int runTop = *ranksOf(run).rbegin();
    if (runTop != tableTop.N) return runTop > tableTop.N;
    // 5 lies above the suits 1 to 4, so the first top-rank card replaces it. Against a table top
    // of suit 2, a top pair of suits 1 and 4 loses at equal rank, while one of suits 3 and 4 wins.
    int lowerSuit = 5;
    for (const Card& c : run)
        if (c.N == runTop) lowerSuit = std::min(lowerSuit, c.S);
    return lowerSuit > tableTop.S;
}

bool beats(const Cards& candidate, const Cards& play, Shape shape, bool sam) {
    // Every card of a single, pair, three or four has the same rank once the shapes match, so
    // candidate[0] can speak for the group below.
    if (candidate.size() != play.size() || shapeOf(candidate, sam) != shape) return false;
    switch (shape) {
        case Shape::Single:
        case Shape::Pair:
        case Shape::Three:
            return sam ? candidate[0].N > play[0].N : higher(top(candidate), top(play));
        case Shape::Four:
            return candidate[0].N > play[0].N;
        case Shape::Straight:
            // Sam compares the lowest rank as stored. 2-3-4 is held as 15, 3, 4, so its lowest is
            // 3, the same as for 3-4-5, and neither beats the other.
            return sam ? lowestRank(candidate) > lowestRank(play) : higher(top(candidate), top(play));
        case Shape::ThreePairRun:
        case Shape::FourPairRun:
            return pairRunBeats(candidate, play);
        case Shape::Other:
            return false;
    }
    return false;
}

void eachSubset(const Cards& hand, size_t size, const std::function<void(const Cards&)>& visit) {
    const size_t n = hand.size();
    // A hand shorter than the play has no subsets to offer, so nothing is visited.
    if (size > n) return;
    std::vector<size_t> at(size);
    for (size_t i = 0; i < size; ++i) at[i] = i;
    Cards subset(size);
    while (true) {
        for (size_t i = 0; i < size; ++i) subset[i] = hand[at[i]];
        visit(subset);
        // i stays one above the slot it examines, so the search can end at 0 without an unsigned
        // index wrapping below zero.
        size_t i = size;
        while (i > 0 && at[i - 1] == n - size + i - 1) --i;
        if (i == 0) return;
        ++at[i - 1];
        for (size_t j = i; j < size; ++j) at[j] = at[j - 1] + 1;
    }
}

// The subsets of the hand that have the play's shape and beat it.
std::vector<Cards> beatingSubsets(const Cards& hand, const Cards& play, bool sam) {
    std::vector<Cards> found;
    const Shape shape = shapeOf(play, sam);
    eachSubset(hand, play.size(), [&](const Cards& s) {
        if (beats(s, play, shape, sam)) found.push_back(s);
    });
    return found;
}

// Every group of `size` cards of the hand of one shape, beating anything.
std::vector<Cards> groupsOf(const Cards& hand, size_t size, Shape shape) {
    std::vector<Cards> found;
    eachSubset(hand, size, [&](const Cards& s) {
        // Passing false is needed to recognise pair runs; a four reads the same in both games.
        if (shapeOf(s, false) == shape) found.push_back(s);
    });
    return found;
}

// Taken by value so the sorting leaves the callers' cards in their order.
bool sameCards(Cards a, Cards b) {
    auto byFace = [](const Card& x, const Card& y) { return x.encode() < y.encode(); };
    std::sort(a.begin(), a.end(), byFace);
    std::sort(b.begin(), b.end(), byFace);
    return a == b;
}

// How low a group sits for "the lowest group": its top rank, then (for pairs and threes) its top suit.
std::pair<int, int> lowness(const Cards& group, Shape shape, bool sam) {
    // Groups equal on these values tie, and any of them is accepted. Two Tien Len straights up to
    // the same rank tie whatever their suits, while two pairs of that rank are told apart by their
    // higher suit.
    if (shape == Shape::Straight && sam) return {lowestRank(group), 0};
    const Card t = top(group);
    const bool bySuit = !sam && (shape == Shape::Pair || shape == Shape::Three);
    return {t.N, bySuit ? t.S : 0};
}

// The suggestion is one of the candidates and no candidate sits lower; an empty suggestion means no candidates.
void expectLowestOf(const Cards& suggestion, const std::vector<Cards>& candidates, Shape shape, bool sam,
                    const std::string& context) {
    if (candidates.empty()) {
        EXPECT_TRUE(suggestion.empty()) << context << " suggested " << show(suggestion);
        return;
    }
    const bool listed =
        std::any_of(candidates.begin(), candidates.end(), [&](const Cards& c) { return sameCards(c, suggestion); });
    // This must stop the function: an empty suggestion is never listed here, and lowness would
    // read a card from it.
    ASSERT_TRUE(listed) << context << " suggested " << show(suggestion);
    for (const Cards& c : candidates)
        EXPECT_LE(lowness(suggestion, shape, sam), lowness(c, shape, sam))
            << context << " suggested " << show(suggestion) << " but " << show(c) << " is lower";
}

// Takes the first winner as the hand lies, not the lowest: with 9 before 7 in the hand, a 5 on the
// table is answered by the 9.
Cards firstInHandOrder(const Cards& hand, const std::function<bool(const Card&)>& wins) {
    for (const Card& c : hand)
        if (wins(c)) return {c};
    return {};
}

// Works out the expected answer for one play. Singles are settled by hand order, four-pair runs
// and Other expect no suggestion, and the rest go through an ordered list of candidate groups.
void checkSuggestion(const Cards& play, const Cards& hand, bool sam) {
    const Cards suggestion =
        sam ? CardUtils::getRecommendCardsSam(play, hand) : CardUtils::getRecommendCardsTienLen(play, hand);
    const std::string context = std::string(sam ? "Sam" : "Tien Len") + ", play " + show(play) + ", hand " + show(hand);
    const Shape shape = shapeOf(play, sam);
    const Card t = play[0];
    const bool twos = t.N == 15 && (shape == Shape::Single || shape == Shape::Pair);

    // Singles: the first card in hand order that wins; Tien Len twos fall only to higher twos.
    if (shape == Shape::Single && !(sam && twos)) {
        const Cards first = firstInHandOrder(hand, [&](const Card& c) {
            if (sam) return c.N > t.N;
            return higher(c, t) && (t.N != 15 || c.N == 15);
        });
        // An ordinary single is settled here even when nothing wins, and the suggestion must then
        // be empty. A Tien Len two with no higher two in the hand goes on to the fours and pair
        // runs.
        if (!twos || !first.empty()) {
            EXPECT_TRUE(sameCards(suggestion, first)) << context << " suggested " << show(suggestion);
            return;
        }
    }
    if (shape == Shape::FourPairRun || shape == Shape::Other) {
        EXPECT_TRUE(suggestion.empty()) << context;
        return;
    }
    // The beating groups of the play's own shape, then the groups the play also falls to, in order.
    std::vector<std::pair<Shape, std::function<std::vector<Cards>()>>> steps;
    // Each step is a function so that its subsets are listed only if the earlier steps found none.
    // They capture locals by reference and must run before this function returns.
    if (shape != Shape::Single) steps.push_back({shape, [&] { return beatingSubsets(hand, play, sam); }});
    if (shape == Shape::ThreePairRun)
        steps.push_back({Shape::FourPairRun, [&] { return groupsOf(hand, 8, Shape::FourPairRun); }});
    if (twos || shape == Shape::ThreePairRun)
        steps.push_back({Shape::Four, [&] { return groupsOf(hand, 4, Shape::Four); }});
    if (twos && shape == Shape::Single && !sam)
        steps.push_back({Shape::ThreePairRun, [&] { return groupsOf(hand, 6, Shape::ThreePairRun); }});
    for (const auto& [stepShape, candidates] : steps) {
        const std::vector<Cards> found = candidates();
        // The first step with any group decides alone. For a single Tien Len two, a hand with both
        // a four and a three-pair run must be offered the four.
        if (found.empty()) continue;
        expectLowestOf(suggestion, found, stepShape, sam, context);
        return;
    }
    EXPECT_TRUE(suggestion.empty()) << context << " suggested " << show(suggestion);
}

// A random play of the shape from the cards the hand does not hold, when the rest of the deck allows one.
std::optional<Cards> randomPlay(const Cards& rest, Shape shape, bool sam, std::mt19937& engine) {
    auto pick = [&](int n) { return static_cast<int>(engine() % static_cast<unsigned>(n)); };
    // Shuffled, so taking cards from the front gives random suits of the rank.
    auto ofRank = [&](int r) {
        Cards cards;
        for (const Card& c : rest)
            if (c.N == r) cards.push_back(c);
        std::shuffle(cards.begin(), cards.end(), engine);
        return cards;
    };
    for (int attempt = 0; attempt < 20; ++attempt) {
        Cards play;
        switch (shape) {
            case Shape::Single:
                play = {rest[pick(static_cast<int>(rest.size()))]};
                break;
            case Shape::Pair:
            case Shape::Three:
            case Shape::Four: {
                const size_t size = shape == Shape::Pair ? 2 : shape == Shape::Three ? 3 : 4;
                Cards cards = ofRank(pick(13) + 3);
                // Inside the switch, continue belongs to the attempt loop, so a rank with too few
                // cards left costs one of the 20 tries.
                if (cards.size() < size) continue;
                play.assign(cards.begin(), cards.begin() + size);
                break;
            }
            case Shape::Straight: {
                const int length = 3 + pick(5);
                std::vector<int> ranks;
                if (sam && pick(4) == 0) {  // from the ace or the two upwards
                    ranks = pick(2) ? std::vector<int>{14, 15} : std::vector<int>{15};
                    // Fills up from 3 to the chosen length: five cards from the two are 15, 3, 4,
                    // 5, 6.
                    for (int r = 3; static_cast<int>(ranks.size()) < length; ++r) ranks.push_back(r);
                } else {
                    // Keeps the run at or below the ace: length 7 allows low 3 to 8, and 8 ends at
                    // 14.
                    const int low = 3 + pick(12 - length + 1);
                    for (int r = low; r < low + length; ++r) ranks.push_back(r);
                }
                // A continue within the rank loop would only move to the next rank, so the flag
                // carries the failure out to the attempt loop.
                bool ok = true;
                for (int r : ranks) {
                    const Cards cards = ofRank(r);
                    if (cards.empty())
                        ok = false;
                    else
                        play.push_back(cards[0]);
                }
                if (!ok) continue;
                break;
            }
            case Shape::ThreePairRun:
            case Shape::FourPairRun: {
                const int pairs = shape == Shape::ThreePairRun ? 3 : 4;
                // Three pairs start at 3 to 12 and four pairs at 3 to 11, both ending at 14 at the
                // latest.
                const int low = 3 + pick(12 - pairs + 1);
                bool ok = true;
                for (int r = low; r < low + pairs; ++r) {
                    const Cards cards = ofRank(r);
                    if (cards.size() < 2)
                        ok = false;
                    else
                        play.insert(play.end(), cards.begin(), cards.begin() + 2);
                }
                if (!ok) continue;
                break;
            }
            case Shape::Other:
                return std::nullopt;
        }
        // The play arrives in no particular order, so the suggestion is tested without help from
        // sorted cards.
        std::shuffle(play.begin(), play.end(), engine);
        return play;
    }
    return std::nullopt;
}

TEST(RecommendOracle, SeededHandsAgainstEveryBeatingSubset) {
    std::mt19937 engine(404);
    Cards deck;
    for (int code = 1; code <= 52; ++code) deck.push_back(Card::decode_tienlen(code));
    int checked = 0;
    for (int deal = 0; deal < 300; ++deal) {
        std::shuffle(deck.begin(), deck.end(), engine);
        // Sometimes a hand rich in groups: fewer ranks make pairs, fours and runs of pairs likely.
        Cards pool = deck;
        if (deal % 3 == 0) {
            // from is 3 to 8, so the six ranks kept end at 13 or lower and the twos added
            // afterwards are not doubled. That leaves 28 cards to draw the 13 from.
            const int from = 3 + static_cast<int>(engine() % 6);
            pool.erase(
                std::remove_if(pool.begin(), pool.end(), [&](const Card& c) { return c.N < from || c.N > from + 5; }),
                pool.end());
            for (const Card& c : deck)
                if (c.N == 15) pool.push_back(c);
            std::shuffle(pool.begin(), pool.end(), engine);
        }
        const Cards hand(pool.begin(), pool.begin() + 13);
        // The 39 cards outside the hand; plays come from here, so no card is on both sides.
        Cards rest;
        for (const Card& c : deck)
            if (std::find(hand.begin(), hand.end(), c) == hand.end()) rest.push_back(c);
        for (bool sam : {false, true}) {
            // The pair runs are dealt at Sam too, where they count as Other and must get no
            // suggestion.
            for (Shape shape : {Shape::Single, Shape::Pair, Shape::Three, Shape::Four, Shape::Straight,
                                Shape::ThreePairRun, Shape::FourPairRun}) {
                std::optional<Cards> play = randomPlay(rest, shape, sam, engine);
                if (!play) continue;
                checkSuggestion(*play, hand, sam);
                ++checked;
                // An ASSERT in a helper returns only from that helper, so the test has to look for
                // the failure itself to stop.
                if (::testing::Test::HasFatalFailure()) return;
            }
            // Twos on the table.
            Cards twos;
            for (const Card& c : rest)
                if (c.N == 15) twos.push_back(c);
            // Random plays seldom hit the twos, so they are also played directly, as a single and
            // as a pair when enough are left. These are not added to checked.
            if (!twos.empty()) checkSuggestion({twos[0]}, hand, sam);
            if (twos.size() >= 2) checkSuggestion({twos[0], twos[1]}, hand, sam);
        }
    }
    // At most 300 deals times 2 games times 7 shapes, 4200 plays, can be counted; the floor
    // catches a randomPlay that gives up too often.
    EXPECT_GT(checked, 3000);
}

}  // namespace
