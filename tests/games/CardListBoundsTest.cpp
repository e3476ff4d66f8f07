// Every card list of every table message that carries cards, at every table, is held to what the game can deal:
// each card once, no more than a hand (or a row, a board, the laid melds of a table) holds. A list the server
// writes by the thousand, repeating every code, leaves no more cards and components than the largest list the
// game deals.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "games/chan/CardChanView.h"
#include "json/JSONNode.h"
#include "session/routing/TableMessageRouter.h"
#include "table/TableTestSupport.h"
#include "table/cards/CardCodes.h"
#include "table/cards/CardView.h"
#include "table/model/GameIds.h"

namespace {

// A JSON array of codes from..to, and the same repeated: every code of a deck a hundred times, and codes past it.
std::string run(int from, int to) {
    // A range with to below from gives "[]", and run(1, 3) gives "[1,2,3]". The comma goes before
    // each code but the first, so nothing has to be trimmed at the end.
    std::string out = "[";
    for (int c = from; c <= to; ++c) out += (c == from ? "" : ",") + std::to_string(c);
    return out + "]";
}
// For a deck of 52 this is 5200 codes cycling 1..52, then 53..351, so 5499 in all. The tail begins
// right after the last code that names a card, which tries the range check as well as the handling
// of repeats.
std::string flood(int deck) {
    std::string out = "[";
    for (int i = 0; i < 100 * deck; ++i) out += (i ? "," : "") + std::to_string(1 + i % deck);
    for (int c = deck + 1; c < deck + 300; ++c) out += "," + std::to_string(c);
    return out + "]";
}
// The same codes as lists of four (melds, sends).
std::string groupsOf(const std::string& list) {
    // Takes the text of a flat list and cuts it in order, so only the last group can be short: ten
    // codes become [[1,2,3,4],[5,6,7,8],[9,10]]. A flood of a 52 card deck becomes 1375 groups,
    // the same thirteen repeated a hundred times and then the codes past the deck.
    const JSONNode codes = JSONNode::parse(list).node();
    std::string out = "[";
    for (std::size_t i = 0; i < codes.size(); i += 4) {
        out += (i ? ",[" : "[");
        // The second bound ends the last group early when the number of codes is no multiple of
        // four.
        for (std::size_t j = i; j < i + 4 && j < codes.size(); ++j)
            out += (j > i ? "," : "") + std::to_string(codes.at(j)->asInt());
        out += "]";
    }
    return out + "]";
}
// Single quotes stand for double quotes; "%" is where the list goes; a document goes under "data" as JSON text.
std::string fill(std::string text, const std::string& list) {
    // Quotes are swapped before the list goes in, so the list's own text is never touched.
    for (char& c : text)
        if (c == '\'') c = '"';
    // Only the first "%" is replaced. A text without one comes back with just its quotes changed,
    // which is how the fixed deals use this with an empty list.
    const auto at = text.find('%');
    if (at != std::string::npos) text.replace(at, 1, list);
    return text;
}
// Builds the messages whose document is text inside the message: fields "{'evt':'lc'}", data "%"
// and list "[1,2]" give an evt of lc and a data member that is a string holding [1,2], not an
// array.
std::string withData(const std::string& fields, const std::string& data, const std::string& list) {
    JSONNode out = JSONNode::parse(fill(fields, "")).node();
    // The filled document is parsed and written out again before it is wrapped as a string value,
    // so the quotes inside it are escaped by the JSON writer and not by hand.
    out.add("data", JSONNode(JSONNode::parse(fill(data, list)).node().toStandardJson()));
    return out.toStandardJson();
}

using Message = std::function<std::string(const std::string& list)>;
// The template is captured by value because the message outlives this call and is filled twice in
// a test, once with the largest list and once with the flood.
Message plain(std::string text) {
    return [text](const std::string& list) { return fill(text, list); };
}
// The counterpart of plain for documents under "data". The "%" belongs in the document, since
// withData fills the fields with an empty list.
Message data(std::string fields, std::string document) {
    return [fields, document](const std::string& list) { return withData(fields, document, list); };
}

// One row is one test. The table and list texts together form the test's name, so no two rows of a
// table may share the same list text.
struct Case {
    const char* table;
    int gameId;
    const char* list;  // the message and the list it carries
    bool dealt;        // fed to a dealt table (else to a seated one)
    Message message;
    // Sets the size of the list that the flood is measured against: the test sends codes 1..most,
    // so a larger value here loosens the bound.
    std::size_t most;     // the most codes of that list the game holds
    int deck;             // codes 1..deck name cards
    bool groups = false;  // a list of lists (melds, sends)
    bool turns = false;   // the list turns cards the table shows already: it makes none of its own
};
// GoogleTest finds this by argument lookup and prints a failing parameter as, say, "Poker cc data"
// instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.table << " " << c.list;
}

