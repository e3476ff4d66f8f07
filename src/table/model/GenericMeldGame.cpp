/*
 * Answers the drag questions about the user's hand from one source, the order of
 * thisPlayer->cards. Cards are found by object identity, so two cards of equal value stay
 * distinct, and a card outside the hand gives index -1.
 */
#include "table/model/GenericMeldGame.h"

#include <utility>

#include "session/GameType.h"
#include "table/seats/ThisPlayer.h"

bool GenericMeldGame::isMeldGameId(int gameId) {
    return GameCatalogue::familyOf(gameId) == GameFamily::Meld;
}

int GenericMeldGame::handIndex(const CardView& card) const {
    if (!thisPlayer) return -1;
    const CardList& hand = thisPlayer->cards;
    for (std::size_t i = 0; i < hand.size(); ++i)
        if (hand[i].get() == &card) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<CardView> GenericMeldGame::handCardAt(int index) const {
    if (!thisPlayer || index < 0 || index >= static_cast<int>(thisPlayer->cards.size())) return nullptr;
    return thisPlayer->cards[static_cast<std::size_t>(index)];
}

// With a slot at x 120 and a margin of 40 the range is 100 to 140. A card outside the hand gets
// the empty range 0 to 0.
engine::Vec2 GenericMeldGame::getCardPosRange(const CardView& card) const {
    if (!thisPlayer || handIndex(card) < 0) return {0, 0};
    const float slot = thisPlayer->getInHandCardsPos(card);
    const float half = thisPlayer->getMarginCard() * 0.5f;
    return {slot - half, slot + half};
}

std::shared_ptr<CardView> GenericMeldGame::getLeftSideCard(const CardView& card) const {
    const int at = handIndex(card);
    return at < 0 ? nullptr : handCardAt(at - 1);
}

// The check for -1 matters here: without it a card outside the hand would give -1 + 1 = 0 and
// return the first hand card.
std::shared_ptr<CardView> GenericMeldGame::getRightSideCard(const CardView& card) const {
    const int at = handIndex(card);
    return at < 0 ? nullptr : handCardAt(at + 1);
}

// Only the order in the list changes here; no card is moved on screen.
void GenericMeldGame::swapThisPlayerCardOnHand(const CardView& card, const CardView& rightSidecard) {
    const int a = handIndex(card), b = handIndex(rightSidecard);
    if (a < 0 || b < 0) return;
    std::swap(thisPlayer->cards[static_cast<std::size_t>(a)], thisPlayer->cards[static_cast<std::size_t>(b)]);
}
