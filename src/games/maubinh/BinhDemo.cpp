#include "games/maubinh/BinhDemo.h"

#include "app/GameApplication.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "json/JSONNode.h"
#include "session/ServerClient.h"
#include "session/routing/TableMessageRouter.h"
#include "table/GameScene.h"
#include "table/rules/Card.h"
#include "table/scene/DemoSnapshot.h"
#include "table/scene/TableScene.h"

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

JSONNode codes(const std::vector<int>& list) {
    JSONNode array = JSONNode::array();
    for (int code : list) array.append(code);
    return array;
}

std::string message(const char* evt, JSONNode data) {
    return JSONNode::object().add("evt", evt).add("data", data.toChannelText()).toChannelText();
}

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
        .add("ArrCard", codes(hand));
}

void registerDemo(const char* name, BinhDemo::Kind kind) {
    engine::Scenes::add(name, [kind] {
        engine::Node::create("BinhDemo").add<BinhDemo>(kind);
        TableScene::build();
    });
}

}  // namespace

void BinhDemo::registerScenes() {
    registerDemo("binh-arrange", Kind::Arrange);
    registerDemo("binh-showdown", Kind::Showdown);
}

std::vector<std::string> BinhDemo::table() {
    return {DemoSnapshot::message(8, 2000, SEATS)};
}

std::string BinhDemo::deal() {
    return message("lc", codes(USER_HAND));
}

std::vector<std::string> BinhDemo::afterDeal(Kind kind) {
    if (kind == Kind::Arrange) return {named("fsc", "Quốc Bảo"), named("fsc", "Thu Hà")};
    JSONNode list = JSONNode::array();
    list.append(result(USER, -4000, 0, false, 1'246'000, USER_HAND));
    list.append(result("Quốc Bảo", 2000, 0, false, 2'452'000, BAO_HAND));
    list.append(result("Lan Anh", -12000, 0, true, 3'388'000, LAN_HAND));
    list.append(result("Thu Hà", 14000, 14, false, 874'000, HA_HAND));
    return {message("finish", std::move(list))};
}

void BinhDemo::awake() {
    offline_.begin(GAME_ID_BINH, USER);
}

void BinhDemo::start() {
    startRoutine(play());
}

engine::Routine BinhDemo::play() {
    co_await OfflineTable::waitForScene();
    if (!GameApplication::gameScene()) co_return;
    for (const auto& text : table()) TableMessageRouter::inject(GAME_ID_BINH, text);
    TableMessageRouter::inject(GAME_ID_BINH, deal());
    // The service's answer to the jackpot request the deal sent.
    if (GameScene* scene = GameApplication::gameScene()) scene->updateMoneyJackpot(JACKPOT);
    co_await engine::seconds(AFTER_DEAL);
    for (const auto& text : afterDeal(kind)) TableMessageRouter::inject(GAME_ID_BINH, text);
}

void BinhDemo::onDestroy() {
    offline_.end();
}
