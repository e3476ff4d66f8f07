/*
 * Builds the message scripts behind the Dummy demo scenes and registers them by name. hand() gives
 * the shared opening of a hand, and script() turns it into messages delivered at the start plus
 * timed steps, which either send a further message or press a button on the live panel. result()
 * supplies the finish message for the scene that ends the hand. The seats scene takes another
 * path: seatsMeld sets up the cards directly, without messages.
 */
#include "games/meld/DummyDemo.h"

#include "engine/widgets/Button.h"
#include "games/meld/DummyFinish.h"
#include "games/meld/DummyFunction.h"
#include "games/meld/GameDummy.h"
#include "games/meld/GameSceneDummy.h"
#include "games/meld/MeldTaps.h"
#include "json/JSONNode.h"
#include "session/GameType.h"
#include "table/scene/DemoMessages.h"
#include "table/scene/SeatsDemo.h"
#include "table/seats/ThisPlayer.h"

namespace {

// The deal and the others' plays have landed by then; the finish's detailed rows are full after 2.5 s.
constexpr float SETTLED = 1.6f;
// Longer than the 2.5 s the detailed rows need, so the Detail button is pressed on rows that are
// already filled.
constexpr float FINISH_SHOWN = 3.6f;
// Thu Hà's lay and her discard to the user close the hand's messages.
constexpr std::size_t LAST_PLAYS = 2;

std::string message(JSONNode body) {
    return body.toChannelText();
}

// The lambda keeps its own copy of kind and builds the script when the scene is asked for, not at
// registration.
void registerDemo(const char* name, DummyDemo::Kind kind) {
    ScriptedTable::registerScene(name, [kind] { return DummyDemo::script(kind); });
}

// The Dummy panel of the table, when the table is Dummy's.
DummyFunction* panel() {
    // Null when the current game is not Dummy's or no Dummy scene exists. The button steps call
    // this when they run, not when the script is built, and do nothing on null.
    GameSceneDummy* scene = GameSceneDummy::current();
    return Game::currentAs<GameDummy>() && scene ? scene->dummyFunction.get() : nullptr;
}

engine::Routine seatsMeld(Game& game, GameScene& scene) {
    SeatsDemo::startHand(game);
    ThisPlayer& me = *game.thisPlayer;
    std::vector<Card> hand;
    // Eleven codes in the numbering noted in hand(): 12 is the king of spades (13 - 1), 28 to 30
    // are the 3, 4 and 5 of diamonds, and 44 is the 6 of hearts (6 + 38).
    for (int code : {12, 2, 28, 29, 30, 44, 9, 22, 50, 15, 40}) hand.push_back(Card::decode_dummy(code));
    me.showHandAtSlots(hand);
    for (const auto& card : me.cards) MeldTaps::addEventTriggerDummy(*card);
    // The cards that make no meld with the table's are greyed.
    for (std::size_t i = 6; i < me.cards.size(); ++i) me.cards[i]->setColor(engine::Colour::rgba(0, 0, 0, 110));
    me.countDown(20);
    // The 11 matches the number of codes in the user's hand above; change the two together.
    SeatsDemo::dealStacks(game, scene, 11);
    // With nothing awaited here, this statement is what makes the function a coroutine that
    // returns a Routine.
    co_return;
}

}  // namespace

void DummyDemo::registerScenes() {
    registerDemo("dummy-lay", Kind::Lay);
    registerDemo("dummy-finish", Kind::Finish);
    registerDemo("dummy-turn", Kind::Turn);
    SeatsDemo::registerScene("seats-meld", GameType::DUMMY, &seatsMeld);
}

