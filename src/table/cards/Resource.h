#pragma once
// The card pictures by code. Every picture is a sprite name that the card painter (CardPainter) draws at the size
// the card is shown: "card_back" and "card_1" .. "card_52" by the generic card code (ace 1, two 2, three to king 3
// to 13, plus 13 x (suit - 1)).
#include <string>

class Resource {
  public:
    static constexpr const char* CARD_BACK = "card_back";

    // The face of a generic code; the back for codes below 1 and above 52 (no face has such a code).
    static std::string getCardSprite(int genericCode);
    static std::string getCardBackSprite() { return CARD_BACK; }
};
