#pragma once
// The plain facts of Xoc Dia, with no view: which doors a result code wins, how many red coins the bowl shows for
// it and how the history counts it; how a bet amount is drawn as chips of the five kinds; the chip values of the
// betting panel from the user's gold; and the semicolon lists of the table messages ("2;5;").
//
// Doors 1..6: 1 even, 2 odd, 3..6 no red coin, one, three and four red coins. Result codes 1..6 are the server's;
// any other code wins nothing, shows no red coin and counts as odd.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/Gold.h"

namespace XocDiaRules {

inline constexpr int DOORS = 6;
inline constexpr int CHIP_KINDS = 5;
inline constexpr int COINS = 4;

// Whether `door` wins under `result`.
bool checkWin(int result, int door);
// The doors a result lights, in door order.
std::vector<int> winningDoors(int result);
// The red coins the bowl shows for a result.
int redCoins(int result);
// Whether the history counts the result as even.
bool countsEven(int result);

// The chip kinds (0..4, in the order they are placed) that show a bet of `amount` with the panel's five chip values
// `values` (1 %, 2 %, 5 % and 10 % of the user's gold, then the whole gold). An amount equal to a value is that one
// chip; otherwise one chip of each kind whose share of the amount is at least one, largest first, then always a
// kind-0 chip. A value of 0 (no gold known yet) takes no share; with every value 0 the bet shows one kind-0 chip.
std::vector<int> chipKinds(Gold::Amount amount, const std::array<Gold::Amount, CHIP_KINDS>& values);

// The chip ladder: 1, 2, 3 and 5 times each power of ten from 100 to 100,000,000 (28 values, ascending).
const std::array<Gold::Amount, 28>& ladder();
// The chip value for `percent` of `gold`: below 10,000 gold the fixed values 100, 200, 500 and 1000 (for 1, 2, 5 and
// 10 percent; 0 for any other); otherwise the first ladder value strictly above percent x gold / 100, or that
// target itself when it is the ladder's top, else 0.
Gold::Amount chipValue(int percent, Gold::Amount gold);
// The five chip values of the panel: 1 %, 2 %, 5 %, 10 % and all of `gold`.
std::array<Gold::Amount, CHIP_KINDS> chipValues(Gold::Amount gold);

// The items of a semicolon list: every item is followed by ";", so the text after the last ";" is dropped; a text
// without ";" is one item; an empty text none ("2;5;" -> 2, 5; "2;5" -> 2; "3" -> 3).
std::vector<std::string> splitList(std::string_view text);
// A whole decimal number of a list item; false for anything else (blanks, letters, a point, out of range).
bool parseAmount(std::string_view text, Gold::Amount& out);

}  // namespace XocDiaRules
