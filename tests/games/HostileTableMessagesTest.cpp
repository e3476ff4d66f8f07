// The table messages come from the game server, which is outside input. Every table event row of Tien Len, Sam, Mau
// Binh, Xoc Dia, Chan, Ta La, Dummy and the generic tables is fed hostile variants of a normal message (fields
// missing, of the wrong JSON type, cards out of range, duplicated or by the hundred, names that sit at no seat or name
// the user, gold beyond 64 bits, more results than seats) and messages out of order, on a seated table and on a dealt
// one. After each the table must still be the table scene with the user's seat drawn, nothing may have escaped as an
// exception, and a normal message must still route.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "app/scene/SuperScene.h"
#include "base/Debug.h"
#include "engine/Component.h"
#include "engine/widgets/Button.h"
#include "games/betting/BettingScene.h"
#include "games/chan/CardChanView.h"
#include "games/chan/ChanFunction.h"
#include "games/chan/ChanSeat.h"
#include "games/meld/DummyFunction.h"
#include "games/meld/GameSceneDummy.h"
#include "json/JSONNode.h"
#include "session/routing/TableMessageRouter.h"
#include "table/TableTestSupport.h"
#include "table/cards/CardView.h"
#include "table/control/GameSceneControl.h"
#include "table/model/GameIds.h"

