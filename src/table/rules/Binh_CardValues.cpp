/*
 * Judges Mau Binh rows in two independent ways and builds rows for automatic arrangement. The card
 * path cuts a 13-card hand by position, turns each row into an integer mark, and looks at single
 * cards only when two marks are equal; foul checks and row money rest on those comparisons. The
 * code path picks rows by each card's indexChi_Binh and runs tests over ascending integer codes,
 * giving a ChiValue whose figures use another rank scale, so values from the two paths must not be
 * mixed. The extractors take cards out of a caller's list, so each call changes what the next one
 * can find.
 */
#include "table/rules/Binh_CardValues.h"

#include <algorithm>
#include <array>

#include "table/rules/BinhRowKeys.h"

namespace {

using Cards = Binh_CardValues::Cards;

int sign(int d) {
    return d > 0 ? 1 : d < 0 ? -1 : 0;
}

// Suit breaks ties between equal ranks, which gives a fixed order; takeOfRank relies on it to find
// the lowest and highest suits of a rank at the two ends of a group.
void sortByRank(Cards& c) {
    std::sort(c.begin(), c.end(), [](const Card& a, const Card& b) { return a.N != b.N ? a.N < b.N : a.S < b.S; });
}
void sortBySuit(Cards& c) {
    std::sort(c.begin(), c.end(), [](const Card& a, const Card& b) { return a.S != b.S ? a.S < b.S : a.N < b.N; });
}
Cards rankSorted(const Cards& c) {
    Cards s = c;
    sortByRank(s);
    return s;
}

// How many cards of each rank and of each suit a list holds.
struct Tally {
    std::array<int, 16> rank{};
    std::array<int, 5> suit{};
    explicit Tally(const Cards& cards) {
        for (const Card& c : cards) {
            // Ranks and suits outside the arrays are skipped, not counted, so an odd card cannot
            // write out of bounds.
            if (c.N >= 0 && c.N < 16) ++rank[c.N];
            if (c.S >= 0 && c.S < 5) ++suit[c.S];
        }
    }
    // The lowest rank above `after` held at least `count` times, or 0.
    int lowestWith(int count, int after = 0, int except = 0) const {
        // The scan starts above `after`, so rank 0 is never reported and 0 can stand for "not
        // found". A rank equal to `except` is passed over even when it holds enough cards.
        for (int r = after + 1; r < 16; ++r)
            if (r != except && rank[r] >= count) return r;
        return 0;
    }
};

// Removes each card of `taken` (by face) from the list.
void removeCards(Cards& list, const Cards& taken) {
    // One entry is erased for each taken card, and a card that is not in the list is ignored. The
    // order of the remaining cards is kept, so a sorted list stays sorted.
    for (const Card& t : taken) {
        const auto it = std::find(list.begin(), list.end(), t);
        if (it != list.end()) list.erase(it);
    }
}

// Takes `count` cards of rank r out of a rank-sorted list: the highest suits of the rank or the lowest.
Cards takeOfRank(Cards& sorted, int r, int count, bool highestSuits) {
    // The list must already be sorted by rank and then suit, since the suits are chosen by
    // position within the rank. Fewer than `count` cards come back when the rank holds fewer.
    Cards ofRank;
    for (const Card& c : sorted)
        if (c.N == r) ofRank.push_back(c);
    const size_t keep = std::min(ofRank.size(), static_cast<size_t>(count));
    Cards taken =
        highestSuits ? Cards(ofRank.end() - keep, ofRank.end()) : Cards(ofRank.begin(), ofRank.begin() + keep);
    removeCards(sorted, taken);
    return taken;
}

// The lowest cards of `count` further ranks, each rank different from the others and from `excluded`.
Cards lowestOfNewRanks(const Cards& sorted, int count, std::vector<int> excluded) {
    // Each picked rank joins `excluded`, which is a private copy, so later cards of that rank are
    // skipped. The picks are the lowest only because the list arrives sorted; the result may be
    // shorter than `count`.
    Cards picked;
    for (const Card& c : sorted) {
        if (static_cast<int>(picked.size()) == count) break;
        if (std::find(excluded.begin(), excluded.end(), c.N) != excluded.end()) continue;
        picked.push_back(c);
        excluded.push_back(c.N);
    }
    return picked;
}

// Rank index of a Mau Binh code: two 1 .. king 12, ace 13.
int rankIndex(int code) {
    // Each suit is a block of 13 consecutive codes, and the last code of a block is its ace: code
    // 13 gives remainder 0 and becomes 13, while code 14 gives 1, the two of the next suit.
    const int r = code % 13;
    return r == 0 ? 13 : r;
}
int suitOfCode(int code) {
    // Subtracting one keeps the ace in its own block: code 13 gives suit 0 and code 14 gives suit
    // 1.
    return (code - 1) / 13;
}

Cards decodeAll(const std::vector<int>& codes) {
    Cards cards;
    for (int code : codes) cards.push_back(Card::decode_binh(code));
    return cards;
}

// Three cards of one row against three of another, from the highest down.
int compareDescending(const Cards& x, const Cards& y, size_t count) {
    // Both rows are sorted as copies and read from the end. The comparison stops at the end of the
    // shorter row, so a five-card row can be set against a three-card one; missing cards do not
    // count against either side.
    const Cards a = rankSorted(x), b = rankSorted(y);
    for (size_t k = 1; k <= count && k <= a.size() && k <= b.size(); ++k) {
        const int d = sign(a[a.size() - k].N - b[b.size() - k].N);
        if (d != 0) return d;
    }
    return 0;
}

Cards withoutRank(const Cards& cards, int r, int count) {
    // Drops at most `count` cards of rank r and keeps the others in order, so further cards of
    // that rank stay in the result.
    Cards rest;
    for (const Card& c : cards) {
        if (c.N == r && count > 0) {
            --count;
            continue;
        }
        rest.push_back(c);
    }
    return rest;
}

bool inBand(int mark, int low, int high) {
    return mark >= low && mark <= high;
}

}  // namespace

