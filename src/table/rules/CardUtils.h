#pragma once

#include <algorithm>
#include <vector>

#include "table/rules/Card.h"
#include "table/rules/CardChan.h"

// Static operations on lists of cards: the orders tables sort hands by, the classification of a finished Xi To,
// Lieng or 9K hand, the Lieng score, the shape tests of a Tien Len or Sam play, the Ta La meld tests, and the play
// suggestion of Tien Len and Sam. The server judges every play and showdown; these only label and suggest.
//
// Every operation takes its lists by value or const reference and leaves the caller's list alone, except the two
// classifications over cards, which leave the list sorted the way the seats that show it expect.
class CardUtils {
  public:
    using Cards = std::vector<Card>;

    enum class GroupType {
        Single = 0,
        Pair = 1,
        TwoPair = 2,
        ThreeOfAKind = 3,
        FiveStraight = 4,
        FiveFlush = 5,
        FullHouse = 6,
        FourOfAKind = 7,
        FiveFlushStraight = 8,
        BoDoi = 9,
        Lieng = 10,
        Unknown = 11,
    };

    // --- orders: 1 when a sorts after b, -1 before, 0 when they tie -------------------------------------------
    static int ComparisionChan(const CardChan& a, const CardChan& b);  // rank, then suit type
    static int ComparisionTala1(const Card& a, const Card& b);         // ace-low rank, then suit
    static int ComparisionTala2(const Card& a, const Card& b);         // suit, then ace-low rank
    static int ComparisionDummy1(const Card& a, const Card& b);        // rank, then spades, hearts, clubs, diamonds
    static int ComparisionDummy2(const Card& a, const Card& b);        // Dummy suit order, then rank
    static int ComparisionXiTo(const Card& a, const Card& b);          // N + 8S: suit, then rank
    static int ComparisionLieng(const Card& a, const Card& b);         // rank only
    static int ComparisionTienLen(const Card& a, const Card& b);       // rank, then suit

    // The text key of a hand type (the text table shows it; ThreeOfAKind reads "Sáp" at a Lieng table); the empty
    // key for Unknown and for values outside the enumeration.
    static const char* getGroupTypeTextKey(GroupType type);

    // --- Xi To, Lieng and 9K classification ------------------------------------------------------------------
    static GroupType getGroupCardType_XiTo(const std::vector<int>& codes);
    static GroupType getGroupCardType_XiTo(Cards& cards);
    static GroupType getGroupCardType_Lieng(const std::vector<int>& codes);
    static GroupType getGroupCardType_Lieng(Cards& cards);
    // The points of a Lieng or 9K hand, 0..9: ace 1, two 2, tens and face cards nothing, sum modulo 10.
    static int getLiengScore(const std::vector<int>& codes);

    // The hand tests of the classification. The flush and straight tests read the list in its given order; the
    // others look at a copy sorted by rank, then suit.
    static bool hasFiveFlushStraight(const Cards& cards);
    static bool hasFourOfAKind(const Cards& cards);
    static bool hasFullHouse(const Cards& cards);
    static bool hasFiveFlush(const Cards& cards);
    static bool hasFiveStraight(const Cards& cards);
    static bool hasThreeOfAKind(const Cards& cards);
    static bool hasTwoPairs(const Cards& cards);
    static bool hasPair(const Cards& cards);
    static bool isLieng(const Cards& cards);
    static bool isBoDoi(const Cards& cards);

    // --- Tien Len and Sam shapes (lists in rank order; ranks 3..13, ace 14, two 15) --------------------------
    static bool isStraight(const Cards& cards);
    static bool isStraight_Sam(const Cards& cards);
    static bool checkSanh_sam(std::vector<int> numbers);
    static bool isPairs(const Cards& cards);
    static bool isThreeOfAKind(const Cards& cards);
    static bool isFourOfAKind(const Cards& cards);
    // A run of three pairs; like every Tien Len run it holds no two.
    static bool isThreePairsStraight(const Cards& cards);

    // --- Ta La melds: the meld with the card to add ---------------------------------------------------------
    static bool checkTuQuy(const Cards& phom);
    static bool checkSanhTala(const Cards& phom);

    // --- play suggestion ------------------------------------------------------------------------------------
    // The cards of the hand that beat the play on the table, or an empty list. The hand is read, never reordered;
    // the result holds copies of its cards. An empty play (the user leads) gets an empty suggestion.
    static Cards getRecommendCardsTienLen(const Cards& play, const Cards& hand);
    static Cards getRecommendCardsSam(const Cards& play, const Cards& hand);

    // The finders the suggestion is made of. With sam set a group must be strictly higher in rank; otherwise a
    // group of the table's rank beats when its deciding card has the higher suit.
    static Cards getHigherPairs(const Cards& pair, const Cards& hand, bool sam);
    static Cards getHigherThrees(const Cards& three, const Cards& hand, bool sam);
    static Cards getHigherFours(const Cards& four, const Cards& hand);
    // The lowest four of a kind of rank n or above (n 0: any).
    static Cards getHigherFours(int n, const Cards& hand);
    static Cards getHigherThreePairs(const Card& cmax, const Cards& hand, bool sam);
    static Cards getHigherThreePairs(const Cards& run, const Cards& hand, bool sam);
    static Cards getHigherFourPairs(const Card& cmax, const Cards& hand, bool sam);
    static Cards getHigherFourPairs(const Cards& run, const Cards& hand, bool sam);
    static Cards getHigherStraight(const Cards& straight, const Cards& hand, bool sam);
    // One card per rank, the highest suit of each, in rank order.
    static Cards loaiboxamdoivatuquy(const Cards& hand);
    // At most two cards per rank, the two highest suits: rank ascending, within a rank the higher suit first.
    static Cards loaiboxamvatuquy(const Cards& hand);

  private:
    static Cards higherPairRun(const Card& cmax, const Cards& hand, bool sam, int pairs);
};

// Sorts a list by one of the orders above.
template <typename T, typename Compare>
void sortCards(std::vector<T>& cards, Compare compare) {
    std::stable_sort(cards.begin(), cards.end(), [&](const T& a, const T& b) { return compare(a, b) < 0; });
}
