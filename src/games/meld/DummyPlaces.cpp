/*
 * Pure arithmetic that turns a seat's view and a card's index and count into a point on the card
 * layer, with steps derived from the card width so that the fans and rows scale with it.
 */
#include "games/meld/DummyPlaces.h"

#include <algorithm>

#include "engine/Engine.h"
#include "games/meld/DummyRes.h"
#include "table/cards/CardView.h"

// With a width of 70 the step is 42, so card 3 lies at -260 + 126 = -134.
engine::Vec2 DummyPlaces::rowSlot(int i) {
    const int step = CardView::WIDTH() * 3 / 5;
    return {-260.0f + static_cast<float>(i * step), ROW_Y};
}

engine::Vec2 DummyPlaces::meldSlot(int viewIndex, int phomIndex, int cardIndex, int size) {
    const float a = 0.6f * static_cast<float>(CardView::WIDTH());
    const int p = std::max(phomIndex, 1) - 1;
    const float b = static_cast<float>(p % 3) * 3.3f * a;
    const float line = static_cast<float>(p / 3);
    engine::Vec2 base{0, 0};
    switch (viewIndex) {
        case 0:
            base = {b - 372, -70 * line - 10};
            break;
        case 1:
            base = {b + 70, -10 - 70 * line};
            break;
        case 2:
            base = {b + 70, 296 - 70 * line};
            break;
        case 3:
            // The top left seat's melds start below the table's information plate (it ends 82 under the top).
            base = {b - 372,
                    std::min(296.0f, engine::Engine::screenSize().y / 2 - INFO_PLATE_BOTTOM - MELD_HALF) - 70 * line};
            break;
        default:
            break;
    }
    // Up to five cards keep the step of 21; six cards narrow it to 84 / 5 = 16.8. A single card
    // skips the division by zero.
    const float step = size > 1 ? std::min(2 * a / static_cast<float>(size - 1), 0.5f * a) : 0.5f * a;
    return {base.x + 0.8f * a + static_cast<float>(cardIndex) * step - 1.5f * a, base.y};
}

// Four cards still use 33.6; five narrow it to 31.5, so the fan stays within 126.
engine::Vec2 DummyPlaces::otherHandSlot(engine::Vec2 seat, int viewIndex, int index, int size) {
    const float c = 0.6f * static_cast<float>(CardView::WIDTH());
    const float step = size > 1 ? std::min(3 * c / static_cast<float>(size - 1), 0.8f * c) : 0.8f * c;
    return {seat.x + 0.5f * c + static_cast<float>(index) * step - 2 * c,
            seat.y + (viewIndex == 1 ? 100.0f : static_cast<float>(KC_CARD))};
}

engine::Vec2 DummyPlaces::finishTextPos(int viewIndex) {
    return DummyRes::at(DummyRes::FINISH_PLACES, viewIndex);
}
