// Poker hands against devserver, the user playing through the buttons: the blinds from the dealer, the turn
// handed over with what is owed, the pre-select panel while others act, the user's call and raise as sent, the
// streets with the markers gathered into the pot, a fold, the finish paying the pot, the gate, and the next deal
// without a ready request. The frames devserver records are compared byte for byte.
#include <gtest/gtest.h>

#include "app/Utils.h"
#include "games/betting/BettingSeat.h"
#include "games/betting/BettingTestSupport.h"
#include "games/betting/GameScenePoker.h"
#include "games/betting/RaiseOptionControl.h"
#include "table/seats/CharacterScript.h"

namespace {

using betting_test::BettingTest;
using table_test::POKER;

class PokerHandTest : public BettingTest {};

TEST_F(PokerHandTest, AThreeSeatHandFromTheBlindsToTheNextDeal) {
    test_support::DevServer server("betting.json");
    signIn(server, "pk3", POKER);
    openTable();
    ASSERT_TRUE(pumpUntil([] { return game() && game()->thisPlayer && me().cards.size() == 2; }));
    auto g = std::dynamic_pointer_cast<GamePoker>(game());
    ASSERT_TRUE(g) << "the Poker table model";
    auto* poker = dynamic_cast<GameScenePoker*>(scene());
    ASSERT_TRUE(poker);
    // Dealer lan (index 0): the user posts the small blind, minh the big blind, the dealer acts first.
    EXPECT_EQ(seat("lan").text_name->plainText(), "(D)lan");
    EXPECT_EQ(marker("pk3"), "chip_green 1K");
    EXPECT_EQ(marker("minh"), "chip_amber 2K");
    EXPECT_EQ(marker("lan"), "-");
    EXPECT_EQ(myBets().totalBetChip, 1000);
    EXPECT_EQ(bets("minh").totalBetChip, 2000);
    EXPECT_EQ(g->maxTotalBetChipOfAPlayer(), 2000);
    EXPECT_TRUE(seat("lan").viewControl->countingDown());
    // The user owes 1,000 while lan acts: the panel offers call in place of check.
    EXPECT_EQ(panelLook(),
              "f1:sprite_sbtn_fold/Úp f2:sprite_sbtn_checkfold/Theo/Úp f3:sprite_sbtn_call/Theo "
              "f4:sprite_sbtn_call/Theo Tất");

    // lan calls; the user's turn: the request names what is owed, the call button answers it.
    ASSERT_TRUE(pumpUntil([] { return myTurn(); }));
    EXPECT_EQ(marker("lan"), "chip_green 2K");
    EXPECT_EQ(banner(), "THEO " + Utils::formatCurrency(1000, true) + " ?");
    EXPECT_EQ(panelLook(), "hidden");
    ASSERT_TRUE(onTurnButtons());
    ASSERT_TRUE(click(me().fbtn_2));
    ASSERT_TRUE(waitForSends(server, 1));
    EXPECT_EQ(tableSends(server).back(), R"({"evt":"bt"})");

    // The user's call comes back, minh checks on its blind, the flop: 0.8 s later the three markers reach the pot.
    ASSERT_TRUE(pumpUntil([&] { return connection->getpauseReceiving(); }));
    EXPECT_EQ(banner(), "") << "the seat acted: the request went";
    EXPECT_EQ(marker("minh"), "chip_green 2K") << "a check over chips in front reads as a call";
    advance(0.85);
    ASSERT_EQ(poker->communityCards.size(), 3u);
    advance(0.6);
    ChipBetControl* pot = g->getPotControl();
    ASSERT_TRUE(pot);
    EXPECT_EQ(pot->totalValue, 6000);
    EXPECT_EQ(pot->text->plainText(), "6K");
    EXPECT_FALSE(connection->getpauseReceiving()) << "1.4 s for the street";

    // lan checks into the new street; nothing is owed: the user bets through the raise panel.
    ASSERT_TRUE(pumpUntil([] { return myTurn(); }));
    EXPECT_EQ(marker("lan"), "chip_blue Xem Bài");
    EXPECT_EQ(banner(), "THEO hay CƯỢC ?");
    ASSERT_TRUE(click(me().fbtn_3));
    RaiseOptionControl& raise = *scene()->controls.raiseOptionControl;
    ASSERT_TRUE(raise.node().activeSelf());
    EXPECT_EQ(raise.minStake, 2000);
    EXPECT_EQ(raise.maxStake, 498000);
    raise.setValue(5000.0f / 496000.0f);
    const Gold::Amount chosen = raise.getStakeValue();
    EXPECT_NEAR(static_cast<double>(chosen), 5000, 1) << "the raise chosen, not the total it reaches";
    ASSERT_TRUE(click(me().fbtn_3));
    ASSERT_TRUE(waitForSends(server, 2));
    EXPECT_EQ(tableSends(server).back(), "{\"evt\":\"bm\", \"M\":" + std::to_string(chosen) + "}");

    // The raise, minh folds, lan calls, the turn card, the finish: the user takes the pot.
    ASSERT_TRUE(pumpUntil([&] { return poker->communityCards.size() == 4; }, 5000));
    EXPECT_TRUE(bets("minh").isfold);
    EXPECT_NEAR(poker->communityCards[3]->rectTransform()->transform().localPosition().x, 1.5f * CardView::WIDTH(),
                0.01f)
        << "only the fourth card is made";
    ASSERT_TRUE(pumpUntil([&] { return g->state() == Game::State::WAITING; }, 5000));
    EXPECT_EQ(badge(me()), "Chiến Thắng");
    EXPECT_EQ(seat("lan").text_name->plainText(), "lan") << "the dealer's mark goes";
    EXPECT_EQ(GameApplication::user().ag, 509000);
    EXPECT_TRUE(connection->getpauseReceiving()) << "3 s for the results";
    advance(3.05);
    ASSERT_TRUE(pumpUntil([&] { return g->dealer && g->dealer->name == "pk3"; }));
    for (const auto& s : tableSends(server)) EXPECT_EQ(s.find("ready"), std::string::npos) << s;
    EXPECT_EQ(tableSends(server).size(), 2u) << "no ready or start request at an auto-ready table";
}

// The seat chosen ahead on the panel acts once, at the user's turn, as the table of modes says.
TEST_F(PokerHandTest, TheActionChosenAheadActsOnceAtTheUsersTurn) {
    test_support::DevServer server("betting.json");
    signIn(server, "pre", POKER);
    openTable();
    ASSERT_TRUE(pumpUntil([] { return game() && game()->thisPlayer && me().cards.size() == 2; }));
    auto g = betting();
    using A = PokerFuntionsOthersTurn::AutoState;
    struct Case {
        A chosen;
        Gold::Amount owed;  // 10,000 and more: all the user's gold
        const char* sent;   // "" nothing: the turn buttons show
    };
    const Case cases[] = {
        {A::none, 0, ""},          {A::none, 500, ""},          {A::none, 10000, ""},
        {A::fold, 0, "bd"},        {A::fold, 500, "bd"},        {A::fold, 10000, "bd"},
        {A::checkorask, 0, "bt"},  {A::checkorask, 500, ""},    {A::checkorask, 10000, ""},
        {A::checkorfold, 0, "bt"}, {A::checkorfold, 500, "bd"}, {A::checkorfold, 10000, "bd"},
        {A::callany, 0, "bt"},     {A::callany, 500, "bt"},     {A::callany, 10000, "bt"},
    };
    std::size_t sends = tableSends(server).size();
    const Gold::Amount total = myBets().totalBetChip;
    for (const Case& c : cases) {
        const std::string what =
            std::string(PokerFuntionsOthersTurn::nameOf(c.chosen)) + " owing " + std::to_string(c.owed);
        const int mode = c.owed >= me().ag ? 2 : c.owed > 0 ? 1 : 0;
        g->setMaxTotalBetChipOfAPlayer(total + c.owed);
        scene()->controls.showPokerFuntionsOthersTurn(mode);
        switch (c.chosen) {
            case A::fold:
                ASSERT_TRUE(click(panel()->f1)) << what;
                break;
            case A::checkorfold:
                if (mode == 2)
                    panel()->auto_checkorfold();  // not on the panel in this mode
                else
                    ASSERT_TRUE(click(panel()->f2)) << what;
                break;
            case A::checkorask:
                if (mode == 2)
                    panel()->auto_check();  // not on the panel in this mode
                else
                    ASSERT_TRUE(click(panel()->f3)) << what;
                break;
            case A::callany:
                ASSERT_TRUE(click(panel()->f4)) << what;
                break;
            default:
                break;
        }
        EXPECT_EQ(panel()->autoState, c.chosen) << what;
        me().onTurnPoker();
        EXPECT_EQ(panelLook(), "hidden") << what;
        if (*c.sent) {
            ASSERT_TRUE(waitForSends(server, sends + 1)) << what;
            EXPECT_EQ(tableSends(server).back(), std::string("{\"evt\":\"") + c.sent + "\"}") << what;
            ++sends;
        } else {
            EXPECT_TRUE(onTurnButtons()) << what;
        }
        scene()->controls.hidePokerFunctionsOnFinish();
    }
    EXPECT_EQ(tableSends(server).size(), sends);
}

// The panel's four buttons for each mode, a choice moved and dropped, and a redraw for a new mode keeping it.
TEST_F(PokerHandTest, ThePreSelectPanelDrawsEachModeAndKeepsItsChoiceAcrossTurns) {
    test_support::DevServer server("betting.json");
    signIn(server, "pre", POKER);
    openTable();
    ASSERT_TRUE(pumpUntil([] { return game() && game()->thisPlayer && me().cards.size() == 2; }));
    BettingControls& control = scene()->controls;
    control.hidePokerFunctionsOnFinish();
    control.showPokerFuntionsOthersTurn(2);
    EXPECT_EQ(panelLook(), "f1:sprite_sbtn_fold/Úp f4:sprite_allin/Theo Tất");
    ASSERT_TRUE(click(panel()->f4));
    EXPECT_EQ(control.getAutoState(), PokerFuntionsOthersTurn::AutoState::callany);
    EXPECT_EQ(panelLook(), "f1:sprite_sbtn_fold/Úp f4:sprite_sbtn_call_selected/Theo Tất");
    // Another seat's turn in another mode: drawn again, the choice still marked.
    control.showPokerFuntionsOthersTurn(0);
    EXPECT_EQ(panelLook(),
              "f1:sprite_sbtn_fold/Úp f2:sprite_sbtn_checkfold/Theo/Úp f3:sprite_sbtn_check/Xem Bài "
              "f4:sprite_sbtn_call_selected/Theo Tất");
    ASSERT_TRUE(click(panel()->f2));
    EXPECT_EQ(control.getAutoState(), PokerFuntionsOthersTurn::AutoState::checkorfold) << "the choice moved";
    ASSERT_TRUE(click(panel()->f2));
    EXPECT_EQ(control.getAutoState(), PokerFuntionsOthersTurn::AutoState::none) << "a second tap drops it";
    // With no choice, a new mode redraws the buttons too.
    control.showPokerFuntionsOthersTurn(1);
    EXPECT_EQ(panelLook(),
              "f1:sprite_sbtn_fold/Úp f2:sprite_sbtn_checkfold/Theo/Úp f3:sprite_sbtn_call/Theo "
              "f4:sprite_sbtn_call/Theo Tất");
    // Shown again from hidden, the panel starts without a choice.
    ASSERT_TRUE(click(panel()->f1));
    control.hidePokerFunctionsOnFinish();
    control.showPokerFuntionsOthersTurn(1);
    EXPECT_EQ(control.getAutoState(), PokerFuntionsOthersTurn::AutoState::none);
}

// The betting sends go out as the server reads them.
TEST_F(PokerHandTest, TheBettingButtonsSendFoldCallRaiseAndAllIn) {
    test_support::DevServer server("tienlen.json");
    // A table of seats with no hand running: nothing but the buttons sends.
    signIn(server, "bets", POKER);
    GameScene& scene = openTable();
    ASSERT_TRUE(pumpUntil([] { return game() && game()->thisPlayer && game()->players.size() == 4; }));
    BettingUser* user = BettingSeats::user(*game());
    ASSERT_TRUE(user);
    user->initializePokerButtons();
    BettingControls& control = *BettingScene::controlsOf(&scene);
    control.showPokerFuntionsOnTurn(1);
    ASSERT_TRUE(click(control.btn_f1));
    ASSERT_TRUE(click(control.btn_f2));
    // The first tap on raise opens its panel; the second sends the amount, or all-in at the top.
    ASSERT_TRUE(click(control.btn_f3));
    ASSERT_TRUE(control.raiseOptionControl->node().activeSelf());
    // A raise of nothing is not sent; the panel stays open for an amount.
    control.raiseOptionControl->setValue(0);
    ASSERT_TRUE(click(control.btn_f3));
    control.raiseOptionControl->setValue(0.5f);
    const Gold::Amount amount = control.getPokerStakeValue();
    ASSERT_GT(amount, 0);
    ASSERT_TRUE(click(control.btn_f3));
    control.raiseOptionControl->setValue(1);
    ASSERT_TRUE(click(control.btn_f3));
    ASSERT_TRUE(waitForSends(server, 4));
    const auto sends = tableSends(server);
    EXPECT_EQ(sends[0], R"({"evt":"bd"})");
    EXPECT_EQ(sends[1], R"({"evt":"bt"})");
    EXPECT_EQ(sends[2], "{\"evt\":\"bm\", \"M\":" + std::to_string(amount) + "}");
    EXPECT_EQ(sends[3], R"({"evt":"ba"})");
}

}  // namespace
