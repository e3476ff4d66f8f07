#include "games/chan/ChanDemo.h"

#include "engine/widgets/Button.h"
#include "games/chan/ChanFunction.h"
#include "games/chan/GameSceneChan.h"
#include "json/JSONNode.h"
#include "session/GameType.h"
#include "table/scene/DemoMessages.h"

namespace {

// Between two messages of the hand, so that each card has landed before the next.
constexpr float STEP = 0.35f;
// The picture holds once the offer's notice and ring are up; the showing once its rows have landed.
constexpr float OFFER_HELD_AFTER = 1.4f;
constexpr float SHOWING_HELD_AFTER = 3.2f;

const std::vector<DemoSeat> SEATS = {
    {ChanDemo::USER, 1'250'000, 1}, {"Quốc Bảo", 2'450'000, 3}, {"Lan Anh", 3'400'000, 2}, {"Thu Hà", 860'000, 0}};
// The user's eighteen cards: pairs of one card, pairs of one rank, a triple and a few alone.
const int HAND[] = {1, 2, 9, 10, 17, 21, 25, 29, 33, 37, 41, 42, 49, 57, 65, 69, 73, 97};

std::string message(JSONNode m) {
    return m.toChannelText();
}

void registerDemo(const char* name, ChanDemo::Kind kind) {
    ScriptedTable::registerScene(name, [kind] { return ChanDemo::script(kind); });
}

// Two patterns chosen: "Thông" and "Lèo".
void choosePatterns() {
    if (ChanFunction* panel = ChanFunction::current(); panel && panel->cuoc_content)
        for (std::size_t item : {1u, 16u})
            if (item < panel->cuoc_content->children().size())
                if (auto* button = panel->cuoc_content->children()[item]->get<engine::Button>()) button->invoke();
}

}  // namespace

void ChanDemo::registerScenes() {
    registerDemo("chan-hand", Kind::Hand);
    registerDemo("chan-declare", Kind::Declare);
}

std::vector<std::string> ChanDemo::seating() {
    return {DemoMessages::snapshot(DemoMessages::table(7, 1000, SEATS).add("T", 1).add("G", 1).add("F", 0))};
}

std::string ChanDemo::deal() {
    JSONNode hand = JSONNode::array();
    for (int code : HAND) hand.append(code);
    return message(JSONNode::object()
                       .add("evt", "lc")
                       .add("N", "Lan Anh")
                       .add("NN", "Quốc Bảo")
                       .add("C", 54)
                       .add("Arr", std::move(hand)));
}

std::vector<std::string> ChanDemo::play() {
    auto obj = [](const char* evt) { return JSONNode::object().add("evt", evt); };
    // A discard from the hand, the turn to the next seat.
    auto discard = [&](const char* who, int card, const char* next) {
        return message(obj("dc").add("N", who).add("T", 0).add("C", card).add("CA", 0).add("NN", next).add("ND", next));
    };
    auto eat = [&](const char* who, int drawn, int held) {
        return message(obj("ac").add("N", who).add("Arr", JSONNode::array().append(drawn).append(held)));
    };
    return {
        // Quốc Bảo discards, Lan Anh draws and keeps nothing, then eats from the stock's row, and so on round.
        discard("Quốc Bảo", 86, "Lan Anh"),
        message(obj("bc").add("N", "Lan Anh").add("C", 46).add("CA", 0)),
        eat("Lan Anh", 46, 47),
        discard("Lan Anh", 90, "Thu Hà"),
        message(obj("bc").add("N", "Thu Hà").add("C", 14).add("CA", 0)),
        message(obj("np").add("N", "Thu Hà").add("NN", USER).add("CA", 0)),
        message(obj("bc").add("N", USER).add("C", 58).add("CA", 57)),
        eat(USER, 58, 57),
        discard(USER, 97, "Quốc Bảo"),
        message(obj("bc").add("N", "Quốc Bảo").add("C", 30).add("CA", 0)),
        eat("Quốc Bảo", 30, 31),
        discard("Quốc Bảo", 78, "Lan Anh"),
        // Lan Anh draws a card of a face the user holds three of: the user may chíu it.
        message(obj("cc").add("CI", 26).add("T", 25).add("N", "Lan Anh").add("NN", USER)),
    };
}

std::string ChanDemo::win() {
    // The user wins on the drawn 26 with the hand the server reports; the last two codes are the winning pair.
    JSONNode hand = JSONNode::array();
    for (int code : {1, 2, 9, 10, 17, 21, 29, 33, 37, 41, 42, 49, 65, 69, 73, 57, 58, 25, 26}) hand.append(code);
    JSONNode data =
        JSONNode::object().add("C", 0).add("TC", 25).add("I", 26).add("N", USER).add("Arr", std::move(hand));
    return DemoMessages::withData("finish", data);
}

DemoScript ChanDemo::script(Kind kind) {
    DemoScript script{GameType::CHAN, USER, DemoScript::at(seating())};
    script.steps.push_back({0, deal(), {}});
    const auto hand = play();
    const std::size_t upTo = kind == Kind::Hand ? hand.size() : hand.size() - 1;
    for (std::size_t i = 0; i < upTo; ++i)
        script.steps.push_back({i == 0 ? GameSceneChan::dealSeconds(18) + 0.2f : STEP, hand[i], {}});
    script.steps.push_back({STEP, "", {}});
    if (kind == Kind::Hand) {
        script.steps.push_back({OFFER_HELD_AFTER, "", ScriptedTable::hold});
    } else {
        script.steps.push_back({0, win(), {}});
        script.steps.push_back({SHOWING_HELD_AFTER, "", [] {
                                    choosePatterns();
                                    ScriptedTable::hold();
                                }});
    }
    return script;
}
