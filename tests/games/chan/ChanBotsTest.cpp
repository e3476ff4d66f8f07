// The demo's Chan table against devserver's bots (chan.json, accounts chanbots and chanbots2 on two seeds), the
// user playing through the panel as a person would: discard a card that pairs nothing, eat what pairs, else draw,
// keep a drawn card that pairs, else pass, and declare when the hand is won. Every hand ends with its result or
// level, no move of the user is refused, and the seats' gold is what devserver's result gives.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/testing/TestInput.h"
#include "games/chan/ChanTestSupport.h"
#include "session/User.h"

namespace {

using chan_test::CHAN;

class ChanBots : public chan_test::ChanTest {
  protected:
    // The user's hand card that pairs with `code` (one rank), or none.
    static std::shared_ptr<CardChanView> partnerOf(int code) {
        const CardChan wanted = CardChan::decode(code);
        for (const auto& c : me().chan_cards)
            if (c->card.N == wanted.N) return c;
        return nullptr;
    }
    // The card of the table that the user may take now: the one that came onto the table last.
    static int offered() { return chan().lastCardChan ? chan().lastCardChan->card.code : 0; }
    static std::shared_ptr<CardChanView> loneCard() {
        const auto& hand = me().chan_cards;
        for (const auto& c : hand) {
            int same = 0;
            for (const auto& d : hand) same += d->card.N == c->card.N;
            if (same == 1) return c;
        }
        return hand.empty() ? nullptr : hand.back();
    }
    void choose(const std::shared_ptr<CardChanView>& card) {
        if (card && !card->isSelected()) card->rectTransform()->get<engine::Button>()->invoke();
    }
    void playAHand(const char* account);
    // One step of the user: what the panel offers, as the tactic above says. True when something was pressed.
    bool move() {
        const std::string b = buttons();
        if (b == "D") {
            choose(loneCard());
            return engine::testing::click(panel().btnDanh->node());
        }
        if (b == "BA" || b == "AP") {
            if (auto partner = partnerOf(offered())) {
                choose(partner);
                return engine::testing::click(panel().btnAn->node());
            }
            return engine::testing::click(b == "BA" ? panel().btnBoc->node() : panel().btnDuoi->node());
        }
        if (shown(panel().btnxuong)) return engine::testing::click(panel().btnxuong->node());
        return false;
    }
};

void ChanBots::playAHand(const char* account) {
    test_support::DevServer server("chan.json");
    signIn(server, account, CHAN);
    openTable();
    int pressed = 0;
    // Game time runs in small steps so that the table's gates open; real time lets devserver answer.
    for (int i = 0; i < 4000 && routed("\"evt\":\"kg\"") + routed("\"evt\":\"fbc\"") == 0; ++i) {
        const std::string before = buttons();
        if (move()) {
            ++pressed;
            // The panel changes with devserver's answer; until then nothing is pressed again.
            for (int j = 0; j < 200 && buttons() == before && !shown(panel().xuongu_panel); ++j) {
                session_test::eventually([&] { return connection->queuedPackets() > 0; }, 20);
                advance(0.05);
            }
            if (before.empty()) break;  // the declaration, answered by the result
        } else {
            // Nothing to press: the deal or a bot's move is on its way from devserver, in real time. Without this
            // wait a loaded machine ran the whole loop's game time before the first packet came.
            session_test::eventually([&] { return connection->queuedPackets() > 0; }, 20);
        }
        advance(0.05);
    }
    for (int i = 0; i < 200 && routed("\"evt\":\"kg\"") + routed("\"evt\":\"fbc\"") == 0; ++i) {
        session_test::eventually([&] { return connection->queuedPackets() > 0; }, 20);
        advance(0.05);
    }
    EXPECT_GT(pressed, 0);
    ASSERT_GT(routed("\"evt\":\"kg\"") + routed("\"evt\":\"fbc\""), 0) << "the hand ended";
    for (const auto& line : server.recordLinesWith({"demo_refused"})) ADD_FAILURE() << line;
    if (routed("\"evt\":\"kg\"") > 0) {
        EXPECT_EQ(GameApplication::user().ag, me().ag);
    }
}

TEST_F(ChanBots, AHandOnTheFirstSeedIsPlayedThroughThePanelToItsEnd) {
    playAHand("chanbots");
}

TEST_F(ChanBots, AHandOnTheSecondSeedIsPlayedThroughThePanelToItsEnd) {
    playAHand("chanbots2");
}

}  // namespace
