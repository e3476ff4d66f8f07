/*
 * Orders cards, names the type of a Xi To or Lieng hand, scores a Lieng hand and tests the shapes
 * of plays and melds. The orders return a sign that sortCards turns into a stable sort. A
 * classification decodes codes if it is given them, gives up on a face-down card, sorts, and then
 * returns the first hand test that holds, strongest first. The tests are loose enough to accept
 * stronger hands too, so that sequence carries part of the rules. Some tests sort a copy for
 * themselves, while others rely on the order the caller hands them.
 */
#include "table/rules/CardUtils.h"

namespace {

using Cards = CardUtils::Cards;
using GroupType = CardUtils::GroupType;

int sign(int difference) {
    return difference > 0 ? 1 : difference < 0 ? -1 : 0;
}

// The second pair of keys decides only when the first pair ties.
int byKeys(int a1, int b1, int a2, int b2) {
    return a1 != b1 ? sign(a1 - b1) : sign(a2 - b2);
}

// Ace 1, two 2, three to king as they are.
int taLaRank(const Card& c) {
    return c.N < 14 ? c.N : c.N - 13;
}
// The two sorts lowest in either numbering, as 1 when it is 15 and as 2 when it is 2; the ace
// stays high at 14.
int dummyRank(const Card& c) {
    return c.N >= 15 ? c.N - 14 : c.N;
}
// Spades, hearts, clubs, diamonds.
int dummySuit(const Card& c) {
    switch (c.S) {
        case 1:
            return 0;
        case 4:
            return 1;
        case 2:
            return 2;
        case 3:
            return 3;
        default:
            return c.S;
    }
}

Cards byRank(const Cards& cards) {
    Cards sorted = cards;
    sortCards(sorted, CardUtils::ComparisionTienLen);
    return sorted;
}

// The caller must make sure that from + count does not pass the end of the list; nothing is
// checked here.
bool sameRank(const Cards& c, size_t from, size_t count) {
    for (size_t i = from + 1; i < from + count; ++i)
        if (c[i].N != c[from].N) return false;
    return true;
}

bool anyFaceDown(const Cards& cards) {
    for (const Card& c : cards)
        if (c.isUnknown()) return true;
    return false;
}

}  // namespace

int CardUtils::ComparisionChan(const CardChan& a, const CardChan& b) {
    return byKeys(a.N, b.N, static_cast<int>(a.S), static_cast<int>(b.S));
}
int CardUtils::ComparisionTala1(const Card& a, const Card& b) {
    return byKeys(taLaRank(a), taLaRank(b), a.S, b.S);
}
int CardUtils::ComparisionTala2(const Card& a, const Card& b) {
    return byKeys(a.S, b.S, taLaRank(a), taLaRank(b));
}
int CardUtils::ComparisionDummy1(const Card& a, const Card& b) {
    return byKeys(dummyRank(a), dummyRank(b), dummySuit(a), dummySuit(b));
}
int CardUtils::ComparisionDummy2(const Card& a, const Card& b) {
    return byKeys(dummySuit(a), dummySuit(b), dummyRank(a), dummyRank(b));
}
int CardUtils::ComparisionXiTo(const Card& a, const Card& b) {
    // Xi To ranks 7..14 span eight values, so one suit's sums end before the next suit's begin:
    // ace of spades 14 + 8 = 22, seven of clubs 7 + 16 = 23.
    return sign(a.N + 8 * a.S - (b.N + 8 * b.S));
}
int CardUtils::ComparisionLieng(const Card& a, const Card& b) {
    return sign(a.N - b.N);
}
int CardUtils::ComparisionTienLen(const Card& a, const Card& b) {
    return byKeys(a.N, b.N, a.S, b.S);
}

const char* CardUtils::getGroupTypeTextKey(GroupType type) {
    switch (type) {
        case GroupType::Single:
            return "gameplay_group_card_type_single";
        case GroupType::Pair:
            return "gameplay_group_card_type_pair";
        case GroupType::TwoPair:
            return "gameplay_group_card_type_twopair";
        case GroupType::ThreeOfAKind:
            return "gameplay_group_card_type_threeofakind";
        case GroupType::FiveStraight:
            return "gameplay_group_card_type_fivestraight";
        case GroupType::FiveFlush:
            return "gameplay_group_card_type_fiveflush";
        case GroupType::FullHouse:
            return "gameplay_group_card_type_fullhouse";
        case GroupType::FourOfAKind:
            return "gameplay_group_card_type_fourofakind";
        case GroupType::FiveFlushStraight:
            return "gameplay_group_card_type_fiveflushstraight";
        case GroupType::BoDoi:
            return "gameplay_group_card_type_bodoi";
        case GroupType::Lieng:
            return "gameplay_group_card_type_lieng";
        case GroupType::Unknown:
            return "gameplay_group_card_type_unknown";
    }
    return "";
}

// --- Xi To ------------------------------------------------------------------------------------------------------

