// The demo's table against devserver's bots, the user playing through the buttons as a person would: the seats and
// the deal, every turn answered with the play the table suggests (the lowest card on a lead, a pass when nothing
// beats), the bots' answers, the finish with its results, and the next hand dealt once the results have had their
// 3 s. devserver checks every play by its own rules: a suggestion it refused would stall the hand here.
#include <gtest/gtest.h>

#include <algorithm>

#include "games/shedding/GameTienLen.h"
#include "games/shedding/SheddingSeat.h"
#include "games/shedding/SheddingTestSupport.h"
#include "session/ServerClient.h"
#include "table/rules/CardUtils.h"

namespace {

using shedding_test::SheddingTest;
using table_test::TIEN_LEN;

class TienLenBotsTest : public SheddingTest {
  protected:
    static int strength(const Card& c) { return (c.N - 3) * 4 + c.S - 1; }

    static CardUtils::Cards handCards() {
        CardUtils::Cards out;
        for (const auto& view : me().cards) out.push_back(view->card);
        return out;
    }

    // Every turn of the user until the hand ends; returns the number of turns taken.
    int playToTheFinish(const test_support::DevServer& server) {
        int turns = 0;
        for (; turns < 80; ++turns) {
            EXPECT_TRUE(pumpUntil([] { return myTurn() || game()->state() == Game::State::WAITING; }))
                << "the bots answer and the turn comes back, or the hand ends";
            if (game()->state() == Game::State::WAITING) break;
            takeTurn(server);
            if (HasFailure()) break;
        }
        return turns;
    }

