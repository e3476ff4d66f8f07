// The Mau Binh table on its own (no server: messages through the table router): the worked showdown examples, the
// seats' Mau Binh result badges, and the arrange button agreeing with the live label on a table of hands.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <tuple>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/testing/TestInput.h"
#include "games/maubinh/BinhSeat.h"
#include "games/maubinh/BinhTestSupport.h"
#include "games/maubinh/BinhTexts.h"
#include "json/JSONNode.h"
#include "session/routing/TableMessageRouter.h"
#include "table/seats/CharacterScript.h"
#include "table/seats/OtherPlayer.h"
#include "table/seats/ThisPlayer.h"

namespace {

using binh_test::MAU_BINH;

const std::vector<int> REGULAR = {4, 43, 25, 8, 34, 23, 49, 28, 11, 24, 37, 19, 45};  // pair, two pairs, full house
const std::vector<int> OTHER = {7, 20, 27, 15, 29, 17, 5, 32, 40, 42, 47, 48, 51};    // pair, straight, flush
const std::vector<int> FOULED = {13, 26, 39, 1, 2, 22, 35, 31, 3, 18, 33, 10, 38};    // three aces in front
const std::vector<int> DRAGON = {14, 41, 16, 30, 44, 6, 46, 21, 9, 36, 50, 12, 52};   // 2 .. A: special

JSONNode codes(const std::vector<int>& list) {
    JSONNode a = JSONNode::array();
    for (int c : list) a.append(c);
    return a;
}

struct Entry {
    const char* name;
    int money;
    int special;
    bool fouled;
    std::vector<int> hand;
};

class MauBinhShowdown : public binh_test::BinhTest {
  protected:
    void SetUp() override {
        BinhTest::SetUp();
        savedDebug = GameApplication::DEBUG_ON;
        GameApplication::DEBUG_ON = true;  // no server: no watchdog
    }
    void TearDown() override {
        GameApplication::DEBUG_ON = savedDebug;
        BinhTest::TearDown();
    }
    void table(const std::vector<std::string>& others) {
        auto g = offlineTable(MAU_BINH, "me");
        openTable();
        g->stake = 1000;
        g->addPlayer("me", 500000, 0, 1, true, 0, "", "");
        for (const auto& name : others) g->addPlayer(name, 400000, 0, 0, true, 0, "", "");
        g->updateAllPlayersViewPosition(false);
        frames(1);
    }
    static void inject(const char* evt, JSONNode data) {
        TableMessageRouter::injectMessage(MAU_BINH,
                                          JSONNode::object().add("evt", evt).add("data", data.toChannelText()));
    }
    void deal(const std::vector<int>& hand) {
        inject("lc", codes(hand));
        advance(1.1);
    }
    static void finish(const std::vector<Entry>& entries) {
        JSONNode list = JSONNode::array();
        for (const auto& e : entries)
            list.append(JSONNode::object()
                            .add("N", e.name)
                            .add("M", e.money)
                            .add("MB", e.special)
                            .add("BL", e.fouled)
                            .add("AG", 400000 + e.money)
                            .add("D", 0)
                            .add("ArrCard", codes(e.hand)));
        inject("finish", std::move(list));
    }
    static std::string badge(const Player& seat) {
        auto* control = seat.viewControl.get();
        if (!control->WinnerImage->activeSelf()) return "";
        return control->WinnerImage->findChild("Text")->get<engine::Text>()->plainText();
    }
    bool savedDebug = false;
};

// All seats but one special or fouled: the regular hand too is shown whole with its result at once, no rows,
// no names, no row amounts, and the popup still opens at 10 s.
TEST_F(MauBinhShowdown, OneRegularSeatAmongSpecialAndFouledOnes) {
    table({"lan", "minh"});
    deal(REGULAR);
    finish({{"me", -2000, 0, false, REGULAR}, {"lan", -3000, 0, true, FOULED}, {"minh", 5000, 14, false, OTHER}});
    EXPECT_EQ(cardViews(), 39);
    EXPECT_EQ(game()->thisPlayer->ag, 398000) << "the result at once";
    EXPECT_EQ(BinhSeats::of(game()->getPlayer("lan").get())->itemResult.note, "Binh lủng");
    EXPECT_EQ(BinhSeats::of(game()->getPlayer("minh").get())->itemResult.note, "Mậu Binh Sảnh Rồng");
    EXPECT_EQ(badge(*game()->getPlayer("minh")), "Mậu Binh Sảnh Rồng");
    EXPECT_EQ(badge(*game()->getPlayer("lan")), "Binh Lủng");
    for (double t : {1.6, 3.0, 3.0}) {
        advance(t);
        EXPECT_TRUE(rowNames().empty());
        EXPECT_TRUE(amounts().empty());
    }
    advance(2.5);  // 10.1
    EXPECT_EQ(popupRows(),
              (std::vector<std::string>{"me|-2,000|", "lan|-3,000|Binh lủng", "minh|5,000|Mậu Binh Sảnh Rồng"}));
    EXPECT_EQ(badge(*game()->getPlayer("minh")), "");
}

// Once the user's hand is dealt, the table asks for the showdown's faces to be painted ahead at the sizes it lays
// them out at: every face the showdown shows, at every moment of it (the front rows at once, the others' whole
// hands, the middle and back rows later), was asked for at its size, so that the frame that turns it over paints
// none. The faces of the user's own hand are asked for at its sizes only.
TEST_F(MauBinhShowdown, EveryFaceTheShowdownLaysOutWasAskedToBePaintedAheadAtItsSize) {
    table({"lan", "minh", "thu"});
    deal(REGULAR);
    const auto& asked = dynamic_cast<engine::HeadlessBackend&>(engine->backend()).paintAsked();
    // Sizes as a renderer paints them: whole even pixels, at one pixel a unit here.
    const auto even = [](float v) { return static_cast<int>(std::lround(v / 2)) * 2; };
    std::set<std::tuple<std::string, int, int>> painted;
    for (const auto& a : asked) painted.insert({a.sprite, even(a.size.x), even(a.size.y)});
    EXPECT_LE(asked.size(), 52u * 2) << "the deck at two sizes, no more";
    finish({{"me", -4000, 0, false, REGULAR},
            {"lan", 2000, 0, false, OTHER},
            {"minh", -12000, 0, true, FOULED},
            {"thu", 14000, 14, false, DRAGON}});
    int faces = 0;
    std::set<std::pair<int, int>> sizes;
    for (double t : {0.05, 0.1, 3.0, 3.0}) {
        advance(t);
        SCOPED_TRACE(t);
        for (const engine::DrawItem& item :
             dynamic_cast<engine::HeadlessBackend&>(engine->backend()).lastDrawList().items) {
            if (item.kind != engine::DrawItem::Kind::Sprite || item.sprite.rfind("card_", 0) != 0 ||
                item.sprite == "card_back")
                continue;
            ++faces;
            sizes.insert({even(item.rect.w), even(item.rect.h)});
            EXPECT_TRUE(painted.count({item.sprite, even(item.rect.w), even(item.rect.h)}))
                << item.sprite << " at " << item.rect.w << " x " << item.rect.h;
        }
    }
    EXPECT_GT(faces, 60) << "the rows and two whole hands, at four moments";
    EXPECT_GE(sizes.size(), 3u) << "the user's rows, another seat's rows, the whole hands";
}

// The seats' result badges (the winner's text, the foul badge) and the gold label.
TEST_F(MauBinhShowdown, TheSeatsResultBadges) {
    table({"lan"});
    struct Case {
        int v, winnings;
        const char* badgeAtOnce;
        const char* badgeAt1s;
        const char* label;
    };
    const Case cases[] = {
        {12, 3000, "Mậu Binh 6 Đôi", "Mậu Binh 6 Đôi", "+3,000"},
        {3, 1000, "Thắng", "Thắng", "+1,000"},
        {0, 0, "", "", "0"},
        {-1, -2000, "Binh Lủng", "Binh Lủng", "-2,000"},
    };
    Player& lan = *game()->getPlayer("lan");
    for (const auto& c : cases) {
        lan.viewControl->showWinnerImage("");
        lan.finishBinh(c.v, 400000 + c.winnings, c.winnings, JSONNode::array());
        EXPECT_EQ(badge(lan), c.badgeAtOnce) << c.v;
        EXPECT_EQ(lan.ag, 400000 + c.winnings);
        advance(1);
        EXPECT_EQ(badge(lan), c.badgeAt1s) << c.v;
        EXPECT_TRUE(lan.text_winning->node().activeSelf()) << c.v;
        EXPECT_EQ(lan.text_winning->text(), c.label) << c.v;
        advance(7);
        EXPECT_FALSE(lan.text_winning->node().activeSelf()) << c.v;
        if (c.winnings > 0) {
            EXPECT_EQ(badge(lan), "") << "a winner's badge goes after 6 s";
        }
    }
}

// The arrange button acts exactly on the hands the live label calls fouled, and leaves them unfouled.
TEST_F(MauBinhShowdown, TheArrangeButtonAgreesWithTheLiveLabel) {
    const std::vector<std::vector<int>> hands = {
        FOULED,
        REGULAR,
        OTHER,
        {48, 49, 50, 1, 2, 3, 4, 5, 20, 21, 22, 23, 24},       // a straight flush in front, low cards behind
        {1, 14, 27, 2, 15, 28, 3, 16, 29, 41, 42, 43, 44},     // trips in front, trips in the middle, quads behind
        {40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52},  // one suit: special, whatever the order
    };
    table({"lan"});
    for (const auto& hand : hands) {
        deal(hand);
        ThisPlayer& me = *game()->thisPlayer;
        const bool foulShown = panel().getTextBinh() == "<color=#f90101>Binh Lủng</color>";
        EXPECT_EQ(foulShown, BinhTexts::fouled(me.handCards()) &&
                                 BinhTexts::liveLabel(me.handCards()).find("Binh Lủng") != std::string::npos);
        const std::vector<int> before = handCodes();
        ASSERT_TRUE(engine::testing::click(*panel().btnXepBai));
        advance(0.2);
        EXPECT_EQ(handCodes() != before, foulShown) << panel().getTextBinh();
        EXPECT_NE(panel().getTextBinh(), "<color=#f90101>Binh Lủng</color>");
        EXPECT_EQ(panel().getTextBinh(), BinhTexts::liveLabel(me.handCards()));
        finish({{"me", 0, 0, false, handCodes()}, {"lan", 0, 0, false, OTHER}});
        advance(13.5);
        // Between hands the table may ask something of the user (the ready time ran out): not this test's.
        GameApplication::gameScene()->dismissDialog();
    }
}

// Swapping the rows twice gives the first arrangement back; the label follows each swap.
TEST_F(MauBinhShowdown, SwapRowsTwice) {
    table({"lan"});
    deal(REGULAR);
    ASSERT_EQ(panel().getTextBinh(), "1.Đôi\n2.Thú\n3.Cù Lũ");
    ASSERT_TRUE(engine::testing::click(*panel().btnDoiChi));
    EXPECT_EQ(panel().getTextBinh(), "<color=#f90101>Binh Lủng</color>");
    std::vector<int> swapped = REGULAR;
    for (int i = 3; i < 8; ++i) std::swap(swapped[i], swapped[i + 5]);
    EXPECT_EQ(handCodes(), swapped);
    ASSERT_TRUE(engine::testing::click(*panel().btnDoiChi));
    EXPECT_EQ(handCodes(), REGULAR);
    EXPECT_EQ(panel().getTextBinh(), "1.Đôi\n2.Thú\n3.Cù Lũ");
}

}  // namespace
