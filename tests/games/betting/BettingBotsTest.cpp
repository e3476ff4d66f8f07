// The demo's Poker and Xi To tables against devserver's bots, the user playing through the buttons as a person
// would: the deal (Poker: the dealer's blinds; Xi To: the ante and the card the user taps to show), every turn
// answered by the call button, a raise through the raise panel once a hand, or (Poker) by a call chosen ahead on
// the pre-select panel while the bots act; the streets, the finish with every seat's gold as devserver settled
// it, and the next hand once the results have had their gate (Poker with no ready request). devserver checks
// every move by its own rules: one it refused would show in its record.
#include <gtest/gtest.h>

#include "app/Utils.h"
#include "games/betting/BettingTestSupport.h"
#include "games/betting/GameScenePoker.h"
#include "games/betting/GameSceneXiTo.h"
#include "games/betting/RaiseOptionControl.h"
#include "session/ServerClient.h"
#include "table/model/GameIds.h"

namespace {

using betting_test::BettingTest;
using table_test::POKER;

enum class Way { Buttons, ChosenAhead };

// The seats' gold when the demo table seats them: the user's, then the four bots'.
constexpr Gold::Amount TABLE_GOLD = 500000 + 820000 + 640000 + 1500000 + 990000;

class BettingBotsTest : public BettingTest {
  protected:
    struct Played {
        int turns = 0;
        int raises = 0;
        int chosenAhead = 0;
    };

    static bool handOver() { return game()->state() != Game::State::PLAYING; }

    // The user's turns until the hand ends.
    Played playToTheFinish(const test_support::DevServer& server, Way way) {
        Played p;
        for (int step = 0; step < 60 && !handOver(); ++step) {
            const std::size_t sent = tableSends(server).size();
            if (way == Way::ChosenAhead) {
                // While a bot acts, the person taps "call any" on the panel; the call leaves by itself at the turn.
                EXPECT_TRUE(pumpUntil([] { return myTurn() || handOver() || panelLook() != "hidden"; }, 5000));
                if (!myTurn() && !handOver() && panel()->autoState == PokerFuntionsOthersTurn::AutoState::none) {
                    // The tap's frame hands over no message: a new series of bets (or the finish) coming in that
                    // very frame would drop the choice before it is read here. It comes in the next.
                    const bool open = !connection->getpauseReceiving();
                    if (open) connection->lockProcessing();
                    EXPECT_TRUE(click(panel()->f4));
                    EXPECT_EQ(panel()->autoState, PokerFuntionsOthersTurn::AutoState::callany);
                    if (open) connection->unLockProcessing();
                }
            }
            // A new series of bets drops what was chosen for the last one: the person chooses again.
            const auto chooseAgain = [way] {
                return way == Way::ChosenAhead && panelLook() != "hidden" &&
                       panel()->autoState == PokerFuntionsOthersTurn::AutoState::none;
            };
            EXPECT_TRUE(pumpUntil([&] { return myTurn() || handOver() || chooseAgain(); }, 5000))
                << "the bots answer and the turn comes back, or the hand ends";
            if (HasFailure() || handOver()) break;
            if (way == Way::ChosenAhead && myTurn() &&
                panel()->autoState == PokerFuntionsOthersTurn::AutoState::callany) {
                EXPECT_TRUE(waitForSends(server, sent + 1));
                EXPECT_EQ(tableSends(server).back(), R"({"evt":"bt"})") << "the call chosen ahead";
                EXPECT_FALSE(onTurnButtons()) << "a choice made ahead shows no turn buttons";
                ++p.chosenAhead;
            } else if (!myTurn()) {
                continue;
            } else {
                takeTurn(server, way == Way::Buttons && p.raises == 0, p);
            }
            ++p.turns;
            EXPECT_TRUE(pumpUntil([] { return !myTurn() || handOver(); }, 5000)) << "devserver takes the move";
            if (HasFailure()) break;
        }
        return p;
    }

    // One turn through the buttons: the request banner says what is owed; a raise through the panel or a call.
    void takeTurn(const test_support::DevServer& server, bool raise, Played& p) {
        const std::size_t sent = tableSends(server).size();
        ASSERT_TRUE(onTurnButtons());
        ASSERT_TRUE(betting());
        const Gold::Amount owed = betting()->maxTotalBetChipOfAPlayer() - myBets().totalBetChip;
        if (owed >= me().ag)
            EXPECT_EQ(banner(), "TẤT TAY ?");
        else if (owed < 1)
            EXPECT_EQ(banner(), "THEO hay CƯỢC ?");
        else
            EXPECT_EQ(banner(), "THEO " + Utils::formatCurrency(owed, true) + " ?");
        if (raise && owed < me().ag) {
            ASSERT_TRUE(click(me().fbtn_3));
            RaiseOptionControl& panel = *scene()->controls.raiseOptionControl;
            ASSERT_TRUE(panel.node().activeSelf());
            // Three stakes over the highest bet, as the plus button would give them.
            for (int i = 0; i < 3; ++i) panel.increaseValue();
            const Gold::Amount chosen = panel.getStakeValue();
            ASSERT_GE(chosen, game()->stake);
            ASSERT_TRUE(click(me().fbtn_3));
            ASSERT_TRUE(waitForSends(server, sent + 1));
            EXPECT_EQ(tableSends(server).back(), "{\"evt\":\"bm\", \"M\":" + std::to_string(chosen) + "}");
            ++p.raises;
            return;
        }
        ASSERT_TRUE(click(me().fbtn_2));
        ASSERT_TRUE(waitForSends(server, sent + 1));
        EXPECT_EQ(tableSends(server).back(), R"({"evt":"bt"})");
    }