namespace {

using table_test::TableTest;

constexpr int MAU_BINH = 8004;

JSONNode parsed(const std::string& text) {
    auto result = JSONNode::parse(text);
    if (!result) throw std::runtime_error("bad template: " + text);
    return std::move(result).node();
}

// A normal message of each row: the message's own fields, and under "data" the document the server sends as a
// string. `binhData` marks Mau Binh's deal, whose document is the hand itself.
struct Row {
    const char* evt;
    const char* fields;  // JSON object
    const char* data;    // JSON document or nullptr
    int onlyAt = 0;      // a game's own row, fed at its table alone (0: at every table)
};

const char* const HAND13 = "[1,14,27,40,2,15,28,41,3,16,29,42,5]";
constexpr int CHAN = GameType::CHAN;

const std::vector<Row>& rows() {
    static const std::vector<Row> all = {
        {"ctable", "{}",
         R"({"N":"B","M":1000,"Id":3,"T":0,"AG":10,"V":0,"ArrP":[{"N":"me","AG":500000,"isStart":true},)"
         R"({"N":"lan","AG":400000,"isStart":true}]})"},
        {"stable", "{}",
         R"({"N":"B","M":1000,"Id":3,"T":0,"AG":10,"V":0,"ArrP":[{"N":"me","AG":500000,"isStart":true},)"
         R"({"N":"lan","AG":400000,"isStart":true,"D":1},{"N":"minh","AG":300000,"isStart":true}]})"},
        {"jtable", "{}", R"({"N":"hoa","AG":1000,"OV":1,"VIP":2,"IK":0,"Av":3,"FId":0,"sIP":"1.2.3.4"})"},
        {"vtable", "{}",
         R"({"N":"B","M":1000,"Id":3,"T":5,"ArrP":[{"N":"lan","AG":400000,"A":true,"Arr":[0,0,0]},)"
         R"({"N":"minh","AG":300000,"A":false,"Arr":[0]}]})"},
        {"rjtable", "{}",
         R"({"N":"B","M":1000,"Id":3,"T":5,"ArrP":[{"N":"me","AG":500000,"A":true,"Arr":[28,52]},)"
         R"({"N":"lan","AG":400000,"A":false,"Arr":[0,0]}],"LC":[3,16],"CN":"me","CT":30})"},
        {"ltable", R"({"Name":"minh"})", nullptr},
        {"rtable", R"({"Name":"lan"})", nullptr},
        {"cctable", R"({"Name":"lan"})", nullptr},
        {"cc", R"({"N":"lan","NN":"minh"})", nullptr},
        {"chattable", R"({"Name":"lan","Data":"","T":"*f1","NName":"minh"})", nullptr},
        {"100", R"({"Cmd":"hello"})", nullptr},
        {"10", R"({"data":"hello"})", nullptr},
        {"schat", "{}", R"({"Name":"lan","Data":"hi all"})"},
        {"0", R"({"data":"a notice"})", nullptr},
        {"am", R"({"N":"lan","M":1000})", nullptr},
        {"setting", "{}", R"({"M":2000,"V":0,"AG":20000,"A":"refused"})"},
        {"startgame", "{}", nullptr},
        {"lc", R"({"Arr":[1,14,27,40,2,15,28,41,3,16,29,42,5],"NName":"lan"})", nullptr},
        {"lc", "{}", HAND13},  // Mau Binh's deal carries the hand as its document
        {"dc", R"({"N":"lan","Arr":[5,18],"MC":11,"NN":"minh"})", nullptr},
        {"asam", R"({"N":"lan","sam":2})", nullptr},
        {"sdc", R"({"N":"lan","sam":1})", nullptr},
        {"bao", R"({"N":"lan"})", nullptr},
        {"fsc", R"({"Name":"lan"})", nullptr},
        {"ufsc", R"({"Name":"lan"})", nullptr},
        {"jackpot", R"({"Name":"me"})", nullptr},
        {"jackpotG", R"({"G":1000})", nullptr},
        {"finish", "{}",
         R"([{"N":"me","M":-1000,"AG":499000,"MB":0,"BL":false,"D":0,"ArrCard":[1,14,27,40,2,15,28,41,3,16,29,42,5]},)"
         R"({"N":"lan","M":1000,"AG":401000,"MB":0,"BL":false,"D":0,"ArrCard":[4,17,30,43,6,19,32,45,7,20,33,46,8]}])"},
        // The betting tables' own.
        {"lc", R"({"Arr":"[1,27]","Dealer":"lan"})", nullptr},
        {"lc", "{}", "[6,14]"},  // Xi To's deal carries the cards as its document
        {"bm", R"({"N":"lan","NN":"me","AG":3000,"TotalAG":9000})", nullptr},
        {"bd", R"({"N":"minh","NN":"me","AG":0,"TotalAG":9000})", nullptr},
        {"cc", "{}", "[14,40,5]"},
        {"bc", R"({"C":3})", nullptr},
        {"sbm", R"({"Name":"lan"})", nullptr},
        {"fc", R"({"N":"lan","C":30})", nullptr},
        {"dc", "{}", R"([{"N":"lan","C":7},{"N":"me","C":22}])"},
        {"", R"({"N":"bc","C":3})", nullptr},
        {"finish", "{}",
         R"([{"N":"me","M":2000,"AG":502000,"S":2,"ArrCard":[1,27],"ArrWin":[1,14,27,40,5]},)"
         R"({"N":"lan","M":-2000,"AG":398000,"S":1101,"ArrCard":[3,9,4],"ArrWin":[]}])"},
        // Xoc Dia: bets as semicolon lists and single values, the banker and the sale, the reveal, a snapshot in
        // the sale with bets on the doors.
        {"bet", R"({"N":"lan","Num":"1;4;","M":"100;500;"})", nullptr},
        {"bet", R"({"N":"me","Num":2,"M":1000})", nullptr},
        {"unbet", R"({"N":"lan"})", nullptr},
        {"dealer", R"({"data":"lan"})", nullptr},
        {"canceldealer", "{}", nullptr},
        {"startsell", "{}", nullptr},
        {"cancelsell", "{}", nullptr},
        {"sellbet", R"({"N":"lan","Num":1,"M":5000})", nullptr},
        {"buybet", R"({"N":"minh","Num":2,"M":5000})", nullptr},
        {"finish", R"({"result":3})", R"([{"N":"me","M":1000,"AG":501000},{"N":"lan","M":-1000,"AG":399000}])"},
        {"stable", R"({"TS":{"M":5000,"N":1}})",
         R"({"N":"B","M":1000,"Id":3,"T":12,"AG":10,"V":0,"S":2,"H":"1;2;6;","ArrP":[{"N":"me","AG":500000,)"
         R"("Arr":[{"N":"1","M":1000}]},{"N":"lan","AG":400000,"D":1,"Arr":[{"N":"2","M":500}]}]})"},
        // Chan: the table's options, snapshots with rows and eaten pairs, the deal, every move of a hand, a chíu
        // offered and claimed, the results, a level hand, a notice, finishes won by another seat and by the user.
        {"ctable", "{}", R"({"N":"B","M":1000,"Id":3,"T":1,"AG":10,"V":0,"G":1,"F":1,"ArrP":[{"N":"me","AG":500000}]})",
         CHAN},
        {"vtable", "{}",
         R"({"N":"B","M":1000,"Id":3,"T":1,"G":1,"F":1,"ArrP":[{"N":"lan","AG":400000,"ArrD":[14,22],)"
         R"("ArrH":[5,6,7]},{"N":"minh","AG":300000,"ArrD":[],"ArrH":[]}]})",
         CHAN},
        {"rjtable", "{}",
         R"({"N":"B","M":1000,"Id":3,"T":0,"G":1,"F":0,"CN":"me","CA":3,"CT":9,"ArrP":[{"N":"me","AG":500000,)"
         R"("ArrD":[14],"ArrH":[5,6],"Arr":[1,9,13,17,97]},{"N":"lan","AG":400000,"ArrD":[86],"ArrH":[30,31]}]})",
         CHAN},
        {"lc", R"({"N":"lan","NN":"me","C":54,"Arr":[1,5,9,13,17,21,25,29,33,37,41,45,49,53,57,61,65,69,97]})", nullptr,
         CHAN},
        {"dc", R"({"N":"lan","T":0,"C":86,"CA":5,"NN":"me","ND":"minh"})", nullptr, CHAN},
        {"ac", R"({"N":"me","Arr":[6,5]})", nullptr, CHAN},
        {"ac", R"({"N":"lan","Arr":[86,87]})", nullptr, CHAN},
        {"bc", R"({"N":"me","C":58,"CA":57})", nullptr, CHAN},
        {"np", R"({"N":"lan","NN":"me","CA":1})", nullptr, CHAN},
        {"kc", R"({"CI":10,"T":0,"N":"lan","NN":"me"})", nullptr, CHAN},
        {"nt", R"({"T":25,"N":"me"})", nullptr, CHAN},
        {"cc", R"({"CI":26,"T":25,"N":"lan","NN":"me"})", nullptr, CHAN},
        {"kg", "{}",
         R"({"N":"me","M":12,"C":"Xuông","CE":"Thông","G":2,"ArrMark":[{"N":"me","A":530000},)"
         R"({"N":"lan","A":470000}]})",
         CHAN},
        {"fbc", R"({"N":"lan","C":99})", nullptr, CHAN},
        {"Error", R"({"data":"Bàn đã đầy"})", nullptr, CHAN},
        {"finish", "{}", R"({"C":1,"TC":0,"I":32,"N":"lan","Arr":[2,3,4,6,7,8,29,30,31,32]})", CHAN},
        {"finish", "{}", R"({"C":0,"TC":25,"I":26,"N":"me","Arr":[1,5,9,13,17,25,26]})", CHAN},
        // Ta La: a discard, an eat, a discard passed on, a meld, a send in two parts, a deal that keeps the rows,
        // rebuilds with discards, melds and eaten codes (above 100 in the user's hand), the finish with its codes.
        {"dc", R"({"C":5,"A":0,"N":"lan","NN":"me"})", nullptr},
        {"ac", R"({"C":5,"N":"me"})", nullptr},
        {"cc", R"({"C":5,"N":"lan","NN":"minh"})", nullptr},
        {"hc", R"({"Arr":[20,33,46],"N":"lan"})", nullptr},
        {"gc", R"({"N":"minh","Arr":[{"N":"lan","Arr":[7,8]},{"N":"me","Arr":[9]}]})", nullptr},
        {"db", R"({"Arr":[1,14,27,40,2,15,28,41,3,16],"NName":"me"})", nullptr},
        {"rjtable", "{}",
         R"({"N":"B","M":1000,"Id":3,"T":0,"CN":"lan","CT":12,"ArrP":[{"N":"me","AG":500000,"Arr":[12,105,30],)"
         R"("ArrD":[26],"ArrH":[[3,4,6]]},{"N":"lan","AG":400000,"Arr":[0,0,21],"ArrD":[12,39],"ArrH":[[5,6,7]]}]})"},
        {"vtable", "{}",
         R"({"N":"B","M":1000,"Id":3,"T":0,"ArrP":[{"N":"lan","AG":400000,"Arr":[0,0,0,21],"ArrD":[12],)"
         R"("ArrH":[[20,33,46],[5,6,7]]},{"N":"minh","AG":300000,"Arr":[0],"ArrD":[],"ArrH":[]}]})"},
        {"finish", "{}",
         R"([{"N":"me","M":2000,"V":1,"AG":502000,"D":0,"ArrCard":[]},)"
         R"({"N":"lan","M":-2000,"V":5,"AG":398000,"D":1,"ArrCard":[3,9,4]}])"},
        // Dummy, fed at its table alone: the head card, a discard, a draw, a lay from the row, a send to a laid
        // meld, the rebuilds with laid melds and starred codes, the finish with bonus types (one without a picture).
        {"fc", R"({"C":45})", nullptr, GameType::DUMMY},
        {"db", R"({"Arr":[43,44,8,21,38,15,10],"NName":"lan"})", nullptr, GameType::DUMMY},
        {"dc", R"({"C":38,"A":1,"N":"lan","NN":"me","M":-50})", nullptr, GameType::DUMMY},
        {"bc", R"({"C":47,"A":3,"M":0,"N":"me"})", nullptr, GameType::DUMMY},
        {"hc", R"({"Arr":[43,44,45],"N":"lan","A":0,"NN":"minh","M":0,"AT":1,"DT":0,"CM":20,"NNCM":-10})", nullptr,
         GameType::DUMMY},
        {"gc", R"({"Arr":{"Arr":[43,44,45],"N":"lan"},"N":"me","C":46,"M":0,"CM":5,"NNCM":25,"A":0})", nullptr,
         GameType::DUMMY},
        {"ac", R"({"C":3,"N":"lan"})", nullptr, GameType::DUMMY},
        {"vtable", "{}",
         R"({"N":"B","M":1000,"Id":3,"ArrP":[{"N":"lan","AG":400000,"Arr":[0,0,0],"ArrH":[[1,2,3],[114,27,40]]},)"
         R"({"N":"minh","AG":300000,"Arr":[0],"ArrH":[]}],"ArrD":[113,20,33]})",
         GameType::DUMMY},
        {"rjtable", "{}",
         R"({"N":"B","M":1000,"Id":3,"ArrP":[{"N":"me","AG":500000,"Arr":[101,16,30],"ArrH":[[5,18,31]],)"
         R"("ArrD":[5,18,31]},{"N":"lan","AG":400000,"Arr":[0,0],"ArrH":[]}],"ArrD":[113,20],"CN":"me","CT":12})",
         GameType::DUMMY},
        {"finish", "{}",
         R"([{"N":"lan","M":300,"V":1,"AG":400300,"MD":30,"MF":-15,"MB":50,"ArrC":[],"ArrD":[1,2,3],)"
         R"("ArrBT":[5,2,5,99],"ArrBM":[10,20,30,40]},{"N":"me","M":-300,"V":0,"AG":499700,"MD":0,"MF":-30,)"
         R"("MB":0,"ArrC":[43,44],"ArrD":[],"ArrBT":[],"ArrBM":[]}])",
         GameType::DUMMY},
    };
    return all;
}

// A message of a row with its data document, as the server writes it: the document as a JSON string.
struct Message {
    JSONNode fields;
    std::optional<JSONNode> data;
    std::string text() const {
        JSONNode out = fields;
        if (data) out.add("data", JSONNode(data->toStandardJson()));
        return out.toStandardJson();
    }
};

Message normal(const Row& row) {
    Message m{parsed(row.fields), std::nullopt};
    m.fields.add("evt", row.evt);
    if (row.data) m.data = parsed(row.data);
    return m;
}

std::string repeated(int n, int code) {
    std::string out = "[";
    for (int i = 0; i < n; ++i) out += (i ? "," : "") + std::to_string(code + i % 52);
    return out + "]";
}

// Hostile values by what a field holds. Every field also gets the wrong-type ones.
const std::vector<std::pair<std::string, std::string>>& wrongTypes() {
    static const std::vector<std::pair<std::string, std::string>> v = {
        {"a string", R"("x")"}, {"an object", "{}"}, {"null", "null"},
        {"an array", "[1]"},    {"true", "true"},    {"empty string", R"("")"}};
    return v;
}
const std::vector<std::pair<std::string, std::string>>& numbers() {
    static const std::vector<std::pair<std::string, std::string>> v = {
        {"-1", "-1"},
        {"0", "0"},
        {"2^31-1", "2147483647"},
        {"2^31", "2147483648"},
        {"-2^31", "-2147483648"},
        {"-2^31-1", "-2147483649"},
        {"int64 max", "9223372036854775807"},
        {"int64 min", "-9223372036854775808"},
        {"beyond int64", "99999999999999999999"},
        {"below int64", "-99999999999999999999"},
        {"a fraction", "1.5"},
        {"1e300", "1e300"},
        // A list's items summed or subtracted.
        {"extreme numbers", "[2147483647,2147483647,-2147483648,-2147483648]"}};
    return v;
}
const std::vector<std::pair<std::string, std::string>>& cardLists() {
    static const std::vector<std::pair<std::string, std::string>> v = {
        {"card 0", "[0]"},
        {"card -1", "[-1]"},
        {"card 53", "[53]"},
        {"card 1000", "[1000]"},
        {"card 2^31", "[2147483648]"},
        {"card beyond int64", "[99999999999999999999]"},
        {"200 cards", repeated(200, 1)},
        {"duplicate cards", "[5,5,5,5,5,5,5,5,5,5,5,5,5]"},
        {"cards as strings", R"(["a","5"])"},
        {"nested arrays", "[[1],[2]]"},
        {"no cards", "[]"},
        {"14 cards", "[1,2,3,4,5,6,7,8,9,10,11,12,13,14]"}};
    return v;
}
const std::vector<std::pair<std::string, std::string>>& names() {
    static const std::vector<std::pair<std::string, std::string>> v = {
        {"a name at no seat", R"("ghost")"},
        {"the user's name", R"("me")"},
        {"another seat", R"("minh")"},
        {"empty name", R"("")"},
        {"a long name", "\"" + std::string(3000, 'n') + "\""}};
    return v;
}

bool isCards(const std::string& key) {
    return key == "Arr" || key == "LC" || key == "ArrCard" || key == "ArrD" || key == "ArrH";
}
bool isName(const std::string& key) {
    return key == "N" || key == "Name" || key == "NName" || key == "NN" || key == "CN";
}

struct Case {
    std::string about;
    std::string text;
    bool unseats = false;  // a snapshot that lists the user no longer: the seat goes, as the server says
};

// Walks the members of `node` (the first two items of each array of objects), giving each a path.
using Path = std::vector<std::variant<std::string, std::size_t>>;
void members(const JSONNode& node, Path& path, const std::function<void(const Path&, const std::string&)>& f) {
    if (node.isObject()) {
        for (std::size_t i = 0; i < node.size(); ++i) {
            const std::string& key = node.keys()[i];
            path.push_back(key);
            f(path, key);
            members(node.items()[i], path, f);
            path.pop_back();
        }
    } else if (node.isArray()) {
        for (std::size_t i = 0; i < node.size() && i < 2; ++i) {
            if (!node.items()[i].isObject()) continue;
            path.push_back(i);
            members(node.items()[i], path, f);
            path.pop_back();
        }
    }
}

// Replaces (or, without a value, removes) the member at `path`.
void replaceAt(JSONNode& root, const Path& path, const std::optional<JSONNode>& value) {
    JSONNode* node = &root;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        node = std::holds_alternative<std::string>(path[i]) ? node->find(std::get<std::string>(path[i]))
                                                            : node->at(std::get<std::size_t>(path[i]));
        if (!node) return;
    }
    const std::string& key = std::get<std::string>(path.back());
    if (value)
        node->add(key, *value);
    else
        node->remove(key);
}