// The names are the ones the messages below refer to, so a renamed seat has to be renamed in the
// cases too. The single quotes become double ones in fill.
const char* SEATS =
    "{'N':'B','M':1000,'Id':3,'T':0,'AG':10,'V':0,'ArrP':[{'N':'me','AG':500000,'isStart':true},"
    "{'N':'lan','AG':400000,'isStart':true},{'N':'minh','AG':300000,'isStart':true}]}";
// A rejoin or a watched table whose seat `who` carries the list under `key` (a list of `lists` for the melds).
Message snapshot(const char* evt, const char* who, const char* key, const char* more = "") {
    // The list is spliced into one seat's object: who "lan" and key "ArrH" turn that seat into
    // {'N':'lan','AG':400000,'ArrH':%}, and the other two stay without a list. The text in more
    // follows the closed seat array, at the level of the document.
    std::string seats = "{'N':'me','AG':500000},{'N':'lan','AG':400000},{'N':'minh','AG':300000}";
    const std::string at = std::string("{'N':'") + who + "','AG':";
    // who has to be one of the three names above; with another one there is no position to insert
    // at and the insert throws.
    const auto found = seats.find(at);
    const auto close = seats.find('}', found);
    seats.insert(close, std::string(",'") + key + "':%");
    return data(std::string("{'evt':'") + evt + "'}",
                "{'N':'B','M':1000,'Id':3,'T':0,'ArrP':[" + seats + "]" + more + "}");
}