GroupType CardUtils::getGroupCardType_XiTo(const std::vector<int>& codes) {
    // The sorted order stays in this local list; a caller that wants it must use the overload over
    // cards.
    Cards cards;
    for (int code : codes) cards.push_back(Card::decode_xito(code));
    return getGroupCardType_XiTo(cards);
}

GroupType CardUtils::getGroupCardType_XiTo(Cards& cards) {
    if (anyFaceDown(cards)) return GroupType::Unknown;
    // The straight flush is read in suit-then-rank order; every later test sees the cards in rank order.
    sortCards(cards, ComparisionXiTo);
    if (hasFiveFlushStraight(cards)) return GroupType::FiveFlushStraight;
    sortCards(cards, ComparisionTienLen);
    // Four of a kind has to be asked before the full house, whose test it also passes: 9 9 9 9 K
    // holds a three, and splits into 9 9 and 9 9 K with a pair in each.
    if (hasFourOfAKind(cards)) return GroupType::FourOfAKind;
    if (hasFullHouse(cards)) return GroupType::FullHouse;
    if (hasFiveFlush(cards)) return GroupType::FiveFlush;
    if (hasFiveStraight(cards)) return GroupType::FiveStraight;
    if (hasThreeOfAKind(cards)) return GroupType::ThreeOfAKind;
    if (hasTwoPairs(cards)) return GroupType::TwoPair;
    if (hasPair(cards)) return GroupType::Pair;
    return GroupType::Single;
}

bool CardUtils::hasFiveFlush(const Cards& c) {
    if (c.size() < 5) return false;
    // All cards of the list must share the suit, not just five of them.
    for (size_t i = 1; i < c.size(); ++i)
        if (c[i].S != c[i - 1].S) return false;
    return true;
}

bool CardUtils::hasFiveStraight(const Cards& c) {
    if (c.size() < 5) return false;
    // Each rank must be exactly one above the one before, so a repeated rank fails, and the ace,
    // being 14, ends a run but cannot start one below the seven.
    for (size_t i = 1; i < c.size(); ++i)
        if (c[i].N != c[i - 1].N + 1) return false;
    return true;
}

bool CardUtils::hasFiveFlushStraight(const Cards& c) {
    return hasFiveFlush(c) && hasFiveStraight(c);
}

bool CardUtils::hasFourOfAKind(const Cards& cards) {
    const Cards c = byRank(cards);
    // Once sorted, four equal ranks among five cards leave the odd card at one end, so the group
    // starts at 0 or 1: 7 K K K K is found at 1.
    return (c.size() >= 4 && sameRank(c, 0, 4)) || (c.size() >= 5 && sameRank(c, 1, 4));
}

bool CardUtils::hasThreeOfAKind(const Cards& cards) {
    const Cards c = byRank(cards);
    return (c.size() >= 3 && sameRank(c, 0, 3)) || (c.size() >= 4 && sameRank(c, 1, 3)) ||
           (c.size() >= 5 && sameRank(c, 2, 3));
}

bool CardUtils::hasPair(const Cards& cards) {
    const Cards c = byRank(cards);
    // Equal ranks are neighbours after the sort, so comparing neighbours is enough; cards past the
    // fifth are not looked at.
    for (size_t i = 0; i + 1 < c.size() && i + 1 < 5; ++i)
        if (c[i].N == c[i + 1].N) return true;
    return false;
}

bool CardUtils::hasTwoPairs(const Cards& cards) {
    const Cards c = byRank(cards);
    auto part = [&](size_t from, size_t to) { return Cards(c.begin() + from, c.begin() + to); };
    // The odd card can be first, middle or last. The 3 + 2 split finds 7 9 9 K K and 7 7 9 K K,
    // the 2 + 3 split finds 7 7 9 9 K.
    if (c.size() == 5)
        return (hasPair(part(0, 3)) && hasPair(part(3, 5))) || (hasPair(part(0, 2)) && hasPair(part(2, 5)));
    if (c.size() == 4) return hasPair(part(0, 2)) && hasPair(part(2, 4));
    return false;
}

bool CardUtils::hasFullHouse(const Cards& c) {
    // The three supplies one of the two pairs: 9 9 9 K K passes, while 9 9 9 J K fails because
    // neither split has a pair on both sides.
    return hasThreeOfAKind(c) && hasTwoPairs(c);
}

// --- Lieng and 9K -----------------------------------------------------------------------------------------------

GroupType CardUtils::getGroupCardType_Lieng(const std::vector<int>& codes) {
    Cards cards;
    for (int code : codes) cards.push_back(Card::decode_lieng(code));
    return getGroupCardType_Lieng(cards);
}

GroupType CardUtils::getGroupCardType_Lieng(Cards& cards) {
    if (anyFaceDown(cards)) return GroupType::Unknown;
    sortCards(cards, ComparisionLieng);
    // The sequence settles hands that fit two types: K K K is also all face cards but counts as a
    // three, and J Q K counts as Lieng before BoDoi.
    if (hasThreeOfAKind(cards)) return GroupType::ThreeOfAKind;
    if (isLieng(cards)) return GroupType::Lieng;
    if (isBoDoi(cards)) return GroupType::BoDoi;
    return GroupType::Single;
}

