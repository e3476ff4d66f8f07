#pragma once
// One row of a leaderboard, as the board's web service sends it: {"Url", "N", "A", "Av", "M", "V"}. "Url" is a
// picture hint (a social id, "fb." and a social id, an avatar number of one or two digits, or anything else), "N"
// the player's name, "A" the score, "Av" the avatar number (0: none); "M" and "V" are kept, not shown.
#include <cstdint>
#include <string>
#include <string_view>

class JSONNode;
namespace engine {
class Node;
}

struct LeaderBoardItems {
    std::string url;
    std::string name;
    std::int64_t point = 0;
    int av = 0;
    std::int64_t M = 0;
    int V = 0;

    LeaderBoardItems() = default;
    // A missing text reads as empty, a missing number as 0.
    explicit LeaderBoardItems(JSONNode& entry);

    // Every character '0' to '9' (an empty text counts).
    static bool IsDigitsOnly(std::string_view text);

    // The address of the row's picture: the first rule that matches wins. A social id goes into the address only
    // when it is all digits (else the numbered avatar), and a name is percent-encoded.
    std::string avatarAddress() const;
    // The picture of a podium place: the numbered avatar, else the social id of "Url", else the picture named by
    // "Url" itself.
    std::string podiumAvatarAddress() const;

    // The place, name and score into a row built with "rannk", "playerName" and "point"; the name shows as
    // written, markup and all.
    void setView(engine::Node& row, int rank) const;
};
