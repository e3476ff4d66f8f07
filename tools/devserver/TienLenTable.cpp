/*
 * Answers the shedding table's questions about cards by passing them to the tienlen functions,
 * keeping no state of its own.
 */
#include "TienLenTable.h"

#include "TienLenRules.h"

namespace devserver {

DemoTable::Codes TienLenTable::sortedHand(Codes cards) const {
    return tienlen::sorted(std::move(cards));
}

bool TienLenTable::isSet(const Codes& cards) const {
    return tienlen::classify(cards).has_value();
}

// Both sides must form a set, so an empty `table` gives false even when `play` is a good set.
bool TienLenTable::beats(const Codes& play, const Codes& table) const {
    const auto p = tienlen::classify(play), t = tienlen::classify(table);
    return p && t && tienlen::beats(*p, *t);
}

int TienLenTable::chopMultiple(const Codes& play, const Codes& table) const {
    return tienlen::chopMultiple(play, table);
}

DemoTable::Codes TienLenTable::botAnswer(const Codes& hand, const Codes& table) const {
    return tienlen::botAnswer(hand, table);
}

}  // namespace devserver