std::vector<Case> cases() {
    // Both shedding tables share this result. The user's own list is empty, so the cards that
    // appear for the message come from lan's list alone.
    const Message finishCards = data("{'evt':'finish'}",
                                     "[{'N':'me','M':-1000,'AG':499000,'ArrCard':[]},"
                                     "{'N':'lan','M':1000,'AG':401000,'ArrCard':%}]");
    std::vector<Case> out;
    // The last number is the hand size, which serves as the bound for each list of the two tables,
    // played cards included.
    for (const auto& [name, id, hand] :
         {std::tuple{"TienLen", GAME_ID_TIENLEN, 13}, std::tuple{"Sam", GAME_ID_SAM, 10}}) {
        out.push_back({name, id, "lc Arr", false, plain("{'evt':'lc','Arr':%,'NName':'lan'}"), std::size_t(hand), 52});
        out.push_back({name, id, "rjtable Arr", false, snapshot("rjtable", "me", "Arr", ",'LC':[],'CN':'lan','CT':9"),
                       std::size_t(hand), 52});
        // LC stands beside the seats and not in one, so snapshot cannot place it. The user's Arr
        // is left empty to keep hand cards out of the count.
        out.push_back({name, id, "rjtable LC", false,
                       data("{'evt':'rjtable'}",
                            "{'ArrP':[{'N':'me','AG':500000,'Arr':[]},{'N':'lan','AG':400000},{'N':'minh','AG':300000}]"
                            ",'LC':%,'CN':'lan','CT':9}"),
                       std::size_t(hand), 52});
        out.push_back({name, id, "dc Arr", true, plain("{'evt':'dc','N':'lan','Arr':%,'MC':0,'NN':'minh'}"),
                       std::size_t(hand), 52});
        out.push_back({name, id, "finish ArrCard", true, finishCards, std::size_t(hand), 52});
    }
    out.push_back({"MauBinh", GAME_ID_BINH, "lc data", false, data("{'evt':'lc'}", "%"), 13, 52});
    out.push_back({"MauBinh", GAME_ID_BINH, "rjtable Arr", false, snapshot("rjtable", "me", "Arr", ",'T':5"), 13, 52});
    // The closing true is turns: the result reveals cards that the deal already laid out, so even
    // the largest list may add nothing and only the upper bound is tested.
    out.push_back({"MauBinh", GAME_ID_BINH, "finish ArrCard", true,
                   data("{'evt':'finish'}",
                        "[{'N':'me','M':-1000,'AG':499000,'ArrCard':[]},"
                        "{'N':'lan','M':1000,'MB':0,'BL':false,'AG':401000,'ArrCard':%}]"),
                   13, 52, false, true});
    for (const auto& [name, id] : {std::pair{"Poker", GAME_ID_POKER}, std::pair{"Lieng", GAME_ID_LIENG},
                                   std::pair{"9K", GAME_ID_9K}, std::pair{"XiTo", GAME_ID_XITO}}) {
        // Xi To differs from the other three in its deck of 32 codes, in a deal that travels under
        // "data", and in a result that has to show cards of its own.
        const bool xito = id == GAME_ID_XITO;
        const int deck = xito ? 32 : 52;
        out.push_back({name, id, "lc", false,
                       xito ? data("{'evt':'lc'}", "%") : plain("{'evt':'lc','Arr':%,'Dealer':'lan'}"), 7, deck});
        out.push_back(
            {name, id, "rjtable Arr", false, snapshot("rjtable", "me", "Arr", ",'CN':'lan','CT':9"), 7, deck});
        // The last argument sets turns for Poker, Lieng and 9K, but not for Xi To, where the test
        // also demands that the largest list makes something.
        out.push_back({name, id, "finish ArrCard", true,
                       data("{'evt':'finish'}", "[{'N':'lan','M':1000,'AG':401000,'S':2,'ArrCard':%,'ArrWin':[]}]"), 7,
                       deck, false, !xito});
        // Poker alone gets the two lists bounded by five cards, and the winning cards of its
        // result; the other three get the watched table instead.
        if (id == GAME_ID_POKER) {
            out.push_back({name, id, "rjtable LC", false,
                           data("{'evt':'rjtable'}",
                                "{'ArrP':[{'N':'me','AG':500000,'Arr':[]},{'N':'lan','AG':400000},{'N':'minh','AG':"
                                "300000}],'LC':%,'CN':'lan','CT':9}"),
                           5, deck});
            out.push_back({name, id, "cc data", true, data("{'evt':'cc'}", "%"), 5, deck});
            out.push_back({name, id, "finish ArrWin", true,
                           data("{'evt':'finish'}", "[{'N':'lan','M':1000,'AG':401000,'S':2,'ArrCard':[],'ArrWin':%}]"),
                           7, deck, false, true});
        } else {
            out.push_back({name, id, "vtable Arr", false, snapshot("vtable", "lan", "Arr"), 7, deck});
        }
    }
    // Xi To's street: one open card a seat, named by entries; the flood names one seat thousands of times.
    out.push_back({"XiTo", GAME_ID_XITO, "dc data", true,
                   [](const std::string& list) {
                       // Every code becomes an entry {"N":"lan","C":code}, which a plain "%"
                       // substitution cannot express. With most at 1 the normal message has a
                       // single entry, while the flood has 3499, all for lan.
                       JSONNode entries = JSONNode::array();
                       const JSONNode codes = JSONNode::parse(list).node();
                       for (const JSONNode& code : codes.items())
                           entries.append(JSONNode::object().add("N", "lan").add("C", code.asInt()));
                       return JSONNode::object()
                           .add("evt", "dc")
                           .add("data", JSONNode(entries.toStandardJson()))
                           .toStandardJson();
                   },
                   1, 32});
    out.push_back(
        {"XocDia", GameType::XOCDIA, "dc Arr", true, plain("{'evt':'dc','N':'lan','Arr':%,'MC':0,'NN':'me'}"), 52, 52});
    // Chan's codes run to 100, so its flood is 10299 codes long.
    const int chan = GameType::CHAN;
    out.push_back({"Chan", chan, "lc Arr", false, plain("{'evt':'lc','N':'lan','NN':'lan','C':54,'Arr':%}"), 20, 100});
    out.push_back(
        {"Chan", chan, "rjtable Arr", false, snapshot("rjtable", "me", "Arr", ",'CN':'lan','CA':0,'CT':9"), 20, 100});
    out.push_back(
        {"Chan", chan, "rjtable ArrD", false, snapshot("rjtable", "lan", "ArrD", ",'CN':'lan','CT':9"), 40, 100});
    out.push_back(
        {"Chan", chan, "rjtable ArrH", false, snapshot("rjtable", "lan", "ArrH", ",'CN':'lan','CT':9"), 40, 100});
    out.push_back({"Chan", chan, "vtable ArrD", false, snapshot("vtable", "lan", "ArrD"), 40, 100});
    out.push_back({"Chan", chan, "finish Arr", true,
                   data("{'evt':'finish'}", "{'C':0,'TC':25,'I':26,'N':'lan','Arr':%}"), 40, 100});
    const int tala = GameType::TALA;
    out.push_back({"TaLa", tala, "lc Arr", false, plain("{'evt':'lc','Arr':%,'NName':'lan'}"), 10, 52});
    out.push_back({"TaLa", tala, "rjtable Arr", false, snapshot("rjtable", "me", "Arr", ",'CN':'lan','CT':9"), 10, 52});
    out.push_back(
        {"TaLa", tala, "rjtable lan's Arr", false, snapshot("rjtable", "lan", "Arr", ",'CN':'lan','CT':9"), 10, 52});
    out.push_back(
        {"TaLa", tala, "rjtable ArrD", false, snapshot("rjtable", "lan", "ArrD", ",'CN':'lan','CT':9"), 52, 52});
    // The closing true is groups: the 52 codes go out as thirteen lists of four, while most still
    // counts codes and not lists.
    out.push_back(
        {"TaLa", tala, "rjtable ArrH", false, snapshot("rjtable", "lan", "ArrH", ",'CN':'lan','CT':9"), 52, 52, true});
    out.push_back({"TaLa", tala, "vtable ArrH", false, snapshot("vtable", "lan", "ArrH"), 52, 52, true});
    out.push_back({"TaLa", tala, "hc Arr", true, plain("{'evt':'hc','Arr':%,'N':'lan'}"), 10, 52});
    out.push_back({"TaLa", tala, "gc Arr", true,
                   [](const std::string& list) {
                       // The list arrives already cut by groupsOf, and each group is wrapped as a
                       // send to the user's seat. Thirty codes make eight sends, seven of four
                       // cards and one of two.
                       JSONNode sends = JSONNode::array();
                       const JSONNode groups = JSONNode::parse(list).node();
                       for (const JSONNode& group : groups.items())
                           sends.append(JSONNode::object().add("N", "me").add("Arr", group));
                       return JSONNode::object().add("evt", "gc").add("N", "lan").add("Arr", sends).toStandardJson();
                   },
                   30, 52, true});
    out.push_back({"TaLa", tala, "finish ArrCard", true,
                   data("{'evt':'finish'}", "[{'N':'lan','M':1000,'V':1,'AG':401000,'D':0,'ArrCard':%}]"), 10, 52});
    const int dummy = GameType::DUMMY;
    out.push_back({"Dummy", dummy, "lc Arr", false, plain("{'evt':'lc','Arr':%,'NName':'lan'}"), 11, 52});
    out.push_back({"Dummy", dummy, "rjtable Arr", false,
                   snapshot("rjtable", "me", "Arr", ",'ArrD':[],'CN':'lan','CT':9"), 11, 52});
    out.push_back({"Dummy", dummy, "rjtable ArrH", false,
                   snapshot("rjtable", "lan", "ArrH", ",'ArrD':[],'CN':'lan','CT':9"), 52, 52, true});
    // Dummy's ArrD is one list for the whole table here, beside the seats, so the document is
    // written out instead of using snapshot.
    out.push_back({"Dummy", dummy, "rjtable ArrD", false,
                   data("{'evt':'rjtable'}",
                        "{'ArrP':[{'N':'me','AG':500000,'Arr':[]},{'N':'lan','AG':400000},{'N':'minh','AG':300000}],'"
                        "ArrD':%,'CN':'lan','CT':9}"),
                   52, 52});
    out.push_back(
        {"Dummy", dummy, "vtable ArrH", false, snapshot("vtable", "lan", "ArrH", ",'ArrD':[]"), 52, 52, true});
    // The other card lists of the result stay empty so that a difference in the count can only
    // come from ArrC.
    out.push_back({"Dummy", dummy, "finish ArrC", true,
                   data("{'evt':'finish'}",
                        "[{'N':'lan','M':300,'V':1,'AG':400300,'MD':0,'MF':0,'MB':0,'ArrC':%,"
                        "'ArrD':[],'ArrBT':[],'ArrBM':[]}]"),
                   11, 52});
    return out;
}

