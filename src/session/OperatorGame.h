#pragma once
// The games the operator offers on the home grid, and the game and feature ids switched off.
#include <string>
#include <string_view>
#include <vector>

class JSONNode;

class OperatorGame {
  public:
    static constexpr int ROULETTE = 9006;

    static inline std::vector<int> games;
    static inline std::vector<int> disableGames;
    static inline std::string disablesgamesbyuser;

    // Replaces `games` with the ids of "listGame"; roulette is always offered, last when the list lacks it.
    static void setGames(const JSONNode& jarr);
    // Adds each ";"-separated id once; a piece that is not a whole number adds 0. Nothing is ever removed.
    static void setDisableGames(std::string_view input);
    static bool isDisabled(int id);
};