// --- rows and marks -----------------------------------------------------------------------------------------------

Cards Binh_CardValues::getValueListChild(const Cards& listCard, int row) {
    // A hand of any other size yields an empty row, which callers use as their size check.
    if (listCard.size() != 13) return {};
    switch (row) {
        case 3:
            return Cards(listCard.begin(), listCard.begin() + 3);
        case 2:
            return Cards(listCard.begin() + 3, listCard.begin() + 8);
        case 1:
            return Cards(listCard.begin() + 8, listCard.end());
        default:
            return {};
    }
}

int Binh_CardValues::getMark(std::span<const Card> row) {
    // Only the first five cards are read, so a longer list gets the mark of its first five and not
    // of its best five.
    return binh_keys::mark(row.data(), static_cast<int>(std::min<size_t>(row.size(), 5)));
}

int Binh_CardValues::sosanhChi3vsChi2(const Cards& x, const Cards& y) {
    // The mark settles category and main rank at once; the rest of the method only separates rows
    // with equal marks.
    const int mx = getMark(x), my = getMark(y);
    if (mx != my) return sign(mx - my);
    // Marks of neighbouring categories lie 68 apart and ranks end at 14, so the bands leave gaps
    // and the upper limit of MARK_THREE - 2 (203) still covers the highest two pairs, 14 + 136 =
    // 150.
    if (inBand(mx, MARK_TWO_PAIRS, MARK_THREE - 2)) {
        // The higher pair is part of the mark; the lower pair, then the fifth card decide.
        const int high = mx - 136;
        // The three cards left are judged as a small row. For K K 5 5 9 the mark is 149, the kings
        // go, and 5 5 9 is compared by its pair (mark 73) and then by the nine.
        return sosanhChi1(withoutRank(x, high, 2), withoutRank(y, high, 2));
    }
    if (inBand(mx, MARK_PAIR, MARK_TWO_PAIRS - 2)) {
        const int pair = mx - 68;
        // With the pair gone, the three remaining cards have different ranks and mark 0, so
        // sosanhChi1 compares them from the highest down.
        return sosanhChi1(withoutRank(x, pair, 2), withoutRank(y, pair, 2));
    }
    if (mx == 0) return compareDescending(x, y, 5);
    if (inBand(mx, MARK_FLUSH, MARK_FULL_HOUSE - 2)) {
        // The top card is part of the mark: the fourth card down to the first decide.
        Cards a = rankSorted(x), b = rankSorted(y);
        if (a.size() != 5 || b.size() != 5) return 0;
        for (int k = 3; k >= 0; --k)
            if (a[k].N != b[k].N) return sign(a[k].N - b[k].N);
        return 0;
    }
    // For the remaining categories the mark holds everything that is compared, so equal marks are
    // a tie, as with two straights of the same height.
    return 0;
}

int Binh_CardValues::sosanhChi1(const Cards& x, const Cards& y) {
    const int mx = getMark(x), my = getMark(y);
    if (mx != my) return sign(mx - my);
    if (mx == 0) return compareDescending(x, y, 3);
    if (inBand(mx, MARK_PAIR, MARK_TWO_PAIRS - 2)) {
        const int pair = mx - 68;
        // After the pair is removed one card is left in each three-card row, so a single
        // comparison decides.
        return compareDescending(withoutRank(x, pair, 2), withoutRank(y, pair, 2), 1);
    }
    return 0;
}

