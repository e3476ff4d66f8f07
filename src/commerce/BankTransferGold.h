#pragma once
// What the gold-transfer panel reads of the boot configuration ("bank"): the lowest VIP level that may send gold,
// the amounts offered and the fee of each, in the document's order.
#include <vector>

class BankTransferGold {
  public:
    static inline int vipmin = 0;
    static inline std::vector<int> valuesList;
    static inline std::vector<int> fees;
};
