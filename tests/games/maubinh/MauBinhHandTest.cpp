// A Mau Binh hand against devserver (binh.json, two seats): the deal of 13 cards to their homes behind the 1 s gate,
// the whole hand on screen, a drop that swaps two cards, the arrange button on the fouled deal and the live label
// agreeing with it, the submission and its echo, the showdown's timeline (rows, the money of each row against the user,
// the tie note), the result popup, and the next deal held back for the 13 s of the showdown.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/testing/TestInput.h"
#include "engine/widgets/Button.h"
#include "games/maubinh/BinhSeat.h"
#include "games/maubinh/BinhTestSupport.h"
#include "games/maubinh/BinhTexts.h"
#include "support/DevServer.h"
#include "table/seats/OtherPlayer.h"
#include "table/seats/ThisPlayer.h"

namespace {

using binh_test::MAU_BINH;

class MauBinhHand : public binh_test::BinhTest {
  protected:
    // Drags hand card `from` (by position) to `offset` past the home point of hand card `to`, and releases.
    bool dropOn(int from, int to, engine::Vec2 offset = {20, -20}) {
        ThisPlayer& me = *Game::current()->thisPlayer;
        engine::Node& view = *me.cards[static_cast<std::size_t>(from)]->rectTransform();
        engine::Transform& layer = view.parent()->transform();
        // The layer's local space from the screen, as an affine map probed at three points.
        const engine::Vec3 o = layer.screenToLocal({0, 0}), ex = layer.screenToLocal({1, 0}),
                           ey = layer.screenToLocal({0, 1});
        const engine::Vec3 home = me.cards[static_cast<std::size_t>(to)]->orgPos;
        const engine::Vec3 here = view.transform().localPosition();
        const float dx = home.x + offset.x - here.x, dy = home.y + offset.y - here.y;
        // Solve screen (sx, sy) with (ex - o) sx + (ey - o) sy = (dx, dy).
        const float a = ex.x - o.x, b = ey.x - o.x, c = ex.y - o.y, d = ey.y - o.y;
        const float det = a * d - b * c;
        const engine::Vec2 screen{(dx * d - b * dy) / det, (a * dy - c * dx) / det};
        return engine::testing::dragBy(view, {screen * 0.5f, screen});
    }
};

TEST_F(MauBinhHand, ADealArrangedSubmittedAndShownDown) {
    test_support::DevServer server("binh.json");
    signIn(server, "binh2", MAU_BINH);
    openTable();
    ASSERT_TRUE(pumpUntil([] {
        return Game::current() && Game::current()->thisPlayer && Game::current()->thisPlayer->cards.size() == 13;
    }));
    const std::vector<int> dealt = {13, 26, 39, 1, 2, 22, 35, 31, 3, 18, 33, 10, 38};
    EXPECT_EQ(handCodes(), dealt) << "the deal's order is the first arrangement";
    EXPECT_EQ(game()->state(), Game::State::PLAYING);

    // The 1 s gate: the other seat's submission waits, the panel is not shown yet.
    session_test::eventually([&] { return connection->queuedPackets() > 0; }, 1000);
    frames(25);
    EXPECT_EQ(routed("\"evt\":\"fsc\""), 0);
    EXPECT_FALSE(shown(panel().btnSoBai));
    advance(0.6);
    EXPECT_TRUE(shown(panel().btnSoBai));
    EXPECT_EQ(BinhFunctionComponent::getText(panel().btnSoBai), "So Bài");
    EXPECT_EQ(panel().getTextBinh(), "<color=#f90101>Binh Lủng</color>") << "three aces in front";
    const int shownTime = std::stoi(BinhFunctionComponent::getText(panel().binhTime));
    EXPECT_TRUE(shownTime == 88 || shownTime == 89) << shownTime;
    ASSERT_TRUE(pumpUntil([&] { return routed("\"evt\":\"fsc\"") == 2; }));
    auto* lan = dynamic_cast<OtherPlayer*>(game()->getPlayer("lan").get());
    ASSERT_TRUE(lan);
    EXPECT_EQ(lan->cardsInHandList.size(), 13u);

    // Every card at its home, at the hand's scale.
    advance(1.5);
    BinhUser& me = *BinhSeats::user(*game());
    for (int i = 0; i < 13; ++i) {
        const auto& card = me.cards[static_cast<std::size_t>(i)];
        const engine::Vec3 home = me.getInHandCardsPosBinh(i);
        EXPECT_EQ(card->orgPos, home) << i;
        EXPECT_NEAR(card->rectTransform()->transform().anchoredPosition().x, home.x, 0.01) << i;
        EXPECT_NEAR(card->rectTransform()->transform().anchoredPosition().y, home.y, 0.01) << i;
        EXPECT_NEAR(card->rectTransform()->transform().localScale().x, CardView::thisPlayerScaleBinh, 1e-4) << i;
    }
    // The whole hand is on screen at 1280x720: the back row's lower edge clear of the window's bottom.
    const engine::DrawList& drawn = engine->lastDrawList();
    for (int i = 0; i < 13; ++i) {
        const auto items = drawn.ofNode(me.cards[static_cast<std::size_t>(i)]->rectTransform()->id());
        ASSERT_FALSE(items.empty()) << i;
        for (const auto* item : items)
            EXPECT_LE(item->rect.y + item->rect.h, drawn.screen.y - BinhUser::BINH_BOTTOM_MARGIN + 0.01f) << i;
    }

    // A drop onto a back-row card's home area swaps the two; a drop on nothing goes home.
    ASSERT_TRUE(dropOn(0, 8));
    advance(0.2);
    std::vector<int> swapped = dealt;
    std::swap(swapped[0], swapped[8]);
    EXPECT_EQ(handCodes(), swapped);
    EXPECT_EQ(me.cards[0]->orgPos, me.getInHandCardsPosBinh(0));
    EXPECT_NEAR(me.cards[0]->rectTransform()->transform().anchoredPosition().x, me.getInHandCardsPosBinh(0).x, 0.01);
    EXPECT_EQ(panel().getTextBinh(), BinhTexts::liveLabel(me.handCards()));
    ASSERT_TRUE(dropOn(5, 5, {-300, 400}));
    advance(0.2);
    EXPECT_EQ(handCodes(), swapped);
    EXPECT_NEAR(me.cards[5]->rectTransform()->transform().anchoredPosition().y, me.getInHandCardsPosBinh(5).y, 0.01);

    // "Xếp Bài" on the fouled hand lays out an unfouled one of the same cards, and the label says so.
    ASSERT_TRUE(BinhTexts::fouled(me.handCards()));
    ASSERT_TRUE(engine::testing::click(*panel().btnXepBai));
    advance(0.2);
    EXPECT_FALSE(BinhTexts::fouled(me.handCards()));
    const std::vector<int> arranged = handCodes();
    EXPECT_EQ(std::multiset<int>(arranged.begin(), arranged.end()), std::multiset<int>(dealt.begin(), dealt.end()));
    EXPECT_EQ(panel().getTextBinh(), BinhTexts::liveLabel(me.handCards()));
    EXPECT_EQ(panel().getTextBinh().rfind("1.", 0), 0u) << panel().getTextBinh();
    ASSERT_TRUE(engine::testing::click(*panel().btnXepBai));
    EXPECT_EQ(handCodes(), arranged) << "a hand in order stays as it is";

    // "So Bài" sends the hand in its order; the echo turns the caption and closes the hand.
    ASSERT_TRUE(engine::testing::click(*panel().btnSoBai));
    std::string sent;
    for (int c : arranged) sent += (sent.empty() ? "" : ", ") + std::to_string(c);
    ASSERT_TRUE(server.waitForRecord([&](const std::vector<std::string>&) {
        return !server.recordLinesWith({"fsc", sent}).empty();
    })) << sent;
    ASSERT_TRUE(pumpUntil([&] { return routed("\"Name\":\"binh2\"") > 0; }));
    EXPECT_EQ(BinhFunctionComponent::getText(panel().btnSoBai), "Xếp Lại");
    EXPECT_FALSE(shown(panel().btnXepBai));
    EXPECT_FALSE(shown(panel().btnDoiChi));
    EXPECT_FALSE(scene().isMovable);
    // The finish is already on its way: held back while the front row slides aside.
    connection->lockProcessing();
    advance(0.5);
    const float aside = 0.8f * 1.7f * 84;
    EXPECT_NEAR(me.cards[0]->rectTransform()->transform().anchoredPosition().x, me.getInHandCardsPosBinh(0).x + aside,
                0.01);
    connection->unLockProcessing();

    // The showdown, t from the finish.
    ASSERT_TRUE(pumpUntil([&] { return routed("\"evt\":\"finish\"") > 0; }));
    EXPECT_FALSE(shown(panel().btnSoBai));
    EXPECT_EQ(cardViews(), 6) << "both front rows";
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"Đôi", "Đôi"}));
    advance(1.6);
    EXPECT_TRUE(amounts().empty()) << "a level front row shows no money";
    EXPECT_FALSE(lan->text_winning->node().activeSelf());
    advance(1.5);  // 3.1
    EXPECT_EQ(cardViews(), 16);
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"Tứ Quý", "Thú"}));
    EXPECT_TRUE(shown(scene().buttonLeaveTable));
    advance(1.5);  // 4.6
    EXPECT_EQ(amounts(), (std::vector<std::string>{"+7,000", "-7,000"}));
    advance(1.5);  // 6.1
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"TPSảnh", "Thùng"}));
    advance(1.5);  // 7.6
    EXPECT_EQ(amounts(), (std::vector<std::string>{"+5,000", "-5,000"}));
    EXPECT_EQ(me.ag, 500000) << "the result comes at 9 s";
    advance(1.5);  // 9.1
    EXPECT_EQ(cardViews(), 0);
    EXPECT_EQ(me.ag, 512000);
    EXPECT_EQ(GameApplication::user().ag, 512000);
    EXPECT_TRUE(popupRows().empty());
    advance(1);  // 10.1
    EXPECT_EQ(popupRows(), (std::vector<std::string>{"binh2|12,000|Hòa chi 1 lan, Tứ quý chi 2(+6), TPSảnh chi 3(+4)",
                                                     "lan|-12,000|"}));
    advance(2.8);  // 12.9: the next deal still waits
    EXPECT_EQ(game()->state(), Game::State::WAITING);
    EXPECT_EQ(routed("\"evt\":\"lc\""), 1);
    advance(0.7);  // 13.6
    EXPECT_TRUE(popupRows().empty());
    ASSERT_TRUE(pumpUntil([&] { return routed("\"evt\":\"lc\"") == 2; }));
    EXPECT_EQ(game()->state(), Game::State::PLAYING);
}

}  // namespace