int Binh_CardValues::sosanhChi2vsChi1(const Cards& middle, const Cards& front) {
    // The rows differ in length and ties go to the middle, so this is not a symmetric comparison:
    // swapping the arguments does not simply flip the sign.
    const int mm = getMark(middle), mf = getMark(front);
    if (mm != mf) return sign(mm - mf);
    if (mm == 0) {
        // The middle's three highest against the front's three; all equal counts for the middle.
        const int d = compareDescending(middle, front, 3);
        return d == 0 ? 1 : d;
    }
    // A three-card front reaches this band only with three of a kind, and the same rank on both
    // sides counts for the middle.
    if (mm >= MARK_THREE) return 1;
    if (inBand(mm, MARK_PAIR, MARK_TWO_PAIRS - 2)) {
        // The same pair: the middle's highest other card against the front's third card; a tie counts for the
        // middle, as in the high-card case, since the middle still holds two more cards.
        const int pair = mm - 68;
        const int d = compareDescending(withoutRank(middle, pair, 2), withoutRank(front, pair, 2), 1);
        return d == 0 ? 1 : d;
    }
    return 0;
}

bool Binh_CardValues::isBinhLung(const Cards& hand) {
    const Cards front = getValueListChild(hand, 3), middle = getValueListChild(hand, 2),
                back = getValueListChild(hand, 1);
    // Equal back and middle rows are allowed, since only a negative result fouls. With a hand that
    // is not 13 cards all three rows are empty and the answer is false.
    return sosanhChi2vsChi1(middle, front) < 0 || sosanhChi3vsChi2(back, middle) < 0;
}

int Binh_CardValues::getSpecialCard(const Cards& cards, int row) {
    // The multiplier depends on where the row lies: a full house pays 2 in the middle but 1 in the
    // back, and four of a kind pays 7 in the middle but 4 in the back. The strict limits work
    // because no mark equals 408, 476 or 544.
    const int mark = getMark(cards);
    switch (row) {
        case 3:
            return mark >= 205 ? 3 : 1;
        case 2:
            return mark > 544 ? 9 : mark > 476 ? 7 : mark > 408 ? 2 : 1;
        case 1:
            return mark > 544 ? 5 : mark > 476 ? 4 : 1;
        default:
            return 1;
    }
}

namespace {

// In 64 bits: a row's factor times a stake near the 32-bit limit is well past it.
std::int64_t rowMoney(int result, const Cards& chi1, const Cards& chi2, int row, int stake) {
    // A tie moves no money. Otherwise the winner's row sets the multiplier and the sign says who
    // gains: with stake 100, losing to three of a kind in the front gives -1 x 3 x 100 = -300.
    if (result == 0) return 0;
    return static_cast<std::int64_t>(result) * Binh_CardValues::getSpecialCard(result > 0 ? chi1 : chi2, row) * stake;
}

}  // namespace

std::int64_t Binh_CardValues::compareChi1(const Cards& chi1, const Cards& chi2, int stake) {
    // Method numbers and row numbers run in opposite directions: compareChi1 handles the front,
    // which is row 3, and compareChi3 the back, which is row 1. Passing the wrong row would pick
    // the wrong multiplier.
    return rowMoney(sosanhChi1(chi1, chi2), chi1, chi2, 3, stake);
}
std::int64_t Binh_CardValues::compareChi2(const Cards& chi1, const Cards& chi2, int stake) {
    return rowMoney(sosanhChi3vsChi2(chi1, chi2), chi1, chi2, 2, stake);
}
std::int64_t Binh_CardValues::compareChi3(const Cards& chi1, const Cards& chi2, int stake) {
    return rowMoney(sosanhChi3vsChi2(chi1, chi2), chi1, chi2, 1, stake);
}

// --- row tests over cards ---------------------------------------------------------------------------------------

int Binh_CardValues::checkTPS(const Cards& cards) {
    // With exactly five cards, a suit held five times covers the whole row, so the flush and the
    // straight are surely made of the same cards. On a longer list that would not follow.
    if (cards.size() != 5 || checkThung(cards) == 0 || checkSanh(cards) == 0) return 0;
    return rankSorted(cards).back().N + 544;
}

int Binh_CardValues::checkTuQuy(const Cards& cards) {
    if (cards.size() <= 3) return 0;
    const int r = Tally(cards).lowestWith(4);
    return r ? r + 476 : 0;
}