std::string describe(const Path& path) {
    std::string out;
    for (const auto& step : path)
        out += "/" + (std::holds_alternative<std::string>(step) ? std::get<std::string>(step)
                                                                : std::to_string(std::get<std::size_t>(step)));
    return out;
}

// Every hostile variant of one row.
std::vector<Case> variants(const Row& row) {
    std::vector<Case> out;
    const Message base = normal(row);
    const std::string evt = row.evt;
    const bool snapshot = evt == "stable" || evt == "ctable";
    auto vary = [&](bool inData, const Path& path, const std::string& key) {
        std::vector<std::pair<std::string, std::string>> values = wrongTypes();
        auto add = [&](const auto& more) { values.insert(values.end(), more.begin(), more.end()); };
        if (isCards(key)) add(cardLists());
        if (isName(key)) add(names());
        if (!isCards(key) && !isName(key)) add(numbers());
        const bool seats = key == "ArrP";
        auto emit = [&](const std::string& about, const std::optional<JSONNode>& value) {
            Message m = base;
            replaceAt(inData ? *m.data : m.fields, path, value);
            // The user's own record in a snapshot may name someone else or go: then the user's seat goes.
            const bool own = path.size() >= 2 && seats == false && std::holds_alternative<std::size_t>(path[1]) &&
                             std::get<std::size_t>(path[1]) == 0 && key == "N";
            out.push_back(
                {evt + (inData ? " data" : "") + describe(path) + " " + about, m.text(), snapshot && (seats || own)});
        };
        emit("missing", std::nullopt);
        for (const auto& [about, value] : values) emit(about, parsed(value));
    };
    Path path;
    members(base.fields, path, [&](const Path& p, const std::string& key) {
        if (key != "evt") vary(false, p, key);
    });
    if (base.data) {
        members(*base.data, path, [&](const Path& p, const std::string& key) { vary(true, p, key); });
        // The document itself: absent, no JSON, of the wrong kind, a bare value.
        std::vector<std::pair<std::string, std::string>> documents = {{"no data", ""},
                                                                      {"data not JSON", "{{"},
                                                                      {"data a number", "5"},
                                                                      {"data an empty object", "{}"},
                                                                      {"data an empty array", "[]"},
                                                                      {"data null", "null"},
                                                                      {"data a list of numbers", "[1,2,3]"},
                                                                      {"data a list of strings", R"(["a","b"])"}};
        if (evt == "lc") {
            auto more = cardLists();
            documents.insert(documents.end(), more.begin(), more.end());
        }
        for (const auto& [about, text] : documents) {
            JSONNode m = base.fields;
            if (!text.empty()) m.add("data", JSONNode(text));
            out.push_back({evt + " " + about, m.toStandardJson(), snapshot});
        }
        Message m = base;
        out.push_back({evt + " data an object, not a string",
                       [&] {
                           JSONNode f = m.fields;
                           f.add("data", *m.data);
                           return f.toStandardJson();
                       }(),
                       snapshot});
    }
    return out;
}

