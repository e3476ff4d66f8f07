#pragma once
// The Dummy table scene: the common table scene with the draw pile and its count, the face-up row of discards
// (the head card first), the deal, the places of the row, the laid melds and the other seats' face-down hands, and
// the Dummy turn panel and finish panels in the control layer. Seats stand on the four-seat table whatever the
// number of players.
//
// Where it lays its cards: DummyPlaces.
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "games/meld/DummyPlaces.h"
#include "games/meld/GameDummy.h"
#include "table/GameScene.h"
#include "table/cards/CardView.h"

class Player;

class GameSceneDummy : public GameScene, public DummyTableView, public DummyPlaces {
  public:
    static GameSceneDummy* current();

    void start() override;
    // Lower than elsewhere (-302.4 / 720 of the height), but whole on the screen: its cards are drawn larger.
    float handY(float k) const override;
    void initializeViewOfPlayers() override;
    void startDealing() override;

    // The pile with `sobai` cards left and, for a head card code `fc` above 0, the head card dealt onto the row;
    // with no card left the pile is hidden.
    void showBobai(bool show, int sobai, int fc);
    void xeplaibaitrenban() override;
    // The pile's count less one, read from its label (1 when the label does not read as a number).
    int giamsolabai() const;
    void pileDrawn() override;

    std::shared_ptr<CardView> rowCard(Card card, int index, bool star, bool tappable) override;
    void bindRowTap(CardView& card) override;

    int viewIndexOf(const Player& seat) const override;

  private:
    void buildPanels();
};
