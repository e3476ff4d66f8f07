#pragma once
// What a sprite name says about a playing card, for the card painter (CardPainter). Names read
// (case does not matter, a folder and an extension are ignored):
//   "card_back", "back", "cardback", "chan_back"     the back
//   "a_12co", "a_1bich"                              face number (ace 1 .. king 13) and suit word bich/tep/ro/co
//   "card_14", "card14"                              generic face code 1..52: face + 13 x (suit - 1)
//   "AS", "10h", "card_QD", "king_of_hearts", "K♥"   rank and suit
//   "ven2", "van9", "sach5"                          a Chan card (suit type and rank 2..9; "ven0" chi chi)
// Suits as the table numbers them: 1 spades, 2 clubs, 3 diamonds, 4 hearts.
#include <string>
#include <string_view>

struct CardFace {
    // The back of the Chan deck, as the art names it.
    static constexpr std::string_view CHAN_BACK = "chan_back";
    enum class Kind { None, Back, Standard, Chan };
    Kind kind = Kind::None;
    int rank = 0;  // Standard: 1 ace .. 13 king; Chan: 0..9
    int suit = 0;  // Standard: 1..4 as above; Chan: 1 ven, 2 van, 3 sach

    static CardFace fromSpriteName(std::string_view name);

    bool isCard() const { return kind != Kind::None; }
    bool red() const;
    std::string rankText() const;   // "A", "10", "Q"; Chan: the digit
    std::string suitGlyph() const;  // "♠"; Chan: the suit word
    bool operator==(const CardFace&) const = default;
};
