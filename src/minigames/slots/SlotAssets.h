#pragma once
// Where the slot machine's templates and clips live: the symbol templates, the frame and the reel highlight under
// "prefabs/slots", the payline overlays (named by their number) in "prefabs/slots/lines", the bonus game's items
// in "prefabs/slots/bonus". Templates stay builders; registerTemplates adds them once.
#include <array>
#include <string>

namespace SlotAssets {

inline const std::string ROOT = "prefabs/slots";
inline const std::string LINE_FOLDER = "prefabs/slots/lines";
inline const std::string BONUS_FOLDER = "prefabs/slots/bonus";
inline const std::string BORDER = "prefabs/slots/border";
inline const std::string EFFECT_BONUS = "prefabs/slots/effecBonus";

// Symbol names by id: 0 bonus, 1 scatter, 2 wild, then the seven animals.
inline constexpr std::array<const char*, 10> SYMBOLS{"bonus", "scatter", "wild",    "crocodile", "frog",
                                                     "koala", "ostrick", "parrots", "pelican",   "platypus"};
std::string symbolTemplate(int id);  // empty for an id off 0..9
// The sprite of a symbol (frame 0; frame 1 is its lit form).
std::string symbolSprite(int id, int frame = 0);

// The clip of a sound resource ("Sounds/betup"); empty for one the machine does not have.
std::string soundClip(const std::string& resource);

void registerTemplates();

}  // namespace SlotAssets
