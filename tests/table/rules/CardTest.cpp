/*
 * Checks that the card numberings of several games agree on what a card is. A table of decode and
 * encode pairs drives the broad tests: codes must survive the round trip, code 0 must be the
 * face-down card, and codes outside the deck must stay outside it. The generic encode serves as
 * the common measure, giving one number per face whichever game the card came from. Hand-written
 * cases then fix single codes, resource names and picture indices.
 */
#include "table/rules/Card.h"

#include <gtest/gtest.h>

#include <climits>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

struct Codec {
    const char* game;
    std::function<Card(int)> decode;
    // Holds a pointer to a member function; std::function passes its argument as the object, so
    // encode(card) calls the member on card.
    std::function<int(const Card&)> encode;
    int firstCode;
    int lastCode;
};

// Sam has its own decoder but is paired with the Tien Len encoder, so both games must number cards
// alike. The lambdas for poker and Lieng fix the call to one argument; decode_lieng also takes a
// second one that selects the 9K numbering. Xi To stops at 32 because it has eight ranks, seven to
// ace, in four suits.
std::vector<Codec> codecs() {
    return {
        {"tienlen", Card::decode_tienlen, &Card::encode_tienlen, 1, 52},
        {"sam", Card::decode_sam, &Card::encode_tienlen, 1, 52},
        {"tala", Card::decode_tala, &Card::encode_tala, 1, 52},
        {"poker", [](int c) { return Card::decode_poker(c); }, &Card::encode_poker, 1, 52},
        {"lieng", [](int c) { return Card::decode_lieng(c); }, &Card::encode_lieng, 1, 52},
        {"xito", Card::decode_xito, &Card::encode_xito, 1, 32},
        {"binh", Card::decode_binh, &Card::encode_binh, 1, 52},
        {"dummy", Card::decode_dummy, &Card::encode_dummy, 1, 52},
        {"generic", Card::decode, &Card::encode, 1, 52},
    };
}

TEST(CardCodes, EveryCodeOfEveryGameRoundTripsAndNamesADistinctFace) {
    for (const Codec& codec : codecs()) {
        std::set<int> faces;
        for (int code = codec.firstCode; code <= codec.lastCode; ++code) {
            const Card card = codec.decode(code);
            EXPECT_EQ(codec.encode(card), code) << codec.game << " code " << code;
            EXPECT_GE(card.S, 1) << codec.game << " code " << code;
            EXPECT_LE(card.S, 4) << codec.game << " code " << code;
            EXPECT_GE(card.encode(), 1);
            EXPECT_LE(card.encode(), 52);
            // Two codes decoding to one face would collapse in the set and leave it smaller than
            // the code range.
            faces.insert(card.encode());
        }
        EXPECT_EQ(faces.size(), size_t(codec.lastCode - codec.firstCode + 1)) << codec.game;
    }
}

TEST(CardCodes, CodeZeroIsTheFaceDownCardInEveryDecoder) {
    std::vector<std::function<Card(int)>> decoders;
    for (const Codec& codec : codecs()) decoders.push_back(codec.decode);
    // Added by hand because codecs() has no entry for this decoder or for the 9K form of Lieng.
    decoders.push_back(Card::decode_luckycards);
    decoders.push_back([](int c) { return Card::decode_lieng(c, true); });
    for (const auto& decode : decoders) {
        const Card card = decode(0);
        EXPECT_EQ(card.S, 0);
        EXPECT_EQ(card.N, 0);
        EXPECT_TRUE(card.isUnknown());
        EXPECT_EQ(card.getResourceName(), "card_back");
    }
}

TEST(CardCodes, ACodeAtTheEndsOfTheIntRangeIsACardOutsideTheDeckAndEncodesOutsideIt) {
    // 53 is the first code past a full deck and 153 the first past the dummy codes 101 to 152. The
    // values near the int limits catch arithmetic that would wrap back into the deck.
    const int hostile[] = {INT_MIN, INT_MIN + 1, -1, 53, 153, INT_MAX - 100, INT_MAX - 1, INT_MAX};
    std::vector<Codec> all = codecs();
    all.push_back({"luckycards", Card::decode_luckycards, &Card::encode_poker, 1, 52});
    for (const Codec& codec : all)
        for (int code : hostile) {
            const Card card = codec.decode(code);
            // Rank 2 and rank 15 both stand for the two, depending on the game, so the range takes
            // in both. A card with a valid suit but rank 0, as Xi To gives for -3, still counts as
            // outside.
            const bool inDeck = card.S >= 1 && card.S <= 4 && card.N >= 2 && card.N <= 15;
            EXPECT_FALSE(inDeck) << codec.game << " code " << code;
            const int back = codec.encode(card);
            EXPECT_TRUE(back < codec.firstCode || back > codec.lastCode) << codec.game << " code " << code;
        }
}