// Out-of-order and over-full messages, each from a table just seated (no deal yet) or just dealt.
// What must hold after a sequence besides a working table ("" when it does).
using Check = std::function<std::string()>;

struct Sequence {
    const char* about;
    bool dealt;
    std::vector<std::string> messages;
    Check check = {};
    // The messages are fed a second time: the table they rebuild is the one they built the first time (as many
    // cards and components), not a second layer over it.
    bool rebuildsWhole = false;
};

// The user's turn shows a button to act with (the meld tables' arrange button stands at every turn and is none).
bool turnButtonShown() {
    auto g = Game::current();
    GameScene* scene = GameApplication::gameScene();
    if (!g || !scene || !scene->controllerControl) return false;
    auto on = [](const engine::Ref<engine::Button>& b) { return b && b->node().activeInHierarchy(); };
    if (g->thisPlayer) {
        const bool meld = g->gameId() == GameType::TALA || g->gameId() == GameType::DUMMY;
        if (on(g->thisPlayer->fbtn_1) || on(g->thisPlayer->fbtn_2) || on(g->thisPlayer->fbtn_4) ||
            (!meld && on(g->thisPlayer->fbtn_3)))
            return true;
    }
    if (BettingControls* betting = BettingScene::controlsOf(scene))
        if (betting->PokerFuntionsOnTurn && betting->PokerFuntionsOnTurn->activeInHierarchy()) return true;
    if (ChanFunction* chan = ChanFunction::current())
        for (const auto* b : {&chan->btnBoc, &chan->btnAn, &chan->btnDanh, &chan->btnDuoi, &chan->btnChiu})
            if (on(*b)) return true;
    if (auto* dummy = dynamic_cast<GameSceneDummy*>(scene); dummy && dummy->dummyFunction)
        if (on(dummy->dummyFunction->btnBocbai) || on(dummy->dummyFunction->btnHabai)) return true;
    return false;
}