    // One turn of the user: what the buttons offer, as a person takes it. Returns the sends it made (0 or 1).
    void takeTurn(const test_support::DevServer& server) {
        const std::size_t sent = tableSends(server).size();
        const CardUtils::Cards onTable = game()->lastCards;
        const CardUtils::Cards hand = handCards();
        if (hand.empty()) {
            // The user went out and the others passed: the turn comes back for the moment before the finish.
            ASSERT_TRUE(pumpUntil([] { return game()->state() != Game::State::PLAYING; }));
            return;
        }
        if (hand.size() < onTable.size()) {
            // Too few cards to answer: the play button is gone and the pass leaves by itself.
            EXPECT_FALSE(shown(me().fbtn_3));
            advance(SheddingSeating::AUTO_PASS_SECONDS + 0.1);
            ASSERT_TRUE(waitForSends(server, sent + 1));
            EXPECT_EQ(tableSends(server).back(), R"({"evt":"cc"})");
            ASSERT_TRUE(pumpUntil([] { return !myTurn() || game()->state() != Game::State::PLAYING; }));
            return;
        }
        if (onTable.empty()) {
            // Nothing is suggested on a lead: the person leads the lowest pair, else the lowest card.
            EXPECT_FALSE(shown(me().fbtn_1)) << "a lead cannot be passed";
            CardUtils::Cards order = hand;
            std::sort(order.begin(), order.end(),
                      [](const Card& a, const Card& b) { return strength(a) < strength(b); });
            std::size_t lead = 0;
            while (lead + 1 < order.size() && order[lead].N != order[lead + 1].N) ++lead;
            if (lead + 1 < order.size()) {
                ASSERT_TRUE(tapCard(order[lead].encode_tienlen()));
                ASSERT_TRUE(tapCard(order[lead + 1].encode_tienlen()));
            } else {
                ASSERT_TRUE(tapCard(order.front().encode_tienlen()));
            }
        } else {
            const CardUtils::Cards suggested = CardUtils::getRecommendCardsTienLen(onTable, hand);
            if (suggested.empty()) {
                EXPECT_TRUE(blinking(me().fbtn_1)) << "nothing beats the table: the pass button points";
                ASSERT_TRUE(click(me().fbtn_1));
                ASSERT_TRUE(waitForSends(server, sent + 1));
                EXPECT_EQ(tableSends(server).back(), R"({"evt":"cc"})");
                ASSERT_TRUE(pumpUntil([] { return !myTurn() || game()->state() != Game::State::PLAYING; }));
                return;
            }
            // A single that is not a two is suggested without being lifted: the person lifts it.
            const bool lifted =
                std::any_of(me().cards.begin(), me().cards.end(), [](const auto& view) { return view->isSelected(); });
            if (!lifted) {
                for (const Card& c : suggested) ASSERT_TRUE(tapCard(c.encode_tienlen()));
            }
        }
        const std::size_t before = me().cards.size();
        ASSERT_TRUE(click(me().fbtn_3));
        ASSERT_TRUE(waitForSends(server, sent + 1));
        EXPECT_EQ(tableSends(server).back().rfind(R"({"evt":"dc", "Arr":[)", 0), 0u) << tableSends(server).back();
        // The cards leave the hand when devserver's play comes back (a refused play would leave them there).
        ASSERT_TRUE(pumpUntil([&] { return me().cards.size() < before; }))
            << "devserver took " << tableSends(server).back() << " on " << played();
    }
};

TEST_F(TienLenBotsTest, AHandAgainstTheBotsFromTheDealToTheFinishAndTheNextDeal) {
    test_support::DevServer server("demotable.json");
    signIn(server, "bots", TIEN_LEN);
    openTable();
    ASSERT_TRUE(pumpUntil([] { return game() && game()->thisPlayer && me().cards.size() == 13; }));
    auto g = game();
    ASSERT_TRUE(std::dynamic_pointer_cast<GameTienLen>(g));
    ASSERT_EQ(g->players.size(), 4u);
    // The user sits third of four: the next seat, Thu Hà, is at the right, the bots before it round the table.
    EXPECT_EQ(g->getViewIndexOfPlayer(*other("Thu Hà")), 1);
    EXPECT_EQ(g->getViewIndexOfPlayer(*other("Lan Anh")), 2);
    EXPECT_EQ(g->getViewIndexOfPlayer(*other("Quốc Bảo")), 3);
    for (const char* name : {"Lan Anh", "Quốc Bảo", "Thu Hà"}) ASSERT_TRUE(other(name)->cardTransform) << name;
    advance(1.8);  // the deal's last card has landed

    EXPECT_GT(playToTheFinish(server), 0);
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(game()->state(), Game::State::WAITING) << "the hand ends";

    // The finish: one winner, the others lost; the user's gold is the table's, every pile as the results say.
    int winners = 0;
    for (const auto& seat : g->players) {
        const std::string b = badge(*seat);
        EXPECT_TRUE(b == "Chiến Thắng" || b == "Thua") << seat->name << ": " << b;
        if (b == "Chiến Thắng") ++winners;
    }
    EXPECT_EQ(winners, 1);
    EXPECT_EQ(GameApplication::user().ag, me().ag);
    EXPECT_TRUE(connection->getpauseReceiving()) << "the results have their 3 s";

    // devserver deals the next hand at once; the client holds it for the 3 s of the results.
    ASSERT_TRUE(session_test::eventually([&] { return connection->queuedPackets() >= 4; }, 2000));
    advance(2.8);
    EXPECT_EQ(game()->state(), Game::State::WAITING);
    advance(0.3);
    ASSERT_TRUE(pumpUntil([] { return game()->state() == Game::State::PLAYING && me().cards.size() == 13; }));
    for (const auto& line : server.recordLinesWith({"demo_refused"})) ADD_FAILURE() << line;
    EXPECT_EQ(server.recordLinesWith({"demo_deal"}).size(), 2u);
}

// Other deals, each played to its finish by the suggestions: devserver refuses none of them. Among them hands whose
// winner's last cards are beaten by the user, or passed round to the user, before the finish.
class TienLenBotsSeedTest : public TienLenBotsTest, public ::testing::WithParamInterface<int> {};

TEST_P(TienLenBotsSeedTest, EverySuggestedPlayIsTakenToTheFinish) {
    test_support::DevServer::Options o;
    o.scenario = "demotable.json";
    o.extraArgs = {"--seed", std::to_string(GetParam())};
    test_support::DevServer server(o);
    signIn(server, "bots", TIEN_LEN);
    openTable();
    ASSERT_TRUE(pumpUntil([] { return game() && game()->thisPlayer && me().cards.size() == 13; }));
    advance(1.8);
    playToTheFinish(server);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(game()->state(), Game::State::WAITING);
    EXPECT_TRUE(server.recordLinesWith({"demo_refused"}).empty());
    EXPECT_EQ(server.recordLinesWith({"demo_finish"}).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Deals, TienLenBotsSeedTest, ::testing::Values(1, 2, 3, 6, 34, 61, 71, 80, 87, 106, 108, 229));

}  // namespace
