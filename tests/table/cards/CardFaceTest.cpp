/*
 * Checks how a picture's name becomes a card face and how a face is written out, through two
 * tables of cases. The first feeds names to fromSpriteName and compares the whole face: kind, rank
 * and suit. The second builds its faces directly, so the texts and colours are tested apart from
 * the reading of names. In both, suits 1 to 4 are spades, clubs, diamonds and hearts.
 */
#include "table/cards/CardFace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Face = CardFace;
using Kind = CardFace::Kind;

TEST(CardFaceTest, ReadsCardNamesAndLeavesOtherPicturesAlone) {
    struct Case {
        std::string name;
        Face face;
    };
    // A name has to fit as a whole: AS is the ace of spades, yet ask and as_button_large give the
    // default face. Numbers have bounds too: card52 is 13 + 13 x 3, the king of hearts, while
    // card_53 is no card.
    const std::vector<Case> cases = {
        {"card_back", {Kind::Back, 0, 0}},
        {"cards/back.png", {Kind::Back, 0, 0}},
        {"CardBack", {Kind::Back, 0, 0}},
        {"a_12co", {Kind::Standard, 12, 4}},
        {"a_1bich", {Kind::Standard, 1, 1}},
        {"a_10ro", {Kind::Standard, 10, 3}},
        {"a_7tep", {Kind::Standard, 7, 2}},
        {"card_1", {Kind::Standard, 1, 1}},
        {"card_14", {Kind::Standard, 1, 2}},  // generic code: face + 13 x (suit - 1)
        {"card52", {Kind::Standard, 13, 4}},
        {"AS", {Kind::Standard, 1, 1}},
        {"10h", {Kind::Standard, 10, 4}},
        {"card_QD", {Kind::Standard, 12, 3}},
        {"king_of_hearts", {Kind::Standard, 13, 4}},
        {"K\xE2\x99\xA5", {Kind::Standard, 13, 4}},
        {"ven2", {Kind::Chan, 2, 1}},
        {"sach9", {Kind::Chan, 9, 3}},
        // Not cards.
        {"card_53", {}},
        {"card_0", {}},
        {"a_14co", {}},
        {"a_3xx", {}},
        {"btn_play", {}},
        {"table_felt", {}},
        {"ask", {}},
        {"as_button_large", {}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Face::fromSpriteName(c.name), c.face) << c.name;
}

TEST(CardFaceTest, TextsAndColoursOfFaces) {
    struct Case {
        Face face;
        std::string rank, suit;
        bool red;
    };
    const std::vector<Case> cases = {
        {{Kind::Standard, 1, 1}, "A", "\xE2\x99\xA0", false},
        {{Kind::Standard, 10, 2}, "10", "\xE2\x99\xA3", false},
        {{Kind::Standard, 11, 3}, "J", "\xE2\x99\xA6", true},
        {{Kind::Standard, 13, 4}, "K", "\xE2\x99\xA5", true},
        {{Kind::Back, 0, 0}, "", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.face.rankText(), c.rank);
        EXPECT_EQ(c.face.suitGlyph(), c.suit);
        EXPECT_EQ(c.face.red(), c.red) << c.rank;
    }
}

}  // namespace
