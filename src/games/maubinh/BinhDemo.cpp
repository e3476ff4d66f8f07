#include "games/maubinh/BinhDemo.h"

#include "app/GameApplication.h"
#include "json/JSONNode.h"
#include "table/GameScene.h"
#include "table/rules/Card.h"
#include "table/scene/DemoMessages.h"

namespace {

// The deal's gate, and a little more.
constexpr float AFTER_DEAL = 1.2f;
constexpr int JACKPOT = 48'750'000;

const std::vector<DemoSeat> SEATS = {
    {BinhDemo::USER, 1'250'000, 1}, {"Quốc Bảo", 2'450'000, 3}, {"Lan Anh", 3'400'000, 2}, {"Thu Hà", 860'000, 0}};

// front 5 5 K, middle J J 9 9 3, back Q Q Q 7 7
const std::vector<int> USER_HAND = {4, 43, 25, 8, 34, 23, 49, 28, 11, 24, 37, 19, 45};
// front 8 8 2, middle a straight 3..7, back a heart flush
const std::vector<int> BAO_HAND = {7, 20, 27, 15, 29, 17, 5, 32, 40, 42, 47, 48, 51};
// three aces in front: fouled
const std::vector<int> LAN_HAND = {13, 26, 39, 1, 2, 22, 35, 31, 3, 18, 33, 10, 38};
// 2 .. A: a dragon
const std::vector<int> HA_HAND = {14, 41, 16, 30, 44, 6, 46, 21, 9, 36, 50, 12, 52};

std::string named(const char* evt, const char* name) {
    return JSONNode::object().add("evt", evt).add("Name", name).toChannelText();
}

JSONNode result(const char* name, int money, int special, bool fouled, int gold, const std::vector<int>& hand) {
    return JSONNode::object()
        .add("N", name)
        .add("M", money)
        .add("MB", special)
        .add("BL", fouled)
        .add("AG", gold)
        .add("D", 0)
        .add("ArrCard", DemoMessages::codes(hand));
}

void registerDemo(const char* name, BinhDemo::Kind kind) {
    ScriptedTable::registerScene(name, [kind] { return BinhDemo::script(kind); });
}

}  // namespace

void BinhDemo::registerScenes() {
    registerDemo("binh-arrange", Kind::Arrange);
    registerDemo("binh-showdown", Kind::Showdown);
}

std::vector<std::string> BinhDemo::table() {
    return {DemoMessages::snapshot(8, 2000, SEATS)};
}

std::string BinhDemo::deal() {
    return DemoMessages::withData("lc", DemoMessages::codes(USER_HAND));
}

std::vector<std::string> BinhDemo::afterDeal(Kind kind) {
    if (kind == Kind::Arrange) return {named("fsc", "Quốc Bảo"), named("fsc", "Thu Hà")};
    JSONNode list = JSONNode::array();
    list.append(result(USER, -4000, 0, false, 1'246'000, USER_HAND));
    list.append(result("Quốc Bảo", 2000, 0, false, 2'452'000, BAO_HAND));
    list.append(result("Lan Anh", -12000, 0, true, 3'388'000, LAN_HAND));
    list.append(result("Thu Hà", 14000, 14, false, 874'000, HA_HAND));
    return {DemoMessages::withData("finish", std::move(list))};
}

DemoScript BinhDemo::script(Kind kind) {
    DemoScript script{GAME_ID_BINH, USER, DemoScript::at(table())};
    script.steps.push_back({0, deal(), [] {
                                // The service's answer to the jackpot request the deal sent.
                                if (GameScene* scene = GameApplication::gameScene()) scene->updateMoneyJackpot(JACKPOT);
                            }});
    const auto after = afterDeal(kind);
    for (std::size_t i = 0; i < after.size(); ++i) script.steps.push_back({i == 0 ? AFTER_DEAL : 0, after[i], {}});
    return script;
}