// Checked where the table counts its hand as over (Chan's lasts until its result, "kg").
std::string noTurnButton() {
    auto g = Game::current();
    if (!g || g->state() != Game::State::WAITING) return "";
    return turnButtonShown() ? "a turn's button shows while no hand runs" : "";
}

std::string userHoldsNoCards() {
    auto g = Game::current();
    if (!g || !g->thisPlayer) return "";
    if (g->state() != Game::State::VIEWING) return "the deal ended the user's watching";
    const ChanUser* chan = ChanSeats::user(*g);
    const std::size_t chanCards = chan ? chan->chan_cards.size() : 0;
    if (!g->thisPlayer->cards.empty() || chanCards != 0)
        return "the watching user holds " + std::to_string(g->thisPlayer->cards.size() + chanCards) + " cards";
    return "";
}

// No more seats than the game has, each drawn at a place of its own.
std::string seatsApart() {
    auto g = Game::current();
    if (!g) return "";
    // A user who watches sits beside the table's seats.
    const std::size_t watcher = g->thisPlayer && g->state() == Game::State::VIEWING ? 1 : 0;
    if (g->players.size() - watcher > static_cast<std::size_t>(Game::maxSeatsOf(g->gameId())))
        return std::to_string(g->players.size()) + " seats at a table of " +
               std::to_string(Game::maxSeatsOf(g->gameId()));
    std::vector<engine::Vec2> places;
    for (const auto& seat : g->players) {
        if (!seat->rectTransform || !seat->rectTransform->activeInHierarchy()) continue;
        const engine::Vec2 at = seat->rectTransform->transform().anchoredPosition();
        for (const engine::Vec2& other : places)
            if (std::abs(other.x - at.x) < 1 && std::abs(other.y - at.y) < 1) return seat->name + " stands over a seat";
        places.push_back(at);
    }
    return "";
}

