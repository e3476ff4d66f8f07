// A seat's gold at every one of the eleven tables reads whole from the table snapshot and from the hand's result,
// whatever the server writes: a number as a string, a number past the 64-bit end (the end, never 0), a negative
// balance (0). Each family reads its own result document, so each is fed its own.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "base/Gold.h"
#include "session/GameType.h"
#include "session/routing/TableMessageRouter.h"
#include "table/TableTestSupport.h"
#include "table/model/GameIds.h"

namespace {

// A table's deal and its result document, "$AG" standing for the user's gold after the hand.
struct Table {
    int gameId;
    const char* deal;    // a table message, or nullptr
    const char* result;  // the table message that ends the hand
};

void PrintTo(const Table& table, std::ostream* os) {
    *os << "game " << table.gameId;
}

std::string with(std::string text, const std::string& value) {
    for (auto at = text.find("$AG"); at != std::string::npos; at = text.find("$AG", at + value.size()))
        text.replace(at, 3, value);
    return text;
}

const char* const SHEDDING_DEAL = R"({"evt":"lc","Arr":[1,14,28,52],"NName":"lan"})";
const char* const SHEDDING_RESULT =
    R"({"evt":"finish","data":"[{\"N\":\"me\",\"M\":1000,\"AG\":$AG},{\"N\":\"lan\",\"M\":-1000,\"AG\":1}]"})";
const char* const BETTING_DEAL = R"({"evt":"lc","Arr":"[1,27]","Dealer":"lan"})";
const char* const BETTING_RESULT =
    R"({"evt":"finish","data":"[{\"N\":\"me\",\"M\":2000,\"AG\":$AG,\"S\":2,\"ArrCard\":[1,27],\"ArrWin\":[]},)"
    R"({\"N\":\"lan\",\"M\":-2000,\"AG\":1,\"S\":1,\"ArrCard\":[3,9],\"ArrWin\":[]}]"})";

const Table TABLES[] = {
    {GameType::TIENLEN, SHEDDING_DEAL, SHEDDING_RESULT},
    {GameType::SAM, SHEDDING_DEAL, SHEDDING_RESULT},
    {GameType::POKER, BETTING_DEAL, BETTING_RESULT},
    {GameType::LIENG, BETTING_DEAL, BETTING_RESULT},
    {GameType::G9K, BETTING_DEAL, BETTING_RESULT},
    {GameType::XITO, R"({"evt":"lc","data":"[6,14]"})", BETTING_RESULT},
    {GameType::BINH, R"({"evt":"lc","data":"[1,14,27,40,2,15,28,41,3,16,29,42,5]"})",
     R"({"evt":"finish","data":"[{\"N\":\"me\",\"M\":-1000,\"AG\":$AG,\"MB\":0,\"BL\":false,\"D\":0,)"
     R"(\"ArrCard\":[1,14,27,40,2,15,28,41,3,16,29,42,5]},{\"N\":\"lan\",\"M\":1000,\"AG\":1,\"MB\":0,\"BL\":false,)"
     R"(\"D\":0,\"ArrCard\":[4,17,30,43,6,19,32,45,7,20,33,46,8]}]"})"},
    {GameType::XOCDIA, nullptr,
     R"({"evt":"finish","result":3,"data":"[{\"N\":\"me\",\"M\":1000,\"AG\":$AG},{\"N\":\"lan\",\"M\":-1000,\"AG\":1}]"})"},
    {GameType::TALA, R"({"evt":"lc","Arr":[1,14,27,40,2,15,28,41,3,16],"NName":"me"})",
     R"({"evt":"finish","data":"[{\"N\":\"me\",\"M\":2000,\"V\":1,\"AG\":$AG,\"D\":0,\"ArrCard\":[]},)"
     R"({\"N\":\"lan\",\"M\":-2000,\"V\":5,\"AG\":1,\"D\":1,\"ArrCard\":[3,9,4]}]"})"},
    {GameType::DUMMY, R"({"evt":"lc","Arr":[43,44,8,21,38,15,10],"NName":"me"})",
     R"({"evt":"finish","data":"[{\"N\":\"me\",\"M\":300,\"V\":1,\"AG\":$AG,\"MD\":30,\"MF\":0,\"MB\":0,\"ArrC\":[],)"
     R"(\"ArrD\":[],\"ArrBT\":[],\"ArrBM\":[]},{\"N\":\"lan\",\"M\":-300,\"V\":0,\"AG\":1,\"MD\":0,\"MF\":0,\"MB\":0,)"
     R"(\"ArrC\":[],\"ArrD\":[],\"ArrBT\":[],\"ArrBM\":[]}]"})"},
    // Chan's hand ends with the winner's declaration, which carries every seat's new gold.
    {GameType::CHAN, nullptr,
     R"({"evt":"kg","data":"{\"N\":\"me\",\"M\":12,\"C\":\"Xuông\",\"CE\":\"Thông\",\"G\":0,)"
     R"(\"ArrMark\":[{\"N\":\"me\",\"A\":$AG},{\"N\":\"lan\",\"A\":1}]}"})"},
};

// What the server writes for the user's gold, and the gold the seat then holds.
struct Gold64 {
    const char* json;
    Gold::Amount gold;
};
const Gold64 VALUES[] = {
    {"5500000000", 5'500'000'000},
    {"\\\"5500000000\\\"", 5'500'000'000},
    {"99999999999999999999", Gold::MAX},
    {"-5", 0},
};

class TableAmounts : public table_test::TableTest, public ::testing::WithParamInterface<Table> {
  protected:
    void SetUp() override {
        TableTest::SetUp();
        GameApplication::DEBUG_ON = true;  // no server: the watchdog stays out of it
    }
    void TearDown() override {
        GameApplication::DEBUG_ON = false;
        TableTest::TearDown();
    }
    void inject(const std::string& text) { TableMessageRouter::inject(GetParam().gameId, text); }
    void advance(double seconds) { frames(static_cast<int>(seconds / engine::Time::FIXED_DELTA + 0.5)); }
};

TEST_P(TableAmounts, TheSeatsGoldReadsWholeFromTheSnapshotAndTheResult) {
    const Table& table = GetParam();
    for (const Gold64& value : VALUES) {
        offlineTable(table.gameId, "me");
        openTable();
        inject(with(R"({"evt":"stable","data":"{\"N\":\"B\",\"M\":1000,\"Id\":3,\"T\":1,\"AG\":10,\"V\":0,\"ArrP\":[)"
                    R"({\"N\":\"me\",\"AG\":$AG,\"isStart\":true},{\"N\":\"lan\",\"AG\":400000,\"isStart\":true}]}"})",
                    value.json));
        auto g = game();
        ASSERT_TRUE(g && g->thisPlayer) << table.gameId;
        EXPECT_EQ(g->thisPlayer->ag, value.gold) << table.gameId << " snapshot " << value.json;
        // A hand, and its result: the user's new gold.
        g->thisPlayer->ag = 1;
        if (table.deal) inject(table.deal);
        advance(1);
        inject(with(table.result, value.json));
        advance(15);
        ASSERT_TRUE(game() && game()->thisPlayer) << table.gameId;
        EXPECT_EQ(game()->thisPlayer->ag, value.gold) << table.gameId << " result " << value.json;
    }
}

INSTANTIATE_TEST_SUITE_P(Games, TableAmounts, ::testing::ValuesIn(TABLES),
                         [](const ::testing::TestParamInfo<Table>& info) {
                             return "Game" + std::to_string(info.param.gameId);
                         });

// The Mau Binh jackpot's fee past 2^31 is taken whole from the user's seat.
class MauBinhFee : public table_test::TableTest {};

TEST_F(MauBinhFee, TheJackpotFeePast32BitsIsTakenWhole) {
    offlineTable(GameType::BINH, "me");
    openTable();
    const auto inject = [](const std::string& text) { TableMessageRouter::inject(GameType::BINH, text); };
    inject(R"({"evt":"stable","data":"{\"N\":\"B\",\"M\":1000,\"Id\":3,\"T\":1,\"AG\":10,\"V\":0,\"ArrP\":[)"
           R"({\"N\":\"me\",\"AG\":5000000000,\"isStart\":true}]}"})");
    ASSERT_TRUE(game() && game()->thisPlayer);
    inject(R"({"evt":"jackpotG","G":3000000000})");
    EXPECT_EQ(game()->thisPlayer->ag, 2'000'000'000);
    inject(R"({"evt":"jackpotG","G":"2147483648"})");
    EXPECT_EQ(game()->thisPlayer->ag, 2'000'000'000 - 2'147'483'648LL);
}

}  // namespace
