/*
 * Writes the server messages for three scripted hands, one of Tien Len and two of Sam, as timed
 * steps. Small builders make the text of each event, messages puts them in playing order for a
 * scene, and script joins them with the game id and the signed-in user. Every scene opens with the
 * same table snapshot followed by a deal, so the later steps have seats and a hand to act on.
 */
#include "games/shedding/SheddingDemo.h"

#include "json/JSONNode.h"
#include "table/model/GameIds.h"
#include "table/scene/DemoMessages.h"

namespace {

constexpr const char* USER = SheddingDemo::USER;
// The deal of thirteen cards is over 1.7 s after it starts.
constexpr float AFTER_DEAL = 1.9f;

std::string snapshot() {
    return DemoMessages::snapshot(
        12, 5000,
        {{"Quốc Bảo", 2'450'000, 3}, {USER, 1'250'000, 1}, {"Thu Hà", 860'000, 0}, {"Lan Anh", 3'400'000, 2}});
}

// The user's hands (Tien Len codes). Tien Len deals 13: 3, 5, 6, 7, 8, 9, 10, J J, Q, K, A, 2; Sam deals 10:
// 3, 5, 7, 8, 9, J J, Q, K, 2.
const std::initializer_list<int> TIENLEN_HAND = {1, 16, 30, 44, 6, 20, 34, 9, 48, 23, 37, 12, 52};
// The Tien Len hand without codes 30, 34 and 12, which leaves the ten cards Sam deals.
const std::initializer_list<int> SAM_HAND = {1, 16, 44, 6, 20, 9, 48, 23, 37, 52};

std::string deal(const char* first, std::initializer_list<int> hand) {
    return JSONNode::object()
        .add("evt", "lc")
        .add("Arr", DemoMessages::codes(hand))
        .add("NName", first)
        .toChannelText();
}

std::string playOf(const char* who, JSONNode cards, const char* next) {
    return JSONNode::object()
        .add("evt", "dc")
        .add("Arr", std::move(cards))
        .add("N", who)
        .add("NN", next)
        .add("MC", 0)
        .toChannelText();
}

std::string pass(const char* who, const char* next) {
    return JSONNode::object().add("evt", "cc").add("N", who).add("NN", next).toChannelText();
}

// A negative sam leaves the field out: "bao" is sent with the name alone, "asam" and "sdc" with
// their number.
std::string named(const char* evt, const char* who, int sam = -1) {
    JSONNode m = JSONNode::object().add("evt", evt).add("N", who);
    if (sam >= 0) m.add("sam", sam);
    return m.toChannelText();
}

JSONNode result(const char* who, int m, int v, int ag, int d, JSONNode left) {
    return JSONNode::object().add("N", who).add("M", m).add("V", v).add("AG", ag).add("D", d).add("ArrCard",
                                                                                                  std::move(left));
}

// The kind is captured by value, so the script can be made after this call has returned.
void registerDemo(const char* name, SheddingDemo::Kind kind) {
    ScriptedTable::registerScene(name, [kind] { return SheddingDemo::script(kind); });
}

}  // namespace

void SheddingDemo::registerScenes() {
    registerDemo("tienlen-hand", Kind::TienLenHand);
    registerDemo("sam-declare", Kind::SamDeclare);
    registerDemo("sam-finish", Kind::SamFinish);
}

// Every kind but the Tien Len one gets the Sam id, so a new Tien Len scene has to be added to this
// test.
int SheddingDemo::gameIdOf(Kind kind) {
    return kind == Kind::TienLenHand ? GAME_ID_TIENLEN : GAME_ID_SAM;
}

std::vector<DemoStep> SheddingDemo::messages(Kind kind) {
    switch (kind) {
        // The waits run from one step to the next: the first play comes 1.9 s after the deal, the
        // second at 2.5 s and the pass at 3.1 s, which hands the turn to the user.
        case Kind::TienLenHand:
            return {{0, snapshot()},
                    {0, deal("Quốc Bảo", TIENLEN_HAND)},
                    {AFTER_DEAL, playOf("Quốc Bảo", DemoMessages::codes({5, 18}), "Thu Hà")},
                    {0.6f, playOf("Thu Hà", DemoMessages::codes({33, 46}), "Lan Anh")},
                    {0.6f, pass("Lan Anh", USER)}};
        // The first answer comes 2.2 s after the deal, just after the panel opens at 2 s
        // (GameSam::DECLARE_AFTER). No answer of the user's and no "sdc" follows, so the script
        // leaves the panel open.
        case Kind::SamDeclare:
            return {{0, snapshot()},
                    {0, deal("Quốc Bảo", SAM_HAND)},
                    {AFTER_DEAL + 0.3f, named("asam", "Thu Hà", 2)},
                    {0.2f, named("asam", "Lan Anh", 1)}};
        // The amounts agree with the snapshot: the winner gains 60,000, the 20,000 lost by each of
        // the three others, and goes from 860,000 to 920,000, while the user falls from 1,250,000
        // to 1,230,000. Change the snapshot's balances and these must follow.
        case Kind::SamFinish: {
            JSONNode results = JSONNode::array();
            results.append(result("Thu Hà", 60'000, 0, 920'000, 0, JSONNode::array()));
            results.append(result("Quốc Bảo", -20'000, 10, 2'430'000, 16,
                                  DemoMessages::codes({3, 17, 31, 8, 21, 35, 10, 50, 4, 18})));
            results.append(result(USER, -20'000, 10, 1'230'000, 10, DemoMessages::codes({6, 20, 9})));
            results.append(result("Lan Anh", -20'000, 10, 3'380'000, 12, DemoMessages::codes({11, 24, 51, 13})));
            // The "sdc" ends the declaration phase at 2.4 s, before the first play at 2.8 s, so
            // the panel is gone when cards reach the table.
            return {{0, snapshot()},
                    {0, deal("Quốc Bảo", SAM_HAND)},
                    {AFTER_DEAL + 0.3f, named("asam", "Thu Hà", 2)},
                    {0.2f, named("sdc", "Thu Hà", 1)},
                    {0.4f, playOf("Thu Hà", DemoMessages::codes({2, 15, 28}), "Lan Anh")},
                    {0.6f, named("bao", "Thu Hà")},
                    {0.3f, DemoMessages::withData("finish", results)}};
        }
    }
    return {};
}

DemoScript SheddingDemo::script(Kind kind) {
    return {gameIdOf(kind), USER, messages(kind)};
}