TEST(CardCodes, TheSameFaceFromEveryGameHasOneGenericCode) {
    // The two of spades and the ace of hearts in every numbering.
    const Card twoOfSpades[] = {Card::decode_tienlen(13), Card::decode_tala(2),    Card::decode_poker(1),
                                Card::decode_binh(1),     Card::decode_dummy(101), Card::decode(2)};
    // Tien Len and poker decode the two as rank 15, Mau Binh as rank 2; encode has to bring both
    // to 2.
    for (const Card& card : twoOfSpades) EXPECT_EQ(card.encode(), 2);
    const Card aceOfHearts[] = {Card::decode_tienlen(51), Card::decode_tala(40), Card::decode_poker(52),
                                Card::decode_binh(52),    Card::decode_xito(32), Card::decode(40)};
    // The generic code counts the ace as the first card of its suit: three suits of 13 come before
    // hearts, so 39 + 1 = 40.
    for (const Card& card : aceOfHearts) EXPECT_EQ(card.encode(), 40);
}

struct DecodeCase {
    const char* what;
    Card card;
    int S;
    int N;
};

TEST(CardCodes, DecodersGiveTheNamedCards) {
    // Tien Len suits start at the three, so code 12 is 3 + 11 = 14, the ace, and 13 is the two at
    // rank 15. In poker the two has rank 15 as well but comes first in its suit, so rank does not
    // rise with the code there. Dummy codes above 100 name the same card as the code less 100.
    const DecodeCase cases[] = {
        {"tienlen 1 three of spades", Card::decode_tienlen(1), 1, 3},
        {"tienlen 52 two of hearts", Card::decode_tienlen(52), 4, 15},
        {"tienlen 12 ace of spades", Card::decode_tienlen(12), 1, 14},
        {"poker 1 two of spades", Card::decode_poker(1), 1, 15},
        {"poker 13 ace of spades", Card::decode_poker(13), 1, 14},
        {"tala 1 ace of spades", Card::decode_tala(1), 1, 14},
        {"tala 2 two of spades", Card::decode_tala(2), 1, 15},
        {"tala 3 three of spades", Card::decode_tala(3), 1, 3},
        {"binh 1 two of spades", Card::decode_binh(1), 1, 2},
        {"binh 13 ace of spades", Card::decode_binh(13), 1, 14},
        {"binh 52 ace of hearts", Card::decode_binh(52), 4, 14},
        {"dummy 1 two of spades", Card::decode_dummy(1), 1, 2},
        {"dummy 13 ace of spades", Card::decode_dummy(13), 1, 14},
        {"dummy 112 as 12", Card::decode_dummy(112), 1, 13},
        {"dummy 152 as 52", Card::decode_dummy(152), 4, 14},
        {"9K 1 two of clubs", Card::decode_lieng(1, true), 2, 15},
        {"9K 14 two of diamonds", Card::decode_lieng(14, true), 3, 15},
        {"9K 27 two of hearts", Card::decode_lieng(27, true), 4, 15},
        {"9K 40 two of spades", Card::decode_lieng(40, true), 1, 15},
        {"lieng 1 two of spades", Card::decode_lieng(1), 1, 15},
        {"lieng 40 two of hearts", Card::decode_lieng(40), 4, 15},
        {"xito 1 seven of spades", Card::decode_xito(1), 1, 7},
        {"xito 32 ace of hearts", Card::decode_xito(32), 4, 14},
        {"xito negative has no rank", Card::decode_xito(-3), 1, 0},
        {"luckycards 1 two of spades", Card::decode_luckycards(1), 1, 15},
        {"luckycards 40 two of hearts", Card::decode_luckycards(40), 4, 15},
    };
    for (const DecodeCase& c : cases) {
        EXPECT_EQ(c.card.S, c.S) << c.what;
        EXPECT_EQ(c.card.N, c.N) << c.what;
    }
}

TEST(CardCodes, NineKTurnsTheSuitOfEveryCodeOneStep) {
    for (int code = 1; code <= 52; ++code) {
        const Card lieng = Card::decode_lieng(code);
        const Card nineK = Card::decode_lieng(code, true);
        EXPECT_EQ(nineK.N, lieng.N);
        // Suits 1, 2, 3, 4 become 2, 3, 4, 1. Code 40 is the two of hearts in Lieng, and 4 % 4 + 1
        // = 1 makes it the two of spades in 9K.
        EXPECT_EQ(nineK.S, lieng.S % 4 + 1);
    }
}

TEST(CardNames, ResourceNamesAndSuitWords) {
    // Ranks 14 and 15 are written as 1 and 2, so a two gets the same number in either numbering. A
    // suit outside 1 to 4 gives -1 in place of the suit word.
    const std::pair<Card, std::string> cases[] = {
        {Card(4, 12), "a_12co"}, {Card(1, 14), "a_1bich"},           {Card(2, 15), "a_2tep"}, {Card(3, 2), "a_2ro"},
        {Card(3, 10), "a_10ro"}, {Card::UnknownCard(), "card_back"}, {Card(7, 5), "a_5-1"},
    };
    for (const auto& [card, name] : cases) EXPECT_EQ(card.getResourceName(), name);
}

TEST(CardViews, PictureIndices) {
    EXPECT_EQ(Card::pictureIndex(0), 0);
    EXPECT_EQ(Card::pictureIndex(-4), 0);
    // The queen of hearts is 39 + 12 = 51 in the generic code, and the picture index keeps that
    // number.
    EXPECT_EQ(Card::pictureIndex(Card(4, 12).encode()), 51);
}

}  // namespace
