#pragma once
// The one reader of amounts and ids that come from outside: a service or table message, a web document, a
// catalogue. Every such number is read in 64 bits and never wraps:
//
//   user.ag = Gold::amount(doc, "AG");           // a balance, a price, a stake: never below 0
//   seat.won = Gold::change(entry, "M");         // a win or a loss, a credit: keeps its sign
//   match.id = Gold::id(row, "Id");              // an id, sent back as it came
//
// What the value may be, and what it reads as:
// - a whole number, bare or as a string ("3000000000" and 3000000000 alike), blanks around it and one sign
//   allowed: that number; past the 64-bit range it saturates at Gold::MAX or Gold::MIN;
// - a decimal number ("2.5e9", "1500.0"): its whole part, saturating the same way;
// - anything else (absent, empty, null, a word, "12abc", a boolean, an object or an array): 0.
// `amount` then brings a negative value up to 0; `change` and `id` keep it.
//
// Reading never adds the key to the message: a message that is read and then sent on carries only what it came
// with.
#include <cstdint>
#include <string_view>

#include "base/Gold.h"

class JSONNode;

namespace Gold {

// The value of a scalar node by the rules above; an object or an array reads as 0.
Amount valueOf(const JSONNode& value);
// A text by the same rules (a number a web reply carries as text, a piece of a list).
Amount parse(std::string_view text);

// The member `key` of an object; 0 when the node is not an object or the key is absent.
Amount change(const JSONNode& object, std::string_view key);
Amount amount(const JSONNode& object, std::string_view key);
Id id(const JSONNode& object, std::string_view key);

// The same of a member that may be missing, as a found pointer (an array item, an optional member).
Amount changeOf(const JSONNode* value);
Amount amountOf(const JSONNode* value);

}  // namespace Gold