int Binh_CardValues::checkCuLu(const Cards& cards) {
    if (cards.size() <= 3) return 0;
    Tally t(cards);
    const int three = t.lowestWith(3);
    if (!three) return 0;
    // The three cards are taken off the tally before the pair is sought, so they cannot serve
    // twice. Four of a kind leaves one card and gives no pair, while a second three of a kind in a
    // longer list does.
    t.rank[three] -= 3;
    return t.lowestWith(2) ? three + 408 : 0;
}

int Binh_CardValues::checkThung(const Cards& cards) {
    if (cards.size() <= 3) return 0;
    const Tally t(cards);
    for (int s = 1; s <= 4; ++s) {
        // The first suit with five or more cards wins, and the top rank is taken from that suit
        // alone, so a higher card of another suit in a longer list has no effect.
        if (t.suit[s] < 5) continue;
        int top = 0;
        for (const Card& c : cards)
            if (c.S == s) top = std::max(top, c.N);
        return top + 340;
    }
    return 0;
}

int Binh_CardValues::checkSanh(const Cards& cards) {
    if (cards.size() < 5) return 0;
    // getSanh sorts its list and removes the run, so it must work on a copy here.
    Cards copy = cards;
    const std::optional<Cards> run = getSanh(copy);
    if (!run) return 0;
    // A-2-3-4-5 comes out as 2, 3, 4, 5 and the ace: its top card is the five.
    return (*run)[3].N + 1 == (*run)[4].N ? (*run)[4].N + 272 : 5 + 272;
}

int Binh_CardValues::checkSam(const Cards& cards) {
    const int r = Tally(cards).lowestWith(3);
    return r ? r + 204 : 0;
}

int Binh_CardValues::checkThu(const Cards& cards) {
    if (cards.size() <= 3) return 0;
    const Tally t(cards);
    const int first = t.lowestWith(2);
    // The second pair is sought above the first, so a five-card row gives its higher pair. A
    // longer list gives its second-lowest: 3 3 7 7 9 9 returns 7 + 136 = 143.
    const int second = first ? t.lowestWith(2, first) : 0;
    return second ? second + 136 : 0;
}

int Binh_CardValues::checkDoi(const Cards& cards) {
    const int r = Tally(cards).lowestWith(2);
    return r ? r + 68 : 0;
}

// --- special hands ----------------------------------------------------------------------------------------------

bool Binh_CardValues::checkSanhRongDongHoa(const std::vector<int>& codes) {
    if (codes.size() < 13) return false;
    // If the lowest and highest codes share a suit block, all codes between them do too. Thirteen
    // different codes in one block are then every rank of that suit, so no test for the run is
    // needed; this relies on there being no duplicate codes.
    const auto [low, high] = std::minmax_element(codes.begin(), codes.end());
    return suitOfCode(*low) == suitOfCode(*high);
}

bool Binh_CardValues::checkMauBinhSanhRong(const std::vector<int>& codes) {
    if (codes.size() != 13) return false;
    const std::vector<int> r = listSodu(codes);
    // The sorted rank indices must be exactly 1 to 13, so a repeated rank shifts the sequence and
    // fails.
    for (int k = 0; k < 13; ++k)
        if (r[k] != k + 1) return false;
    return true;
}

bool Binh_CardValues::checkMauBinhDongHoa(const std::vector<int>& codes) {
    if (codes.size() < 13) return false;
    const auto [low, high] = std::minmax_element(codes.begin(), codes.end());
    // Codes 1 to 26 are the first two suits and 27 to 52 the other two, so the extremes show
    // whether the whole hand stays on one side.
    return *high < 27 || *low >= 27;
}

bool Binh_CardValues::checkMauBinh6Doi(const std::vector<int>& codes) {
    if (codes.size() < 13) return false;
    const std::vector<int> r = listSodu(codes);
    int distinct = 0;
    for (size_t i = 0; i < r.size(); ++i) {
        if (i + 2 < r.size() && r[i] == r[i + 2]) return false;  // no rank three or four times
        distinct += i == 0 || r[i] != r[i - 1];
    }
    // With no rank held more than twice, 13 cards over 7 ranks can only be six pairs and one
    // single card: 6 x 2 + 1 = 13.
    return distinct == 7;
}

bool Binh_CardValues::checkMauBinh3Thung(const std::vector<int>& codes) {
    const Cards hand = decodeAll(codes);
    const Cards front = getValueListChild(hand, 3);
    if (front.empty()) return false;
    // checkThung reports nothing for three cards, so the front is tested by comparing its suits
    // directly.
    return checkThung(getValueListChild(hand, 2)) > 0 && checkThung(getValueListChild(hand, 1)) > 0 &&
           front[0].S == front[1].S && front[1].S == front[2].S;
}

