/*
 * Turns football replies into rows of plain values, and those values into the texts, amounts and
 * picture addresses a panel shows. The three parsers share one reader, which walks a JSON array
 * and hands each object to a small function that builds the row. The other functions keep no state
 * and work on a row's raw fields, so they can be called in any order. What can't be read becomes
 * an empty text, an empty list or 0, not an error.
 */
#include "minigames/football/FootballData.h"

#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>

#include "app/GameApplication.h"
#include "app/Utils.h"
#include "base/GoldRead.h"
#include "engine/Time.h"
#include "engine/services/Http.h"
#include "engine/widgets/Markup.h"
#include "json/JSONNode.h"
#include "minigames/BetReplies.h"

namespace {

// The items of a reply that should be a JSON array of objects; none for anything else.
template <class Row, class Read>
std::vector<Row> rowsOf(const std::string& body, const char* what, Read read) {
    // Each early return hands back this empty vector, so a caller can't tell a failed reply from a
    // list without entries.
    std::vector<Row> rows;
    auto parsed = BetReplies::read(body, what);
    if (!parsed) return rows;
    JSONNode& list = parsed->node();
    if (!list.isArray()) return rows;
    // Items that aren't objects are skipped, so a row's index need not be its place in the reply.
    for (JSONNode& item : list.items())
        if (item.isObject()) rows.push_back(read(item));
    return rows;
}

// A text of blanks alone returns before the substr, which needs a real first character. " Ha Noi "
// has its first at 1 and its last at 6, giving 6 characters: "Ha Noi".
std::string trim(const std::string& text) {
    const char* blanks = " \t\r\n";
    auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The empty text counts as no digits, so a bare "fb." doesn't pass for an account with an id.
bool allDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Milliseconds up to the end of the year 9999 either way, which a clock of nanoseconds still holds.
constexpr long long MAX_MS = 253402300799999LL;

}  // namespace

namespace Football {

std::vector<Match> parseMatches(const std::string& body) {
    return rowsOf<Match>(body, "football matches", [](JSONNode& m) {
        // The values go in by position and must follow the order of Match's fields.
        return Match{Gold::id(m, "Id"), m.getString("De"), m.getString("T"), m.getFloat("W"),
                     m.getFloat("D"),   m.getFloat("L"),   m.getInt("R")};
    });
}

std::vector<FootballBet> parseBets(const std::string& body) {
    return rowsOf<FootballBet>(body, "football history", [](JSONNode& b) {
        return FootballBet{b.getString("De"), b.getString("T"), b.getString("B"), b.getString("BV"),
                           Gold::amount(b, "AG")};
    });
}

std::vector<TopWinner> parseWinners(const std::string& body) {
    return rowsOf<TopWinner>(body, "football winners", [](JSONNode& w) {
        return TopWinner{w.getString("U"), w.getString("M"), w.getString("T"), w.getInt("AV"), Gold::amount(w, "AG")};
    });
}

// Only the first dash splits: "A - B-C" gives "A" and "B-C", so a dash inside the home name would
// cut it short.
std::pair<std::string, std::string> teams(const std::string& de) {
    auto dash = de.find('-');
    if (dash == std::string::npos) return {trim(de), {}};
    return {trim(de.substr(0, dash)), trim(de.substr(dash + 1))};
}

std::string timeText(const std::string& t, bool withHour) {
    auto open = t.find('(');
    auto close = t.find(')');
    if (open == std::string::npos || close == std::string::npos || close < open) return {};
    // A view into t, not a copy. For "()" its length is 0, which the number check below turns into
    // the empty text.
    std::string_view inside(t.data() + open + 1, close - open - 1);
    // The milliseconds, then "+" or "-" and the zone the service wrote, which the device's own zone replaces.
    long long ms = 0;
    // Reading stops at the first character that isn't part of the number: in "0+0700" ms becomes 0
    // and end points at the "+". A zone may follow, but other trailing text is refused.
    auto [end, error] = std::from_chars(inside.data(), inside.data() + inside.size(), ms);
    if (error != std::errc() || end == inside.data()) return {};
    if (end != inside.data() + inside.size() && *end != '+' && *end != '-') return {};
    if (ms > MAX_MS || ms < -MAX_MS) return {};
    const auto instant = std::chrono::system_clock::time_point(std::chrono::milliseconds(ms));
    const engine::WallClock w = engine::Time::breakDown(instant, engine::Time::timeZoneOffsetMinutes());
    if (!withHour) return fmt::format("{:02}/{:02}", w.day, w.month);
    return fmt::format("{:02}:{:02} {:02}/{:02}", w.hour, w.minute, w.day, w.month);
}

// Seven digits hide the remainder of single precision: 2.1 is held as about 2.0999999 and still
// prints as "2.1".
std::string oddsText(float odds) {
    return fmt::format("{:.7g}", odds);
}

// The team name is escaped before the colour tags are put round it; escaping the joined text would
// break the tags too.
std::string resultText(int r, const std::string& de) {
    auto [home, away] = teams(de);
    switch (r) {
        case 1:
            return WIN_COLOUR + engine::Markup::escape(home) + COLOUR_END + " thắng";
        case 2:
            return "Hòa";
        case 3:
            return WIN_COLOUR + engine::Markup::escape(away) + COLOUR_END + " thắng";
        default:
            return {};
    }
}

// Unlike resultText, this returns the names unescaped and without tags, so a caller that puts them
// into markup must escape them first.
std::string choiceText(int choice, const std::string& de) {
    auto [home, away] = teams(de);
    switch (choice) {
        case 1:
            return home + " thắng";
        case 2:
            return "Hòa";
        case 3:
            return away + " thắng";
        default:
            return {};
    }
}

int potentialWin(int amount, float odds) {
    // The product is taken in single precision, as the odds are shown: 100 × 2.1 gives 209, not 210.
    const float product = static_cast<float>(amount) * odds;
    // Tested first because every comparison with NaN is false: it would slip past both limits to
    // the integer cast, which is undefined for it.
    if (std::isnan(product)) return 0;
    // The limits are compared as double, which holds them exactly; in single precision 2147483647
    // would round up to 2147483648.
    const double whole = std::trunc(static_cast<double>(product));
    if (whole >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (whole <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return Gold::clamp(static_cast<std::int64_t>(whole));
}

int readAmount(const std::string& text) {
    int value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // from_chars takes a minus sign but no plus, so a plus is stepped over here. The whole text
    // must be the number: "+50" gives 50, "50a" and " 50" give 0.
    if (begin != end && *begin == '+') ++begin;
    auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end || begin == end) return 0;
    return value;
}

std::string betLine(const FootballBet& bet) {
    return engine::Markup::escape(bet.b) + " (" + engine::Markup::escape(bet.bv) + "): " + WIN_COLOUR +
           Utils::formatNumber(bet.ag) + COLOUR_END + " " + GameApplication::COIN;
}

std::string avatarAddress(const TopWinner& winner) {
    constexpr std::string_view SOCIAL = "fb.";
    const std::string_view u = winner.u;
    // The order of the tests matters: the prefix match shows that u has at least three characters,
    // without which the substr past it would throw.
    if (winner.av == 0 && u.substr(0, SOCIAL.size()) == SOCIAL && allDigits(u.substr(SOCIAL.size())))
        return Utils::buildFBAvatar(engine::Http::percentEncode(u.substr(SOCIAL.size())));
    return Utils::buildAvatar(winner.av);
}

}  // namespace Football
