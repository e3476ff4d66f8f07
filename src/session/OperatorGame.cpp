/*
 * Keeps the offered and the disabled game ids in static lists: setGames rebuilds its list on each
 * call, setDisableGames only adds to its own, and isDisabled searches that one.
 */
#include "session/OperatorGame.h"

#include <algorithm>
#include <charconv>

#include "base/Debug.h"
#include "json/JSONNode.h"

void OperatorGame::setGames(const JSONNode& jarr) {
    games.clear();
    for (const JSONNode& item : jarr.items()) games.push_back(item.asInt());
    if (std::find(games.begin(), games.end(), ROULETTE) == games.end()) {
        Debug::LogWarning("games.Add (GameType.ROULETTE): " + std::to_string(ROULETTE));
        games.push_back(ROULETTE);
    }
}

void OperatorGame::setDisableGames(std::string_view input) {
    Debug::LogWarning("setDisableGames: " + std::string(input));
    // Without this return the loop would take the empty text as one piece and disable id 0.
    if (input.empty()) return;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = input.find(';', start);
        std::string_view piece = input.substr(start, end == std::string_view::npos ? input.npos : end - start);
        int id = 0;
        auto [rest, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
        // from_chars stops at the first character that is no digit, so "12a" would otherwise leave
        // 12 in id.
        if (ec != std::errc() || rest != piece.data() + piece.size()) id = 0;
        if (!isDisabled(id)) disableGames.push_back(id);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

bool OperatorGame::isDisabled(int id) {
    return std::find(disableGames.begin(), disableGames.end(), id) != disableGames.end();
}
