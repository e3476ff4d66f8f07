/*
 * Turns cards and marks into the words shown at the Mau Binh table. A row's mark is first reduced
 * to a band by band(), and rowName, labelRowName and rowNote then choose their text from the band,
 * the last two also from the row. liveLabel goes from the cards to the finished label, checking
 * special hands and fouls before naming rows. Nothing is stored between calls.
 */
#include "games/maubinh/BinhTexts.h"

#include "table/rules/Binh_CardValues.h"
#include "texts/Strings.h"

namespace {

using V = Binh_CardValues;

std::string colour(const char* hex, const std::string& text) {
    return std::string("<color=") + hex + ">" + text + "</color>";
}

std::string yellow(const std::string& text) {
    return colour(BinhTexts::BONUS_YELLOW, text);
}

// The band of a mark: 0 high card, 1 pair .. 8 straight flush; -1 between the bands (1..68).
int band(int mark) {
    if (mark == 0) return 0;
    static constexpr int FROM[] = {V::MARK_PAIR,  V::MARK_TWO_PAIRS,  V::MARK_THREE, V::MARK_STRAIGHT,
                                   V::MARK_FLUSH, V::MARK_FULL_HOUSE, V::MARK_FOUR,  V::MARK_STRAIGHT_FLUSH};
    int found = -1;
    // The last threshold reached wins, so FROM must stay in ascending order. A mark equal to
    // V::MARK_THREE passes i = 0, 1 and 2 and ends as band 3; one below the first threshold keeps
    // -1.
    for (int i = 0; i < 8; ++i)
        if (mark >= FROM[i]) found = i + 1;
    return found;
}

std::vector<int> codesOf(const std::vector<Card>& hand) {
    std::vector<int> codes;
    codes.reserve(hand.size());
    for (const auto& card : hand) codes.push_back(card.encode_binh());
    return codes;
}

}  // namespace

bool BinhTexts::fouled(const std::vector<Card>& hand) {
    // The size is tested first, so isBinhLung is asked only about full hands.
    return hand.size() == 13 && V::isBinhLung(hand);
}

std::string BinhTexts::rowName(int mark) {
    static const char* const NAMES[] = {"Mậu", "Đôi", "Thú", "Xám", "Sảnh", "Thùng", "Cù Lũ", "Tứ Quý", "TPSảnh"};
    const int b = band(mark);
    // The test for -1 must come before the lookup, as the band is used directly as an array index.
    return b < 0 ? std::string() : NAMES[b];
}

std::string BinhTexts::labelRowName(int mark, int row) {
    const int b = band(mark);
    if (b < 0) return {};
    // The front row has three cards, so only high card, pair and three of a kind get a name; other
    // bands give an empty string.
    if (row == 3) {
        if (b == 3) return yellow("Xám(+2)");
        return b <= 1 ? rowName(mark) : std::string();
    }
    switch (b) {
        case 6:
            return row == 2 ? yellow("Cù Lũ(+1)") : rowName(mark);
        case 7:
            // The bonus depends on the row: band 7 reads +6 in the middle and +3 otherwise.
            // rowNote carries the same figures and must agree.
            return yellow(row == 2 ? "Tứ Quý(+6)" : "Tứ Quý(+3)");
        case 8:
            return yellow(row == 2 ? "TPSảnh(+8)" : "TPSảnh(+4)");
        default:
            return rowName(mark);
    }
}

std::string BinhTexts::rowNote(int mark, int row) {
    switch (band(mark)) {
        case 3:
            return row == 3 ? "Xám chi 1(+2)" : "";
        case 6:
            return row == 2 ? "Cù lũ chi 2(+1)" : "";
        case 7:
            return row == 2 ? "Tứ quý chi 2(+6)" : row == 1 ? "Tứ quý chi 3(+3)" : "";
        case 8:
            return row == 2 ? "TPSảnh chi 2(+8)" : row == 1 ? "TPSảnh chi 3(+4)" : "";
        default:
            return {};
    }
}

// Codes outside the list give an empty string. That includes the -1 finishThisGame passes for a
// fouled hand, so appendNote then adds nothing.
std::string BinhTexts::specialName(int code) {
    const Strings& t = *Strings::instance();
    switch (code) {
        case V::SPECIAL_THREE_STRAIGHTS:
            return t.gameplay_binh_mb_basanh();
        case V::SPECIAL_THREE_FLUSHES:
            return t.gameplay_binh_mb_bathung();
        case V::SPECIAL_SIX_PAIRS:
            return t.gameplay_binh_mb_saudoi();
        case V::SPECIAL_ONE_COLOUR:
            return t.gameplay_binh_mb_donghoa();
        case V::SPECIAL_DRAGON:
            return t.gameplay_binh_mb_sanhrong();
        case V::SPECIAL_ONE_SUIT_DRAGON:
            return t.gameplay_binh_mb_sanhrongdonghoa();
        default:
            return {};
    }
}

std::string BinhTexts::liveLabel(const std::vector<Card>& hand) {
    if (hand.size() != 13) return {};
    const int special = V::getMarkMauBinh(codesOf(hand));
    // A special hand is named even if its rows are fouled, because the switch looks at special
    // alone. The red warning is left for a fouled hand with no special.
    if (fouled(hand) || special != 0) {
        switch (special) {
            case V::SPECIAL_NONE:
                return colour(FOUL_RED, "Binh Lủng");
            case V::SPECIAL_THREE_STRAIGHTS:
                return yellow("3 Sảnh");
            case V::SPECIAL_THREE_FLUSHES:
                return yellow("3 Thùng");
            case V::SPECIAL_SIX_PAIRS:
                return yellow("6 Đôi");
            case V::SPECIAL_ONE_COLOUR:
                return yellow("Đồng hoa");
            case V::SPECIAL_DRAGON:
                return yellow("Sảnh rồng");
            case V::SPECIAL_ONE_SUIT_DRAGON:
                return yellow("Sảnh rồng\n Đồng hoa");
            default:
                return {};
        }
    }
    auto name = [&](int row) { return labelRowName(V::getMark(V::getValueListChild(hand, row)), row); };
    // Row 3 is the front, so the calls run 3, 2, 1 while the printed numbers run 1, 2, 3. A row
    // without a name still keeps its number.
    return "1." + name(3) + "\n2." + name(2) + "\n3." + name(1);
}

void BinhTexts::appendNote(std::string& note, const std::string& entry, const std::string& separator) {
    // Leaving here on an empty entry avoids a stray separator: "a" plus "" stays "a", while "a"
    // plus "b" becomes "a, b".
    if (entry.empty()) return;
    note += note.empty() ? entry : separator + entry;
}
