/*
 * Checks a typed lottery bet and turns the lottery service's replies into plain values. The three
 * parsers return nothing for a reply that is unreadable or has the wrong outer shape, but an empty
 * list for an empty array, so a caller can keep its rows in the first case and clear them in the
 * second.
 */
#include "minigames/lottery/LotteryData.h"

#include <charconv>

#include "app/Utils.h"
#include "base/GoldRead.h"
#include "json/JSONNode.h"
#include "minigames/BetReplies.h"

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// "7" becomes "07" and "42" stays; an empty or longer text gives the empty text. The characters
// themselves aren't checked.
std::string DataBet::getN() const {
    if (n.size() == 1) return "0" + n;
    if (n.size() == 2) return n;
    return {};
}

namespace Lottery {

// Takes whole rows off the index until the rest fits: with rows of 1, 1 and 2 cells, index 3
// leaves 1 in row 2, giving "content21".
std::string cellName(std::size_t index) {
    std::size_t row = 0;
    while (row < ROW_CELLS.size() && index >= static_cast<std::size_t>(ROW_CELLS[row]))
        index -= static_cast<std::size_t>(ROW_CELLS[row++]);
    return "content" + std::to_string(row) + std::to_string(index);
}

BetCheck check(const std::string& stakeText, const std::string& numberText) {
    BetCheck out;
    // The stake: blanks around it and a sign are allowed; anything else ends the press without a word.
    const auto first = stakeText.find_first_not_of(' ');
    const auto last = stakeText.find_last_not_of(' ');
    if (first == std::string::npos) return out;
    const char* begin = stakeText.data() + first;
    const char* end = stakeText.data() + last + 1;
    // from_chars reads a minus sign itself but refuses a plus, so the plus is skipped here.
    if (*begin == '+') ++begin;
    auto [stop, error] = std::from_chars(begin, end, out.stake);
    if (error != std::errc() || stop != end || begin == end) return out;

    std::string number = numberText.size() == 1 ? "0" + numberText : numberText;
    const bool digits = number.size() == 2 && isDigit(number[0]) && isDigit(number[1]);
    // A malformed number is reported before a low stake. An empty one passes here and is caught
    // with the stake below.
    if (!number.empty() && !digits) {
        out.outcome = BetCheck::Outcome::BadNumber;
        return out;
    }
    if (out.stake < MIN_STAKE || number.empty()) {
        out.outcome = BetCheck::Outcome::BelowMinimum;
        return out;
    }
    out.number = number;
    out.outcome = BetCheck::Outcome::Send;
    return out;
}

std::optional<History> parseHistory(const std::string& body) {
    auto result = BetReplies::read(body, "lottery history");
    if (!result) return std::nullopt;
    JSONNode& list = result->node();
    if (!list.isArray()) return std::nullopt;
    History h;
    for (JSONNode& item : list.items()) {
        if (!item.isObject()) continue;
        // The bet is built first because its own isX35 picks the list it is then moved into.
        DataBet bet(item.getFloat("T"), item.getString("N"), Gold::amount(item, "AG"));
        (bet.isX35() ? h.x35 : h.x75).push_back(std::move(bet));
    }
    return h;
}

std::optional<LotteryResult> parseResult(const std::string& body) {
    auto result = BetReplies::read(body, "lottery results");
    if (!result) return std::nullopt;
    JSONNode& doc = result->node();
    if (!doc.isObject()) return std::nullopt;
    LotteryResult r{doc.getString("D"), {}};
    const std::string kq = doc.getString("KQ");
    // Empty pieces are kept, so each piece holds its position: "12;;34" gives "12", "" and "34",
    // and an empty "KQ" gives one empty piece.
    for (std::size_t start = 0;;) {
        const auto semi = kq.find(';', start);
        r.pieces.push_back(kq.substr(start, semi == std::string::npos ? std::string::npos : semi - start));
        if (semi == std::string::npos) break;
        start = semi + 1;
    }
    return r;
}

std::optional<std::vector<LotteryWinner>> parseWinners(const std::string& body) {
    auto result = BetReplies::read(body, "lottery winners");
    if (!result) return std::nullopt;
    JSONNode& list = result->node();
    if (!list.isArray()) return std::nullopt;
    std::vector<LotteryWinner> rows;
    // Items that aren't objects are dropped without failing the whole reply.
    for (JSONNode& item : list.items())
        if (item.isObject()) rows.push_back({item.getString("N"), Gold::amount(item, "AG"), item.getString("T")});
    return rows;
}

std::string stakeText(Gold::Amount ag) {
    return "$" + Utils::formatNumber(ag);
}

}  // namespace Lottery