std::string eachSeatOnce() {
    auto g = Game::current();
    if (!g) return "";
    for (std::size_t i = 0; i < g->players.size(); ++i)
        for (std::size_t j = i + 1; j < g->players.size(); ++j)
            if (g->players[i] == g->players[j]) return g->players[i]->name + " sits twice";
    return "";
}

std::string finishOf(int entries, const std::string& name) {
    JSONNode list = JSONNode::array();
    for (int i = 0; i < entries; ++i)
        list.append(JSONNode::object()
                        .add("N", i == 0 ? std::string("me") : name + std::to_string(i))
                        .add("M", i % 2 ? 1000 : -1000)
                        .add("AG", 400000)
                        .add("MB", 0)
                        .add("BL", false)
                        .add("D", 0)
                        .add("ArrCard", parsed(HAND13)));
    return JSONNode::object().add("evt", "finish").add("data", JSONNode(list.toStandardJson())).toStandardJson();
}

// Seat records of new players joining one after the other.
std::vector<std::string> joins(int count, const std::string& prefix) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i)
        out.push_back(
            JSONNode::object()
                .add("evt", "jtable")
                .add("data",
                     JSONNode(
                         JSONNode::object().add("N", prefix + std::to_string(i)).add("AG", 100000).toStandardJson()))
                .toStandardJson());
    return out;
}

// A snapshot of nine seats, the user among them: every table full.
std::string nineSeats() {
    JSONNode seats = JSONNode::array();
    seats.append(JSONNode::object().add("N", "me").add("AG", 500000));
    for (int i = 1; i < 9; ++i) seats.append(JSONNode::object().add("N", "s" + std::to_string(i)).add("AG", 1000));
    JSONNode data = JSONNode::object().add("M", 1000).add("ArrP", seats);
    return JSONNode::object().add("evt", "stable").add("data", JSONNode(data.toStandardJson())).toStandardJson();
}

