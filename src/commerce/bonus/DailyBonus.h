#pragma once
// The day amounts of the login-gift strip, in day order. Filled by DailyBonus::init from a JSON array of amounts;
// nothing the server sends fills it yet, so the strip shows what its scene sets until something does.
#include <cstdint>
#include <vector>

class JSONNode;

struct DailyBonus {
    std::int64_t money = 0;

    static inline std::vector<DailyBonus> listDailyBonus;
    // One entry per element, each read as a whole number of gold.
    static void init(const JSONNode& amounts);
};
