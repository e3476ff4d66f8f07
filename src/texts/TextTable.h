#pragma once

#include <array>
#include <string_view>

#include "texts/TextKey.h"

// One line of a language table: the key it answers and its text. Texts of computed keys are templates that may
// hold the fill marks {game}, {coin}, {version} and {user} (see Strings); every other text is shown as written,
// placeholders for the callers included.
struct TextEntry {
    TextKey key;
    std::string_view text;
};

using TextTable = std::array<TextEntry, TEXT_KEY_COUNT>;

// A language table is complete when it has one line per key, in key order. The language files check this at
// compile time, so the three tables are keyed alike by construction. Gives the first line out of place, or
// TEXT_KEY_COUNT when there is none.
constexpr std::size_t firstMisplacedTextEntry(const TextTable& table) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (textKeyIndex(table[i].key) != i) return i;
    }
    return TEXT_KEY_COUNT;
}

// The three language tables, each defined and checked in its own file.
const TextTable& baseTextTable();
const TextTable& vietnameseTextTable();
const TextTable& thaiTextTable();