const std::vector<Sequence>& sequences() {
    const std::string rejoin =
        R"({"evt":"rjtable","data":"{\"N\":\"B\",\"M\":1000,\"Id\":3,\"T\":5,\"ArrP\":[{\"N\":\"me\",\"A\":true,)"
        R"(\"Arr\":[1,14,27,40,2,15,28]},{\"N\":\"lan\",\"Arr\":[0,0,0]},{\"N\":\"minh\",\"Arr\":[0,0]}],)"
        R"(\"LC\":[7,20],\"CN\":\"lan\",\"CT\":30}"})";
    const std::string watch = R"({"evt":"vtable","data":"{\"N\":\"B\",\"M\":1000,\"ArrP\":[{\"N\":\"lan\"},)"
                              R"({\"N\":\"minh\"}]}"})";
    const std::string deal = R"({"evt":"lc","Arr":[1,14,27,40,2,15,28,41,3,16,29,42,5],"NName":"lan","data":")" +
                             std::string(HAND13) + "\"}";
    const std::string play = R"({"evt":"dc","N":"lan","Arr":[5],"MC":12,"NN":"minh"})";
    static const std::vector<Sequence> all = {
        {"a play before a deal", false, {play}},
        {"the user's play before a deal", false, {R"({"evt":"dc","N":"me","Arr":[1],"MC":12,"NN":"lan"})"}},
        {"a finish before a deal", false, {finishOf(2, "lan")}},
        {"two finishes", true, {finishOf(3, "lan"), finishOf(3, "lan")}},
        {"two deals", true, {deal}},
        {"a deal, a finish, a play", true, {finishOf(3, "lan"), play}},
        {"a finish with more entries than seats", true, {finishOf(20, "lan")}},
        {"a finish of names at no seat", true, {finishOf(9, "ghost")}},
        {"a rejoin with a hand not dealt",
         true,
         {R"({"evt":"rjtable","data":"{\"N\":\"B\",\"M\":1000,\"Id\":3,\"T\":5,\"ArrP\":[{\"N\":\"me\",\"A\":true,)"
          R"(\"Arr\":[44,45,46,47,48,49,50,51,52,9,10,11,12]},{\"N\":\"lan\",\"Arr\":[0,0]}],\"LC\":[7],)"
          R"(\"CN\":\"lan\",\"CT\":30}"})"}},
        {"a rejoin before a deal with 200 cards",
         false,
         {R"({"evt":"rjtable","data":"{\"ArrP\":[{\"N\":\"me\",\"Arr\":)" + repeated(200, 1) + R"(}],\"LC\":)" +
          repeated(200, 1) + R"(,\"CN\":\"me\",\"CT\":-5}"})"}},
        {"a watch snapshot of a seated table",
         true,
         {R"({"evt":"vtable","data":"{\"T\":99999,\"ArrP\":[{\"N\":\"me\",\"A\":true},{\"N\":\"lan\"}]}"})"}},
        {"a seat leaves during the hand and plays",
         true,
         {R"({"evt":"ltable","Name":"lan"})", play, R"({"evt":"bao","N":"lan"})"}},
        {"the user declared twice and reopened",
         true,
         {R"({"evt":"fsc","Name":"me"})", R"({"evt":"fsc","Name":"me"})", R"({"evt":"ufsc","Name":"me"})",
          R"({"evt":"ufsc","Name":"me"})"}},
        {"Sam's answers before a deal",
         false,
         {R"({"evt":"sdc","N":"me","sam":1})", R"({"evt":"asam","N":"me","sam":2})", R"({"evt":"bao","N":"me"})"}},
        {"a table of nobody, then a play", true, {R"({"evt":"stable","data":"{\"ArrP\":[]}"})", play}},
        // Messages out of order that left wrong pictures: each is ignored or rebuilt whole.
        {"a rejoin twice", true, {rejoin}, {}, true},
        {"a deal while the user watches", false, {watch, deal}, &userHoldsNoCards},
        {"twelve seats join a hand", true, joins(12, "p"), &seatsApart},
        {"a snapshot naming the user twice",
         true,
         {R"({"evt":"stable","data":"{\"N\":\"B\",\"M\":1000,\"ArrP\":[)"
          R"({\"N\":\"me\",\"AG\":500000},{\"N\":\"lan\",\"AG\":400000},)"
          R"({\"N\":\"me\",\"AG\":500000}]}"})"},
         &eachSeatOnce},
        {"a play naming the user after the finish",
         true,
         {finishOf(3, "lan"), R"({"evt":"dc","N":"lan","Arr":[5],"C":5,"T":0,"MC":0,"NN":"me","ND":"me"})",
          R"({"evt":"bm","N":"lan","NN":"me","AG":3000,"TotalAG":9000})", R"({"evt":"cc","N":"lan","NN":"me"})"},
         &noTurnButton},
        {"a newcomer at a full table", false,
         [] {
             std::vector<std::string> m = {nineSeats()};
             m.push_back(joins(1, "late").front());
             return m;
         }(),
         &seatsApart},
        {"a snapshot of 20 seats", true, {[] {
             JSONNode seats = JSONNode::array();
             seats.append(JSONNode::object().add("N", "me").add("AG", 500000));
             for (int i = 1; i < 20; ++i)
                 seats.append(JSONNode::object().add("N", "p" + std::to_string(i)).add("AG", 1000));
             JSONNode data = JSONNode::object().add("M", 1000).add("ArrP", seats);
             return JSONNode::object()
                 .add("evt", "stable")
                 .add("data", JSONNode(data.toStandardJson()))
                 .toStandardJson();
         }()}},
    };
    return all;
}

struct Table {
    const char* name;
    int gameId;
};
void PrintTo(const Table& table, std::ostream* out) {
    *out << table.name;
}

// Every table the rows are fed at, seated and dealt, each in a test of its own: one table's rows and variants take
// seconds, all of them together far more than a test should.
const Table TABLES[] = {
    {"Tien Len", GAME_ID_TIENLEN}, {"Sam", GAME_ID_SAM},     {"Mau Binh", MAU_BINH},     {"Poker", GAME_ID_POKER},
    {"Lieng", GAME_ID_LIENG},      {"9K", GAME_ID_9K},       {"Xi To", GAME_ID_XITO},    {"Tala", GameType::TALA},
    {"Xoc Dia", GameType::XOCDIA}, {"Chan", GameType::CHAN}, {"Dummy", GameType::DUMMY},
};

class HostileTableMessages : public TableTest {
  protected:
    void SetUp() override {
        TableTest::SetUp();
        GameApplication::DEBUG_ON = true;  // no server: the watchdog stays out of it
        Debug::setConsole([this](Debug::Level level, std::string_view line, const engine::Node*) {
            if (level != Debug::Level::Exception) return;
            std::lock_guard lock(mutex);
            exceptions.emplace_back(line);
        });
    }
    void TearDown() override {
        Debug::setConsole(nullptr);
        GameApplication::DEBUG_ON = false;
        TableTest::TearDown();
    }

    void inject(const std::string& text) { TableMessageRouter::inject(gameId, text); }
    void advance(double seconds) { engine->advance(seconds, engine::Time::FIXED_DELTA); }

    void seat(int id, bool dealt) {
        gameId = id;
        offlineTable(id, "me");
        openTable();
        inject(normal(rows()[1]).text());  // stable: me, lan, minh
        frames(2);
        if (dealt) {
            // Mau Binh's deal reads its document, the others "Arr".
            inject(normal(rows()[id == MAU_BINH ? 18 : 17]).text());
            advance(1.2);
            const bool ownCards = id == GAME_ID_TIENLEN || id == GAME_ID_SAM || id == MAU_BINH;
            // A Sam hand holds ten of the thirteen dealt.
            const std::size_t dealtCards = std::min<std::size_t>(13, game()->handCards());
            if (ownCards && (!game()->thisPlayer || game()->thisPlayer->cards.size() != dealtCards))
                throw std::runtime_error("the normal deal did not reach the user's hand");
        }
    }

    // What must hold after any message: the table scene, the user's seat drawn, no exception logged.
    std::string broken(bool seatMayGo) {
        GameScene* scene = GameApplication::gameScene();
        if (!scene || SuperScene::instance() != scene || !scene->isTableScene()) return "the table scene is gone";
        auto g = game();
        if (!g) return "no table model";
        if (!seatMayGo) {
            if (!g->thisPlayer) return "the user's seat is gone";
            if (!g->thisPlayer->rectTransform || !g->thisPlayer->rectTransform->activeInHierarchy())
                return "the user's seat is not drawn";
        }
        // The user's hand holds real cards only, however the server wrote them.
        if (g->thisPlayer && (gameId == GAME_ID_TIENLEN || gameId == GAME_ID_SAM || gameId == MAU_BINH))
            for (const auto& card : g->thisPlayer->cards) {
                const int code = gameId == MAU_BINH ? card->card.encode_binh() : card->card.encode_tienlen();
                if (code < 1 || code > 52) return "the user's hand holds a card of code " + std::to_string(code);
            }
        std::lock_guard lock(mutex);
        if (!exceptions.empty()) {
            std::string all;
            for (const auto& e : exceptions) all += "\n    " + e;
            exceptions.clear();
            return "exceptions logged:" + all;
        }
        return "";
    }

    // A normal message still routes: the user's chat line shows at the user's seat.
    std::string stillWorks() {
        auto g = game();
        if (!g || !g->thisPlayer) return "";  // checked by broken()
        inject(R"({"evt":"chattable","Name":"me","Data":"still here"})");
        frames(1);
        if (bubbleText(*g->thisPlayer).find("still here") == std::string::npos)
            return "a normal chat line no longer shows";
        return "";
    }

    // Feeds `text`, runs frames and the clock; returns what broke ("" when nothing did).
    std::string feed(const std::string& text, bool seatMayGo) {
        try {
            inject(text);
            frames(3);
            advance(0.4);
        } catch (const std::exception& e) {
            return std::string("an exception escaped: ") + e.what();
        }
        std::string failure = broken(seatMayGo);
        if (failure.empty() && !seatMayGo) failure = stillWorks();
        return failure;
    }

    // Every row's variants at the table, seated or dealt; how many messages were fed.
    int feedEveryRow(const Table& table, bool dealt);

    int gameId = 0;
    std::mutex mutex;
    std::vector<std::string> exceptions;
};

class HostileRowsAtTable : public HostileTableMessages,
                           public ::testing::WithParamInterface<std::tuple<Table, bool>> {};

TEST_P(HostileRowsAtTable, EveryRowSurvivesHostileVariantsOnASeatedAndADealtTable) {
    const auto [table, dealt] = GetParam();
    // The same rows and variants go to a seated and to a dealt table: half of the table's more than 500 each.
    EXPECT_GT(feedEveryRow(table, dealt), 250);
}

INSTANTIATE_TEST_SUITE_P(Tables, HostileRowsAtTable, ::testing::Combine(::testing::ValuesIn(TABLES), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<Table, bool>>& info) {
                             std::string name;
                             for (const char* c = std::get<0>(info.param).name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             name += std::get<1>(info.param) ? "Dealt" : "Seated";
                             return std::isdigit(static_cast<unsigned char>(name[0])) ? "G" + name : name;
                         });

int HostileTableMessages::feedEveryRow(const Table& table, bool dealt) {
    int fed = 0;
    for (const Row& row : rows()) {
        if (row.onlyAt != 0 && row.onlyAt != table.gameId) continue;
        seat(table.gameId, dealt);
        for (const Case& c : variants(row)) {
            const std::string failure = feed(c.text, c.unseats);
            ++fed;
            EXPECT_EQ(failure, "") << table.name << (dealt ? " dealt" : " seated") << ": " << c.about << "\n  "
                                   << c.text.substr(0, 400);
            if (!failure.empty() || c.unseats) seat(table.gameId, dealt);
        }
        // The clock past every gate and popup the hand opened.
        advance(12);
        EXPECT_EQ(broken(true), "") << table.name << " after the " << row.evt << " row";
    }
    return fed;
}

TEST_F(HostileTableMessages, EventsOutOfOrderLeaveAWorkingTable) {
    for (const Table& table : TABLES)
        for (const Sequence& s : sequences()) {
            seat(table.gameId, s.dealt);
            // A snapshot of nobody takes the user's seat too; what follows it runs on a table without it.
            bool seatGone = false;
            for (const std::string& message : s.messages) {
                seatGone = seatGone || message.find("\"ArrP\\\":[]") != std::string::npos;
                EXPECT_EQ(feed(message, seatGone), "") << table.name << ": " << s.about << "\n  " << message;
            }
            advance(12);
            EXPECT_EQ(broken(true), "") << table.name << ": " << s.about << " after the clock ran";
            if (s.check) {
                EXPECT_EQ(s.check(), "") << table.name << ": " << s.about;
            }
            if (s.rebuildsWhole) {
                const std::size_t cards = CardView::alive() + CardChanView::alive();
                const std::size_t components = engine::Node::findAllComponents<engine::Component>(true).size();
                for (const std::string& message : s.messages) EXPECT_EQ(feed(message, false), "") << table.name;
                advance(12);
                EXPECT_EQ(CardView::alive() + CardChanView::alive(), cards) << table.name << ": " << s.about;
                EXPECT_EQ(engine::Node::findAllComponents<engine::Component>(true).size(), components)
                    << table.name << ": " << s.about;
            }
        }
}

}  // namespace
