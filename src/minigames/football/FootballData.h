#pragma once
// What the football panels read from the operator's web services, and the few rules that turn it into texts:
// the match list ("/Football.aspx?type=1"), the user's bets ("/Football.aspx?uid=") and the top winners of the
// month and the week. Plain values and functions; the panels show them.
//
// Everything here comes from outside: names and texts are escaped before they meet the rows' colour markup,
// a reply past BetReplies::MAX_REPLY bytes or not a JSON array gives no rows, and a time not in the service's date form
// shows as the empty text.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "base/Gold.h"

// One match of the list: "Id", "De" (home "-" away), "T", the odds "W", "D", "L" and the result "R".
struct Match {
    Gold::Id id = 0;
    std::string de;
    std::string t;
    float w = 0, d = 0, l = 0;
    int r = 0;  // 0 open for bets, 1 home won, 2 draw, 3 away won

    bool open() const { return r == 0; }
    bool operator==(const Match&) const = default;
};

// One of the user's bets: the match, its time, the bet's label "B", its second text "BV" and the amount "AG".
struct FootballBet {
    std::string de, t, b, bv;
    Gold::Amount ag = 0;
    bool operator==(const FootballBet&) const = default;
};

// One winner of a top list: the account "U" ("fb." and an id for a social-network account), the match "M",
// the time "T", the avatar number "AV" and the gold won "AG".
struct TopWinner {
    std::string u, m, t;
    int av = 0;
    Gold::Amount ag = 0;
    bool operator==(const TopWinner&) const = default;
};

namespace Football {

inline constexpr const char* WIN_COLOUR = "<color=#ffff00ff>";
inline constexpr const char* COLOUR_END = "</color>";
// The period button's labels.
inline constexpr const char* WEEK = "Tuần";
inline constexpr const char* MONTH = "Tháng";

std::vector<Match> parseMatches(const std::string& body);
std::vector<FootballBet> parseBets(const std::string& body);
std::vector<TopWinner> parseWinners(const std::string& body);

// "De" split at its first "-", each side trimmed of blanks; no "-": the whole text is the home name.
std::pair<std::string, std::string> teams(const std::string& de);

// The local time of a "/Date(ms+zone)/" value: "HH:mm dd/MM" with the hour, "dd/MM" without; the empty text
// when the value is not in that form.
std::string timeText(const std::string& t, bool withHour = true);

// Odds in their short form: up to seven significant digits, no trailing zeros (1.85, 2, 2.1).
std::string oddsText(float odds);

// The result of a decided match: the winner's name in yellow and " thắng", or "Hòa"; empty for any other code.
std::string resultText(int r, const std::string& de);
// What the bet dialog names as the choice: 1 the home win, 2 the draw, 3 the away win.
std::string choiceText(int choice, const std::string& de);

// amount × odds in single precision, truncated toward zero and held inside the gold range (beyond it the
// nearest end; odds that are not a number give 0).
int potentialWin(int amount, float odds);
// The amount the bet dialog reads: a 32-bit whole number, anything else 0.
int readAmount(const std::string& text);

// A history row's result text: B (BV): AG Gold, the amount in yellow.
std::string betLine(const FootballBet& bet);

// The picture of a winner: the social-network picture of an "fb." account without an avatar number whose id is
// all digits; otherwise the numbered avatar (0 when it has none).
std::string avatarAddress(const TopWinner& winner);

}  // namespace Football
