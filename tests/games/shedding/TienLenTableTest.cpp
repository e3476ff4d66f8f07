// The Tien Len table without a server, fed messages through the table router: the finish's chips, the seat
// tables, and a rejoin's table cards as the play to beat.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/headless/HeadlessBackend.h"
#include "games/shedding/GameTienLen.h"
#include "games/shedding/SheddingTestSupport.h"
#include "games/shedding/TienLenFunctions.h"
#include "session/routing/TableMessageRouter.h"
#include "table/control/GameSceneControl.h"

namespace {

using shedding_test::SheddingTest;
using table_test::TIEN_LEN;

class TienLenTableTest : public SheddingTest {
  protected:
    void SetUp() override {
        SheddingTest::SetUp();
        GameApplication::DEBUG_ON = true;  // no server: the watchdog stays out of it
    }
    void TearDown() override {
        GameApplication::DEBUG_ON = false;
        SheddingTest::TearDown();
    }
    GameScene& seated() {
        offlineTable(TIEN_LEN, "me");
        GameScene& scene = openTable();
        inject(R"({"evt":"stable","data":"{\"N\":\"B\",\"M\":1000,\"Id\":3,\"T\":0,\"AG\":10,\"V\":0,\"ArrP\":[)"
               R"({\"N\":\"me\",\"AG\":500000,\"isStart\":true},{\"N\":\"lan\",\"AG\":400000,\"isStart\":true},)"
               R"({\"N\":\"minh\",\"AG\":300000,\"isStart\":true}]}"})");
        inject(R"({"evt":"lc","Arr":[1,14,28,52],"NName":"lan"})");
        advance(1);
        return scene;
    }
    static void inject(const std::string& text) { TableMessageRouter::inject(TIEN_LEN, text); }
    static std::size_t chips(GameScene& scene) {
        std::size_t n = 0;
        for (const auto& child : scene.playerLayer->children())
            if (child->name() == "ChipImage" && !child->destroyRequested()) ++n;
        return n;
    }
};

TEST_F(TienLenTableTest, LosersChipsFlyToTheLastWinnerAndWithoutAWinnerNoneAreMade) {
    struct Case {
        const char* results;
        std::size_t chips;
    };
    const Case cases[] = {
        {R"([{\"N\":\"me\",\"M\":-1000,\"AG\":499000},{\"N\":\"lan\",\"M\":-1000,\"AG\":399000}])", 0},
        {R"([{\"N\":\"me\",\"M\":-1000,\"AG\":499000},{\"N\":\"lan\",\"M\":500,\"AG\":400500},)"
         R"({\"N\":\"minh\",\"M\":500,\"AG\":300500}])",
         1},
        {R"([{\"N\":\"me\",\"M\":0,\"AG\":500000},{\"N\":\"lan\",\"M\":1000,\"AG\":401000},)"
         R"({\"N\":\"minh\",\"M\":-1000,\"AG\":299000}])",
         1},
    };
    for (const auto& c : cases) {
        GameScene& scene = seated();
        inject(std::string(R"({"evt":"finish","data":")") + c.results + "\"}");
        EXPECT_EQ(chips(scene), c.chips) << c.results;
        advance(1);
        EXPECT_EQ(chips(scene), 0u) << "the chips land and go";
        engine::Scenes::load("TransitionScene");
        frames(1);
    }
}

// Where the hand's cards and the turn's buttons were drawn in the last frame.
struct TurnPicture {
    std::vector<engine::Rect> cards, buttons;
};

TurnPicture turnPicture(const engine::DrawList& list, const CardList& hand) {
    TurnPicture out;
    // The turn's buttons are the button pictures drawn over the row of the turn (other buttons of the table share
    // their pictures).
    const engine::Rect row = TienLenFunctions::of(GameApplication::gameScene())->node().transform().screenRect();
    std::vector<std::string> faces;
    for (const auto& card : hand) faces.push_back(card->getSprite());
    for (const auto& item : list.items) {
        if (std::find(faces.begin(), faces.end(), item.sprite) != faces.end()) out.cards.push_back(item.rect);
        if ((item.sprite == "btn_red" || item.sprite == "btn_blue" || item.sprite == "btn_green") &&
            row.contains(item.rect.centre()))
            out.buttons.push_back(item.rect);
    }
    return out;
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    engine::Rect both = a.intersect(b);
    return both.w > 0 && both.h > 0;
}

// The turn's three buttons stand clear of the user's hand, two cards lifted, at every window shape the client
// meets; a window resized mid-hand lays the hand out again for its new shape.
TEST_F(TienLenTableTest, TheTurnButtonsStandClearOfTheHandAtEveryWindowShape) {
    struct Shape {
        float w, h;
    };
    for (const Shape shape : {Shape{1280, 720}, Shape{1280, 800}, Shape{1280, 900}, Shape{1024, 768}}) {
        SCOPED_TRACE(std::to_string(int(shape.w)) + "x" + std::to_string(int(shape.h)));
        engine->headless()->setWindowPixels({shape.w, shape.h});
        GameScene& scene = seated();
        me().cards[0]->invertSelected();
        me().cards[1]->invertSelected();
        TienLenFunctions::of(&scene)->showTienLenFuntionsOnTurn();
        advance(0.5);
        const TurnPicture shown = turnPicture(engine->headless()->lastDrawList(), me().cards);
        ASSERT_EQ(shown.cards.size(), 4u);
        ASSERT_EQ(shown.buttons.size(), 3u);
        for (const auto& button : shown.buttons)
            for (const auto& card : shown.cards) EXPECT_FALSE(overlap(button, card));
    }

    // From the widest shape to the tallest mid-hand: the cards move to the new baseline, the chosen ones lifted.
    engine->headless()->setWindowPixels({1280, 720});
    GameScene& scene = seated();
    me().cards[0]->invertSelected();
    TienLenFunctions::of(&scene)->showTienLenFuntionsOnTurn();
    advance(0.5);
    engine->headless()->setWindowPixels({1024, 768});
    frames(2);
    const float handY = GameScene::thisPlayerCardInHandPosY();
    std::vector<float> ys;
    for (const auto& card : me().cards) ys.push_back(std::round(card->rectTransform()->transform().localPosition().y));
    EXPECT_EQ(ys, (std::vector<float>{std::round(handY + CardView::LIFT), std::round(handY), std::round(handY),
                                      std::round(handY)}));
    const TurnPicture shown = turnPicture(engine->headless()->lastDrawList(), me().cards);
    for (const auto& button : shown.buttons)
        for (const auto& card : shown.cards) EXPECT_FALSE(overlap(button, card));
    engine->headless()->setWindowPixels({1280, 720});
}

// Seat gold is a 64-bit amount: a seat with more than 2,147,483,647 gold shows it whole, and a finish's gold past
// the 32-bit end is the seat's new gold.
TEST_F(TienLenTableTest, SeatAndFinishGoldPast32BitsAreKeptWhole) {
    offlineTable(TIEN_LEN, "me");
    openTable();
    inject(R"({"evt":"stable","data":"{\"N\":\"B\",\"M\":1000,\"Id\":3,\"T\":0,\"AG\":10,\"V\":0,\"ArrP\":[)"
           R"({\"N\":\"me\",\"AG\":3000000000,\"isStart\":true},{\"N\":\"lan\",\"AG\":2147483648,)"
           R"(\"isStart\":true}]}"})");
    auto g = game();
    ASSERT_TRUE(g && g->players.size() == 2u);
    auto lan = g->getPlayer("lan");
    ASSERT_TRUE(lan && g->thisPlayer);
    EXPECT_EQ(g->thisPlayer->ag, 3'000'000'000);
    EXPECT_EQ(lan->ag, 2'147'483'648);
    ASSERT_TRUE(lan->viewControl && lan->viewControl->ag);
    EXPECT_NE(lan->viewControl->ag->text().find("2,147,483,648"), std::string::npos) << lan->viewControl->ag->text();
    inject(R"({"evt":"lc","Arr":[1,14,28,52],"NName":"lan"})");
    advance(1);
    inject(R"({"evt":"finish","data":"[{\"N\":\"me\",\"M\":2500000000,\"AG\":5500000000},)"
           R"({\"N\":\"lan\",\"M\":-2147483648,\"AG\":0}]"})");
    advance(6);
    EXPECT_EQ(g->thisPlayer->ag, 5'500'000'000);
    EXPECT_EQ(lan->ag, 0);
    // The labels count to the new gold and end on it, past 32 bits as below.
    ASSERT_TRUE(g->thisPlayer->viewControl && g->thisPlayer->viewControl->ag);
    EXPECT_EQ(g->thisPlayer->viewControl->ag->text(), "$5,500,000,000");
    EXPECT_EQ(lan->viewControl->ag->text(), "$0");
}

TEST_F(TienLenTableTest, TheSeatTablesFollowTheScreenHeight) {
    auto g = std::make_shared<GameTienLen>();
    const float k = engine::Engine::screenSize().y / 720;
    EXPECT_EQ(g->POS2(), (Game::Positions{{0, -265 * k}, {0, 265 * k}}));
    EXPECT_EQ(g->POS4(), (Game::Positions{{0, -265 * k}, {540, 30 * k}, {0, 265 * k}, {-540, 30 * k}}));
    EXPECT_EQ(g->POS5(), g->POS4());
    EXPECT_EQ(g->POS9().size(), 9u);
    EXPECT_EQ(g->POS9()[4], (engine::Vec2{300, 265}));
}

// A rejoin that names the user with a hand shorter than the play on the table: the whole turn, the play button
// gone and the automatic pass 3 s later; an empty "LC" is a lead.
TEST_F(TienLenTableTest, ARejoinedTurnBeatsTheTableCardsOrLeadsWhenThereAreNone) {
    seated();
    inject(R"({"evt":"rjtable","data":"{\"N\":\"B\",\"M\":1000,\"Id\":3,\"ArrP\":[{\"N\":\"me\",\"Arr\":[28]},)"
           R"({\"N\":\"lan\",\"Arr\":[0,0]},{\"N\":\"minh\",\"Arr\":[0]}],\"LC\":[3,16],\"CN\":\"me\",\"CT\":30}"})");
    advance(0.15);
    EXPECT_EQ(played(), "3 16");
    EXPECT_EQ(game()->lastTurnCards.size(), 2u);
    EXPECT_TRUE(myTurn());
    EXPECT_FALSE(shown(me().fbtn_3)) << "one card against a pair";
    EXPECT_TRUE(shown(me().fbtn_1));
    EXPECT_NEAR(me().viewControl->Circle->fillAmount(), 0, 0.02f) << "30 s left: from empty";
    advance(15);
    EXPECT_NEAR(me().viewControl->Circle->fillAmount(), 0.5f, 0.02f) << "over the 30 s that are left";

    inject(R"({"evt":"rjtable","data":"{\"N\":\"B\",\"M\":1000,\"Id\":3,\"ArrP\":[{\"N\":\"me\",\"Arr\":[28,52]}],)"
           R"(\"LC\":[],\"CN\":\"me\",\"CT\":5}"})");
    advance(0.15);
    EXPECT_TRUE(game()->lastCards.empty());
    EXPECT_FALSE(shown(me().fbtn_1)) << "a lead";
    EXPECT_NEAR(me().viewControl->Circle->fillAmount(), 0.75f, 0.02f);
}

}  // namespace
