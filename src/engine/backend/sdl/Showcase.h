#pragma once
// Scenes built from engine nodes and widgets alone, shown when the program has nothing else on screen and used
// by the renderer's benchmark: a card table with a hand, a played trick, texts in Vietnamese and Thai, buttons.
namespace engine {

// The showcase table in the current engine's scene; its Thai paragraph wraps at Thai word positions.
void buildShowcase();
// A felt table with 52 face-up cards: four hands of 13, each fanned, and a line of text per seat.
void buildCardTable();

}  // namespace engine
