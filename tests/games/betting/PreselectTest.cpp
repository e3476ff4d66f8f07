// The action the user chooses ahead on the pre-select panel, at the four betting tables: it acts only in the hand
// and the series of bets it was chosen in, and the panel is never offered to a user who cannot act (folded, or all
// in). The table's messages come from the test; devserver (between.json) records what the client sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/betting/BettingTestSupport.h"
#include "json/JSONNode.h"
#include "session/routing/TableMessageRouter.h"
#include "table/model/GameIds.h"

namespace {

constexpr const char* ME = "stayer";

struct Member {
    const char* name;
    int gameId;
    // The deal of a hand whose first turn is the user's when `userFirst`, else lan's; a new series of bets within
    // the hand (none at Lieng, which has one).
    std::string (*deal)(bool userFirst);
    const char* street;
};

std::string dealtBy(const char* cards, bool userFirst) {
    // Poker's first turn is the third seat after the dealer's (of three: the dealer's own); the others' the
    // dealer's.
    return std::string(R"({"evt":"lc","Arr":")") + cards + R"(","Dealer":")" + (userFirst ? ME : "lan") + R"("})";
}

const std::vector<Member>& members() {
    static const std::vector<Member> all = {
        {"Poker", GAME_ID_POKER, [](bool u) { return dealtBy("[1,27]", u); }, R"({"evt":"cc","data":"[14,40,5]"})"},
        {"Lieng", GAME_ID_LIENG, [](bool u) { return dealtBy("[1,27,40]", u); }, nullptr},
        {"NineK", GAME_ID_9K, [](bool u) { return dealtBy("[1,27]", u); }, R"({"evt":"bc","C":3})"},
        // Xi To's deal names no turn: it comes with a bet of the seat before.
        {"XiTo", GAME_ID_XITO,
         [](bool u) {
             return std::string(R"({"evt":"lc","data":"[6,14]"})") + "\n" +
                    (u ? R"({"evt":"bm","N":"lan","NN":"stayer","AG":0})"
                       : R"({"evt":"bm","N":"minh","NN":"lan","AG":0})");
         },
         R"({"evt":"dc","data":"[{\"N\":\"lan\",\"C\":7},{\"N\":\"stayer\",\"C\":22},{\"N\":\"minh\",\"C\":9}]"})"},
    };
    return all;
}

std::vector<std::string> memberNames() {
    std::vector<std::string> out;
    for (const Member& m : members()) out.push_back(m.name);
    return out;
}

class Preselect : public betting_test::BettingTest, public ::testing::WithParamInterface<std::string> {
  protected:
    const Member& member() const {
        for (const Member& m : members())
            if (m.name == GetParam()) return m;
        throw std::runtime_error("no member " + GetParam());
    }
    void inject(const std::string& lines) {
        std::size_t from = 0;
        while (from < lines.size()) {
            std::size_t end = lines.find('\n', from);
            if (end == std::string::npos) end = lines.size();
            TableMessageRouter::inject(member().gameId, lines.substr(from, end - from));
            from = end + 1;
        }
        advance(1.5);  // each message's animation and gate
    }
    // The user seated between lan and minh, a hand dealt and lan's turn.
    void sitDown() {
        server = std::make_unique<test_support::DevServer>(std::string(FERRO_SOURCE_DIR) +
                                                           "/tests/games/scenarios/between.json");
        signIn(*server, ME, member().gameId);
        openTable();
        inject(R"({"evt":"stable","data":"{\"N\":\"B\",\"M\":1000,\"Id\":12,\"T\":0,\"AG\":10,\"V\":0,\"ArrP\":[)"
               R"({\"N\":\"lan\",\"AG\":400000,\"isStart\":true},{\"N\":\"stayer\",\"AG\":500000,\"isStart\":true},)"
               R"({\"N\":\"minh\",\"AG\":300000,\"isStart\":true}]}"})");
        inject(member().deal(false));
        inject(R"({"evt":"bm","N":"lan","NN":"minh","AG":0})");
    }
    // Chooses "call any" on the panel: it would act in every mode.
    void choose() {
        ASSERT_NE(panelLook(), "hidden") << "the panel shows on another seat's turn";
        ASSERT_TRUE(click(panel()->f4));
        ASSERT_EQ(panel()->autoState, PokerFuntionsOthersTurn::AutoState::callany);
    }
    // The user's turn came and nothing went by itself: the turn buttons show, and the user's own fold is the first
    // thing the table hears from the client.
    void nothingWentByItself() {
        EXPECT_TRUE(onTurnButtons()) << "the user's turn shows its buttons";
        ASSERT_TRUE(click(me().fbtn_1));
        ASSERT_TRUE(waitForSends(*server, 1));
        EXPECT_EQ(tableSends(*server), std::vector<std::string>{R"({"evt":"bd"})"});
    }

    std::unique_ptr<test_support::DevServer> server;
};

TEST_P(Preselect, AChoiceMadeInOneHandDoesNotActInTheNext) {
    sitDown();
    choose();
    inject(R"({"evt":"finish","data":"[{\"N\":\"lan\",\"M\":0,\"AG\":400000},{\"N\":\"stayer\",\"M\":0,\"AG\":500000},)"
           R"({\"N\":\"minh\",\"M\":0,\"AG\":300000}]"})");
    advance(5);
    EXPECT_EQ(panelLook(), "hidden");
    inject(member().deal(true));
    nothingWentByItself();
}

TEST_P(Preselect, AChoiceMadeInOneSeriesOfBetsDoesNotActInTheNext) {
    if (!member().street) GTEST_SKIP() << "one series of bets a hand";
    sitDown();
    choose();
    inject(member().street);
    inject(R"({"evt":"bm","N":"minh","NN":"stayer","AG":0})");
    nothingWentByItself();
}

TEST_P(Preselect, ThePanelIsNotOfferedToAUserWhoCannotAct) {
    const struct {
        const char* name;
        const char* act;  // the user's action, and the turn to minh
    } cases[] = {
        {"folded", R"({"evt":"bd","N":"stayer","NN":"minh"})"},
        {"all in", R"({"evt":"bm","N":"stayer","NN":"minh","AG":500000})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sitDown();
        inject(c.act);
        EXPECT_EQ(panelLook(), "hidden") << "minh's turn";
        inject(R"({"evt":"bm","N":"minh","NN":"lan","AG":0})");
        EXPECT_EQ(panelLook(), "hidden") << "lan's turn";
        EXPECT_FALSE(onTurnButtons());
        server.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(BettingTables, Preselect, ::testing::ValuesIn(memberNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