bool Binh_CardValues::checkMauBinh3Sanh(const std::vector<int>& codes) {
    const Cards hand = decodeAll(codes);
    const Cards front = rankSorted(getValueListChild(hand, 3));
    if (front.empty()) return false;
    if (checkSanh(getValueListChild(hand, 2)) == 0 || checkSanh(getValueListChild(hand, 1)) == 0) return false;
    const int a = front[0].N, b = front[1].N, c = front[2].N;
    // The front is sorted, with the ace as 14, so A-2-3 appears as 2, 3, 14 and needs its own
    // case. The back and middle go through checkSanh, which handles the low ace itself.
    return (a == 12 && b == 13 && c == 14) || (a == 2 && b == 3 && c == 14) || (b == a + 1 && c == b + 1);
}

int Binh_CardValues::getMarkMauBinh(const std::vector<int>& codes) {
    // The first match wins, so the order is the priority. A one-suit dragon also passes the next
    // two tests and would be reported as a lesser hand if they ran first.
    if (checkSanhRongDongHoa(codes)) return SPECIAL_ONE_SUIT_DRAGON;
    if (checkMauBinhSanhRong(codes)) return SPECIAL_DRAGON;
    if (checkMauBinhDongHoa(codes)) return SPECIAL_ONE_COLOUR;
    if (checkMauBinh6Doi(codes)) return SPECIAL_SIX_PAIRS;
    if (checkMauBinh3Thung(codes)) return SPECIAL_THREE_FLUSHES;
    if (checkMauBinh3Sanh(codes)) return SPECIAL_THREE_STRAIGHTS;
    return SPECIAL_NONE;
}

const char* Binh_CardValues::specialTextKey(int special) {
    switch (special) {
        case SPECIAL_ONE_SUIT_DRAGON:
            return "gameplay_binh_mb_sanhrongdonghoa";
        case SPECIAL_DRAGON:
            return "gameplay_binh_mb_sanhrong";
        case SPECIAL_ONE_COLOUR:
            return "gameplay_binh_mb_donghoa";
        case SPECIAL_SIX_PAIRS:
            return "gameplay_binh_mb_saudoi";
        case SPECIAL_THREE_FLUSHES:
            return "gameplay_binh_mb_bathung";
        case SPECIAL_THREE_STRAIGHTS:
            return "gameplay_binh_mb_basanh";
        default:
            return "";
    }
}

const char* Binh_CardValues::markTextKey(int mark) {
    // The limits are tried from the strongest category down, so the first one reached names the
    // category; marks below MARK_PAIR count as high card.
    if (mark >= MARK_STRAIGHT_FLUSH) return "gameplay_binh_thungphasanh";
    if (mark >= MARK_FOUR) return "gameplay_binh_tuquy";
    if (mark >= MARK_FULL_HOUSE) return "gameplay_binh_culu";
    if (mark >= MARK_FLUSH) return "gameplay_binh_thung";
    if (mark >= MARK_STRAIGHT) return "gameplay_binh_sanh";
    if (mark >= MARK_THREE) return "gameplay_binh_xam";
    if (mark >= MARK_TWO_PAIRS) return "gameplay_binh_thu";
    if (mark >= MARK_PAIR) return "gameplay_binh_doi";
    return "gameplay_binh_mau";
}

// --- extractors -------------------------------------------------------------------------------------------------

std::optional<Cards> Binh_CardValues::getTuQuy(Cards& list, const RandomInt& random) {
    if (checkTuQuy(list) == 0) return std::nullopt;
    // Work happens on a sorted copy, so the caller's list keeps its order and loses only the taken
    // cards.
    Cards copy = rankSorted(list);
    Cards taken = takeOfRank(copy, Tally(copy).lowestWith(4), 4, false);
    // The fifth card comes from the seven lowest left, never from the two highest of a full hand.
    const int pool = std::min<int>(7, static_cast<int>(copy.size()));
    // `random` must return an index below `pool`. A list of just the four cards leaves nothing to
    // draw from, and four cards are returned.
    if (pool > 0) taken.push_back(copy[random(pool)]);
    removeCards(list, taken);
    return taken;
}

std::optional<Cards> Binh_CardValues::getCuLu(Cards& list) {
    if (checkCuLu(list) == 0) return std::nullopt;
    sortByRank(list);
    // The highest suits go into the three, and the pair is then sought in what is left. From 4 4 4
    // 9 9 9 the fours form the three, two nines the pair, and one nine stays in the list.
    Cards taken = takeOfRank(list, Tally(list).lowestWith(3), 3, true);
    const Cards pair = takeOfRank(list, Tally(list).lowestWith(2), 2, false);
    taken.insert(taken.end(), pair.begin(), pair.end());
    return taken;
}

