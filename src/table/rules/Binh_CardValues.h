#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "table/rules/Card.h"
#include "table/rules/ChiValue.h"

// Uniform whole numbers from 0 up to, not including, the bound.
using RandomInt = std::function<int(int bound)>;

// The Mau Binh evaluator. Thirteen cards in hand order make three rows by position: row 3 the front (positions
// 0..2), row 2 the middle (3..7), row 1 the back (8..12). Cards use the Mau Binh numbering (two 2 .. ace 14).
//
// The row mark is one integer, 68 x category + rank term, a higher mark a stronger row:
//   straight flush  top N + 544 (550..558; A-2-3-4-5 counts its ace high, 558)
//   four of a kind  rank + 476      full house  rank of the three + 408     flush  top N + 340
//   straight        top N + 272 (A-2-3-4-5 277 .. 10-J-Q-K-A 286)           three of a kind  rank + 204
//   two pairs       higher pair + 136     pair  rank + 68     high card  0
class Binh_CardValues {
  public:
    using Cards = std::vector<Card>;

    // Bands of the mark.
    static constexpr int MARK_PAIR = 69, MARK_TWO_PAIRS = 137, MARK_THREE = 205, MARK_STRAIGHT = 273, MARK_FLUSH = 341,
                         MARK_FULL_HOUSE = 409, MARK_FOUR = 477, MARK_STRAIGHT_FLUSH = 545;

    // Special hand codes; a higher code has priority.
    static constexpr int SPECIAL_NONE = 0, SPECIAL_THREE_STRAIGHTS = 10, SPECIAL_THREE_FLUSHES = 11,
                         SPECIAL_SIX_PAIRS = 12, SPECIAL_ONE_COLOUR = 13, SPECIAL_DRAGON = 14,
                         SPECIAL_ONE_SUIT_DRAGON = 15;

    // --- rows and their marks -----------------------------------------------------------------------------
    // The cards of one row of a 13-card hand; empty for another size or a row outside 1..3.
    static Cards getValueListChild(const Cards& listCard, int row);
    static std::vector<int> getValueListCard(const std::vector<int>& jcards) { return jcards; }
    // The mark of a row of up to five cards (0 for an empty row).
    static int getMark(std::span<const Card> row);
    // Two five-card rows: 1 when x is stronger, -1 when weaker, 0 when equal.
    static int sosanhChi3vsChi2(const Cards& x, const Cards& y);
    // Two three-card rows, the same convention.
    static int sosanhChi1(const Cards& x, const Cards& y);
    // The middle row against the front row: 1 when the middle counts as stronger, -1 when weaker.
    static int sosanhChi2vsChi1(const Cards& middle, const Cards& front);
    // A 13-card hand is fouled when its middle row is weaker than its front or its back weaker than its middle.
    static bool isBinhLung(const Cards& hand);

    // The bonus multiplier of a winning row (row 3 front, 2 middle, 1 back).
    static int getSpecialCard(const Cards& cards, int row);
    // Row money seen from chi1: front, middle and back rows.
    static std::int64_t compareChi1(const Cards& chi1, const Cards& chi2, int stake);
    static std::int64_t compareChi2(const Cards& chi1, const Cards& chi2, int stake);
    static std::int64_t compareChi3(const Cards& chi1, const Cards& chi2, int stake);

    // --- the row tests over cards: the value when the combination is present, else 0 ---------------------
    // On lists longer than a row they serve as presence tests (the arrangement uses them so).
    static int checkTPS(const Cards& cards);
    static int checkTuQuy(const Cards& cards);
    static int checkCuLu(const Cards& cards);
    static int checkThung(const Cards& cards);
    static int checkSanh(const Cards& cards);
    static int checkSam(const Cards& cards);
    static int checkThu(const Cards& cards);
    static int checkDoi(const Cards& cards);

    // --- special hands over 13 Mau Binh codes in hand order -----------------------------------------------
    static int getMarkMauBinh(const std::vector<int>& codes);
    static bool checkSanhRongDongHoa(const std::vector<int>& codes);
    static bool checkMauBinhSanhRong(const std::vector<int>& codes);
    static bool checkMauBinhDongHoa(const std::vector<int>& codes);
    static bool checkMauBinh6Doi(const std::vector<int>& codes);
    static bool checkMauBinh3Thung(const std::vector<int>& codes);
    static bool checkMauBinh3Sanh(const std::vector<int>& codes);
    // Text key of a special hand code; empty for 0.
    static const char* specialTextKey(int special);
    // Text key of the category of a mark.
    static const char* markTextKey(int mark);

    // --- combination extractors of the automatic arrangement ---------------------------------------------
    // Each takes its combination out of the list and returns it, or returns nothing and leaves the cards in place.
    static std::optional<Cards> getTuQuy(Cards& list, const RandomInt& random);
    static std::optional<Cards> getCuLu(Cards& list);
    static std::optional<Cards> getThung(Cards& list);
    static std::optional<Cards> getSanh(Cards& list);
    static std::optional<Cards> getSam(Cards& list);
    static std::optional<Cards> getThu(Cards& list);
    static std::optional<Cards> getDoi(Cards& list);
    // The three lowest cards of three different ranks (fewer when the list has fewer ranks).
    static Cards getMau(Cards& list);

    // --- the code evaluator: rows picked by each card's indexChi_Binh -------------------------------------
    static std::vector<int> getValuesRow(const Cards& hand, int row);
    static std::vector<int> getIndexRow(const Cards& hand, int row);
    // The value of one row of codes; sorts the codes ascending.
    static ChiValue chiValue(std::vector<int>& codes);
    static bool checkBinhLung(const Cards& hand);
    // Tests over codes sorted ascending: the figure (0 or more) when the category applies, else -1.
    static int checkThungPhaSanh(const std::vector<int>& codes);
    static int checkTuQuy(const std::vector<int>& codes);
    static int checkCuLu(const std::vector<int>& codes);
    static int checkThung(const std::vector<int>& codes);
    static int checkSanh(const std::vector<int>& codes);
    static int checkSamCo(const std::vector<int>& codes);
    static int checkThu(const std::vector<int>& codes);
    static int checkDoi(const std::vector<int>& codes);
    static int getMauValue(const std::vector<int>& codes);

    // --- small operations ---------------------------------------------------------------------------------
    // Position of the first ace, 0 when there is none.
    static int indexA(const Cards& cards);
    static void listSort(std::vector<int>& list);
    // Rank indices (two 1 .. king 12, ace 13) of codes, ascending.
    static std::vector<int> listSodu(const std::vector<int>& codes);
    static std::string debugListCard(const std::vector<int>& list);
    static int compareList(const std::vector<int>& a, const std::vector<int>& b);
};
