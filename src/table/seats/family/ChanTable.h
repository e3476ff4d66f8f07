#pragma once
// What the Chan seat steps (ChanSeats.cpp) need of the Chan table, which its model implements: the table's two
// options, the card that came onto the table last, where each card lies, the card views made from the scene's
// card template, the user's hand regrouped and re-fanned, and the names of the win patterns. The seats reach it
// as the application's table model (ChanTable::current()).
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

class CardChanView;
class Player;

class ChanTable {
  public:
    virtual ~ChanTable() = default;

    // The model of the table now, when it is a Chan table.
    static ChanTable* current();
    // A tap on a card of the user's hand: it is chosen or let go; at most one card is chosen.
    static void toggleOwnCard(const std::shared_ptr<CardChanView>& card);

    using Cards = std::vector<std::shared_ptr<CardChanView>>;
    // The pairs of a list in its order, identical cards (same rank and suit type) or, `rankOnly`, cards of one
    // rank: a pair found skips past both of its cards.
    static Cards pairsIn(const Cards& list, bool rankOnly);
    // The user's hand grouped: identical pairs, then pairs of one rank, then triples of one rank, then the rest,
    // each group in rank then suit order.
    static Cards grouped(Cards hand);

    // "G": hints (1 = the server's suggested card is chosen in the user's hand); "F": compensation.
    virtual int hints() const = 0;
    virtual int compensation() const = 0;
    // The card that came onto the table last (shown enlarged), or none.
    std::shared_ptr<CardChanView> lastCardChan;

    // Eaten pair card i of a seat; row card i of a seat; card i of a centred showing row of `size`; a row's y.
    virtual engine::Vec2 getCard1Pos(const Player& pl, int i) const = 0;
    virtual engine::Vec2 getCard2Pos(const Player& pl, int i) const = 0;
    virtual int getCard3PosX(int i, int size) const = 0;
    virtual int getCard3PosY(int row) const = 0;

    // A card with a view from the card template on the card layer (a card without a view when the scene is gone).
    virtual std::shared_ptr<CardChanView> newCard(int code) = 0;
    // The user's hand regrouped and fanned again.
    virtual void reOrderThisPlayerCard() = 0;
    // The 24 pattern names (index = code - 1) and the 22 the declaration offers, in panel order.
    virtual const std::vector<std::string>& patternNames() const = 0;
    virtual const std::vector<std::string>& offeredPatterns() const = 0;
};
