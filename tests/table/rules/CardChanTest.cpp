/*
 * Pins the numbering of a 100-card deck: codes 1 to 96 run through three suits of eight ranks with
 * four copies of each face, and 97 to 100 are the chi chi. The tests work out the expected rank,
 * suit and group by arithmetic on the code and compare them with what CardChan gives. Code 0,
 * codes outside the deck and the offset of a selected card are covered separately.
 */
#include "table/rules/CardChan.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>

namespace {

using CType = CardChan::CType;

TEST(CardChanCodes, EveryCodeHasItsRankSuitNameAndPicture) {
    const char* ranks[] = {"nhị", "tam", "tứ", "ngũ", "lục", "thất", "bát", "cửu"};
    const char* suits[] = {"văn", "vạn", "sách"};
    std::map<int, int> copiesPerPicture;
    for (int code = 1; code <= 100; ++code) {
        const CardChan card = CardChan::decode(code);
        EXPECT_EQ(card.code, code);
        ++copiesPerPicture[CardChan::pictureIndex(code)];
        // These codes would give block 96 / 32 = 3, past the end of suits, so they skip the
        // arithmetic below.
        if (code >= 97) {
            EXPECT_EQ(card.N, 0);
            EXPECT_EQ(card.S, CType::ven);
            EXPECT_EQ(CardChan::getName(code), "chi chi");
            EXPECT_EQ(card.getResourceName(), "ven0");
            continue;
        }
        // Code 96 gives block 95 / 32 = 2 (sách) and rank 31 / 4 + 2 = 9 (cửu). The cast below
        // ties the CType values to this block order.
        const int block = (code - 1) / 32;
        const int rank = ((code - 1) % 32) / 4 + 2;
        EXPECT_EQ(card.N, rank) << code;
        EXPECT_EQ(static_cast<int>(card.S), block) << code;
        EXPECT_EQ(CardChan::getName(code), std::string(ranks[rank - 2]) + " " + suits[block]) << code;
        const char* words[] = {"ven", "van", "sach"};
        EXPECT_EQ(card.getResourceName(), words[block] + std::to_string(rank));
    }
    EXPECT_EQ(copiesPerPicture.size(), 25u);
    for (const auto& [picture, copies] : copiesPerPicture) {
        EXPECT_GE(picture, 1);
        EXPECT_LE(picture, 25);
        EXPECT_EQ(copies, 4) << picture;
    }
}

TEST(CardChanCodes, NamedExamples) {
    const std::pair<int, const char*> cases[] = {
        {1, "nhị văn"}, {33, "nhị vạn"}, {65, "nhị sách"}, {96, "cửu sách"}, {97, "chi chi"}, {0, "nhị văn"},
    };
    for (const auto& [code, name] : cases) EXPECT_EQ(CardChan::getName(code), name) << code;
    EXPECT_EQ(CardChan::pictureIndex(97), 25);
    // Code 0 has the name, rank and suit of code 1; the picture index tells them apart.
    EXPECT_EQ(CardChan::pictureIndex(0), 0);
    const CardChan faceDown = CardChan::decode(0);
    EXPECT_EQ(faceDown.N, 2);
    EXPECT_EQ(faceDown.S, CType::ven);
}

TEST(CardChanCodes, ACodeAtTheEndsOfTheIntRangeHasNoFaceAndMatchesNoCardOfTheDeck) {
    for (int code : {INT_MIN, INT_MIN + 1, 101, INT_MAX - 1, INT_MAX}) {
        const CardChan card = CardChan::decode(code);
        EXPECT_EQ(card.code, code);
        EXPECT_EQ(CardChan::pictureIndex(code) >= 1 && CardChan::pictureIndex(code) <= 25, false) << code;
        for (int deck = 1; deck <= 100; ++deck) {
            // Checked in both directions, since the odd code may be the decoded card or the
            // argument.
            EXPECT_FALSE(card.equalCode(deck)) << code << " " << deck;
            EXPECT_FALSE(CardChan::decode(deck).equalCode(code)) << deck << " " << code;
        }
    }
}

TEST(CardChanCodes, EqualCodeMatchesTheGroupOfFour) {
    const CardChan three = CardChan::decode(3);
    for (int c = 1; c <= 4; ++c) EXPECT_TRUE(three.equalCode(c)) << c;
    EXPECT_FALSE(three.equalCode(5));
    // Integer division puts 4 in group 0 and 5 in group 1, while 97 to 100 share group 24.
    for (int a = 1; a <= 100; ++a)
        for (int b = 1; b <= 100; ++b)
            EXPECT_EQ(CardChan::decode(a).equalCode(b), (a - 1) / 4 == (b - 1) / 4) << a << " " << b;
}

TEST(CardChanCodes, SelectionLiftFollowsTheCardsAxis) {
    const struct {
        double rotation;
        double x;
        double y;
    } cases[] = {{0, 0, 30}, {90, -30, 0}, {180, 0, -30}, {270, 30, 0}};
    for (const auto& c : cases) {
        // The rotation goes in negated; the lift keeps its length of 30 and turns from (0, 30) to
        // (-30, 0) at 90 degrees.
        const CardChan::Offset v = CardChan::getSelectedVector(-c.rotation);
        EXPECT_NEAR(v.x, c.x, 1e-9) << c.rotation;
        EXPECT_NEAR(v.y, c.y, 1e-9) << c.rotation;
    }
}

}  // namespace