std::optional<Cards> Binh_CardValues::getThung(Cards& list) {
    if (checkThung(list) == 0) return std::nullopt;
    // A list of exactly five cards is returned as a sorted copy and is itself left as it was,
    // unlike a longer list, which loses the flush.
    if (list.size() == 5) {
        Cards copy = list;
        sortBySuit(copy);
        return copy;
    }
    sortBySuit(list);
    const Tally t(list);
    int suit = 1;
    while (t.suit[suit] < 5) ++suit;
    // The five highest cards of the first suit holding five or more.
    Cards taken;
    for (const Card& c : list)
        if (c.S == suit) taken.push_back(c);
    // Within a suit the cards ascend by rank, so dropping everything before the last five keeps
    // the highest.
    taken.erase(taken.begin(), taken.end() - 5);
    removeCards(list, taken);
    return taken;
}

std::optional<Cards> Binh_CardValues::getSanh(Cards& list) {
    if (list.empty()) return std::nullopt;
    // The list is sorted even when no straight is found; the cards stay but their order may
    // change.
    sortByRank(list);
    const auto ace = std::find_if(list.begin(), list.end(), [](const Card& c) { return c.N == 14; });
    Cards run{list[0]};
    for (size_t i = 1; i < list.size(); ++i) {
        const Card& c = list[i];
        // A repeated rank is skipped, so pairs do not break the run, and the card of the lowest
        // suit is the one used.
        if (c.N == run.back().N) continue;
        if (c.N == run.back().N + 1)
            run.push_back(c);
        else
            run = {c};
        // The ace sorts last, so the low straight must be closed as soon as 2-3-4-5 stands. This
        // also makes it win over 2-3-4-5-6 when both are possible.
        if (ace != list.end() && run.size() == 4 && run[0].N == 2 && run[3].N == 5) {
            run.push_back(*ace);
            break;
        }
        // Stopping at five cards returns the lowest straight in the list, not the highest.
        if (run.size() == 5) break;
    }
    if (run.size() != 5) return std::nullopt;
    removeCards(list, run);
    return run;
}

std::optional<Cards> Binh_CardValues::getSam(Cards& list) {
    if (checkSam(list) == 0) return std::nullopt;
    sortByRank(list);
    const int r = Tally(list).lowestWith(3);
    Cards taken = takeOfRank(list, r, 3, true);
    // Excluding the rank of the three and using each rank once keeps the side cards from forming a
    // pair. Too few other ranks give a shorter row.
    const Cards others = lowestOfNewRanks(list, 2, {r});
    removeCards(list, others);
    taken.insert(taken.end(), others.begin(), others.end());
    return taken;
}

std::optional<Cards> Binh_CardValues::getThu(Cards& list) {
    if (checkThu(list) == 0) return std::nullopt;
    // A list of five is already one row, so it stays untouched and only the returned cards are
    // arranged.
    const bool onCopy = list.size() == 5;
    Cards work = list;
    sortByRank(work);
    const Tally t(work);
    int high = 0;
    for (int r = 15; r > 0 && !high; --r)
        if (t.rank[r] >= 2) high = r;
    Cards taken = takeOfRank(work, high, 2, true);
    // The high rank must be excepted: if it held four cards, the two left over would otherwise
    // pass as the second pair.
    const int low = Tally(work).lowestWith(2, 0, high);
    const Cards lowPair = takeOfRank(work, low, 2, false);
    const Cards fifth = lowestOfNewRanks(work, 1, {high, low});
    taken.insert(taken.end(), lowPair.begin(), lowPair.end());
    taken.insert(taken.end(), fifth.begin(), fifth.end());
    if (!onCopy) {
        sortByRank(list);
        removeCards(list, taken);
    }
    return taken;
}

std::optional<Cards> Binh_CardValues::getDoi(Cards& list) {
    if (checkDoi(list) == 0) return std::nullopt;
    const bool onCopy = list.size() == 3 || list.size() == 5;
    Cards work = list;
    sortByRank(work);
    const int r = Tally(work).lowestWith(2);
    Cards taken = takeOfRank(work, r, 2, false);
    // In a list of three or five the whole row comes back with the pair first and the list stays
    // intact. A longer list gives the pair and up to three lowest cards of other ranks, and these
    // are removed.
    const Cards others = onCopy ? work : lowestOfNewRanks(work, 3, {r});
    taken.insert(taken.end(), others.begin(), others.end());
    if (!onCopy) {
        sortByRank(list);
        removeCards(list, taken);
    }
    return taken;
}

