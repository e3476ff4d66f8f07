#include <gtest/gtest.h>

#include "table/rules/CardFixtures.h"
#include "table/rules/CardUtils.h"

namespace {

using fixtures::show;
using fixtures::tl;

struct SuggestionCase {
    const char* play;
    const char* hand;
    const char* tienLen;
    const char* sam;
};

TEST(PlaySuggestion, WorkedExamples) {
    const SuggestionCase cases[] = {
        {"7d", "5s 7c 7h 9s", "7h", "9s"},
        {"2d", "3s 2h 5c", "2h", ""},
        {"2d", "3s 5s 5c 5d 5h 9c", "5s 5c 5d 5h", "5s 5c 5d 5h"},
        {"2d", "4s 4c 5s 5d 6c 6h 9h", "4c 4s 5d 5s 6h 6c", ""},
        {"8s 8d", "8c 8h", "8c 8h", ""},
        {"8c 8h", "8s 8d", "", ""},
        {"8s", "8h 9c", "8h", "9c"},
        {"5s 6s 7d", "5s 6s 7h 8s", "5s 6s 7h", "6s 7h 8s"},
        {"Js Qs Kd", "Qc Kc Ac 2c", "Qc Kc Ac", "Qc Kc Ac"},
        {"", "3s 4s 5s", "", ""},
        {"4s 4c 5s 5d 6c 6h 7c 7h", "8s 8c 9s 9c 10s 10c Js Jc", "", ""},
        {"9s 9c", "Ah", "", ""},
        // pairs of twos fall to a four of a kind
        {"2s 2c", "3s 3c 3d 3h", "3s 3c 3d 3h", "3s 3c 3d 3h"},
        // threes at the table's rank need the higher top suit; Sam never beats at equal rank
        {"9s 9c 9d", "9h Ks Kc Kd", "Ks Kc Kd", "Ks Kc Kd"},
        // a run of three pairs falls to a higher run, then to a run of four pairs, then to a four of a kind
        {"4s 4c 5s 5d 6c 6h", "7s 7c 8s 8d 9c 9h", "7c 7s 8d 8s 9h 9c", ""},
        {"8s 8c 9s 9d 10c 10h", "3s 3c 4s 4d 5c 5h 6c 6h", "3c 3s 4d 4s 5h 5c 6h 6c", ""},
        {"8s 8c 9s 9d 10c 10h", "3s 3c 3d 3h 9h", "3s 3c 3d 3h", ""},
        // a run of pairs never ends in twos
        {"Js Jc Qs Qd Kc Kh", "Ad Ah 2d 2h Ks Kd", "", ""},
        // fours beat lower fours
        {"6s 6c 6d 6h", "5s 5c 5d 5h 9s 9c 9d 9h", "9s 9c 9d 9h", "9s 9c 9d 9h"},
        // no straight holds a two in Tien Len; Sam may run from the ace or two upwards only
        {"Qs Kh Ad", "Ks Ah 2d 3c", "", ""},
        {"3s 4s 5s", "Ah 2d 3c 4c 5c 6d", "3c 4c 5c", "4c 5c 6d"},
    };
    for (const SuggestionCase& c : cases) {
        EXPECT_EQ(show(CardUtils::getRecommendCardsTienLen(tl(c.play), tl(c.hand))), c.tienLen)
            << "Tien Len, play " << c.play << ", hand " << c.hand;
        EXPECT_EQ(show(CardUtils::getRecommendCardsSam(tl(c.play), tl(c.hand))), c.sam)
            << "Sam, play " << c.play << ", hand " << c.hand;
    }
}

TEST(PlaySuggestion, TheCallersHandKeepsItsOrder) {
    const auto hand = tl("Kd 3s 9c 9h 5d 9s 4c 4d");
    auto copy = hand;
    CardUtils::getRecommendCardsTienLen(tl("8s 8c"), copy);
    CardUtils::getRecommendCardsSam(tl("3s 4s 5s"), copy);
    CardUtils::getRecommendCardsTienLen(tl("3s 3c 4s 4c 5s 5c"), copy);
    EXPECT_EQ(show(copy), show(hand));
}

TEST(PlaySuggestion, Reductions) {
    const auto hand = tl("9c 9h 9s 3d 3s Kd");
    EXPECT_EQ(show(CardUtils::loaiboxamdoivatuquy(hand)), "3d 9h Kd");
    EXPECT_EQ(show(CardUtils::loaiboxamvatuquy(hand)), "3d 3s 9h 9c Kd");
}

}  // namespace
