/*
 * Holds scripted betting tables for the developer scenes. registerScenes ties each scene name to a
 * kind, and script puts together the game id, the user's name and the messages for that kind, then
 * adds steps that act on the live controls. The messages are written as the JSON channel texts a
 * table receives: a snapshot of the seats, the deal, the bets and, in some kinds, the finish.
 * Their card codes, seat order and amounts depend on each other, so a change in one message often
 * needs a change in a later one.
 */
#include "games/betting/BettingDemo.h"

#include "app/GameApplication.h"
#include "engine/widgets/Button.h"
#include "games/betting/BettingScene.h"
#include "games/betting/PokerFuntionsOthersTurn.h"
#include "games/betting/RaiseOptionControl.h"
#include "json/JSONNode.h"
#include "session/GameType.h"
#include "table/scene/DemoMessages.h"

namespace {

constexpr const char* USER = BettingDemo::USER;

// AG is the seat's running total and not what this move adds. In the Poker street the seat at
// index 1 sends 10000 before the board and 10000 again after it, which adds nothing, and a total
// of 35000 then leaves the user 35000 - 10000 = 25000 to call. An empty next name is used where
// nobody is left to act in the series.
std::string bet(const char* who, const char* next, int total) {
    return JSONNode::object().add("evt", "bm").add("N", who).add("NN", next).add("AG", total).toChannelText();
}

std::string fold(const char* who, const char* next) {
    return JSONNode::object().add("evt", "bd").add("N", who).add("NN", next).toChannelText();
}

// m is the seat's win or loss and ag its gold with that already counted, so the two must agree
// with the seat's gold in the snapshot. No winning cards are marked; the Poker finish builds its
// own entries because it needs them.
JSONNode result(const char* who, int m, int ag, JSONNode cards) {
    return JSONNode::object()
        .add("N", who)
        .add("M", m)
        .add("AG", ag)
        .add("ArrCard", std::move(cards))
        .add("ArrWin", JSONNode::array());
}

void registerDemo(const char* name, BettingDemo::Kind kind) {
    // kind is captured by value because the function is kept after this call returns. The script
    // is put together when the scene asks for it, not at registration.
    ScriptedTable::registerScene(name, [kind] { return BettingDemo::script(kind); });
}

// Asks for the current scene at each call, and the steps that use it test the result, so they do
// nothing when there are no betting controls.
BettingControls* control() {
    return BettingScene::controlsOf(GameApplication::gameScene());
}

// Seats are named by index in the scripts, and the user is at index 4. That entry must be USER
// itself and not another literal with the same letters, since the gold is chosen by comparing
// pointers.
const char* const NINE[] = {"Quốc Bảo", "Thu Hà",    "Lan Anh",  "Đức Minh", USER,
                            "Hải Yến",  "Tuấn Kiệt", "Ngọc Mai", "Văn Long"};

}  // namespace

void BettingDemo::registerScenes() {
    registerDemo("poker-street", Kind::PokerStreet);
    registerDemo("xito-showdown", Kind::XiToShowdown);
    registerDemo("ninek-table", Kind::NineKTable);
    registerDemo("poker-turn", Kind::PokerTurn);
    registerDemo("poker-finish", Kind::PokerFinish);
    registerDemo("lieng-finish", Kind::LiengFinish);
    // The table core's nine-seat and stake demos stand at Poker tables. The stake scene's table shows the user's
    // turn buttons for a call, and the raise panel half way up.
    TableDemo::registerScene("table9", TableDemo::Kind::Nine, GameType::POKER);
    TableDemo::registerScene("table_stake", TableDemo::Kind::Stake, GameType::POKER, [](GameScene& scene) {
        BettingControls* c = BettingScene::controlsOf(&scene);
        if (!c) return;
        // These controls are set directly on the scene, without a betting message to bring them
        // up.
        c->showPokerFuntionsOnTurn(1);
        if (c->raiseOptionControl) {
            c->raiseOptionControl->node().setActive(true);
            c->updateRaiseOptionPoker(2000, 52000);
            c->raiseOptionControl->setValue(0.5f);
        }
    });
}

