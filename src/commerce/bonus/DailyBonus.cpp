/*
 * Appends one record per array element; earlier entries stay, so a second init extends the list.
 */
#include "commerce/bonus/DailyBonus.h"

#include "base/GoldRead.h"
#include "json/JSONNode.h"

std::vector<DailyBonus> DailyBonus::listDailyBonus;

void DailyBonus::init(const JSONNode& amounts) {
    for (const JSONNode& amount : amounts.items()) listDailyBonus.push_back({Gold::amountOf(&amount)});
}