Cards Binh_CardValues::getMau(Cards& list) {
    sortByRank(list);
    const Cards taken = lowestOfNewRanks(list, 3, {});
    removeCards(list, taken);
    return taken;
}

// --- the code evaluator -----------------------------------------------------------------------------------------

std::vector<int> Binh_CardValues::getValuesRow(const Cards& hand, int row) {
    std::vector<int> codes;
    for (const Card& c : hand)
        if (c.indexChi_Binh == row) codes.push_back(c.encode_binh());
    // The tests over codes expect ascending order; the lowest and highest code then show whether
    // the row is of one suit.
    std::sort(codes.begin(), codes.end());
    return codes;
}

std::vector<int> Binh_CardValues::getIndexRow(const Cards& hand, int row) {
    std::vector<int> positions;
    for (size_t i = 0; i < hand.size(); ++i)
        if (hand[i].indexChi_Binh == row) positions.push_back(static_cast<int>(i));
    return positions;
}

namespace {

// Rank indices of sorted codes read from the top: at(1) is the highest.
struct FromTop {
    std::vector<int> r;
    explicit FromTop(const std::vector<int>& codes) : r(Binh_CardValues::listSodu(codes)) {}
    int n() const { return static_cast<int>(r.size()); }
    // Positions run from 1 to n() and are not checked, so each test must compare n() with its
    // highest position first.
    int at(int position) const { return r[r.size() - position]; }
    // Both ends are included: equal(1, 4) means that the four highest cards share a rank.
    bool equal(int from, int to) const {
        for (int p = from + 1; p <= to; ++p)
            if (at(p) != at(from)) return false;
        return true;
    }
    bool steps(int from, int to) const {
        for (int p = from + 1; p <= to; ++p)
            if (at(p) != at(p - 1) - 1) return false;
        return true;
    }
};

bool oneSuitCodes(const std::vector<int>& codes) {
    // This needs sorted codes: the first and last are then the extremes, and a shared suit block
    // covers everything between them.
    return !codes.empty() && suitOfCode(codes.front()) == suitOfCode(codes.back());
}

// The ace is 13 on the scale of codes, not 14 as in Card::N.
constexpr int ACE = 13;

}  // namespace

int Binh_CardValues::checkThungPhaSanh(const std::vector<int>& codes) {
    const FromTop t(codes);
    if (t.n() < 5 || !oneSuitCodes(codes)) return -1;
    // Without an ace the figure is the top rank index, at most 12 for a king. A-2-3-4-5 gives 13
    // and 10-J-Q-K-A gives 14, so the low-ace run ranks second highest here.
    if (t.at(1) != ACE) return t.steps(1, 5) ? t.at(1) : -1;
    if (t.at(2) == 12 && t.steps(2, 5)) return 14;
    if (t.at(2) == 4 && t.steps(2, 5)) return 13;
    return -1;
}

int Binh_CardValues::checkTuQuy(const std::vector<int>& codes) {
    const FromTop t(codes);
    if (t.n() < 5) return -1;
    // Sorted ranks put four equal cards at one end of a five-card row, so two windows are enough.
    if (t.equal(1, 4)) return t.at(1);
    if (t.equal(2, 5)) return t.at(2);
    return -1;
}

int Binh_CardValues::checkCuLu(const std::vector<int>& codes) {
    const FromTop t(codes);
    if (t.n() < 5) return -1;
    if (t.equal(1, 3) && t.equal(4, 5)) return t.at(1);
    if (t.equal(1, 2) && t.equal(3, 5)) return t.at(3);
    return -1;
}

int Binh_CardValues::checkThung(const std::vector<int>& codes) {
    if (codes.size() < 5 || !oneSuitCodes(codes)) return -1;
    // The last code has the highest rank only because all codes are of one suit.
    return rankIndex(codes.back());
}

int Binh_CardValues::checkSanh(const std::vector<int>& codes) {
    const FromTop t(codes);
    if (t.n() < 5 || !t.steps(2, 5)) return -1;
    // The other four cards already step down by one, so the lowest tells which run the ace
    // completes: 9 is the ten and 1 is the two. The figures 14 and 13 differ from the card path,
    // where A-2-3-4-5 is the lowest straight at 277.
    if (t.at(1) == ACE) return t.at(5) == 9 ? 14 : t.at(5) == 1 ? 13 : -1;
    return t.at(1) == t.at(2) + 1 ? t.at(1) : -1;
}

