// A card's view: its face from the card's code, the tint laid over it, the Dummy star, and a Chan card sliding out
// of its fan along its own upward direction when it is chosen.
#include <gtest/gtest.h>

#include <cmath>

#include "games/chan/CardChanView.h"
#include "table/cards/Resource.h"
#include "table/model/GameIds.h"
#include "table/seats/SeatTestSupport.h"

namespace {

using seat_test::SeatTest;

class CardViewTest : public SeatTest {
  protected:
    static engine::Image& child(const CardView& card, const char* name) {
        return *card.rectTransform()->findChild(name)->get<engine::Image>();
    }
};

TEST_F(CardViewTest, TheFaceTheTintAndTheDummyStar) {
    // Whether the table's queen of spades and two of clubs carry the star.
    const struct {
        int gameId;
        bool starsTheTwoCards;
    } tables[] = {{GAME_ID_TIENLEN, false}, {GameType::DUMMY, true}};
    for (const auto& [gameId, starsTheTwoCards] : tables) {
        seated(gameId, {"lan"});
        // The queen of spades and the two of clubs carry the star at a Dummy table only; the five of hearts never.
        const Card queen(1, 12), two(2, 2), five(4, 5);
        for (const Card& face : {queen, two, five}) {
            auto card = CardView::makeWithView(face, *scene->cardLayer);
            ASSERT_TRUE(card);
            EXPECT_EQ(card->image->sprite(), Resource::getCardSprite(face.encode()));
            EXPECT_EQ(card->rectTransform()->transform().size(), (engine::Vec2{70, 94}));
            const bool starred = starsTheTwoCards && !(face == five);
            EXPECT_EQ(child(*card, CardView::STAR).enabled(), starred) << gameId << " " << face.getResourceName();
            engine::Image& cover = child(*card, CardView::DARK_COVER);
            EXPECT_FALSE(cover.enabled());
            card->setColor(engine::Colour::rgba(0, 0, 0, 110));
            EXPECT_TRUE(cover.enabled());
            EXPECT_EQ(cover.colour(), engine::Colour::rgba(0, 0, 0, 110));
            card->clearColor();
            EXPECT_FALSE(cover.enabled());
            EXPECT_EQ(cover.colour(), engine::Colour::clear());
        }
    }
    auto back = CardView::makeWithView(Card::UnknownCard(), *scene->cardLayer);
    EXPECT_EQ(back->image->sprite(), Resource::getCardBackSprite());
}

// The user's own hand is drawn larger, at the table's hand scale: 1.38 at Dummy, 1.5 elsewhere; with no table too.
TEST_F(CardViewTest, TheUsersHandAtTheTablesScale) {
    const std::pair<int, float> tables[] = {
        {GAME_ID_BINH, 1.5f}, {GAME_ID_XITO, 1.5f}, {GameType::DUMMY, 1.38f}, {GAME_ID_TIENLEN, 1.5f}};
    for (const auto& [gameId, scale] : tables) {
        seated(gameId, {"lan"});
        EXPECT_FLOAT_EQ(CardView::thisPlayerScale(), scale) << gameId;
    }
    EXPECT_FLOAT_EQ(GameCatalogue::of(0).handScale, 1.5f);
}

// A card's view takes the table's size from its catalogue row: 84 x 106 at Mau Binh, 66 x 89 at Xi To, 70 x 94
// elsewhere and with no table. Only 9K numbers its suits from clubs.
TEST_F(CardViewTest, CardSizesAndSuitNumberingByTable) {
    const struct {
        int gameId;
        int width;
        int height;
    } cases[] = {{GAME_ID_BINH, 84, 106}, {GAME_ID_XITO, 66, 89}, {8021, 70, 94}, {8005, 70, 94}};
    for (const auto& c : cases) {
        seated(c.gameId, {"lan"});
        EXPECT_EQ(CardView::WIDTH(), c.width) << c.gameId;
        EXPECT_EQ(CardView::HEIGHT(), c.height) << c.gameId;
    }
    EXPECT_EQ(GameCatalogue::of(0).cardWidth, 70);
    EXPECT_EQ(GameCatalogue::of(0).cardHeight, 94);
    for (const GameInfo& row : GameCatalogue::ROWS) EXPECT_EQ(row.suitsFromClubs, row.id == GameType::G9K) << row.id;
}

// A turn that comes while the hand is still being dealt lifts the suggested cards: the deal's delayed move to the
// baseline does not put them back, and every card ends at the hand's size.
TEST_F(CardViewTest, ACardSelectedDuringTheDealStaysLifted) {
    seated(GAME_ID_TIENLEN, {"lan"});
    for (int rank : {3, 4, 5, 6}) me().cards.push_back(CardView::make(Card(1, rank)));
    scene->startDealing();
    frames(1);
    // The suggestion selects the second and third cards before they have landed.
    me().cards[1]->invertSelected();
    me().cards[2]->invertSelected();
    advance(2);
    const float handY = GameScene::thisPlayerCardInHandPosY();
    std::vector<float> ys, scales;
    for (const auto& card : me().cards) {
        ys.push_back(std::round(card->rectTransform()->transform().localPosition().y - handY));
        scales.push_back(card->rectTransform()->transform().localScale().x);
    }
    EXPECT_EQ(ys, (std::vector<float>{0, CardView::LIFT, CardView::LIFT, 0}));
    const float scale = CardView::thisPlayerScale();
    EXPECT_EQ(scales, (std::vector<float>{scale, scale, scale, scale}));
}

// 30 units along the card's own upward direction, at once, on every assignment; the Chan panel's chosen card is the
// last one chosen, and letting go of another card leaves it.
TEST_F(CardViewTest, AChosenChanCardSlidesOutOfItsFanAlongItsOwnAxis) {
    seated(GameType::CHAN, {"lan"});
    struct Case {
        float degrees;
        engine::Vec2 lift;
    };
    const Case cases[] = {{0, {0, 30}}, {90, {-30, 0}}, {-90, {30, 0}}, {180, {0, -30}}};
    for (const auto& c : cases) {
        auto card = CardChanView::make(5);
        engine::Node& view = scene->cardLayer->addChild("chan");
        view.add<engine::Image>();
        view.transform().setLocalEulerAngles({0, 0, c.degrees});
        view.transform().setAnchoredPosition({100, 50});
        card->setRectTransform(view);
        EXPECT_EQ(card->image->sprite(), CardChanView::spriteOf(5));
        card->setSelected(true);
        const engine::Vec2 at = view.transform().anchoredPosition();
        EXPECT_NEAR(at.x, 100 + c.lift.x, 0.01f) << c.degrees;
        EXPECT_NEAR(at.y, 50 + c.lift.y, 0.01f) << c.degrees;
        EXPECT_EQ(CardChanView::selectedCard(), card);
        auto another = CardChanView::make(9);
        another->setSelected(false);
        EXPECT_EQ(CardChanView::selectedCard(), card) << "another card let go leaves the choice";
        card->setSelected(false);
        EXPECT_NEAR(view.transform().anchoredPosition().x, 100, 0.01f);
        EXPECT_NEAR(view.transform().anchoredPosition().y, 50, 0.01f);
        EXPECT_FALSE(CardChanView::selectedCard());
    }
}

}  // namespace