bool CardUtils::isLieng(const Cards& cards) {
    if (cards.size() != 3) return false;
    // The sort puts ace 14 and two 15 last, so A-2-3 arrives as 3, 14, 15 and 2-3-4 as 3, 4, 15.
    // K-A-2 must be refused first, since 13, 14, 15 would pass the final test.
    const Cards c = byRank(cards);
    const int a = c[0].N, b = c[1].N, top = c[2].N;
    if (a == 13 && b == 14 && top == 15) return false;            // K-A-2 does not run on
    if (a == 3 && top == 15 && (b == 14 || b == 4)) return true;  // A-2-3 and 2-3-4, the two counted low
    return b == a + 1 && top == b + 1;
}

bool CardUtils::isBoDoi(const Cards& cards) {
    for (const Card& c : cards)
        if (c.N < 11 || c.N > 13) return false;
    return true;
}

int CardUtils::getLiengScore(const std::vector<int>& codes) {
    int sum = 0;
    for (int code : codes) {
        // The default suit numbering serves 9K too, because the suit turn leaves N alone. K, 7 and
        // 6 give 0 + 7 + 6 = 13, so 3 points; a face-down card adds 0.
        const Card c = Card::decode_lieng(code);
        const int points = c.N == 14 ? 1 : c.N == 15 ? 2 : c.N;
        if (points < 10) sum += points;
    }
    return sum % 10;
}

// --- Tien Len and Sam shapes ------------------------------------------------------------------------------------

bool CardUtils::isStraight(const Cards& c) {
    if (c.size() < 3) return false;
    for (size_t i = 0; i < c.size(); ++i) {
        // Refusing 15 stops a run at the ace: 12, 13, 14 passes, 13, 14, 15 does not.
        if (c[i].N == 15) return false;
        if (i > 0 && c[i].N != c[i - 1].N + 1) return false;
    }
    return true;
}

bool CardUtils::checkSanh_sam(std::vector<int> numbers) {
    if (numbers.size() < 3) return false;
    // The list came by value, so sorting it leaves the caller's numbers alone. A duplicate breaks
    // the count: in 4, 4, 5 the second number would have to be 5.
    std::sort(numbers.begin(), numbers.end());
    for (size_t k = 0; k < numbers.size(); ++k)
        if (numbers[k] != numbers[0] + static_cast<int>(k)) return false;
    return true;
}

bool CardUtils::isStraight_Sam(const Cards& c) {
    // A Sam straight may start from the two (as 2) or the ace (as 1) and run up to the ace, never through K-A-2.
    std::vector<int> twoLow, aceLow;
    for (const Card& card : c) {
        twoLow.push_back(card.N == 15 ? 2 : card.N);
        aceLow.push_back(card.N == 15 ? 2 : card.N == 14 ? 1 : card.N);
    }
    // Q-K-A passes with the ace at 14, A-2-3 with it at 1. K-A-2 becomes 2, 13, 14 or 1, 2, 13 and
    // fails both ways.
    return checkSanh_sam(twoLow) || checkSanh_sam(aceLow);
}

bool CardUtils::isPairs(const Cards& c) {
    return c.size() == 2 && c[0].N == c[1].N;
}
bool CardUtils::isThreeOfAKind(const Cards& c) {
    return c.size() == 3 && sameRank(c, 0, 3);
}
bool CardUtils::isFourOfAKind(const Cards& c) {
    return c.size() == 4 && sameRank(c, 0, 4);
}

bool CardUtils::isThreePairsStraight(const Cards& c) {
    if (c.size() != 6) return false;
    const int r = c[1].N;
    // The pairs must already stand in rank order. The last condition keeps the two out: r = 12
    // ends at the ace, 14, while r = 13 would end at 15.
    return c[0].N == r && c[2].N == r + 1 && c[3].N == r + 1 && c[4].N == r + 2 && c[5].N == r + 2 && r + 2 < 15;
}

// --- Ta La ------------------------------------------------------------------------------------------------------

bool CardUtils::checkTuQuy(const Cards& phom) {
    if (phom.size() != 4) return false;
    Cards c = phom;
    sortCards(c, ComparisionTala1);
    // With the copy sorted by rank, equal ends mean that the cards between are equal too.
    return c.front().N == c.back().N;
}

bool CardUtils::checkSanhTala(const Cards& phom) {
    if (phom.empty()) return false;
    Cards c = phom;
    sortCards(c, ComparisionTala2);
    // Suit is the first sort key, so equal suits at both ends mean one suit throughout. A-2-3
    // spans 3 - 1 = 2, one less than its size; Q-K-A spans 13 - 1 = 12 and fails, the ace being
    // low. The span test counts on distinct cards.
    return taLaRank(c.back()) - taLaRank(c.front()) == static_cast<int>(c.size()) - 1 && c.front().S == c.back().S;
}
