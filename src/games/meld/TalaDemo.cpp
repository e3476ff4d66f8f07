/*
 * Builds scripted Ta La tables from fixed cards and registers each as a scene. The scene's kind
 * picks its messages: a snapshot of the whole table with hands, discards and melds, or a seated
 * table followed by a deal. The card lists are kept as JSON text and parsed when the messages are
 * built. The lay scene plays a draw and a laid meld after its snapshot, then runs a step on the
 * live table, so its hand, its messages and that step have to agree.
 */
#include "games/meld/TalaDemo.h"

#include "json/JSONNode.h"
#include "session/GameType.h"
#include "table/model/Game.h"
#include "table/scene/DemoMessages.h"
#include "table/seats/ThisPlayer.h"

void TalaDemo::registerScenes() {
    for (auto [name, kind] :
         {std::pair{"tala-lay", Kind::Lay}, std::pair{"tala-melds", Kind::Melds}, std::pair{"tala-turn", Kind::Turn}})
        ScriptedTable::registerScene(name, [kind] { return script(kind); });
}

namespace {

struct Seat {
    const char* name;
    int gold;
    int vip;
    const char* hand;  // codes; 0 a hidden card, above 100 a card the seat ate
    const char* discards;
    const char* melds;
};

// 52 cards: the user's nine and three discards, the others' hands, discards and melds, four in the stock. The
// user then draws the 9 of hearts, which leaves 3 for four seats: the lay phase.
const std::vector<Seat>& seats() {
    static const std::vector<Seat> list = {
        {TalaDemo::USER, 1'250'000, 1, "[5,6,7,22,35,50,25,129,13]", "[15,36,43]", "[]"},
        {"Quốc Bảo", 2'450'000, 3, "[0,0,0,0,0,0,21]", "[12,39,44,3]", "[[30,31,32]]"},
        {"Lan Anh", 3'400'000, 2, "[0,0,0,0,0]", "[26,11,14,41]", "[[10,23,49]]"},
        {"Thu Hà", 860'000, 0, "[0,0,0,0,0,0,0]", "[27,16,52]", "[]"},
    };
    return list;
}

// The user has laid three melds and holds three cards; every other seat has laid one.
const std::vector<Seat>& meldSeats() {
    static const std::vector<Seat> list = {
        {TalaDemo::USER, 1'250'000, 1, "[13,39,52]", "[15,36,43,9]", "[[5,6,7],[22,35,48],[1,14,27]]"},
        {"Quốc Bảo", 2'450'000, 3, "[0,0,0,0,0,21]", "[12,39,44,3]", "[[30,31,32]]"},
        {"Lan Anh", 3'400'000, 2, "[0,0,0,0,0]", "[26,11,16,41]", "[[10,23,49]]"},
        {"Thu Hà", 860'000, 0, "[0,0,0,0,0,0]", "[28,2,42,19]", "[[33,34,20]]"},
    };
    return list;
}

// Text that does not parse gives an empty array, so a slip in the tables above shows as missing
// cards and not as an error.
JSONNode parsedList(const char* text) {
    auto parsed = JSONNode::parse(text);
    return parsed ? std::move(parsed).node() : JSONNode::array();
}

// Seats go in with the order of the list, the user first. Hand and discards are flat lists of
// codes, while the melds are a list of lists, one for each meld.
std::string rebuilt(const std::vector<Seat>& seats, int stock) {
    JSONNode list = JSONNode::array();
    for (const auto& s : seats)
        list.append(DemoMessages::seat({s.name, s.gold, s.vip})
                        .add("Arr", parsedList(s.hand))
                        .add("ArrD", parsedList(s.discards))
                        .add("ArrH", parsedList(s.melds)));
    JSONNode snapshot = JSONNode::object()
                            .add("N", "Bàn 8")
                            .add("M", 1000)
                            .add("Id", 8)
                            .add("T", 0)
                            .add("AG", 10)
                            .add("V", 0)
                            .add("CN", TalaDemo::USER)
                            .add("CT", stock)
                            .add("ArrP", std::move(list));
    return DemoMessages::withData("rjtable", snapshot);
}

}  // namespace

std::vector<std::string> TalaDemo::messages(Kind kind) {
    if (kind == Kind::Melds) return {rebuilt(meldSeats(), 2)};
    if (kind == Kind::Turn) {
        // A fresh deal: the user plays first with ten cards.
        std::vector<DemoSeat> seated;
        // Only name, gold and vip are taken here; the cards of this scene come with the deal
        // below.
        for (const auto& s : seats()) seated.push_back({s.name, s.gold, s.vip});
        // The seats have to be there before the deal arrives. Its ten codes are the nine of the
        // user's hand in seats(), with 129 as plain 29 because nothing has been eaten yet, and 40.
        return {DemoMessages::snapshot(8, 1000, seated), JSONNode::object()
                                                             .add("evt", "lc")
                                                             .add("Arr", parsedList("[5,6,7,22,35,50,25,29,13,40]"))
                                                             .add("NName", USER)
                                                             .toChannelText()};
    }
    return layPhase();
}

// The order matters: the hand of nine grows to ten with the draw of 48, then 5, 6 and 7 leave it
// as a meld and seven cards stay.
std::vector<std::string> TalaDemo::layPhase() {
    auto table = [](JSONNode message) { return message.toChannelText(); };
    return {
        rebuilt(seats(), 15),
        table(JSONNode::object().add("evt", "bc").add("C", 48).add("N", USER)),
        table(JSONNode::object().add("evt", "hc").add("Arr", parsedList("[5,6,7]")).add("N", USER)),
    };
}

DemoScript TalaDemo::script(Kind kind) {
    DemoScript script{GameType::TALA, USER, DemoScript::at(messages(kind))};
    if (kind != Kind::Lay) return script;
    // The three nines lifted, as the user picks the next meld.
    script.steps.push_back({LIFT_AFTER, "", [] {
                                // The table is looked up when the step runs, not when the script
                                // is built, and the step does nothing if there is no table or no
                                // user's seat.
                                auto table = Game::current();
                                if (!table || !table->thisPlayer) return;
                                // These are 22, 35 and the drawn 48. The call flips a card's
                                // state, so it lifts them only while they are still down.
                                for (const auto& card : CardList(table->thisPlayer->cards))
                                    if (card && card->card.N == 9) card->invertSelected();
                            }});
    return script;
}
