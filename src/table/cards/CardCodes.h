#pragma once
// The card codes of a table message as a table may show them. Each code becomes a card view, so a message's list
// is held to what the game can deal: every card code once (a code of 0 or less, a card face down or none, may
// repeat), and no more codes than `most`. What is left out is told in one log line.
#include <cstddef>
#include <string_view>

#include "json/JSONNode.h"

class CardCodes {
  public:
    // A whole deck: no hand, play or shown hand holds more.
    static constexpr std::size_t DECK = 52;

    // The items of `codes` (an array; anything else gives an empty one) in their order, bounded as above. `what`
    // names the list in the log line ("deal", "play", "rejoin hand").
    static JSONNode bounded(const JSONNode& codes, std::size_t most, std::string_view what);
    // A list of card lists (the laid melds of a seat, the sends of one move) bounded as one list: every code once
    // over all of them, no more than `most` codes in all; an item that is no list, or is left empty, goes.
    static JSONNode boundedGroups(const JSONNode& groups, std::size_t most, std::string_view what);
};
