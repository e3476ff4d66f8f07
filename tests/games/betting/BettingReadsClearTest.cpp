// What a player must read at the betting tables stands clear, read from the draw list of the developer scenes
// (the tables fed as a server feeds them) at 1280x720 and in a taller window: the user's own name and gold and the
// board while the turn buttons, the turn request and the raise panel show; the best hand's name at the finish, the
// result badges beside the cards laid open; and each winner of a shared pot gets its own share.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/testing/Sight.h"
#include "engine/testing/TestInput.h"
#include "engine/widgets/Button.h"
#include "games/betting/BettingDemo.h"
#include "games/betting/BettingGame.h"
#include "games/betting/BettingScene.h"
#include "games/betting/ChipBetControl.h"
#include "games/betting/GameScenePoker.h"
#include "games/betting/RaiseOptionControl.h"
#include "support/Windows.h"
#include "table/TableTestSupport.h"
#include "table/seats/CharacterScript.h"
#include "table/seats/OtherPlayer.h"

namespace {

using Kind = BettingDemo::Kind;
using Names = std::vector<std::string>;

using test_support::Window;
using test_support::WINDOWS;

class BettingReadsClear : public table_test::TableTest, public ::testing::WithParamInterface<Window> {
  protected:
    // Opens the developer scene and runs it until its last message is handled (the table's gate may hold
    // messages back), then `after` seconds more.
    void play(const char* scene, Kind kind, double after) {
        engine->headless()->setWindowPixels(GetParam().pixels);
        const std::size_t before = routed();
        engine::Scenes::load(scene);
        frames(2);
        const std::size_t all = BettingDemo::messages(kind).size();
        for (int i = 0; i < 400 && routed() - before < all; ++i) advance(0.05);
        ASSERT_EQ(routed() - before, all);
        advance(after);
    }
    // How many table messages the router has handled so far.
    std::size_t routed() const {
        std::size_t n = 0;
        for (const auto& line : log.all()) n += line.find("GameTransportPacket: ") != std::string::npos;
        return n;
    }
    void advance(double seconds) {
        engine->advance(seconds, engine::Time::FIXED_DELTA);
        frames(1);
    }
    static Player& seat(const std::string& name) { return *game()->getPlayer(name); }
    // What is drawn over the node, but what the filter keeps out.
    static Names over(const engine::Node& node, const std::vector<std::string>& besides = {}) {
        Names out;
        for (const std::string& n : engine::testing::drawnOver(node)) {
            bool left = false;
            for (const std::string& b : besides) left = left || n.find(b) != std::string::npos;
            if (!left) out.push_back(n);
        }
        return out;
    }
    static bool holds(const Names& names, const std::string& part) {
        return std::any_of(names.begin(), names.end(),
                           [&](const std::string& n) { return n.find(part) != std::string::npos; });
    }
    // The seat's name and gold.
    static std::vector<engine::Text*> plate(const Player& s) { return {s.text_name.get(), s.viewControl->ag.get()}; }
    static std::string badgeText(const Player& s) {
        engine::Node* text = s.viewControl->WinnerImage->findChild("Text");
        return text ? text->get<engine::Text>()->plainText() : "";
    }
    // The cards the seat shows: the user's hand, another seat's cards on the table.
    static std::vector<engine::Node*> shownCards(const Player& s) {
        std::vector<engine::Node*> out;
        if (const auto* me = dynamic_cast<const ThisPlayer*>(&s))
            for (const auto& card : me->cards)
                if (card && card->rectTransform()) out.push_back(card->rectTransform().get());
        if (const auto* other = dynamic_cast<const OtherPlayer*>(&s))
            for (const auto& view : other->cardsInHandList)
                if (view && view->activeInHierarchy()) out.push_back(view.get());
        return out;
    }
    static BettingControls& control() { return *BettingScene::controlsOf(GameApplication::gameScene()); }
};

// The user's turn: the turn request, the three buttons and the raise panel opened on its plus and minus.
TEST_P(BettingReadsClear, AtTheUsersTurnItsOwnPlateTheBoardAndThePlusStandClear) {
    ASSERT_NO_FATAL_FAILURE(play("poker-turn", Kind::PokerTurn, 0.5));
    ThisPlayer& me = *game()->thisPlayer;
    ASSERT_TRUE(control().PokerFuntionsOnTurn->activeInHierarchy());
    ASSERT_TRUE(control().raiseOptionControl->node().activeInHierarchy());
    for (engine::Text* label : plate(me)) EXPECT_EQ(over(label->node()), Names{}) << label->plainText();
    // The seats beside the buttons keep theirs too.
    for (const auto& s : game()->players)
        for (engine::Text* label : plate(*s))
            EXPECT_FALSE(holds(over(label->node()), "PokerFuntionsOnTurn")) << label->plainText();
    auto* poker = dynamic_cast<GameScenePoker*>(GameApplication::gameScene());
    ASSERT_TRUE(poker);
    ASSERT_EQ(poker->communityCards.size(), 3u);
    for (const auto& card : poker->communityCards)
        EXPECT_FALSE(holds(over(*card->rectTransform()), "BestPokerHand")) << "the turn request on the board";
    // The plus takes a tap on what shows of it: one stake more.
    RaiseOptionControl& raise = *control().raiseOptionControl;
    engine::Node& plus = *raise.node().findChild("Plus");
    EXPECT_EQ(over(plus), Names{});
    const auto before = raise.getStakeValue();
    const auto at = engine::testing::visibleMiddle(plus);
    ASSERT_TRUE(at);
    engine::testing::clickAt(*at);
    EXPECT_GT(raise.getStakeValue(), before);
}

// The finish of a pot shared by two winners: the best hand's name over the board, and each winner's share flying to
// that winner.
TEST_P(BettingReadsClear, AtAPokerFinishTheBestHandShowsAndEachWinnerGetsItsShare) {
    ASSERT_NO_FATAL_FAILURE(play("poker-finish", Kind::PokerFinish, 0.95));
    auto* poker = dynamic_cast<BettingScene*>(GameApplication::gameScene());
    ASSERT_TRUE(poker && poker->bestHandTransform);
    EXPECT_EQ(poker->bannerText(), "Cù Lũ");
    EXPECT_EQ(over(*poker->bestHandTransform), Names{});
    // The flights began 0.8 s after the finish, 0.15 s ago: 0.48 s later most of the way.
    advance(BettingGame::PAY_SECONDS * 0.8 - 0.15);
    std::vector<const ChipBetControl*> flying;
    for (const auto& child : GameApplication::gameScene()->cardLayer->children())
        if (auto* m = child->get<ChipBetControl>(); m && !child->destroyRequested()) flying.push_back(m);
    ASSERT_EQ(flying.size(), 2u);
    for (const char* winner : {BettingDemo::USER, "Lan Anh"}) {
        const engine::Vec2 to = seat(winner).getChipsPos();
        bool arriving = false;
        for (const auto* m : flying) {
            const engine::Vec3 p = m->node().transform().localPosition();
            arriving = arriving || (std::abs(p.x - to.x) < 2 && std::abs(p.y - to.y) < 2);
        }
        EXPECT_TRUE(arriving) << winner;
    }
    Names shares;
    for (const auto* m : flying) shares.push_back(m->text->plainText());
    EXPECT_EQ(shares, (Names{"45K", "45K"})) << "each won 35K and the 10K it put in";
}

struct Finish {
    const char* scene;
    Kind kind;
};

class BettingFinishReadsClear : public BettingReadsClear {};

// While the results show, and as the amounts rise: each badge stands clear of every card and of the top bar, no card
// a seat lays open lies under a badge or an amount, and no amount lies on a name or a gold.
TEST_P(BettingFinishReadsClear, BadgesCardsAndAmountsStandClearOfOneAnother) {
    for (const Finish& f : {Finish{"poker-finish", Kind::PokerFinish}, Finish{"lieng-finish", Kind::LiengFinish},
                            Finish{"xito-showdown", Kind::XiToShowdown}}) {
        SCOPED_TRACE(f.scene);
        ASSERT_NO_FATAL_FAILURE(play(f.scene, f.kind, 0));
        for (double at : {1.7, 2.8}) {
            advance(at == 1.7 ? 1.7 : at - 1.7);
            SCOPED_TRACE(at);
            int badges = 0;
            for (const auto& s : game()->players) {
                const auto& badge = s->viewControl->WinnerImage;
                if (badge && badge->activeInHierarchy()) {
                    ++badges;
                    EXPECT_EQ(over(*badge, {"Winning"}), Names{}) << s->name << " " << badgeText(*s);
                }
                for (engine::Node* card : shownCards(*s)) {
                    const Names above = over(*card);
                    EXPECT_FALSE(holds(above, "WinnerImage") || holds(above, "Winning"))
                        << s->name << " " << ::testing::PrintToString(above) << " card "
                        << card->transform().screenRect().y << " badge "
                        << s->viewControl->WinnerImage->transform().screenRect().y << "+"
                        << s->viewControl->WinnerImage->transform().screenRect().h;
                }
                for (engine::Text* label : plate(*s)) EXPECT_FALSE(holds(over(label->node()), "Winning")) << s->name;
            }
            EXPECT_GT(badges, 2);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, BettingReadsClear, ::testing::ValuesIn(WINDOWS),
                         [](const auto& info) { return test_support::windowName(info.param); });
INSTANTIATE_TEST_SUITE_P(Windows, BettingFinishReadsClear, ::testing::ValuesIn(WINDOWS),
                         [](const auto& info) { return test_support::windowName(info.param); });

}  // namespace
