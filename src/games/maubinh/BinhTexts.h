#pragma once
// The texts of the Mau Binh table that come from the cards: the live label under the user's rows while arranging,
// and, at the showdown, each row's name and the bonus note it adds to the seat's result line.
//
// Rows as everywhere at this table: hand positions 0..2 the front (row 3), 3..7 the middle (row 2), 8..12 the back
// (row 1); the texts number them the other way ("chi 1" the front). The live label uses one foul rule, the rows'
// marks (Binh_CardValues::isBinhLung), the same the arrange button tests, so the two never disagree.
#include <string>
#include <vector>

#include "table/rules/Card.h"

class BinhTexts {
  public:
    static constexpr const char* FOUL_RED = "#f90101";
    static constexpr const char* BONUS_YELLOW = "#fff000";

    // The label for a hand of 13 cards as it lies: the special hand's name (whatever the rows), the foul warning,
    // or the three rows' names "1.<front>\n2.<middle>\n3.<back>", bonus rows in yellow. Empty for another size.
    static std::string liveLabel(const std::vector<Card>& hand);
    // Whether the rows of 13 cards as they lie are fouled (false for another size).
    static bool fouled(const std::vector<Card>& hand);

    // A row's name on the live label by its mark and row (3 front, 2 middle, 1 back), with its markup.
    static std::string labelRowName(int mark, int row);
    // A row's name at the showdown by its mark ("Mậu" .. "TPSảnh"); empty between the bands.
    static std::string rowName(int mark);
    // The bonus note a row adds to its seat's result line (without the separator); empty for none.
    static std::string rowNote(int mark, int row);
    // The special hand's name on the result line and on the winner badge, for codes 10..15; empty otherwise.
    static std::string specialName(int code);

    // Appends an entry to a result line: as it stands into an empty line, else after `separator`.
    static void appendNote(std::string& note, const std::string& entry, const std::string& separator = ", ");
};