// The normal deal of each table, for the cases fed to a dealt table.
std::string dealOf(int gameId) {
    // These hands are fixed and small; the cards they make are counted before the message under
    // test arrives, so they only set the scene.
    switch (gameId) {
        case GAME_ID_BINH:
            return withData("{'evt':'lc'}", "[1,14,27,40,2,15,28,41,3,16,29,42,5]", "");
        case GAME_ID_POKER:
        case GAME_ID_LIENG:
        case GAME_ID_9K:
            // With the quotes swapped, Arr is a string holding a list, whereas the shedding and
            // meld deals send a real array.
            return fill("{'evt':'lc','Arr':'[1,27]','Dealer':'lan'}", "");
        case GAME_ID_XITO:
            return withData("{'evt':'lc'}", "[6,14]", "");
        case GameType::CHAN:
            return fill("{'evt':'lc','N':'lan','NN':'lan','C':54,'Arr':[1,5,9,13,17,21,25,29]}", "");
        case GameType::TALA:
            return fill("{'evt':'lc','Arr':[1,14,27,40,2,15,28,41,3],'NName':'lan'}", "");
        case GameType::DUMMY:
            return fill("{'evt':'lc','Arr':[1,14,27,40,2,15,28],'NName':'lan'}", "");
        case GameType::XOCDIA:
            return fill("{'evt':'startgame'}", "");
        default:
            // Serves Tien Len and Sam, the two tables without a label of their own, with ten codes
            // for both.
            return fill("{'evt':'lc','Arr':[1,14,27,40,2,15,28,41,3,16],'NName':'lan'}", "");
    }
}

