/*
 * Scripts short hands as lists of JSON messages and waits, and replays them on an offline table.
 * cases() gives one Case per table, each with its Moments, and a test hands a moment to
 * seatAndPlay, which opens the table and runs the history, then to dropAndRejoin, which sends the
 * reconnect and runs the rejoin. Both go through run and share the gameId that seatAndPlay sets,
 * so seatAndPlay has to come first. The rejoin records are written by hand to describe the state
 * their history ends in, so a change to one needs the matching change in the other.
 */
#pragma once
// The rejoin's moments of every table, shared by the tests that drop a connection in the middle of a hand: the
// table's messages up to the drop, the server's rejoin after it, and what a rejoin does not carry; and the rig that
// plays them offline (table/TableTestSupport.h), drops the connection and rejoins.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/session/SessionFlow.h"
#include "engine/Random.h"
#include "json/JSONNode.h"
#include "session/routing/ServiceTransportPacketProcessor.h"
#include "session/routing/TableMessageRouter.h"
#include "table/TableTestSupport.h"
#include "table/model/GameIds.h"

namespace rejoin_test {

// Single quotes stand for double quotes in the messages below.
inline std::string q(std::string text) {
    // Every single quote is turned, with no escape for an apostrophe, so a text inside a message
    // can't hold one. Text that already has double quotes passes unchanged, which lets a string go
    // through here twice.
    std::replace(text.begin(), text.end(), '\'', '"');
    return text;
}
// A message whose "data" is the given document as JSON text.
inline std::string withData(const std::string& fields, const std::string& data) {
    // Both texts are parsed first, so a typing mistake in a hand-written message stops here and
    // not as a table that silently ignores it.
    auto message = JSONNode::parse(q(fields));
    auto document = JSONNode::parse(q(data));
    // The cases are built while gtest collects its parameters, outside any test body, so a bad
    // message throws with both texts instead of using an assertion.
    if (!message || !document) throw std::runtime_error("bad message: " + fields + " / " + data);
    JSONNode out = message.node();
    // The document goes in as a string and not as a nested object: withData("{'evt':'lc'}",
    // "[6,14]") gives an 'evt' of lc and a 'data' holding the text [6,14]. Its inner quotes are
    // escaped when the whole message is written out.
    out.add("data", JSONNode(document.node().toStandardJson()));
    return out.toStandardJson();
}

// One step of a table's history: a table message, or time passing.
struct Step {
    // Empty means that nothing is sent and the step only lets time pass.
    std::string message;
    // Passes after the message has been sent and given its frame; zero adds no time beyond that
    // frame.
    double seconds = 0;
};
// The text is sent as it stands, so callers turn the quotes first, with q or withData.
inline Step msg(std::string text) {
    return {std::move(text), 0.0};
}
inline Step wait(double seconds) {
    return {"", seconds};
}

// A moment of a hand: the table's messages up to the drop, and the server's rejoin.
struct Moment {
    // Names the moment in the failure output. Like the table's name it is a bare pointer, so it
    // has to point at a literal or at something that outlives the copies of the case.
    const char* name;
    // Starts with the 'stable' message that seats the three players, so each moment can be played
    // without the one before it.
    std::vector<Step> history;
    // Has to tell the same hand as the history: the same cards held, the same cards played and the
    // same seat on turn.
    std::vector<Step> rejoin;
    // Picture lines holding one of these are left out of the comparison: what a rejoin does not carry.
    std::vector<std::string> unsaid = {};
    // The table's next move, played on the rejoined table and on one that never dropped.
    std::vector<Step> next = {};
};

// One test parameter: a table and the moments played on it.
struct Case {
    // Also serves as the parameter's part of the gtest name and as the start of the picture file
    // names, so it may hold only letters, digits and underscores and must differ from case to
    // case.
    const char* table;
    // A plain int, because some tables take their id from the GAME_ID constants and others from
    // GameType.
    int gameId;
    // The order matters to the picture files, which are numbered from it: the first Poker moment
    // is saved as Poker-1-before and Poker-1-after.
    std::vector<Moment> moments;
};
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Without it a failure would print the parameter as raw bytes.
inline void PrintTo(const Case& c, std::ostream* out) {
    *out << c.table;
}

// The user and two others, everyone ready.
inline const char* SEATS3 =
    "{'N':'B','M':1000,'Id':3,'T':0,'AG':10,'V':0,'ArrP':[{'N':'me','AG':500000,'isStart':true},"
    "{'N':'lan','AG':400000,'isStart':true},{'N':'minh','AG':300000,'isStart':true}]}";

// The record of the table and of its three seats, in a rejoin: the stake, the seats' gold and what each holds.
inline std::string tableWith(const std::string& seats, const std::string& more = "") {
    // The seats are joined by commas but come without brackets, while the extra fields follow the
    // closing bracket and so must bring their own leading comma, as in ",'CN':'minh','CT':17". The
    // result keeps its single quotes until withData turns them.
    return "{'N':'B','M':1000,'Id':3,'T':0,'AG':10,'V':0,'ArrP':[" + seats + "]" + more + "}";
}
// Wraps the table record as the 'data' text of an 'rjtable' message. The arguments stay in single
// quotes, since withData turns them.
inline std::string rejoin(const std::string& seats, const std::string& more) {
    return withData("{'evt':'rjtable'}", tableWith(seats, more));
}
// Writes the hand of a seat whose cards the user is not shown, where only the count matters:
// zeros(3) gives [0,0,0] and zeros(0) gives an empty list.
inline std::string zeros(int n) {
    std::string out = "[";
    // The comma goes before each zero but the first, so the list has no trailing comma, which JSON
    // forbids.
    for (int i = 0; i < n; ++i) out += (i ? ",0" : "0");
    return out + "]";
}

// The card counts in each rejoin follow from its history. In the second TaLa moment minh starts
// with nine cards, takes one, lays the three of [20,33,46] and discards 7, which leaves 9 + 1 - 3
// - 1 = 6, hence zeros(6). In the second Dummy moment lan goes the same way from seven cards to
// zeros(4). When adding a play to a history, work out the hands, the discards and the seat on turn
// again.
inline std::vector<Case> cases() {
    // The first message of every moment below; the stake, the seats and their gold match what
    // tableWith and the rejoin records start from.
    const std::string seat = withData("{'evt':'stable'}", SEATS3);
    // Thirteen cards, dealt to the user in both TienLen and MauBinh. The user plays none of them
    // before the drop, so the rejoin can repeat the same text.
    const std::string tlHand = "[1,14,27,40,2,15,28,41,3,16,29,42,5]";
    // The lambda holds the hand by reference, so it can be used only inside this function. The
    // seat on turn has to be the one named by 'NN' in the last 'dc' of the history, and 'LC'
    // repeats the card 6 which that message played.
    auto tlRejoin = [&](const std::string& lanHand, const char* onTurn) {
        // The callers pass zeros(12) for lan, who has played one card of thirteen, while minh has
        // played none and keeps thirteen. The seats stay in the order of SEATS3.
        return rejoin("{'N':'me','AG':500000,'Arr':" + tlHand + "},{'N':'lan','AG':400000,'Arr':" + lanHand +
                          "},{'N':'minh','AG':300000,'Arr':" + zeros(13) + "}",
                      std::string(",'LC':[6],'CN':'") + onTurn + "','CT':17");
    };
    // Ten cards, the size of every hand dealt in Sam.
    const std::string samHand = "[1,14,27,40,2,15,28,41,3,16]";
    // Takes only the seat on turn: in both Sam moments lan has played the single card 6, so the
    // nine cards left can be written in here.
    auto samRejoin = [&](const char* onTurn) {
        return rejoin("{'N':'me','AG':500000,'Arr':" + samHand + "},{'N':'lan','AG':400000,'Arr':" + zeros(9) +
                          "},{'N':'minh','AG':300000,'Arr':" + zeros(10) + "}",
                      std::string(",'LC':[6],'CN':'") + onTurn + "','CT':17");
    };
    // Moments are filled by position: name, history, rejoin, unsaid, next. One with a next move
    // but nothing unsaid therefore needs an empty {} between them, and a new field belongs at the
    // end. In the betting tables a seat's 'AG' and 'AGC' add up to the gold it sat down with:
    // lan's 398000 + 2000 in Poker is the 400000 of SEATS3. XocDia is the one table whose rejoin
    // is another 'stable' message, with the bets inside the seats, and not an 'rjtable'.
    return {
        {"TienLen",
         GAME_ID_TIENLEN,
         {{"another seat's turn",
           {msg(seat), wait(0.1), msg(q("{'evt':'lc','Arr':" + tlHand + ",'NName':'lan'}")), wait(5),
            msg(q("{'evt':'dc','N':'lan','Arr':[6],'MC':0,'NN':'minh'}")), wait(3)},
           {msg(tlRejoin(zeros(12), "minh")), wait(3)},
           {},
           {msg(q("{'evt':'dc','N':'minh','Arr':[7],'MC':0,'NN':'me'}")), wait(3)}},
          {"the user's turn",
           {msg(seat), wait(0.1), msg(q("{'evt':'lc','Arr':" + tlHand + ",'NName':'lan'}")), wait(5),
            msg(q("{'evt':'dc','N':'lan','Arr':[6],'MC':0,'NN':'me'}")), wait(3)},
           {msg(tlRejoin(zeros(12), "me")), wait(3)}}}},
        {"Sam",
         GAME_ID_SAM,
         {{"another seat's turn",
           {msg(seat), wait(0.1), msg(q("{'evt':'lc','Arr':" + samHand + ",'NName':'lan'}")), wait(3),
            msg(q("{'evt':'asam','N':'me','sam':1}")), msg(q("{'evt':'asam','N':'lan','sam':1}")),
            msg(q("{'evt':'asam','N':'minh','sam':1}")), msg(q("{'evt':'sdc','N':'lan','sam':0}")), wait(6),
            msg(q("{'evt':'dc','N':'lan','Arr':[6],'MC':0,'NN':'minh'}")), wait(3)},
           {msg(samRejoin("minh")), wait(3)},
           {},
           {msg(q("{'evt':'dc','N':'minh','Arr':[7],'MC':0,'NN':'me'}")), wait(3)}},
          {"the user's turn",
           {msg(seat), wait(0.1), msg(q("{'evt':'lc','Arr':" + samHand + ",'NName':'lan'}")), wait(3),
            msg(q("{'evt':'asam','N':'me','sam':1}")), msg(q("{'evt':'asam','N':'lan','sam':1}")),
            msg(q("{'evt':'asam','N':'minh','sam':1}")), msg(q("{'evt':'sdc','N':'lan','sam':0}")), wait(6),
            msg(q("{'evt':'dc','N':'lan','Arr':[6],'MC':0,'NN':'me'}")), wait(3)},
           {msg(samRejoin("me")), wait(3)}}}},
        {"MauBinh",
         GAME_ID_BINH,
         {{"while the user arranges",
           {msg(seat), wait(0.1), msg(withData("{'evt':'lc'}", tlHand)), wait(3)},
           {msg(rejoin("{'N':'me','AG':500000,'A':true,'Arr':" + tlHand +
                           "},{'N':'lan','AG':400000,'A':true},{'N':'minh','AG':300000,'A':true}",
                       ",'T':0")),
            wait(2)}},
          {"after the user submitted",
           {msg(seat), wait(0.1), msg(withData("{'evt':'lc'}", tlHand)), wait(3), msg(q("{'evt':'fsc','Name':'me'}")),
            msg(q("{'evt':'fsc','Name':'lan'}")), wait(3)},
           {msg(rejoin("{'N':'me','AG':500000,'A':false,'Arr':" + tlHand +
                           "},{'N':'lan','AG':400000,'A':false},{'N':'minh','AG':300000,'A':true}",
                       ",'T':2")),
            wait(3)}}}},
        {"Poker",
         GAME_ID_POKER,
         {{"another seat's turn",
           {msg(seat), wait(0.1), msg(q("{'evt':'lc','Arr':'[1,27]','Dealer':'minh'}")), wait(3)},
           {msg(rejoin("{'N':'me','AG':499000,'AGC':1000,'A':true,'Arr':[1,27]},{'N':'lan','AG':398000,'AGC':2000,'A':"
                       "true},{'N':'minh','AG':300000,'AGC':0,'A':true}",
                       ",'LC':[],'CN':'minh','CT':17")),
            wait(3)},
           {"chip_", "(D)minh", "text 'minh'"}},
          {"the user's turn",
           {msg(seat), wait(0.1), msg(q("{'evt':'lc','Arr':'[1,27]','Dealer':'me'}")), wait(3)},
           {msg(rejoin("{'N':'me','AG':500000,'AGC':0,'A':true,'Arr':[1,27]},{'N':'lan','AG':399000,'AGC':1000,'A':"
                       "true},{'N':'minh','AG':298000,'AGC':2000,'A':true}",
                       ",'LC':[],'CN':'me','CT':17")),
            wait(3)},
           {"chip_", "(D)me", "text 'me'"}}}},
        {"Lieng",
         GAME_ID_LIENG,
         {{"another seat's turn",
           {msg(seat), wait(0.1), msg(q("{'evt':'lc','Arr':'[1,27,40]','Dealer':'lan'}")), wait(3),
            msg(q("{'evt':'bm','N':'lan','NN':'minh','AG':2000,'TotalAG':4000}")), wait(3)},
           {msg(rejoin("{'N':'me','AG':499000,'AGC':1000,'A':true,'Arr':[1,27,40]},{'N':'lan','AG':398000,'AGC':2000,'"
                       "A':true,'Arr':[0,0,0]},"
                       "{'N':'minh','AG':299000,'AGC':1000,'A':true,'Arr':[0,0,0]}",
                       ",'CN':'minh','CT':17")),
            wait(3)},
           {"chip_"},
           {msg(q("{'evt':'bm','N':'minh','NN':'me','AG':1000,'TotalAG':5000}")), wait(3)}},
          {"the user's turn",
           {msg(seat), wait(0.1), msg(q("{'evt':'lc','Arr':'[1,27,40]','Dealer':'lan'}")), wait(3),
            msg(q("{'evt':'bm','N':'lan','NN':'me','AG':2000,'TotalAG':4000}")), wait(3)},
           {msg(rejoin("{'N':'me','AG':499000,'AGC':1000,'A':true,'Arr':[1,27,40]},{'N':'lan','AG':398000,'AGC':2000,'"
                       "A':true,'Arr':[0,0,0]},"
                       "{'N':'minh','AG':299000,'AGC':1000,'A':true,'Arr':[0,0,0]}",
                       ",'CN':'me','CT':17")),
            wait(3)},
           {"chip_"}}}},
        {"9K",
         GAME_ID_9K,
         {{"another seat's turn",
           {msg(seat), wait(0.1), msg(q("{'evt':'lc','Arr':'[1,27]','Dealer':'lan'}")), wait(3),
            msg(q("{'evt':'bm','N':'lan','NN':'minh','AG':2000,'TotalAG':4000}")), wait(3)},
           {msg(rejoin("{'N':'me','AG':499000,'AGC':1000,'A':true,'Arr':[1,27]},{'N':'lan','AG':398000,'AGC':2000,'A':"
                       "true,'Arr':[0,0]},"
                       "{'N':'minh','AG':299000,'AGC':1000,'A':true,'Arr':[0,0]}",
                       ",'CN':'minh','CT':17")),
            wait(3)},
           {"chip_"},
           {msg(q("{'evt':'bm','N':'minh','NN':'me','AG':1000,'TotalAG':5000}")), wait(3)}},
          {"the user's turn",
           {msg(seat), wait(0.1), msg(q("{'evt':'lc','Arr':'[1,27]','Dealer':'lan'}")), wait(3),
            msg(q("{'evt':'bm','N':'lan','NN':'me','AG':2000,'TotalAG':4000}")), wait(3)},
           {msg(rejoin("{'N':'me','AG':499000,'AGC':1000,'A':true,'Arr':[1,27]},{'N':'lan','AG':398000,'AGC':2000,'A':"
                       "true,'Arr':[0,0]},"
                       "{'N':'minh','AG':299000,'AGC':1000,'A':true,'Arr':[0,0]}",
                       ",'CN':'me','CT':17")),
            wait(3)},
           {"chip_"}}}},
        {"XiTo",
         GAME_ID_XITO,
         {{"another seat's turn",
           {msg(seat), wait(0.1), msg(withData("{'evt':'lc'}", "[6,14]")), wait(4),
            msg(q("{'evt':'fc','N':'me','C':14}")), msg(q("{'evt':'fc','N':'lan','C':20}")),
            msg(q("{'evt':'fc','N':'minh','C':30}")), wait(1), msg(q("{'evt':'sbm','Name':'lan'}")), wait(3)},
           {msg(rejoin("{'N':'me','AG':499000,'AGC':1000,'A':true,'Arr':[6,14]},{'N':'lan','AG':399000,'AGC':1000,'A':"
                       "true,'Arr':[0,20]},"
                       "{'N':'minh','AG':299000,'AGC':1000,'A':true,'Arr':[0,30]}",
                       ",'CN':'lan','CT':17")),
            wait(3)}},
          {"the user's turn",
           {msg(seat), wait(0.1), msg(withData("{'evt':'lc'}", "[6,14]")), wait(4),
            msg(q("{'evt':'fc','N':'me','C':14}")), msg(q("{'evt':'fc','N':'lan','C':20}")),
            msg(q("{'evt':'fc','N':'minh','C':30}")), wait(1), msg(q("{'evt':'sbm','Name':'me'}")), wait(3)},
           {msg(rejoin("{'N':'me','AG':499000,'AGC':1000,'A':true,'Arr':[6,14]},{'N':'lan','AG':399000,'AGC':1000,'A':"
                       "true,'Arr':[0,20]},"
                       "{'N':'minh','AG':299000,'AGC':1000,'A':true,'Arr':[0,30]}",
                       ",'CN':'me','CT':17")),
            wait(3)}}}},
        {"XocDia",
         GameType::XOCDIA,
         {{"while the seats bet",
           {msg(seat), wait(0.1), msg(q("{'evt':'startgame'}")), wait(4),
            msg(q("{'evt':'bet','N':'lan','Num':1,'M':1000}")), wait(2)},
           {msg(withData("{'evt':'stable'}",
                         "{'N':'B','M':1000,'Id':3,'T':21,'AG':10,'V':0,'S':1,'H':'','ArrP':[{'N':'me','AG':500000},"
                         "{'N':'lan','AG':399000,'Arr':[{'N':'1','M':1000}]},{'N':'minh','AG':300000}]}")),
            wait(2)},
           {"đặt cược!"}}}},
        {"Chan",
         GameType::CHAN,
         {{"another seat's turn",
           {msg(seat), wait(0.1),
            msg(q("{'evt':'lc','N':'lan','NN':'lan','C':54,'Arr':[1,5,9,13,17,21,25,29,33,37,41,45,49,53,57,61,65,"
                  "69,97]}")),
            wait(8), msg(q("{'evt':'dc','N':'lan','T':0,'C':86,'CA':0,'NN':'minh','ND':'minh'}")), wait(3)},
           {msg(rejoin("{'N':'me','AG':500000,'ArrD':[],'ArrH':[],'Arr':[1,5,9,13,17,21,25,29,33,37,41,45,49,53,57,61,"
                       "65,69,97]},{'N':'lan','AG':400000,'ArrD':[],'ArrH':[]},{'N':'minh','AG':300000,'ArrD':[86],"
                       "'ArrH':[]}",
                       ",'G':0,'F':0,'CN':'minh','CA':0,'CT':12")),
            wait(3)},
           {"sach7"},
           {msg(q("{'evt':'dc','N':'minh','T':0,'C':90,'CA':0,'NN':'me','ND':'minh'}")), wait(3)}},
          {"the user's turn",
           {msg(seat), wait(0.1),
            msg(q("{'evt':'lc','N':'lan','NN':'lan','C':54,'Arr':[1,5,9,13,17,21,25,29,33,37,41,45,49,53,57,61,65,"
                  "69,97]}")),
            wait(8), msg(q("{'evt':'dc','N':'lan','T':0,'C':86,'CA':0,'NN':'me','ND':'me'}")), wait(3)},
           {msg(rejoin("{'N':'me','AG':500000,'ArrD':[86],'ArrH':[],'Arr':[1,5,9,13,17,21,25,29,33,37,41,45,49,53,57,"
                       "61,65,69,97]},{'N':'lan','AG':400000,'ArrD':[],'ArrH':[]},{'N':'minh','AG':300000,'ArrD':[],"
                       "'ArrH':[]}",
                       ",'G':0,'F':0,'CN':'me','CA':1,'CT':12")),
            wait(3)},
           {"sach7"},
           {msg(withData("{'evt':'finish'}",
                         "{'N':'me','I':86,'C':0,'TC':0,'Arr':[1,5,9,13,17,21,25,29,33,37,41,45,49,"
                         "53,57,61,65,69,97,86]}")),
            wait(3)}}}},
        {"TaLa",
         GameType::TALA,
         {{"another seat's turn",
           {msg(seat), wait(0.1), msg(q("{'evt':'lc','Arr':[1,14,27,40,2,15,28,41,3],'NName':'lan'}")), wait(4),
            msg(q("{'evt':'dc','C':6,'A':0,'N':'lan','NN':'minh'}")), wait(3)},
           {msg(rejoin("{'N':'me','AG':500000,'Arr':[1,14,27,40,2,15,28,41,3],'ArrD':[],'ArrH':[]},{'N':'lan','AG':"
                       "400000,'Arr':" +
                           zeros(9) + ",'ArrD':[6],'ArrH':[]},{'N':'minh','AG':300000,'Arr':" + zeros(9) +
                           ",'ArrD':[],'ArrH':[]}",
                       ",'CN':'minh','CT':17")),
            wait(3)}},
          {"the user's turn after a laid meld",
           {msg(seat), wait(0.1), msg(q("{'evt':'lc','Arr':[1,14,27,40,2,15,28,41,3],'NName':'lan'}")), wait(4),
            msg(q("{'evt':'dc','C':6,'A':0,'N':'lan','NN':'minh'}")), wait(1), msg(q("{'evt':'bc','C':0,'N':'minh'}")),
            wait(1), msg(q("{'evt':'hc','Arr':[20,33,46],'N':'minh'}")), wait(1),
            msg(q("{'evt':'dc','C':7,'A':0,'N':'minh','NN':'me'}")), wait(3)},
           {msg(rejoin("{'N':'me','AG':500000,'Arr':[1,14,27,40,2,15,28,41,3],'ArrD':[],'ArrH':[]},{'N':'lan','AG':"
                       "400000,'Arr':" +
                           zeros(9) + ",'ArrD':[6],'ArrH':[]},{'N':'minh','AG':300000,'Arr':" + zeros(6) +
                           ",'ArrD':[7],'ArrH':[[20,33,46]]}",
                       ",'CN':'me','CT':17")),
            wait(3)}}}},
        {"Dummy",
         GameType::DUMMY,
         {{"another seat's turn",
           {msg(seat), wait(0.1), msg(q("{'evt':'lc','Arr':[1,14,27,40,2,15,28],'NName':'lan'}")), wait(2),
            msg(q("{'evt':'fc','C':45}")), wait(2), msg(q("{'evt':'bc','C':0,'A':0,'N':'lan'}")), wait(1),
            msg(q("{'evt':'dc','C':38,'A':0,'N':'lan','NN':'minh','M':0}")), wait(3)},
           {msg(rejoin("{'N':'me','AG':500000,'Arr':[1,40,114,27,2,15,28],'ArrH':[]},{'N':'lan','AG':400000,'Arr':" +
                           zeros(7) + ",'ArrH':[]},{'N':'minh','AG':300000,'Arr':" + zeros(7) + ",'ArrH':[]}",
                       ",'ArrD':[145,38],'CN':'minh','CT':17")),
            wait(3)}},
          {"the user's turn after a laid meld",
           {msg(seat), wait(0.1), msg(q("{'evt':'lc','Arr':[1,14,27,40,2,15,28],'NName':'lan'}")), wait(2),
            msg(q("{'evt':'fc','C':45}")), wait(2), msg(q("{'evt':'bc','C':0,'A':0,'N':'lan'}")), wait(1),
            msg(q("{'evt':'hc','Arr':[5,18,31],'N':'lan','A':0,'NN':'','M':0,'AT':0,'DT':0,'CM':0,'NNCM':0}")), wait(1),
            msg(q("{'evt':'dc','C':38,'A':0,'N':'lan','NN':'minh','M':0}")), wait(1),
            msg(q("{'evt':'bc','C':0,'A':0,'N':'minh'}")), wait(1),
            msg(q("{'evt':'dc','C':12,'A':0,'N':'minh','NN':'me','M':0}")), wait(3)},
           {msg(rejoin("{'N':'me','AG':500000,'Arr':[1,40,114,27,2,15,28],'ArrH':[]},{'N':'lan','AG':400000,'Arr':" +
                           zeros(4) + ",'ArrH':[[5,18,31]]},{'N':'minh','AG':300000,'Arr':" + zeros(7) + ",'ArrH':[]}",
                       ",'ArrD':[145,38,12],'CN':'me','CT':17")),
            wait(3)},
           {},
           {msg(q("{'evt':'gc','Arr':{'N':'lan','Arr':[5,18,31]},'N':'minh','C':44,'A':0,'CM':5,'NNCM':0}")), wait(3)}},
          {"another seat's turn, the user first to play",
           {msg(seat), wait(0.1), msg(q("{'evt':'lc','Arr':[1,14,27,40,2,15,28],'NName':'me'}")), wait(2),
            msg(q("{'evt':'fc','C':45}")), wait(2), msg(q("{'evt':'bc','C':20,'A':0,'N':'me'}")), wait(1),
            msg(q("{'evt':'dc','C':20,'A':0,'N':'me','NN':'lan','M':0}")), wait(3)},
           {msg(rejoin("{'N':'me','AG':500000,'Arr':[1,40,114,27,2,15,28],'ArrH':[]},{'N':'lan','AG':400000,'Arr':" +
                           zeros(7) + ",'ArrH':[]},{'N':'minh','AG':300000,'Arr':" + zeros(7) + ",'ArrH':[]}",
                       ",'ArrD':[145,20],'CN':'lan','CT':17")),
            wait(3)}}}},
    };
}

// The rig: a table of the case's game seated and played to the moment, the connection dropped and the rejoin.
class RejoinRig : public table_test::OfflineTableTest {
  protected:
    // Each message on the same random draws (the fan of a play lies at random), then the time.
    void run(const std::vector<Step>& steps) {
        // Steps run strictly in order, and within a step the message comes before the time.
        for (const Step& s : steps) {
            if (!s.message.empty()) {
                // Seeding before each message, and not once at the start, makes a message's draws
                // independent of how many were used earlier. A table that has been rebuilt then
                // gets the same draws for the next play as one that never dropped.
                engine::Random::seed(7);
                // Goes to the table of the current gameId, so seatAndPlay must have set it.
                TableMessageRouter::inject(gameId, s.message);
                // Gives every message a frame of its own, so that messages with no wait between
                // them, such as the three 'asam' of Sam, don't all fall in one frame.
                frames(1);
            }
            // The wait is engine time and not a sleep, so animations and timers move on by the
            // same amount in each run.
            if (s.seconds > 0) engine->advance(s.seconds, engine::Time::FIXED_DELTA);
        }
    }
    // A test may call this once per moment on the same fixture, so a later call starts while the
    // table of the previous moment may still be open.
    void seatAndPlay(int id, const Moment& m) {
        gameId = id;
        // The user's name has to be the 'me' of the messages, as that is how the seat records and
        // the turns refer to the user.
        offlineTable(gameId, "me");
        openTable();
        // Comes after the table is opened, as the history is made of messages to that table.
        run(m.history);
    }
    // The service's reconnect, answered as the shell answers it (the tables that start anew load the table scene
    // again), then the rejoin.
    void dropAndRejoin(const std::vector<Step>& rejoin) {
        // The reconnect goes through the service's processor, unlike the table messages, which run
        // sends through the table router.
        ServiceTransportPacketProcessor::inject(q("{'evt':'reconnect','Cmd':'3'}"));
        // Runs at least three frames even if a scene is there at once, since that may still be the
        // one from before the drop. After that it stops as soon as there is a scene, and gives up
        // after 30 frames: a scene that appears in the tenth frame ends the loop after ten.
        for (int i = 0; i < 30 && (i < 3 || !GameApplication::gameScene()); ++i) frames(1);
        // Throwing ends the test here; going on would send the rejoin with no table scene to show
        // it.
        if (!GameApplication::gameScene()) throw std::runtime_error("no table scene after the reconnect");
        // The rejoin is played by the same run as the history, so its messages get the same seed
        // and the same single frame each.
        run(rejoin);
    }

    SessionFlow flow;
    // Zero until seatAndPlay sets it; run reads it for every message, including those of the
    // rejoin.
    int gameId = 0;
};

}  // namespace rejoin_test