int Binh_CardValues::checkSamCo(const std::vector<int>& codes) {
    const FromTop t(codes);
    if (t.n() < 3) return -1;
    if (t.n() >= 5) {
        // In a row of five the three can lie at the bottom, in the middle or at the top; a front
        // row has only the top window.
        if (t.equal(3, 5)) return t.at(3);
        if (t.equal(2, 4)) return t.at(2);
    }
    return t.equal(1, 3) ? t.at(1) : -1;
}

int Binh_CardValues::checkThu(const std::vector<int>& codes) {
    const FromTop t(codes);
    if (t.n() < 5) return -1;
    // The odd card may be lowest, between the pairs or highest. Stronger rows such as full houses
    // can match these patterns too, so chiValue must test for those first.
    if (t.equal(1, 2) && (t.equal(3, 4) || t.equal(4, 5))) return t.at(1);
    if (t.equal(2, 3) && t.equal(4, 5)) return t.at(2);
    return -1;
}

int Binh_CardValues::checkDoi(const std::vector<int>& codes) {
    const std::vector<int> r = listSodu(codes);
    for (size_t i = 0; i + 1 < r.size(); ++i)
        if (r[i] == r[i + 1]) return r[i];
    return -1;
}

int Binh_CardValues::getMauValue(const std::vector<int>& codes) {
    const std::vector<int> r = listSodu(codes);
    return r.empty() ? -1 : r.back();
}

ChiValue Binh_CardValues::chiValue(std::vector<int>& codes) {
    // The caller's vector is sorted in place, as the tests below need it.
    listSort(codes);
    using Test = int (*)(const std::vector<int>&);
    static const std::pair<Test, const char*> tests[] = {
        {checkThungPhaSanh, "gameplay_binh_thungphasanh"},
        {checkTuQuy, "gameplay_binh_tuquy"},
        {checkCuLu, "gameplay_binh_culu"},
        {checkThung, "gameplay_binh_thung"},
        {checkSanh, "gameplay_binh_sanh"},
        {checkSamCo, "gameplay_binh_xam"},
        {checkThu, "gameplay_binh_thu"},
        {checkDoi, "gameplay_binh_doi"},
        {getMauValue, "gameplay_binh_mau"},
    };
    // The category falls by one with each failed test, so table order and numbers are tied
    // together. K K 7 4 2 fails seven tests, then checkDoi returns 12 in category 2.
    int category = 9;
    for (const auto& [test, name] : tests) {
        const int value = test(codes);
        if (value >= 0) return ChiValue(name, category, value);
        --category;
    }
    // Reached for an empty row, where each test returns -1.
    return ChiValue("gameplay_binh_mau", 1, -1);
}

bool Binh_CardValues::checkBinhLung(const Cards& hand) {
    std::vector<int> frontCodes = getValuesRow(hand, 3), middleCodes = getValuesRow(hand, 2),
                     backCodes = getValuesRow(hand, 1);
    const ChiValue front = chiValue(frontCodes), middle = chiValue(middleCodes), back = chiValue(backCodes);
    // Only a strictly greater front or middle fouls the hand; rows that compare equal pass.
    return front.compare(middle) > 0 || middle.compare(back) > 0;
}

// --- small operations -------------------------------------------------------------------------------------------

int Binh_CardValues::indexA(const Cards& cards) {
    for (size_t i = 0; i < cards.size(); ++i)
        if (cards[i].N == 14) return static_cast<int>(i);
    // The result 0 also means an ace in first position, so a caller must look at that card to tell
    // the two apart.
    return 0;
}

void Binh_CardValues::listSort(std::vector<int>& list) {
    std::sort(list.begin(), list.end());
}

std::vector<int> Binh_CardValues::listSodu(const std::vector<int>& codes) {
    std::vector<int> r;
    for (int code : codes) r.push_back(rankIndex(code));
    // Sorting has to follow the conversion, because ascending codes are not ascending ranks across
    // suits: code 13 is an ace and code 14 a two.
    listSort(r);
    return r;
}

std::string Binh_CardValues::debugListCard(const std::vector<int>& list) {
    std::string text = "Value : ";
    for (int v : list) text += std::to_string(v) + " ";
    return text;
}

int Binh_CardValues::compareList(const std::vector<int>& a, const std::vector<int>& b) {
    // Goes from the last shared index down, so in ascending lists of equal length the highest
    // entries decide first.
    for (size_t i = std::min(a.size(), b.size()); i-- > 0;)
        if (a[i] != b[i]) return a[i] > b[i] ? 1 : -1;
    return 0;
}
