#pragma once

#include <string>

// One card of the 100-card Chan deck as plain data. Codes 1..32, 33..64 and 65..96 are the suit types ven, van and
// sach; inside a block each group of four consecutive codes is one face in four copies (1..4 the two, up to 29..32
// the nine). Codes 97..100 are the four "chi chi" cards (rank 0). Code 0 is the face-down card.
struct CardChan {
    enum class CType { ven = 0, van = 1, sach = 2 };

    static constexpr int WIDTH = 44;
    static constexpr int HEIGHT = 148;
    static constexpr float thisPlayerScale = 1.25f;
    // Scale (x, y, z) of the card that came onto the table last.
    static constexpr float lastCardScale[3] = {1.15f, 1.15f, 1.0f};

    int code = 0;
    CType S = CType::ven;
    int N = 0;
    bool isSelected = false;

    static CardChan decode(int code);
    // Vietnamese display name: rank word, a blank and suit word ("nhị văn"), or "chi chi".
    static std::string getName(int code);
    // Index into the 26 Chan pictures: 0 the back for codes below 1, else one picture per group of four codes.
    static int pictureIndex(int code);

    // True when c lies in the same group of four codes as this card.
    bool equalCode(int c) const;
    // "ven", "van", "sach".
    std::string getSuitInVietnamese() const;
    // Suit word followed by rank number, e.g. "ven2", "sach9"; a chi chi card gives "ven0".
    std::string getResourceName() const;

    struct Offset {
        double x;
        double y;
    };
    // The lift of a selected card: 30 units along its own upward direction. The seat passes the negated rotation.
    static Offset getSelectedVector(double alphaDegrees);
};
