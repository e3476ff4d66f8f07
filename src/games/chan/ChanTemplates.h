#pragma once
// The Chan table's templates: the card view "PFCardChan" (44 x 148, its face the image, its tap the button), the
// action panel "Chan/ChanFunction" with the dealing area, the six turn buttons in two places at the bottom right
// (a panel type shows two at most), the declaration panel (the 22 pattern items in a grid along the bottom, the
// automatic and declare buttons) and the dialog with the chosen patterns above the laid-out hand; and one pattern
// item "Chan/PFCuocUItem".
class ChanTemplates {
  public:
    static void registerAll();
};
