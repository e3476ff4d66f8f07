/*
 * Pure functions for results, chips and message texts, with no state beyond constant tables. A
 * result code picks a row of FACES, from which the winning doors, red coins and even or odd are
 * read. Chip amounts come from the gold through LADDER, and chipKinds goes the other way, from an
 * amount to the chips drawn for it. splitList and parseAmount read the server's texts.
 */
#include "games/xocdia/XocDiaRules.h"

#include <charconv>

namespace XocDiaRules {

namespace {

struct Face {
    int red;
    bool even;
    std::array<int, 2> doors;  // 0: none
};

// Result codes 1..6.
constexpr std::array<Face, DOORS> FACES = {{
    {2, true, {1, 0}},
    {3, false, {2, 0}},
    {0, true, {1, 3}},
    {1, false, {2, 4}},
    {3, false, {2, 5}},
    {4, true, {1, 6}},
}};

const Face* faceOf(int result) {
    return result >= 1 && result <= DOORS ? &FACES[static_cast<std::size_t>(result - 1)] : nullptr;
}

constexpr std::array<Gold::Amount, 28> LADDER = {
    100,      200,      300,      500,      1000,      2000,      3000,      5000,     10000,   20000,
    30000,    50000,    100000,   200000,   300000,    500000,    1000000,   2000000,  3000000, 5000000,
    10000000, 20000000, 30000000, 50000000, 100000000, 200000000, 300000000, 500000000};

constexpr Gold::Amount SMALL_GOLD = 10000;

}  // namespace

bool checkWin(int result, int door) {
    const Face* face = faceOf(result);
    // Door 0 must be refused, since 0 marks an empty slot in doors and would match a row with a
    // single winner.
    if (!face || door < 1) return false;
    return face->doors[0] == door || face->doors[1] == door;
}

std::vector<int> winningDoors(int result) {
    std::vector<int> out;
    if (const Face* face = faceOf(result))
        for (int door : face->doors)
            if (door) out.push_back(door);
    return out;
}

int redCoins(int result) {
    const Face* face = faceOf(result);
    return face ? face->red : 0;
}

bool countsEven(int result) {
    const Face* face = faceOf(result);
    return face && face->even;
}

// Gives the kinds to draw, not how many of each. With values 100, 200, 500, 1000, 5000 the amount
// 1900 leaves 900 after kind 3, 400 after kind 2 and 200 after kind 1, so the answer is 3, 2, 1,
// 0. Kind 0 always closes the list; an exact match returns alone.
std::vector<int> chipKinds(Gold::Amount amount, const std::array<Gold::Amount, CHIP_KINDS>& values) {
    for (int k = 0; k < CHIP_KINDS; ++k)
        if (values[static_cast<std::size_t>(k)] != 0 && amount == values[static_cast<std::size_t>(k)]) return {k};
    // Each kind's share of what the larger kinds left; the all-in kind is counted against its value plus 100 and
    // the 2 % kind against twice its value, as the portal draws them. A zero value takes no share.
    const auto& c = values;
    std::array<Gold::Amount, CHIP_KINDS> q{};
    Gold::Amount rest = amount;
    auto share = [&](int k, Gold::Amount divisor, Gold::Amount taken) {
        if (divisor <= 0 || taken <= 0) return;
        q[static_cast<std::size_t>(k)] = rest / divisor;
        rest = Gold::difference(rest, Gold::product(taken, q[static_cast<std::size_t>(k)]));
    };
    share(4, Gold::sum(c[4], 100), c[4]);
    share(3, c[3], c[3]);
    share(2, c[2], c[2]);
    share(1, Gold::product(2, c[1]), c[1]);
    std::vector<int> kinds;
    for (int k = 4; k >= 1; --k)
        if (q[static_cast<std::size_t>(k)] >= 1) kinds.push_back(k);
    kinds.push_back(0);
    return kinds;
}

const std::array<Gold::Amount, 28>& ladder() {
    return LADDER;
}

Gold::Amount chipValue(int percent, Gold::Amount gold) {
    if (gold < SMALL_GOLD) {
        switch (percent) {
            case 1:
                return 100;
            case 2:
                return 200;
            case 5:
                return 500;
            case 10:
                return 1000;
            default:
                return 0;
        }
    }
    // percent x gold / 100 without overflow: the quotient and the remainder apart.
    const Gold::Amount target = Gold::sum(Gold::product(gold / 100, percent), (gold % 100) * percent / 100);
    for (Gold::Amount v : LADDER)
        if (v > target) return v;
    return target == LADDER.back() ? target : 0;
}

std::array<Gold::Amount, CHIP_KINDS> chipValues(Gold::Amount gold) {
    return {chipValue(1, gold), chipValue(2, gold), chipValue(5, gold), chipValue(10, gold), gold};
}

std::vector<std::string> splitList(std::string_view text) {
    std::vector<std::string> pieces;
    if (text.empty()) return pieces;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find(';', from);
        if (at == std::string_view::npos) {
            pieces.emplace_back(text.substr(from));
            break;
        }
        pieces.emplace_back(text.substr(from, at - from));
        from = at + 1;
    }
    // The ";" after the last item leaves an empty piece, dropped here: "500;200;" gives 500 and
    // 200. A lone "500" is kept, but in a longer list an unclosed last item is lost.
    if (pieces.size() >= 2) pieces.pop_back();
    return pieces;
}

bool parseAmount(std::string_view text, Gold::Amount& out) {
    if (text.empty()) return false;
    Gold::Amount value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one number: "12a" and overflowing values fail, and out keeps what the
    // caller put there.
    if (error != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

}  // namespace XocDiaRules
