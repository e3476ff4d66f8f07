#pragma once
// What the lottery panels read and check: the user's bets ("/XosoHistory.aspx?uid="), the day's results
// ("/Xoso.aspx": the date "D" and the 27 numbers "KQ"), the winners ("/XosoHistoryWin.aspx"), and the checks of
// a bet before it goes to the game server. Plain values and functions; the panels show them.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "base/Gold.h"

// One bet of the user's history: the kind's multiple (3.5 or 75), the number as the history gives it, the stake.
class DataBet {
  public:
    DataBet(float t, std::string n, Gold::Amount ag) : t(t), n(std::move(n)), ag(ag) {}

    // The number for display: one character gets a leading "0", two stay, any other length gives "".
    std::string getN() const;
    bool isX35() const { return t == 3.5f; }

    float t;
    std::string n;
    Gold::Amount ag;
    bool operator==(const DataBet&) const = default;
};

// One row of the winners list: the name "N", the gold "AG", the time "T" as it comes.
struct LotteryWinner {
    std::string n;
    Gold::Amount ag = 0;
    std::string t;
    bool operator==(const LotteryWinner&) const = default;
};

// The day's draw: its date and the numbers as they come, in the board's order.
struct LotteryResult {
    std::string d;
    std::vector<std::string> pieces;
};

namespace Lottery {

// The two kinds' command values.
inline constexpr const char* X35 = "35";
inline constexpr const char* X75 = "75";
inline constexpr int MIN_STAKE = 10;
inline constexpr const char* NUMBER_NOTICE = "Vui lòng nhập từ 00 đến 99.";

// The 27 cells of the board: rows of 1, 1, 2, 6, 4, 6, 3 and 4 numbers, the special prize first.
inline constexpr std::array<int, 8> ROW_CELLS = {1, 1, 2, 6, 4, 6, 3, 4};
inline constexpr std::size_t CELLS = 27;
// The name of cell `index` (0..26) of the board: "content" + row + place in the row ("content35").
std::string cellName(std::size_t index);

// What a bet's two fields come to.
struct BetCheck {
    enum class Outcome { Ignored, BadNumber, BelowMinimum, Send };
    Outcome outcome = Outcome::Ignored;
    int stake = 0;
    std::string number;  // two digits, when sent
};
// The stake must read as a 32-bit whole number (else the press does nothing), the number be one or two digits
// (written with two), the stake at least MIN_STAKE and the number not empty.
BetCheck check(const std::string& stakeText, const std::string& numberText);

// The history split by kind, in reply order; none when the reply is not an array.
struct History {
    std::vector<DataBet> x35, x75;
};
std::optional<History> parseHistory(const std::string& body);
// None when the reply is no JSON object.
std::optional<LotteryResult> parseResult(const std::string& body);
std::optional<std::vector<LotteryWinner>> parseWinners(const std::string& body);

// A stake in the history: "$1,500".
std::string stakeText(Gold::Amount ag);

}  // namespace Lottery
