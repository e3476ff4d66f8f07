#pragma once
// The templates of the table scene by resource path: the seat view ("prefabs/Character"), the invite button of a
// free seat, a card, a face-down stack with its count, a chip, the chip marker of a bet, the meld tables' card
// mark and a line of the invitation list.
class TableTemplates {
  public:
    static void registerAll();
};
