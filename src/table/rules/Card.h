#pragma once

#include <string>

// One playing card of the standard deck as plain data: suit S (1 spades, 2 clubs, 3 diamonds, 4 hearts) and rank N
// (11 jack .. 14 ace; the two is 15 or 2 depending on the game's numbering). S 0 and N 0 is the face-down card that
// every decoder gives for code 0. The card's view lives with the table, not here.
//
// Every game numbers cards in its own way; the decoders and encoders below are the one definition of those codes.
// With c = code - 1 (whole-number division and remainder as in C):
//   tienlen/sam   S = c/13 + 1, N = c%13 + 3 (3..13, ace 14, two 15)      encode_tienlen: N + 13S - 15
//   tala/generic  S = c/13 + 1, N by r = c%13: 0 ace 14, 1 two 15, r+1    encode, encode_tala: face + 13(S-1)
//   poker/lieng   S = c/13 + 1 (at 9K turned one step), r 0 two 15, r+2   encode_poker, encode_lieng: face2 + 13S - 14
//   xito          S = c/8 + 1,  N = c%8 + 7 (7..13, ace 14)               encode_xito: N + 8S - 14
//   binh/dummy    S = c/13 + 1, N = c%13 + 2 (two 2 .. ace 14)            encode_binh, encode_dummy: N + 13S - 14
// where face is ace 1, two 2, else N, and face2 is two 2, else N. Dummy codes above 100 name the card of code - 100.
struct Card {
    int S = 0;
    int N = 0;
    bool isSelected = false;
    // Mau Binh row of the position the card was last laid out at: 3 front, 2 middle, 1 back.
    int indexChi_Binh = 0;

    Card() = default;
    Card(int s, int n) : S(s), N(n) {}

    // The face-down card.
    static Card UnknownCard() { return Card(0, 0); }
    bool isUnknown() const { return S == 0 && N == 0; }

    // A code of the 52-card numberings (tienlen/sam, tala, poker, binh): 1..52; 0 is the face-down card and
    // anything else names no card.
    static bool isFaceCode(int code) { return code >= 1 && code <= 52; }

    static Card decode_tienlen(int code);
    static Card decode_sam(int code);
    static Card decode_tala(int code);
    // With suitsFromClubs (the 9K numbering, the table's catalogue row says so) the suits turn one step: 1 to 2,
    // 2 to 3, 3 to 4, 4 to 1.
    static Card decode_poker(int code, bool suitsFromClubs = false);
    static Card decode_lieng(int code, bool suitsFromClubs = false);
    static Card decode_xito(int code);
    static Card decode_binh(int code);
    static Card decode_dummy(int code);
    static Card decode(int code);
    static Card decode_luckycards(int code);

    int encode_tienlen() const;
    int encode_tala() const;
    int encode_poker() const;
    int encode_lieng() const;
    int encode_xito() const;
    int encode_binh() const;
    int encode_dummy() const;
    // The face number 1..52 whatever game decoded the card: the identity of a face and its picture index.
    int encode() const;

    int getS() const { return S; }
    void setS(int s) { S = s; }
    void setN(int n) { N = n; }

    // "bich", "tep", "ro", "co" for suits 1..4, "-1" for anything else.
    std::string getSuitInVietnamese() const;
    // "card_back" for a face-down card, else "a_" + face number (ace 1, two 2) + suit word, e.g. "a_12co".
    std::string getResourceName() const;

    // Index into the 53 card pictures for a generic code: 0 the back for codes below 1, else the code itself.
    static int pictureIndex(int genericCode) { return genericCode < 1 ? 0 : genericCode; }

    // The scale of a Mau Binh hand.
    static constexpr float thisPlayerScaleBinh = 1.7f;

    // Two cards are the same card when they show the same face; selection and row do not count.
    friend bool operator==(const Card& a, const Card& b) { return a.S == b.S && a.N == b.N; }
};
