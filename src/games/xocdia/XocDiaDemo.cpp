/*
 * Scripts two demo scenes of one Xoc Dia hand from fixed data, as the channel messages a table
 * would receive. Both send a table snapshot with bets already placed, followed by three more bets;
 * the reveal scene then adds the finish message and a hold. The seat list feeds the snapshot,
 * while the results in reveal are written out by hand and must be kept in step with it.
 */
#include "games/xocdia/XocDiaDemo.h"

#include "json/JSONNode.h"
#include "table/model/GameIds.h"
#include "table/scene/DemoMessages.h"

namespace {

// The bets fly for 0.45 s; the reveal comes when they have landed. The picture holds 0.6 s into the reveal: the
// lid off, the doors lit, the paid chips on their way home.
constexpr float BEFORE_REVEAL = 0.8f;
constexpr float REVEAL_HELD_AT = 0.6f;

// One stake already on the table when the snapshot arrives; bets made after it are separate
// messages in betting.
struct Bet {
    int door;
    int amount;
};

struct Seat {
    const char* name;
    int gold;
    int vip;
    std::vector<Bet> bets;
};

// Built on the first call and shared afterwards. The gold is what the seat holds before the result
// is applied.
const std::vector<Seat>& seats() {
    static const std::vector<Seat> list = {
        {XocDiaDemo::USER, 1'250'000, 1, {{1, 120000}, {4, 30000}}},
        {"Quốc Bảo", 2'450'000, 3, {{2, 250000}, {5, 20000}}},
        {"Lan Anh", 3'400'000, 2, {{1, 330000}, {3, 20000}}},
        {"Thu Hà", 860'000, 0, {{2, 100000}}},
        {"Đức Minh", 5'120'000, 4, {{6, 200000}, {1, 50000}}},
        {"Ngọc Trâm", 640'000, 1, {{4, 20000}, {2, 130000}}},
        {"Hải Đăng", 1'980'000, 2, {{5, 100000}, {3, 30000}}},
    };
    return list;
}

void registerDemo(const char* name, XocDiaDemo::Kind kind) {
    // The kind is captured by value because the script is built later, when the scene is asked
    // for, after this call has returned.
    ScriptedTable::registerScene(name, [kind] { return XocDiaDemo::script(kind); });
}

}  // namespace

void XocDiaDemo::registerScenes() {
    registerDemo("xocdia-betting", Kind::Betting);
    registerDemo("xocdia-reveal", Kind::Reveal);
}

std::vector<std::string> XocDiaDemo::betting() {
    JSONNode list = JSONNode::array();
    for (const auto& s : seats()) {
        JSONNode bets = JSONNode::array();
        // The door goes out as quoted text and the amount as a number: "N" is "1" and "M" is
        // 120000 for the user's first bet.
        for (const auto& b : s.bets)
            bets.append(JSONNode::object().add("N", JSONNode::quoted(std::to_string(b.door))).add("M", b.amount));
        list.append(DemoMessages::seat({s.name, s.gold, s.vip})
                        .add("D", std::string(s.name) == "Đức Minh" ? 1 : 0)
                        .add("Arr", std::move(bets)));
    }
    JSONNode snapshot = JSONNode::object()
                            .add("N", "Bàn 3")
                            .add("M", 1000)
                            .add("Id", 3)
                            .add("T", 15)
                            .add("AG", 10)
                            .add("V", 0)
                            .add("S", 1)
                            .add("H", "1;3;2;6;4;1;5;2;2;3;1;6;4;4;1;2;5;3;6;1;2;4;1;")
                            .add("ArrP", std::move(list));
    // Doors and amounts are parallel lists split by semicolons: "6;4;" with "50000;20000;" puts
    // 50000 on door 6 and 20000 on door 4.
    auto bet = [](const char* name, const char* doors, const char* amounts) {
        return JSONNode::object().add("evt", "bet").add("N", name).add("Num", doors).add("M", amounts).toChannelText();
    };
    // The snapshot comes first, since the bets name seats that it brings in.
    return {DemoMessages::withData("stable", snapshot), bet(USER, "2", "230000"),
            bet("Lan Anh", "6;4;", "50000;20000;"), bet("Thu Hà", "5", "30000")};
}

std::string XocDiaDemo::reveal() {
    JSONNode results = JSONNode::array();
    // Result 5 pays doors 2 and 5.
    const std::vector<std::pair<const char*, std::pair<int, int>>> money = {
        {USER, {80000, 1'330'000}},        {"Quốc Bảo", {500000, 2'950'000}},  {"Lan Anh", {-350000, 3'050'000}},
        {"Thu Hà", {230000, 1'090'000}},   {"Đức Minh", {-250000, 4'870'000}}, {"Ngọc Trâm", {110000, 750'000}},
        {"Hải Đăng", {300000, 2'280'000}},
    };
    // "M" is the net change and "AG" the gold after it. The user wins 230000 on door 2 and loses
    // 120000 and 30000 on doors 1 and 4: 80000, taking 1250000 to 1330000.
    for (const auto& [name, m] : money)
        results.append(JSONNode::object().add("N", name).add("M", m.first).add("AG", m.second));
    // The result list travels as text inside the message, not as a nested array.
    return JSONNode::object()
        .add("evt", "finish")
        .add("result", REVEAL_RESULT)
        .add("data", results.toChannelText())
        .toChannelText();
}

DemoScript XocDiaDemo::script(Kind kind) {
    // The same chip spots and coin cells on every run.
    DemoScript script{GameType::XOCDIA, USER, DemoScript::at(betting()), 26};
    if (kind != Kind::Reveal) return script;
    script.steps.push_back({BEFORE_REVEAL, reveal(), {}});
    // This step carries no message; it only holds the scene.
    script.steps.push_back({REVEAL_HELD_AT, "", ScriptedTable::hold});
    return script;
}
