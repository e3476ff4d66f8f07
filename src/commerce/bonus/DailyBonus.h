#pragma once
// The day amounts of the login-gift strip, in day order. Filled by DailyBonus::init from a JSON array of amounts;
// nothing the server sends fills it yet, so the strip shows what its scene sets until something does.
#include <cstdint>
#include <vector>

class JSONNode;

struct DailyBonus {
    std::int64_t money = 0;

    static std::vector<DailyBonus> listDailyBonus;  // defined in the .cpp: a vector's members need the whole type
    // One entry per element, each read as a whole number of gold.
    static void init(const JSONNode& amounts);
};
