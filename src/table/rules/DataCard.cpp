/*
 * Cuts a player's decoded card codes into three rows when the hand is built, then prices a duel
 * between two such hands one row at a time.
 */
#include "table/rules/DataCard.h"

#include <utility>

#include "table/rules/Binh_CardValues.h"

DataCard::DataCard(std::string playerName, const std::vector<int>& codes) : name(std::move(playerName)) {
    std::vector<Card> cards;
    for (int code : codes) cards.push_back(Card::decode_binh(code));
    chi1 = Binh_CardValues::getValueListChild(cards, 1);
    chi2 = Binh_CardValues::getValueListChild(cards, 2);
    chi3 = Binh_CardValues::getValueListChild(cards, 3);
}

std::int64_t DataCard::compare(const DataCard& d1, const DataCard& d2, int cIndex, int stake) {
    // The row numbers cross here: the back row chi1 goes to compareChi3 and the front row chi3 to
    // compareChi1, while the middle row keeps its number.
    switch (cIndex) {
        case 1:
            return Binh_CardValues::compareChi3(d1.chi1, d2.chi1, stake);
        case 2:
            return Binh_CardValues::compareChi2(d1.chi2, d2.chi2, stake);
        case 3:
            return Binh_CardValues::compareChi1(d1.chi3, d2.chi3, stake);
        default:
            return 0;
    }
}
