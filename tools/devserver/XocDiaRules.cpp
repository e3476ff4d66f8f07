/*
 * Turns four coin flips into a count of red faces, from which the result code and the winning
 * doors follow.
 */
#include "XocDiaRules.h"

namespace devserver::xocdia {

int flipCoins(std::mt19937& rng) {
    int red = 0;
    // One low bit per coin, so the sum runs from 0 to 4, and two reds come up in 6 of 16 cases.
    for (int i = 0; i < 4; ++i) red += static_cast<int>(rng() & 1u);
    return red;
}

int resultCode(int red) {
    constexpr int CODES[] = {3, 4, 1, 5, 6};
    return red >= 0 && red <= 4 ? CODES[red] : 0;
}

bool wins(int door, int red) {
    switch (door) {
        case 1:
            return red % 2 == 0;
        case 2:
            return red % 2 == 1;
        case 3:
            return red == 0;
        case 4:
            return red == 1;
        case 5:
            return red == 3;
        case 6:
            return red == 4;
        default:
            return false;
    }
}

int odds(int door) {
    return door == 3 || door == 6 ? 12 : door == 4 || door == 5 ? 3 : 1;
}

}  // namespace devserver::xocdia
