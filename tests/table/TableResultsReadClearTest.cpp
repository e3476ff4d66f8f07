// At every one of the eleven tables the finish's result amounts stand clear of the seats' names and gold, at 1280x720
// and in a taller window, while they show and as they rise; and when the next hand is dealt the last hand's badges
// and amounts are gone from every seat.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/testing/Sight.h"
#include "json/JSONNode.h"
#include "session/routing/TableMessageRouter.h"
#include "support/Windows.h"
#include "table/TableTestSupport.h"
#include "table/model/GameIds.h"

namespace {

const char* const THIRTEEN = "[1,14,27,40,2,15,28,41,3,16,29,42,5]";

// One table: its game, the messages that deal a hand, and the finish that ends it with gains and losses (the
// server's own documents, "data" as a string where the server sends one).
struct Table {
    const char* name;
    int game;
    std::string deal;
    std::string finish;
    const char* snapshotExtra = "";  // fields of the table record a game's snapshot carries
    bool seatAmounts = true;         // the seats show their amounts (Dummy's finish panel shows them instead)
};

std::string data(const std::string& evt, const std::string& document, const std::string& fields = "") {
    std::string quoted;
    for (char c : document) quoted += c == '"' ? std::string("\\\"") : std::string(1, c);
    return "{\"evt\":\"" + evt + "\"" + fields + ",\"data\":\"" + quoted + "\"}";
}

// The four seats' results: the user and lan win, minh and hoa lose; `extra` the game's own fields of each.
std::string results(const std::string& extra) {
    std::string out = "[";
    const std::pair<const char*, int> seats[] = {{"me", 2000}, {"lan", 1000}, {"minh", -1500}, {"hoa", -1500}};
    for (const auto& [name, change] : seats)
        out += std::string(out.size() > 1 ? "," : "") + "{\"N\":\"" + name + "\",\"M\":" + std::to_string(change) +
               ",\"AG\":" + std::to_string(500000 + change) + extra + "}";
    return out + "]";
}

const std::vector<Table>& tables() {
    static const std::vector<Table> all = {
        {"TienLen", GAME_ID_TIENLEN, R"({"evt":"lc","Arr":)" + std::string(THIRTEEN) + R"(,"NName":"lan"})",
         data("finish", results(R"(,"MB":0,"BL":false,"D":0,"ArrCard":[4,17,30])"))},
        {"Sam", GAME_ID_SAM, R"({"evt":"lc","Arr":[1,14,27,40,2,15,28,41,3,16],"NName":"lan"})",
         data("finish", results(R"(,"MB":0,"BL":false,"D":0,"ArrCard":[4,17,30])"))},
        {"MauBinh", GAME_ID_BINH, data("lc", THIRTEEN),
         data("finish", results(R"(,"MB":0,"BL":false,"D":0,"ArrCard":)" + std::string(THIRTEEN)))},
        {"TaLa", GameType::TALA, R"({"evt":"lc","Arr":[1,14,27,40,2,15,28,41,3],"NName":"lan"})",
         data("finish", results(R"(,"V":1,"D":0,"ArrCard":[3,9,4])"))},
        {"Dummy", GameType::DUMMY, R"({"evt":"lc","Arr":[43,44,8,21,38,15,10],"NName":"lan"})",
         data("finish", results(R"(,"V":1,"MD":30,"MF":-15,"MB":0,"ArrC":[],"ArrD":[1,2,3],"ArrBT":[],"ArrBM":[])")),
         "", false},
        {"Chan", GameType::CHAN,
         R"({"evt":"lc","N":"lan","NN":"me","C":54,"Arr":[1,5,9,13,17,21,25,29,33,37,41,45,49,53,57,61,65,69,73]})",
         data("kg", R"({"N":"me","M":12,"C":"Xuông","CE":"Thông","G":2,"ArrMark":[{"N":"me","A":502000},)"
                    R"({"N":"lan","A":501000},{"N":"minh","A":498500},{"N":"hoa","A":498500}]})"),
         R"(,"G":1,"F":0)"},
        {"Poker", GAME_ID_POKER, R"({"evt":"lc","Arr":"[1,27]","Dealer":"lan"})",
         data("finish", results(R"(,"S":2,"ArrCard":[1,27],"ArrWin":[1,14,27,40,5])"))},
        {"Lieng", GAME_ID_LIENG, R"({"evt":"lc","Arr":"[1,27,3]","Dealer":"lan"})",
         data("finish", results(R"(,"ArrCard":[3,9,4],"ArrWin":[])"))},
        {"NineK", GAME_ID_9K, R"({"evt":"lc","Arr":"[1,27]","Dealer":"lan"})",
         data("finish", results(R"(,"S":1101,"ArrCard":[3,9,4],"ArrWin":[])"))},
        {"XiTo", GAME_ID_XITO, data("lc", "[6,14]"), data("finish", results(R"(,"ArrCard":[6,14,3,9,4],"ArrWin":[])"))},
        {"XocDia", GameType::XOCDIA, R"({"evt":"startgame"})", data("finish", results(""), R"(,"result":3)")},
    };
    return all;
}

struct Case {
    Table table;
    test_support::Window window;
};

class TableResultsReadClear : public table_test::TableTest, public ::testing::WithParamInterface<Case> {
  protected:
    void inject(const std::string& text) { TableMessageRouter::inject(GetParam().table.game, text); }
    void advance(double seconds) {
        engine->advance(seconds, engine::Time::FIXED_DELTA);
        frames(1);
    }
    std::string snapshot() const {
        std::string seats;
        for (const char* name : {"me", "lan", "minh", "hoa"})
            seats += std::string(seats.empty() ? "" : ",") + "{\"N\":\"" + name +
                     "\",\"AG\":500000,\"VIP\":1,\"isStart\":true}";
        return data("stable", R"({"N":"B","M":1000,"Id":21,"T":0,"AG":10,"V":0)" +
                                  std::string(GetParam().table.snapshotExtra) + ",\"ArrP\":[" + seats + "]}");
    }
    // Whether the seat still shows something of the last hand's finish.
    static bool marked(const Player& seat) {
        auto shown = [](const auto& ref) { return ref && ref->activeInHierarchy(); };
        return (seat.viewControl && (shown(seat.viewControl->WinnerImage) || shown(seat.viewControl->win_mark))) ||
               (seat.text_winning && seat.text_winning->node().activeInHierarchy());
    }
    // The seats whose name or gold an amount lies on.
    static std::vector<std::string> amountsOnPlates() {
        std::vector<std::string> out;
        for (const auto& seat : game()->players) {
            std::vector<engine::Text*> plate = {seat->text_name.get()};
            if (seat->viewControl) plate.push_back(seat->viewControl->ag.get());
            for (engine::Text* label : plate) {
                if (!label) continue;
                for (const std::string& over : engine::testing::drawnOver(label->node()))
                    if (over.find("Winning") != std::string::npos)
                        out.push_back(seat->name + ": " + label->plainText());
            }
        }
        return out;
    }
};

TEST_P(TableResultsReadClear, AmountsStandOffThePlatesAndTheNextDealClearsTheMarks) {
    engine->headless()->setWindowPixels(GetParam().window.pixels);
    offlineTable(GetParam().table.game, "me");
    openTable();
    inject(snapshot());
    frames(2);
    inject(GetParam().table.deal);
    advance(4);
    inject(GetParam().table.finish);
    // Every half second from the finish until the amounts have shown for 2.5 s (a showdown first lays the hands
    // out), or 15 s.
    double shownFor = 0;
    for (double t = 0.5; t <= 15 && shownFor < 2.5; t += 0.5) {
        advance(0.5);
        bool amounts = false;
        for (const auto& seat : game()->players)
            amounts = amounts || (seat->text_winning && seat->text_winning->node().activeInHierarchy());
        if (amounts || shownFor > 0) shownFor += 0.5;
        EXPECT_EQ(amountsOnPlates(), std::vector<std::string>{}) << "at " << t << " s";
    }
    if (!GetParam().table.seatAmounts) return;
    EXPECT_GT(shownFor, 0) << "the amounts showed";
    bool anyMark = false;
    for (const auto& seat : game()->players) anyMark = anyMark || marked(*seat);
    ASSERT_TRUE(anyMark) << "the finish still shows";
    // The next hand while the marks still show: they go with its deal.
    inject(GetParam().table.deal);
    frames(2);
    for (const auto& seat : game()->players) EXPECT_FALSE(marked(*seat)) << seat->name;
}

// The table's information (one line at 9K, two elsewhere) stands clear of the gear on its plate.
TEST_P(TableResultsReadClear, TheTableInformationStandsClearOfTheGearOnItsPlate) {
    engine->headless()->setWindowPixels(GetParam().window.pixels);
    offlineTable(GetParam().table.game, "me");
    GameScene& scene = openTable();
    inject(snapshot());
    advance(2);  // a typed information line is complete
    ASSERT_TRUE(scene.textGameInfo);
    EXPECT_FALSE(scene.textGameInfo->plainText().empty());
    engine::Node* gear = scene.node().findChild("GameInfoBG/StakeIcon");
    ASSERT_TRUE(gear);
    for (const std::string& over : engine::testing::drawnOver(*gear))
        EXPECT_EQ(over.find("GameInfo"), std::string::npos) << over << ": " << scene.textGameInfo->plainText();
}

std::vector<Case> cases() {
    std::vector<Case> out;
    for (const Table& t : tables())
        for (const test_support::Window& w : test_support::WINDOWS) out.push_back({t, w});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Tables, TableResultsReadClear, ::testing::ValuesIn(cases()), [](const auto& info) {
    return std::string(info.param.table.name) + (info.param.window.pixels.y > 720 ? "Taller" : "");
});

}  // namespace
