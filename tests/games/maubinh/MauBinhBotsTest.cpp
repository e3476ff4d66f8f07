// The demo's Mau Binh table against devserver's bots (demotable.json, account binhbots), the user playing through
// the buttons as a person would: the deal, the bots' submissions, the hand laid out by "Xếp Bài" and sent by
// "So Bài", and the showdown devserver settles by its own rules: the popup's amounts add up to nothing, the user's
// seat and purse hold the gold the popup gives, and the next hand is dealt once the 13 s of the showdown are over.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/testing/TestInput.h"
#include "games/maubinh/BinhTestSupport.h"
#include "games/maubinh/BinhTexts.h"
#include "support/DevServer.h"
#include "table/seats/ThisPlayer.h"

namespace {

using binh_test::MAU_BINH;

class MauBinhBots : public binh_test::BinhTest {
  protected:
    // "-12,000" as a number.
    static long long amount(std::string text) {
        text.erase(std::remove(text.begin(), text.end(), ','), text.end());
        return std::stoll(text);
    }
};

TEST_F(MauBinhBots, AHandFromTheDealToTheShowdownAndTheNextDeal) {
    test_support::DevServer server("demotable.json");
    signIn(server, "binhbots", MAU_BINH);
    openTable();
    ASSERT_TRUE(pumpUntil([] {
        return Game::current() && Game::current()->thisPlayer && Game::current()->thisPlayer->cards.size() == 13;
    }));
    ASSERT_EQ(game()->players.size(), 4u);
    advance(1.1);  // the deal's 1 s gate
    ASSERT_TRUE(pumpUntil([&] { return routed("\"evt\":\"fsc\"") == 3; })) << "the three bots submit at once";
    ASSERT_TRUE(shown(panel().btnSoBai));

    ThisPlayer& me = *game()->thisPlayer;
    ASSERT_TRUE(engine::testing::click(*panel().btnXepBai));
    advance(0.2);
    EXPECT_FALSE(BinhTexts::fouled(me.handCards()));
    std::string sent;
    for (int c : handCodes()) sent += (sent.empty() ? "" : ", ") + std::to_string(c);
    ASSERT_TRUE(engine::testing::click(*panel().btnSoBai));
    ASSERT_TRUE(server.waitForRecord([&](const std::vector<std::string>&) {
        return !server.recordLinesWith({"fsc", sent}).empty();
    })) << sent;
    ASSERT_TRUE(pumpUntil([&] { return routed("\"evt\":\"finish\"") > 0; })) << "devserver shows the hands down";

    advance(10.1);  // the results are applied at 9 s, the popup opens at 10 s
    const auto rows = popupRows();
    ASSERT_EQ(rows.size(), 4u);
    long long total = 0, mine = 0;
    for (const auto& row : rows) {
        const std::string name = row.substr(0, row.find('|'));
        const std::string mark = row.substr(row.find('|') + 1, row.rfind('|') - row.find('|') - 1);
        total += amount(mark);
        if (name == "binhbots") mine = amount(mark);
    }
    EXPECT_EQ(total, 0) << "what one seat wins the others lose";
    EXPECT_EQ(me.ag, 500000 + mine);
    EXPECT_EQ(GameApplication::user().ag, me.ag);
    for (const auto& line : server.recordLinesWith({"demo_refused"})) ADD_FAILURE() << line;

    // devserver deals the next hand at once; the client holds it until the showdown is over.
    EXPECT_EQ(routed("\"evt\":\"lc\""), 1);
    advance(3.5);
    ASSERT_TRUE(pumpUntil([&] { return routed("\"evt\":\"lc\"") == 2; }));
    EXPECT_EQ(game()->state(), Game::State::PLAYING);
    EXPECT_EQ(server.recordLinesWith({"demo_deal"}).size(), 2u);
}

}  // namespace