// Opens the table offline, so every message comes from the test through the router's inject.
class CardListBounds : public table_test::OfflineTableTest, public ::testing::WithParamInterface<Case> {
  protected:
    // The cards one message of the case brings: a fresh table seated (and dealt), then the message and the time its
    // animations take.
    std::size_t cardsMadeBy(const std::string& list) {
        // The order matters: seats first, since the deal and the messages name them, then the
        // deal, then the count, then the message under test.
        const Case& c = GetParam();
        offlineTable(c.gameId, "me");
        openTable();
        TableMessageRouter::inject(c.gameId, withData("{'evt':'stable'}", SEATS, ""));
        frames(2);
        if (c.dealt) {
            TableMessageRouter::inject(c.gameId, dealOf(c.gameId));
            // Six seconds for the deal to play, so that cards still on their way are not charged
            // to the message that follows.
            engine->advance(6, engine::Time::FIXED_DELTA);
        }
        // Taken after the deal, so the result is only what the message adds.
        const std::size_t before = cards();
        TableMessageRouter::inject(c.gameId, c.message(list));
        // While a finish still shows its cards; once Chan's deal has laid out the hand.
        engine->advance(c.gameId == GameType::CHAN ? 4 : 1, engine::Time::FIXED_DELTA);
        const std::size_t after = cards();
        // A message may also clear cards, and the counts are unsigned: 100 after 120 would wrap to
        // a huge number, so a drop counts as 0.
        return after > before ? after - before : 0;
    }
    // The cards in memory and every component on the scenes (a card shown without a card object is an image).
    static std::size_t cards() {
        // The sum mixes card objects with components of every kind, so it is not a number of
        // cards. It has meaning only as a difference, compared between two runs of the same case.
        return CardView::alive() + CardChanView::alive() +
               engine::Node::findAllComponents<engine::Component>(true).size();
    }
};

TEST_P(CardListBounds, AFloodOfCodesCostsNoMoreThanTheLargestListTheGameDeals) {
    const Case& c = GetParam();
    // The smaller of most and deck keeps every code of the normal list one that names a card; a
    // hand of 13 gives codes 1..13.
    std::string largest = run(1, static_cast<int>(std::min<std::size_t>(c.most, static_cast<std::size_t>(c.deck))));
    std::string flooded = flood(c.deck);
    // Both lists are grouped the same way, so the two runs differ in the codes and not in the
    // shape of the message.
    if (c.groups) {
        largest = groupsOf(largest);
        flooded = groupsOf(flooded);
    }
    const std::size_t normal = cardsMadeBy(largest);
    // Without this a message the table ignores would pass, as nothing made for either list
    // satisfies the comparison below.
    if (!c.turns) {
        EXPECT_GT(normal, 0u) << c.table << " " << c.list << ": the largest list shows cards";
    }
    const std::size_t hostile = cardsMadeBy(flooded);
    // An upper bound and not an equality: a table may cut the flood down to a hand or drop the
    // list altogether, and both pass.
    EXPECT_LE(hostile, normal) << c.table << " " << c.list << ": " << hostile << " made for a flood, " << normal
                               << " for the largest list";
}

INSTANTIATE_TEST_SUITE_P(Messages, CardListBounds, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter's name, and wants each one unique, so "rjtable lan's Arr"
                             // at TaLa becomes TaLa_rjtable_lan_s_Arr.
                             std::string name = std::string(info.param.table) + "_" + info.param.list;
                             // The cast to unsigned char is needed because the character tests are
                             // undefined for negative values.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             // Only the 9K rows start with a digit; "9K lc" ends up as G9K_lc.
                             return std::isdigit(static_cast<unsigned char>(name[0])) ? "G" + name : name;
                         });

}  // namespace
