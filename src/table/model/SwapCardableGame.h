#pragma once
// The base of the two meld games (Ta La and Dummy), whose user's hand the user re-orders by dragging
// (CardAction_Swapable): the games say where a dragged card stays in its place and exchange it with its neighbour,
// and how a tap on a hand card acts in their phases.
#include <memory>

#include "engine/Math.h"
#include "table/cards/CardView.h"
#include "table/model/Game.h"
#include "table/seats/Player.h"

class SwapCardableGame : public Game {
  public:
    using Game::Game;

    // Which of the two hand orders the user's hand uses; the games' start steps set it, the sort button flips it.
    bool cardsort1 = false;

    // The common step, then what both meld games keep for each seat: its discards, eaten cards and laid melds
    // (their views went with the card layer), and the row counter its melds are laid from, so that a rebuild lays
    // them from the first row again.
    void onReconnection() override {
        Game::onReconnection();
        for (const auto& seat : players) {
            seat->baidadanh_tala.clear();
            seat->baidaan_tala.clear();
            seat->listphomha.clear();
            seat->phomIndex = 0;
        }
    }

    // The local x range (from, to) within which the dragged hand card stays in its place.
    virtual engine::Vec2 getCardPosRange(const CardView& card) const = 0;
    // The hand cards beside the given one; none at the ends.
    virtual std::shared_ptr<CardView> getLeftSideCard(const CardView& card) const = 0;
    virtual std::shared_ptr<CardView> getRightSideCard(const CardView& card) const = 0;
    // Exchanges the two cards in the user's hand.
    virtual void swapThisPlayerCardOnHand(const CardView& card, const CardView& rightSidecard) = 0;

    // Ta La's lay-down phase: the user picks a whole meld, so a tap leaves the other selected cards selected.
    virtual bool giaidoanhabai() const { return false; }
    // Dummy's automatic choices (a meld round the tapped card, or the card to send): true when the tap was taken
    // for one of them, so that the card does not toggle.
    virtual bool autoSelectOnTap(CardView& card) { return false; }

    // --- Ta La's table steps that its seats ask for; neutral at any other table -------------------------------
    // A card left the stock: its count falls by one, shown on the pile (gone at 0), and the eat marks go.
    virtual void stockDrawn() {}
    // The user took a card (a draw or an eat): whether the stock now holds fewer cards than there are seats, which
    // begins the lay phase.
    virtual bool checkHaBai() { return false; }
    // The discard the user may eat lies at `discard`: the two marks, over the stock and over the discard.
    virtual void offerEat(engine::Vec2 discard) {}
    // The eat marks go (a draw or an eat took the chance).
    virtual void removeEatMarks() {}
};
