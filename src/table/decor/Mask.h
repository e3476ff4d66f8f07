#pragma once
// The shape of a card search: the candidate groups that can grow from one card among the given cards. Nothing
// derives from it yet.
#include <vector>

#include "table/rules/Card.h"

class Mask {
  public:
    virtual ~Mask() = default;
    virtual std::vector<std::vector<Card>> getCandidateRoots(const Card& card, const std::vector<Card>& cards) = 0;
    int Count = 0;
};
