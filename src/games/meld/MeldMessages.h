#pragma once
// What the two meld tables' messages share. Both name seats by login name ("N", "NN", "NName") and carry card
// codes in arrays ("Arr", "C", "ArrD", "ArrH"); a nested document travels as JSON text under "data". A seat or a
// card a message names that the table lacks is logged and skipped (TableRecords::seatNamed for the seats), and the
// rest of the message still shows.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "json/JSONNode.h"
#include "table/rules/Card.h"

namespace MeldMessages {

// A game's card numbering: the card of a code (0 gives the face-down card).
using Decode = Card (*)(int code);

// The integer under `key` (a number, or a text that reads as one); 0 when it is absent. A one-element array (the
// shape the client itself sends "C" in) counts as its element.
int intOf(const JSONNode& message, std::string_view key);

// The cards of an array of codes, in order and bounded as every card list of a message is (each face once, at most
// `most` codes). Anything but an array gives none.
std::vector<Card> cardsOf(const JSONNode* codes, Decode decode, std::size_t most, std::string_view step);

// The parsed "data" when it is an array (the finish records), else an empty array.
JSONNode dataArray(const JSONNode& message);

// The parsed "data" when it is an object (a table snapshot), else none.
std::optional<JSONNode> dataObject(const JSONNode& message);

}  // namespace MeldMessages