int BettingDemo::gameIdOf(Kind kind) {
    switch (kind) {
        case Kind::PokerStreet:
        case Kind::PokerTurn:
        case Kind::PokerFinish:
            return GameType::POKER;
        case Kind::LiengFinish:
            return GameType::LIENG;
        case Kind::XiToShowdown:
            return GameType::XITO;
        case Kind::NineKTable:
            return GameType::G9K;
    }
    // Reached only by a kind without a case above, which is then treated as Poker.
    return GameType::POKER;
}

// Each kind tested below returns its own list, and what is left falls through to the four-seat Xì
// Tố script at the end, so a new kind needs its branch before that. The times are gaps between
// steps and not a running clock, as they go 1.2, 0.2, 0.2 in one list.
std::vector<DemoStep> BettingDemo::messages(Kind kind) {
    if (kind == Kind::PokerTurn) {
        // The street up to the user's turn, a call of 25K owed.
        std::vector<DemoStep> out = messages(Kind::PokerStreet);
        // Takes off the user's own call and the raise to 85000 after it. The last message left is
        // then the bet to 35000 that names USER as next.
        out.erase(out.end() - 2, out.end());
        return out;
    }
    if (kind == Kind::PokerFinish) {
        std::vector<DemoSeat> seats;
        for (const char* name : NINE) seats.push_back({name, name == USER ? 1'250'000 : 860'000, 1});
        std::vector<DemoStep> out = {
            {0, DemoMessages::snapshot(12, 5000, seats)},
            {0, JSONNode::object()
                    .add("evt", "lc")
                    .add("Arr", DemoMessages::codes({12, 25}))
                    .add("Dealer", NINE[0])
                    .toChannelText()},
            {1.2f, bet(NINE[3], USER, 10000)},
            {0.2f, bet(USER, NINE[5], 10000)},
            {0.2f, fold(NINE[5], NINE[6])},
        };
        // The seat after index 8 is 0, hence the remainder. Index 5 has folded and is passed over,
        // and index 2 is sent apart because it closes the round and names index 1, not index 3, as
        // next.
        for (int i : {6, 7, 8, 0, 1}) out.push_back({0.2f, bet(NINE[i], NINE[(i + 1) % 9], 10000)});
        out.push_back({0.2f, bet(NINE[2], NINE[1], 10000)});
        // Each message carries the whole board so far, three, four and then five codes, and not
        // just the new card.
        out.push_back({0.2f, DemoMessages::withData("cc", DemoMessages::codes({14, 40, 38}))});
        out.push_back({1.5f, DemoMessages::withData("cc", DemoMessages::codes({14, 40, 38, 5}))});
        out.push_back({1.5f, DemoMessages::withData("cc", DemoMessages::codes({14, 40, 38, 5, 8}))});
        // Minh Khoa and Lan Anh share the pot with the same full house; the others show what they held.
        const std::pair<int, int> held[] = {{3, 16}, {0, 0},  {13, 51}, {7, 20}, {12, 25},
                                            {0, 0},  {4, 17}, {6, 19},  {9, 22}};
        // The pairs of 0 in held stand for the folded seats and are not sent, since those seats
        // get an empty card list and 0 for S. The user's pair must be the 12 and 25 dealt at the
        // start.
        const int shown[] = {3, 0, 7, 2, 7, 0, 2, 2, 3};
        JSONNode results = JSONNode::array();
        for (int i = 0; i < 9; ++i) {
            const bool winner = i == 2 || i == 4, folded = i == 1 || i == 5;
            // The two winners gain 35000 each, which is the 70000 that the other seven lose at
            // 10000 each. The user ends with 1250000 + 35000 = 1285000.
            const int change = winner ? 35000 : folded ? -10000 : -10000;
            const int gold = (i == 4 ? 1'250'000 : 860'000) + change;
            JSONNode cards = folded ? JSONNode::array() : DemoMessages::codes({held[i].first, held[i].second});
            results.append(JSONNode::object()
                               .add("N", NINE[i])
                               .add("M", change)
                               .add("AG", gold)
                               .add("ArrCard", std::move(cards))
                               .add("ArrWin", winner ? DemoMessages::codes({12, 25, 38, 14, 40}) : JSONNode::array())
                               .add("S", folded ? 0 : shown[i]));
        }
        out.push_back({1.6f, DemoMessages::withData("finish", results)});
        return out;
    }
    if (kind == Kind::LiengFinish) {
        // Play runs down this list from the dealer: index 0, then 5, 4, 3, 2 and 1. The user is at
        // index 3 here, not 4 as in NINE.
        const char* six[] = {"Quốc Bảo", "Thu Hà", "Lan Anh", USER, "Hải Yến", "Tuấn Kiệt"};
        std::vector<DemoSeat> seats;
        for (const char* name : six) seats.push_back({name, 320'000, 1});
        std::vector<DemoStep> out = {
            {0, DemoMessages::snapshot(9, 2000, seats)},
            {0, JSONNode::object().add("evt", "lc").add("Arr", "[11, 24, 37]").add("Dealer", six[0]).toChannelText()},
            {1.4f, bet(six[0], six[5], 2000)},
            {0.3f, bet(six[5], six[4], 2000)},
            {0.3f, fold(six[4], USER)},
            {0.3f, bet(USER, six[2], 2000)},
            {0.3f, bet(six[2], six[1], 2000)},
            {0.3f, bet(six[1], "", 2000)},
        };
        // One hand for each seat, in the order of six. Index 3 repeats the three cards dealt to
        // the user, and index 4 is empty because that seat folded.
        const std::vector<int> hands[] = {{1, 15, 29}, {5, 6, 7}, {10, 23, 49}, {11, 24, 37}, {}, {2, 30, 44}};
        JSONNode results = JSONNode::array();
        for (int i = 0; i < 6; ++i) {
            // The folded seat loses 2000 and the seats that also bet 2000 lose 4000. The user wins
            // 16000 and ends with 336000.
            const int change = i == 3 ? 16000 : i == 4 ? -2000 : -4000;
            JSONNode cards = JSONNode::array();
            for (int c : hands[i]) cards.append(c);
            results.append(result(six[i], change, 320'000 + change, std::move(cards)));
        }
        out.push_back({0.5f, DemoMessages::withData("finish", results)});
        return out;
    }
    // The list stops in the middle of a series: the user has called 35000, index 6 has raised to
    // 85000 and index 7 is to act. The turn demo reuses this list and cuts its last two messages,
    // so those two must stay the last ones.
    if (kind == Kind::PokerStreet) {
        std::vector<DemoSeat> seats;
        for (const char* name : NINE) seats.push_back({name, name == USER ? 1'250'000 : 860'000, 1});
        // Dealer Quốc Bảo: Thu Hà and Lan Anh post the blinds, Đức Minh acts first.
        std::vector<DemoStep> out = {
            {0, DemoMessages::snapshot(12, 5000, seats)},
            {0, JSONNode::object()
                    .add("evt", "lc")
                    .add("Arr", DemoMessages::codes({1, 27}))
                    .add("Dealer", NINE[0])
                    .toChannelText()},
            {1.2f, bet(NINE[3], USER, 10000)},
            {0.3f, bet(USER, NINE[5], 10000)},
            {0.3f, fold(NINE[5], NINE[6])},
            {0.3f, bet(NINE[6], NINE[7], 10000)},
            {0.3f, bet(NINE[7], NINE[8], 10000)},
            {0.3f, bet(NINE[8], NINE[0], 10000)},
            {0.3f, bet(NINE[0], NINE[1], 10000)},
            {0.3f, bet(NINE[1], NINE[2], 10000)},
            {0.3f, bet(NINE[2], NINE[1], 10000)},
            {0.3f, DemoMessages::withData("cc", DemoMessages::codes({14, 40, 5}))},
            {1.6f, bet(NINE[1], NINE[2], 10000)},
            {0.3f, bet(NINE[2], NINE[3], 35000)},
            {0.3f, bet(NINE[3], USER, 35000)},
            {0.3f, bet(USER, NINE[6], 35000)},
            {0.3f, bet(NINE[6], NINE[7], 85000)},
        };
        return out;
    }
    // Indexes 2 and 6 fold in the first series, so in the second one index 1 names index 3 as
    // next. Before that series, one message brings the user's next card and another names the seat
    // that opens.
    if (kind == Kind::NineKTable) {
        std::vector<DemoSeat> seats;
        for (const char* name : NINE) seats.push_back({name, name == USER ? 480'000 : 215'000, 1});
        // Every seat antes 1,000; Quốc Bảo opens. Lan Anh and Tuấn Kiệt fold in the first series.
        std::vector<DemoStep> out = {
            {0, DemoMessages::snapshot(21, 1000, seats)},
            {0, JSONNode::object()
                    .add("evt", "lc")
                    .add("Arr", DemoMessages::codes({9, 49}))
                    .add("Dealer", NINE[0])
                    .toChannelText()},
            {2.6f, bet(NINE[0], NINE[1], 2000)},
            {0.3f, bet(NINE[1], NINE[2], 2000)},
            {0.3f, fold(NINE[2], NINE[3])},
            {0.3f, bet(NINE[3], USER, 2000)},
            {0.3f, bet(USER, NINE[5], 2000)},
            {0.3f, bet(NINE[5], NINE[6], 2000)},
            {0.3f, fold(NINE[6], NINE[7])},
            {0.3f, bet(NINE[7], NINE[8], 2000)},
            {0.3f, bet(NINE[8], "", 2000)},
            {0.4f, JSONNode::object().add("evt", "bc").add("C", 22).toChannelText()},
            {1.6f, JSONNode::object().add("evt", "sbm").add("Name", NINE[0]).toChannelText()},
            {0.3f, bet(NINE[0], NINE[1], 4000)},
            {0.3f, bet(NINE[1], NINE[3], 7000)},
        };
        return out;
    }
    const char* four[] = {"Quốc Bảo", USER, "Thu Hà", "Lan Anh"};
    std::vector<DemoSeat> seats;
    for (const char* name : four) seats.push_back({name, 640'000, 1});
    // The codes must match across the messages. The user is dealt 14 and 22, turns up 22, receives
    // 20 here, and all three come back in the finish with 30 and 6. The other seats' turned-up and
    // street cards are found in their final hands in the same way.
    JSONNode street = JSONNode::array();
    for (auto [who, card] : {std::pair{four[0], 3}, {four[1], 20}, {four[2], 11}, {four[3], 29}})
        street.append(JSONNode::object().add("N", who).add("C", card));
    JSONNode results = JSONNode::array();
    results.append(result(four[0], -4000, 636'000, DemoMessages::codes({9, 17, 3, 27, 5})));
    // The user's 12000 is what the three others lose at 4000 each, and 640000 + 12000 gives the
    // 652000 sent as gold.
    results.append(result(USER, 12000, 652'000, DemoMessages::codes({14, 22, 20, 30, 6})));
    results.append(result(four[2], -4000, 636'000, DemoMessages::codes({1, 2, 11, 12, 13})));
    results.append(result(four[3], -4000, 636'000, DemoMessages::codes({4, 31, 29, 23, 7})));
    return {
        {0, DemoMessages::snapshot(7, 1000, seats)},
        {0, DemoMessages::withData("lc", DemoMessages::codes({14, 22}))},
        {2.2f, JSONNode::object().add("evt", "fc").add("N", USER).add("C", 22).toChannelText()},
        {0.2f, JSONNode::object().add("evt", "fc").add("N", four[0]).add("C", 17).toChannelText()},
        {0.1f, JSONNode::object().add("evt", "fc").add("N", four[2]).add("C", 2).toChannelText()},
        {0.1f, JSONNode::object().add("evt", "fc").add("N", four[3]).add("C", 31).toChannelText()},
        {1.0f, DemoMessages::withData("dc", street)},
        {1.2f, bet(four[0], USER, 2000)},
        {0.3f, bet(USER, four[2], 2000)},
        {0.3f, bet(four[2], four[3], 2000)},
        {0.3f, bet(four[3], "", 2000)},
        {0.5f, DemoMessages::withData("finish", results)},
    };
}

// The acting steps are added here and not in messages, so the turn demo, which copies the street's
// messages, does not pick up the street's choice made ahead. They come last, with an empty
// message, because the controls they use are brought up by the messages before them. Each looks
// the controls up when it runs, not while the script is being built.
DemoScript BettingDemo::script(Kind kind) {
    DemoScript script{gameIdOf(kind), USER, messages(kind)};
    // The user has chosen ahead while another seat acts.
    if (kind == Kind::PokerStreet)
        script.steps.push_back({0, "", [] {
                                    if (BettingControls* c = control())
                                        if (PokerFuntionsOthersTurn* panel = c->othersTurnPanel())
                                            panel->auto_callany();
                                }});
    // At the user's turn the raise button opens the raise panel.
    if (kind == Kind::PokerTurn)
        script.steps.push_back({0, "", [] {
                                    if (BettingControls* c = control(); c && c->btn_f3) c->btn_f3->invoke();
                                }});
    return script;
}