    // devserver's finish: every seat's gold as it settled it, the money kept, at least one winner.
    void checkFinish(const test_support::DevServer& server) {
        const auto finishes = server.recordLinesWith({"demo_finish"});
        ASSERT_EQ(finishes.size(), 1u);
        Gold::Amount sum = 0;
        for (const auto& seat : game()->players) sum += seat->ag;
        EXPECT_EQ(sum, TABLE_GOLD) << "the pot is shared out whole: " << finishes[0];
        EXPECT_EQ(GameApplication::user().ag, me().ag);
        EXPECT_TRUE(connection->getpauseReceiving()) << "the results have their gate";
        for (const auto& line : server.recordLinesWith({"demo_refused"})) ADD_FAILURE() << line;
    }

    static test_support::DevServer::Options seeded(int seed) {
        test_support::DevServer::Options o;
        o.scenario = "demotable.json";
        o.extraArgs = {"--seed", std::to_string(seed)};
        return o;
    }
};

class PokerBotsTest : public BettingBotsTest, public ::testing::WithParamInterface<std::tuple<int, Way>> {};

TEST_P(PokerBotsTest, HandsAgainstTheBotsGoFromTheDealToTheFinishAndTheNextDeal) {
    const auto [seed, way] = GetParam();
    test_support::DevServer server(seeded(seed));
    signIn(server, "pokerbots", POKER);
    openTable();
    ASSERT_TRUE(pumpUntil([] { return game() && game()->thisPlayer && me().cards.size() == 2; }));
    auto g = std::dynamic_pointer_cast<GamePoker>(game());
    ASSERT_TRUE(g) << "the Poker table model";
    ASSERT_EQ(g->players.size(), 5u);
    ASSERT_TRUE(g->dealer);
    EXPECT_EQ(g->dealer->text_name->plainText().rfind("(D)", 0), 0u);
    // The blinds the client posted from the dealer's name are the ones devserver took.
    const std::size_t d =
        static_cast<std::size_t>(std::find(g->players.begin(), g->players.end(), g->dealer) - g->players.begin());
    EXPECT_EQ(BettingSeats::of(g->players[(d + 1) % 5].get())->totalBetChip, g->stake);
    EXPECT_EQ(BettingSeats::of(g->players[(d + 2) % 5].get())->totalBetChip, 2 * g->stake);

    const Played p = playToTheFinish(server, way);
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(g->state(), Game::State::WAITING) << "the hand ends";
    // On these deals the user has turns: one raise through the panel, or calls that leave by themselves.
    EXPECT_GT(p.turns, 0);
    EXPECT_EQ(p.raises, way == Way::Buttons ? 1 : 0);
    if (way == Way::ChosenAhead) {
        EXPECT_GT(p.chosenAhead, 0);
    }
    checkFinish(server);
    int winners = 0;
    for (const auto& seat : g->players) winners += badge(*seat) == "Chiến Thắng";
    EXPECT_GE(winners, 1);
    // A table whose hands start by themselves: the hand's end un-readies nobody and offers no ready button.
    for (const auto& seat : g->players) EXPECT_TRUE(seat->isReady) << seat->name;
    EXPECT_EQ(scene()->gButtonState(), GameScene::GButton::Hidden);

    // devserver deals the next hand at once; the client holds it for the 3 s of the results (0.8 s of which have
    // gone by when the table says the hand is over).
    ASSERT_TRUE(session_test::eventually([&] { return connection->queuedPackets() >= 1; }, 2000));
    advance(2.0);
    EXPECT_EQ(g->state(), Game::State::WAITING);
    EXPECT_TRUE(connection->getpauseReceiving());
    advance(0.3);
    ASSERT_TRUE(pumpUntil([] { return game()->state() == Game::State::PLAYING && me().cards.size() == 2; }));
    EXPECT_EQ(server.recordLinesWith({"demo_deal"}).size(), 2u);
    for (const auto& s : tableSends(server)) EXPECT_EQ(s.find("ready"), std::string::npos) << s;
}

INSTANTIATE_TEST_SUITE_P(Deals, PokerBotsTest,
                         ::testing::Combine(::testing::Values(1, 2, 7, 11, 23),
                                            ::testing::Values(Way::Buttons, Way::ChosenAhead)),
                         [](const ::testing::TestParamInfo<std::tuple<int, Way>>& info) {
                             return std::string(std::get<1>(info.param) == Way::Buttons ? "Buttons" : "ChosenAhead") +
                                    "Seed" + std::to_string(std::get<0>(info.param));
                         });

class XiToBotsTest : public BettingBotsTest, public ::testing::WithParamInterface<int> {};

TEST_P(XiToBotsTest, HandsAgainstTheBotsGoFromTheFaceUpChoiceToTheFinishAndTheNextDeal) {
    test_support::DevServer server(seeded(GetParam()));
    signIn(server, "xitobots", GAME_ID_XITO);
    openTable();
    ASSERT_TRUE(pumpUntil([] { return game() && game()->thisPlayer && me().cards.size() == 2; }));
    auto g = std::dynamic_pointer_cast<GameXiTo>(game());
    ASSERT_TRUE(g) << "the Xi To table model";
    ASSERT_EQ(g->players.size(), 5u);
    // Once the deal has landed, the user shows the card a person would: the higher of the two.
    advance(0.85);
    EXPECT_EQ(banner(), "Chọn một cây bài");
    advance(1.2);
    const auto& cards = me().cards;
    const std::size_t higher =
        cards[0]->card.N * 8 + cards[0]->card.S > cards[1]->card.N * 8 + cards[1]->card.S ? 0 : 1;
    const int shown = cards[higher]->card.encode_xito();
    ASSERT_TRUE(engine::testing::click(*cards[higher]->rectTransform()));
    ASSERT_TRUE(waitForSends(server, 1));
    EXPECT_EQ(tableSends(server).back(), "{\"evt\":\"fc\", \"C\":" + std::to_string(shown) + "}");
    advance(1.0);  // the deal's gate

    playToTheFinish(server, Way::Buttons);
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(g->state(), Game::State::WAITING) << "the hand ends";
    checkFinish(server);

    // The next hand after the results' 4 s (0.8 s of which have gone by when the table says the hand is over).
    ASSERT_TRUE(session_test::eventually([&] { return connection->queuedPackets() >= 1; }, 2000));
    advance(3.0);
    EXPECT_EQ(g->state(), Game::State::WAITING);
    advance(0.3);
    ASSERT_TRUE(pumpUntil([] { return game()->state() == Game::State::PLAYING && me().cards.size() == 2; }));
    EXPECT_EQ(server.recordLinesWith({"demo_deal"}).size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Deals, XiToBotsTest, ::testing::Values(1, 2, 7, 11, 23));

// Lieng and 9K: the ante, the dealer's turn first (9K: the third card and a second series), a hand to the finish
// through the buttons, and the next deal after the 4 s of the results without a ready request.
struct Member {
    const char* account;
    int game;
    std::size_t cards;  // the user's cards dealt by "lc"
    const char* name;
};

class MemberBotsTest : public BettingBotsTest, public ::testing::WithParamInterface<std::tuple<Member, int>> {};

TEST_P(MemberBotsTest, AHandAgainstTheBotsFromTheAnteToTheFinishAndTheNextDeal) {
    const auto [member, seed] = GetParam();
    test_support::DevServer server(seeded(seed));
    signIn(server, member.account, member.game);
    openTable();
    const std::size_t cards = member.cards;
    ASSERT_TRUE(pumpUntil([cards] { return game() && game()->thisPlayer && me().cards.size() == cards; }));
    auto g = betting();
    ASSERT_TRUE(g);
    ASSERT_EQ(g->players.size(), 5u);
    advance(0.85);
    // The ante is in (the bots' bets may already be on top of it).
    for (const auto& seat : g->players)
        EXPECT_GE(BettingSeats::of(seat.get())->totalBetChip, g->stake) << seat->name << "'s ante";

    playToTheFinish(server, Way::Buttons);
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(g->state(), Game::State::WAITING) << "the hand ends";
    checkFinish(server);
    for (const auto& seat : g->players) EXPECT_TRUE(seat->isReady) << seat->name;

    ASSERT_TRUE(session_test::eventually([&] { return connection->queuedPackets() >= 1; }, 2000));
    advance(3.0);
    EXPECT_EQ(g->state(), Game::State::WAITING) << "the results have their 4 s";
    advance(0.3);
    ASSERT_TRUE(pumpUntil([cards] { return game()->state() == Game::State::PLAYING && me().cards.size() == cards; }));
    EXPECT_EQ(server.recordLinesWith({"demo_deal"}).size(), 2u);
    for (const auto& s : tableSends(server)) EXPECT_EQ(s.find("ready"), std::string::npos) << s;
}

INSTANTIATE_TEST_SUITE_P(Deals, MemberBotsTest,
                         ::testing::Combine(::testing::Values(Member{"liengbots", GAME_ID_LIENG, 3, "Lieng"},
                                                              Member{"ninekbots", GAME_ID_9K, 2, "NineK"}),
                                            ::testing::Values(1, 7, 23)),
                         [](const ::testing::TestParamInfo<std::tuple<Member, int>>& info) {
                             return std::string(std::get<0>(info.param).name) + "Seed" +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace
