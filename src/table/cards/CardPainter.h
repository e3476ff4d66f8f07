#pragma once
// Playing cards drawn from their sprite names (CardFace): the faces with corner indexes and pips, the court
// cards, the back, and the Chan cards. The table layer registers it with the engine, which asks it for every
// card picture that no bundle holds; it draws at the size the card is shown, so it stays sharp when scaled.
//
//     engine::Subscription cards = CardPainter::install();   // for as long as cards are drawn
#include <string_view>

#include "engine/SpritePainters.h"
#include "engine/Subscription.h"

struct CardFace;

class CardPainter final : public engine::SpritePainter {
  public:
    static engine::Subscription install();

    bool paints(std::string_view sprite) const override;
    bool paint(std::string_view sprite, engine::PaintTarget& out, const engine::GlyphSource& glyphs) const override;
    // The back of the 52: their faces, by the names the table shows them by (Resource); the Chan back: the Chan
    // faces. None for a face: a back is where a face is turned over next.
    std::vector<std::string> alike(std::string_view sprite) const override;

    static void paintFace(const CardFace& face, engine::PaintTarget& out, const engine::GlyphSource& glyphs);
};
