#pragma once
// The result line of one seat at the end of a Mau Binh hand: the gold change, the player, the bonus lines (the
// hand's special rows) and the largest single win.
#include <cstdint>
#include <string>

struct ItemResult {
    std::int64_t ag = 0;
    std::string name;
    std::string note;
    int max = 0;

    ItemResult() = default;
    ItemResult(std::string name, std::int64_t ag, std::string note, int max)
        : ag(ag), name(std::move(name)), note(std::move(note)), max(max) {}
};
