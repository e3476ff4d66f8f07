/*
 * Ranks a three-card hand by sorting its ranks and testing the kinds from the highest down, and
 * decides from that rank whether a bot raises.
 */
#include "LiengRules.h"

#include <algorithm>
#include <stdexcept>

#include "PokerRules.h"

namespace devserver::lieng {

Hand rank(const Codes& three) {
    if (three.size() != 3) throw std::invalid_argument("a Lieng hand is three cards");
    std::vector<int> r;
    for (int c : three) r.push_back(poker::rankOf(c));
    std::sort(r.begin(), r.end());
    // In sorted order, equal ends mean three equal ranks.
    if (r[0] == r[2]) return {Kind::Three, r[0]};
    if (r[0] + 1 == r[1] && r[1] + 1 == r[2]) return {Kind::Run, r[2]};
    if (r[0] == 2 && r[1] == 3 && r[2] == 14) return {Kind::Run, 3};  // ace, two, three
    if (r[0] >= 11 && r[2] <= 13) return {Kind::Faces, 0};
    int points = 0;
    // King, nine and eight count 0 + 9 + 8 = 17, so 7 points.
    for (int k : r) points += k == 14 ? 1 : k < 10 ? k : 0;
    return {Kind::Points, points % 10};
}

bool worthARaise(const Codes& three) {
    const Hand h = rank(three);
    return h.kind != Kind::Points || h.value >= 7;
}

}  // namespace devserver::lieng
