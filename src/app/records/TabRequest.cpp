/*
 * Looks a tab's name up by its enum number, so the table must keep the enum's order.
 */
#include "app/records/TabRequest.h"

#include <array>

const char* TabRequest::nameOf(STabType type) {
    static constexpr std::array<const char*, 14> NAMES = {
        "XOSO",      "BANK", "MAIL", "FEEDBACK", "PAYMENT", "LEADERBOARD", "LEADERBOARD_GAME",
        "HEROBOARD", "NEWS", "HELP", "PERSONAL", "CASHOUT", "BONGDA",      "CHATROOM"};
    // A negative value turns into a huge index here, so it also ends in "?".
    auto index = static_cast<std::size_t>(type);
    return index < NAMES.size() ? NAMES[index] : "?";
}
