#pragma once
// What the card views of the user's Mau Binh hand need of the Mau Binh table scene, which sits above the table
// layer: whether the hand is open to re-arranging (dealt and not yet submitted), and the news that the hand changed
// (so that the scene relabels its rows). The scene implements it; the cards reach it through current().
class BinhArranging {
  public:
    virtual ~BinhArranging() = default;

    virtual bool cardsMovable() const = 0;
    virtual void updateTextBinh() = 0;

    // The application's table scene when it is a Mau Binh one; none otherwise.
    static BinhArranging* current();
};
