#pragma once
// The Dummy table scene: the common table scene with the draw pile and its count, the face-up row of discards
// (the head card first), the deal, the places of the row, the laid melds and the other seats' face-down hands, and
// the Dummy turn panel and finish panels in the control layer. Seats stand on the four-seat table whatever the
// number of players.
//
// Places are anchored positions on the card layer, in the 1280-wide table space:
//   row slot i          (-260 + 42 i, 72)                        a raised row card at y 84
//   pile                (-340, 72), scale 0.86
//   meld slot p, card i of n   base(view, p) + (0.8a + i step - 1.5a, 0), a = 42, step = min(84/(n-1), 21)
//   other hand card i of n     (seat x - 63 + i step, seat y + 100 at view 1, else seat y - 110), step
//   min(126/(n-1), 33.6)
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "table/GameScene.h"
#include "table/cards/CardView.h"

class DummyFunction;
class DummyRes;
class Player;

class GameSceneDummy : public GameScene {
  public:
    static constexpr int KC_CARD = -110;
    static constexpr float K_SCALE = 0.7f;
    static constexpr float K_SCALE_CARD_OTHERPLAYER = 0.5f;
    static constexpr float K_SCALE_CARD_ONTABLE = 0.86f;
    static constexpr engine::Vec2 PILE{-340, 72};
    static constexpr float ROW_Y = 72;
    // The information plate's bottom, down from the top, and half a meld card's height and some room.
    static constexpr float INFO_PLATE_BOTTOM = 82, MELD_HALF = 38;
    static constexpr float ROW_RAISED_Y = 84;
    static constexpr float MOVE_SECONDS = 0.4f;
    static constexpr float LIFT_SECONDS = 0.3f;
    static constexpr float DEAL_SECONDS = 0.4f;

    engine::Ref<engine::Node> bobai;
    CardList baitrenban;
    engine::Ref<DummyFunction> dummyFunction;
    // The table's pictures and animations, with the turn lights.
    engine::Ref<DummyRes> res;

    static GameSceneDummy* current();

    void start() override;
    bool isDummyScene() const override { return true; }
    // Lower than elsewhere (-302.4 / 720 of the height), but whole on the screen: its cards are drawn larger.
    float handY(float k) const override;
    void initializeViewOfPlayers() override;
    void startDealing() override;

    // The pile with `sobai` cards left and, for a head card code `fc` above 0, the head card dealt onto the row;
    // with no card left the pile is hidden.
    void showBobai(bool show, int sobai, int fc);
    // Every row card glides to its slot.
    void xeplaibaitrenban();
    // The pile's count less one, read from its label (1 when the label does not read as a number).
    int giamsolabai() const;
    // The draw: the pile counts down one, and goes at 0.
    void pileDrawn();

    // A row card's view at slot `index` (no tween), with the row's tap.
    std::shared_ptr<CardView> rowCard(Card card, int index, bool star, bool tappable);
    void bindRowTap(CardView& card);

    static engine::Vec2 rowSlot(int i);
    static engine::Vec2 meldSlot(int viewIndex, int phomIndex, int cardIndex, int size);
    static engine::Vec2 otherHandSlot(engine::Vec2 seat, int viewIndex, int index, int size);
    // Where a seat's special-finish animation stands.
    static engine::Vec2 finishTextPos(int viewIndex);

    // The seat's view index at this table (-1 when it has none).
    int viewIndexOf(const Player& seat) const;

  private:
    void buildPanels();
};
