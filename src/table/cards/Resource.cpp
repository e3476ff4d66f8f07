/*
 * Builds sprite names from the card's picture index, with the back outside 1..52.
 */
#include "table/cards/Resource.h"

#include "table/rules/Card.h"

std::string Resource::getCardSprite(int genericCode) {
    const int picture = Card::pictureIndex(genericCode);
    if (picture < 1 || picture > 52) return CARD_BACK;
    return "card_" + std::to_string(picture);
}
