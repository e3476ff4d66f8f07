/*
 * Finds a card's neighbours in the user's hand and swaps two of its cards. A card is matched by
 * the address of its view, not by its face, so another view of the same face counts as not in the
 * hand.
 */
#include "games/meld/MeldGame.h"

#include <utility>

#include "table/seats/ThisPlayer.h"

int MeldGame::handIndex(const CardView& card) const {
    if (!thisPlayer) return -1;
    const CardList& hand = thisPlayer->cards;
    for (std::size_t i = 0; i < hand.size(); ++i)
        if (hand[i].get() == &card) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<CardView> MeldGame::handCardAt(int index) const {
    // This check also ends the row: for the first card the left index is -1, for the last the
    // right index equals the size, and both give nullptr.
    if (!thisPlayer || index < 0 || index >= static_cast<int>(thisPlayer->cards.size())) return nullptr;
    return thisPlayer->cards[static_cast<std::size_t>(index)];
}

std::shared_ptr<CardView> MeldGame::getLeftSideCard(const CardView& card) const {
    const int at = handIndex(card);
    return at < 0 ? nullptr : handCardAt(at - 1);
}

std::shared_ptr<CardView> MeldGame::getRightSideCard(const CardView& card) const {
    const int at = handIndex(card);
    return at < 0 ? nullptr : handCardAt(at + 1);
}

void MeldGame::swapThisPlayerCardOnHand(const CardView& card, const CardView& sideCard) {
    const int a = handIndex(card), b = handIndex(sideCard);
    if (a < 0 || b < 0) return;
    std::swap(thisPlayer->cards[static_cast<std::size_t>(a)], thisPlayer->cards[static_cast<std::size_t>(b)]);
}
