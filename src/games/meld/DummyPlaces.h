#pragma once
// The places of the Dummy table, anchored positions on the card layer in the 1280-wide table space:
//   row slot i          (-260 + 42 i, 72)                        a raised row card at y 84
//   pile                (-340, 72), scale 0.86
//   meld slot p, card i of n   base(view, p) + (0.8a + i step - 1.5a, 0), a = 42, step = min(84/(n-1), 21)
//   other hand card i of n     (seat x - 63 + i step, seat y + 100 at view 1, else seat y - 110), step
//   min(126/(n-1), 33.6)
// with the scales the cards are shown at there and the times they take to move.
#include "engine/Math.h"

struct DummyPlaces {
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

    static engine::Vec2 rowSlot(int i);
    static engine::Vec2 meldSlot(int viewIndex, int phomIndex, int cardIndex, int size);
    static engine::Vec2 otherHandSlot(engine::Vec2 seat, int viewIndex, int index, int size);
    // Where a seat's special-finish animation stands.
    static engine::Vec2 finishTextPos(int viewIndex);
};