// The order matters twice: it plays as a hand, and script() cuts LAST_PLAYS messages off the end,
// so a message added after Thu Hà's discard would change what the turn scene holds back. The lays
// use cards seen earlier: Lan Anh discards 12, the king of spades, and Quốc Bảo lays it with the
// kings 25 and 51.
std::vector<std::string> DummyDemo::hand() {
    JSONNode seats = JSONNode::array();
    const std::pair<const char*, int> people[] = {
        {USER, 1'250'000}, {"Lan Anh", 3'400'000}, {"Quốc Bảo", 2'450'000}, {"Thu Hà", 860'000}};
    int vip = 1;
    // The remainder is taken before the increment shows, so the four seats get 1, 2, 3 and 4 % 4 =
    // 0.
    for (const auto& [n, gold] : people) seats.append(DemoMessages::seat({n, gold, vip++ % 4}));
    JSONNode table = JSONNode::object()
                         .add("N", "Bàn 801")
                         .add("M", 1000)
                         .add("Id", 801)
                         .add("T", 0)
                         .add("AG", 10)
                         .add("V", 0)
                         .add("ArrP", std::move(seats));
    auto obj = [](const char* evt) { return JSONNode::object().add("evt", evt); };
    // Codes: spades rank - 1, clubs rank + 12, diamonds rank + 25, hearts rank + 38.
    return {
        DemoMessages::withData("stable", table),
        message(obj("lc").add("Arr", DemoMessages::codes({43, 44, 8, 21, 38, 15, 10})).add("NName", "Lan Anh")),
        message(obj("fc").add("C", 45)),
        message(obj("bc").add("C", 0).add("A", 0).add("M", 0).add("N", "Lan Anh")),
        message(obj("dc").add("C", 12).add("A", 0).add("N", "Lan Anh").add("NN", "Quốc Bảo").add("M", -50)),
        message(obj("hc")
                    .add("Arr", DemoMessages::codes({12, 25, 51}))
                    .add("N", "Quốc Bảo")
                    .add("A", 0)
                    .add("NN", "")
                    .add("M", 0)
                    .add("AT", 10)
                    .add("DT", 0)
                    .add("CM", 30)
                    .add("NNCM", 0)),
        message(obj("dc").add("C", 11).add("A", 0).add("N", "Quốc Bảo").add("NN", "Thu Hà").add("M", 0)),
        message(obj("bc").add("C", 0).add("A", 0).add("M", 0).add("N", "Thu Hà")),
        message(obj("hc")
                    .add("Arr", DemoMessages::codes({27, 28, 29}))
                    .add("N", "Thu Hà")
                    .add("A", 0)
                    .add("NN", "")
                    .add("M", 0)
                    .add("AT", 1)
                    .add("DT", 0)
                    .add("CM", 15)
                    .add("NNCM", 0)),
        message(obj("dc").add("C", 9).add("A", 0).add("N", "Thu Hà").add("NN", USER).add("M", 0)),
    };
}

// The figures follow from hand(): the user starts with 1,250,000, loses 1,000 and ends with
// 1,249,000, and the four changes add up to 0 (3,000 less three times 1,000). Keep both in step
// when changing either. The entries are not sorted by score.
std::string DummyDemo::result() {
    // The three score parts carry their own signs: Quốc Bảo's 30, -10 and 100 make 120, and his
    // 100 is the sum of his two bonuses of 50.
    auto entry = [](const char* n, int m, int ag, int md, int mf, int mb, std::initializer_list<int> left,
                    std::initializer_list<int> laid, std::initializer_list<int> types,
                    std::initializer_list<int> amounts) {
        return JSONNode::object()
            .add("N", n)
            .add("M", m)
            .add("V", 0)
            .add("AG", ag)
            .add("MD", md)
            .add("MF", mf)
            .add("MB", mb)
            .add("ArrC", DemoMessages::codes(left))
            .add("ArrD", DemoMessages::codes(laid))
            .add("ArrBT", DemoMessages::codes(types))
            .add("ArrBM", DemoMessages::codes(amounts));
    };
    JSONNode list = JSONNode::array();
    list.append(entry("Quốc Bảo", 3000, 2'453'000, 30, -10, 100, {3}, {12, 25, 51}, {5, 2}, {50, 50}));
    list.append(entry(USER, -1000, 1'249'000, 0, -45, 0, {43, 44, 8, 21, 38, 15, 10}, {}, {}, {}));
    list.append(entry("Thu Hà", -1000, 859'000, 15, -20, 0, {2, 30, 33, 46}, {27, 28, 29}, {1}, {15}));
    list.append(entry("Lan Anh", -1000, 3'399'000, 0, -55, 0, {4, 6, 7, 17, 19, 23}, {}, {}, {}));
    return DemoMessages::withData("finish", list);
}

DemoScript DummyDemo::script(Kind kind) {
    std::vector<std::string> messages = hand();
    // The turn scene keeps the last lay and discard until the table has settled.
    const std::size_t held = kind == Kind::Turn ? LAST_PLAYS : 0;
    // hand() gives ten messages. For Turn the first eight go in at the start and the last two
    // become steps; for the other kinds held is 0 and the ten go in together.
    DemoScript script{GameType::DUMMY, USER,
                      DemoScript::at({messages.begin(), messages.end() - static_cast<std::ptrdiff_t>(held)})};
    switch (kind) {
        case Kind::Turn:
            // The lay waits SETTLED and the discard has a wait of 0, so the pair plays as one move
            // once the table is still.
            for (std::size_t i = messages.size() - held; i < messages.size(); ++i)
                script.steps.push_back({i == messages.size() - held ? SETTLED : 0, messages[i], {}});
            break;
        case Kind::Lay:
            script.steps.push_back({SETTLED, "", [] {
                                        // This step has an empty message and carries an action
                                        // instead. The button is invoked as a press would, so the
                                        // scene runs the panel's own lay handling.
                                        if (DummyFunction* p = panel(); p && p->btnHabai) p->btnHabai->invoke();
                                    }});
            break;
        case Kind::Finish:
            script.steps.push_back({SETTLED, result(), {}});
            // The detailed panel is opened through the short panel's button, so both the finish
            // view and its Detail button must exist by now; if one is missing, the step does
            // nothing.
            script.steps.push_back({FINISH_SHOWN, "", [] {
                                        if (DummyFunction* p = panel())
                                            if (auto* shortPanel = p->finishViewControl.get())
                                                if (shortPanel->Detail) shortPanel->Detail->invoke();
                                    }});
            break;
    }
    return script;
}
