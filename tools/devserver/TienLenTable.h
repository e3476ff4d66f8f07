#pragma once
// The demo's Tien Len table (SheddingTable.h): 13 cards each, devserver's own Tien Len rules (TienLenRules.h), the
// three of spades leading the first hand, chops paid at once, "V" 1 for the winner and 2 for the others.
#include "SheddingTable.h"

namespace devserver {

class TienLenTable : public SheddingTable {
  public:
    TienLenTable(DemoTableConfig config, std::uint32_t seed, Time now) : SheddingTable(std::move(config), seed, now) {}

  private:
    int handSize() const override { return 13; }
    Codes sortedHand(Codes cards) const override;
    bool isSet(const Codes& cards) const override;
    bool beats(const Codes& play, const Codes& table) const override;
    int chopMultiple(const Codes& play, const Codes& table) const override;
    Codes botAnswer(const Codes& hand, const Codes& table) const override;
    int resultCode(int seat, int winner) const override { return seat == winner ? 1 : 2; }
};

}  // namespace devserver
