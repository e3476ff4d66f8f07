// A connection that drops in the middle of a hand, at every table. The hand is played to a moment (another
// seat's turn, the user's own; at Mau Binh while the user arranges and after it submitted, at Xoc Dia while the seats
// bet), then the service "reconnect" comes (the table model's reconnection step, or the table scene anew on a fresh
// model at the tables that start anew) and the server's rejoin ("rjtable"; at Xoc Dia its snapshot) rebuilds the
// table. What the rebuilt table draws must be what it drew before the drop: the seats and their places, every card,
// counter, button and label. A second rejoin changes nothing, a hundred keep no more cards than one, and the seats'
// gold is the server's. A moment names what its pictures leave out: what a rejoin does not carry.
//
// Each moment prints one line of the comparison's table ("rejoin | table | moment | compared ...").
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "app/session/SessionFlow.h"
#include "engine/Random.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/widgets/Text.h"
#include "json/JSONNode.h"
#include "session/GameType.h"
#include "session/routing/ServiceTransportPacketProcessor.h"
#include "session/routing/TableMessageRouter.h"
#include "table/TableTestSupport.h"
#include "table/cards/CardChanView.h"
#include "table/cards/CardView.h"
#include "table/model/GameIds.h"

namespace {

// Single quotes stand for double quotes in the messages below.
std::string q(std::string text) {
    std::replace(text.begin(), text.end(), '\'', '"');
    return text;
}
// A message whose "data" is the given document as JSON text.
std::string withData(const std::string& fields, const std::string& data) {
    auto message = JSONNode::parse(q(fields));
    auto document = JSONNode::parse(q(data));
    if (!message || !document) throw std::runtime_error("bad message: " + fields + " / " + data);
    JSONNode out = message.node();
    out.add("data", JSONNode(document.node().toStandardJson()));
    return out.toStandardJson();
}

// What a frame drew, one line per picture or text run on the screen: "<sprite or text> @x,y wxh", sorted.
std::vector<std::string> picture(const engine::DrawList& list) {
    std::vector<std::string> out;
    for (const auto& item : list.items) {
        if (item.kind != engine::DrawItem::Kind::Sprite && item.kind != engine::DrawItem::Kind::Text) continue;
        if (item.colour.a <= 0.01f) continue;
        if (item.rect.x + item.rect.w <= 0 || item.rect.y + item.rect.h <= 0 || item.rect.x >= 1280 ||
            item.rect.y >= 720)
            continue;
        // The eat marks bob up and down all the while they show: where they stand, to a card's height.
        const float grain = item.sprite == "select_card" ? 50.0f : 1.0f;
        auto at = [grain](float v) { return int(std::lround(v / grain) * grain); };
        char buf[128];
        std::snprintf(buf, sizeof buf, " @%d,%d %dx%d", at(item.rect.x), at(item.rect.y), int(std::lround(item.rect.w)),
                      int(std::lround(item.rect.h)));
        out.push_back((item.kind == engine::DrawItem::Kind::Text ? "text '" + item.text + "'" : item.sprite) + buf);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The lines only one of two pictures has ("-" before, "+" after); empty when they are the same.
std::string difference(const std::vector<std::string>& before, const std::vector<std::string>& after) {
    std::vector<std::string> onlyBefore, onlyAfter;
    std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(onlyBefore));
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(onlyAfter));
    std::string out;
    for (auto& s : onlyBefore) out += "  - " + s + "\n";
    for (auto& s : onlyAfter) out += "  + " + s + "\n";
    return out;
}

// One step of a table's history: a table message, or time passing.
struct Step {
    std::string message;
    double seconds = 0;
};
Step msg(std::string text) {
    return {std::move(text), 0.0};
}
Step wait(double seconds) {
    return {"", seconds};
}

// A moment of a hand: the table's messages up to the drop, and the server's rejoin.
struct Moment {
    const char* name;
    std::vector<Step> history;
    std::vector<Step> rejoin;
    // Picture lines holding one of these are left out of the comparison: what a rejoin does not carry.
    std::vector<std::string> unsaid = {};
};

struct Case {
    const char* table;
    int gameId;
    std::vector<Moment> moments;
};
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.table;
}

// The user and two others, everyone ready.
const char* SEATS3 =
    "{'N':'B','M':1000,'Id':3,'T':0,'AG':10,'V':0,'ArrP':[{'N':'me','AG':500000,'isStart':true},"
    "{'N':'lan','AG':400000,'isStart':true},{'N':'minh','AG':300000,'isStart':true}]}";

// The record of the table and of its three seats, in a rejoin: the stake, the seats' gold and what each holds.
std::string tableWith(const std::string& seats, const std::string& more = "") {
    return "{'N':'B','M':1000,'Id':3,'T':0,'AG':10,'V':0,'ArrP':[" + seats + "]" + more + "}";
}
std::string rejoin(const std::string& seats, const std::string& more) {
    return withData("{'evt':'rjtable'}", tableWith(seats, more));
}
std::string zeros(int n) {
    std::string out = "[";
    for (int i = 0; i < n; ++i) out += (i ? ",0" : "0");
    return out + "]";
}

std::vector<Case> cases() {
    const std::string seat = withData("{'evt':'stable'}", SEATS3);
    const std::string tlHand = "[1,14,27,40,2,15,28,41,3,16,29,42,5]";
    auto tlRejoin = [&](const std::string& lanHand, const char* onTurn) {
        return rejoin("{'N':'me','AG':500000,'Arr':" + tlHand + "},{'N':'lan','AG':400000,'Arr':" + lanHand +
                          "},{'N':'minh','AG':300000,'Arr':" + zeros(13) + "}",
                      std::string(",'LC':[6],'CN':'") + onTurn + "','CT':17");
    };
    const std::string samHand = "[1,14,27,40,2,15,28,41,3,16]";
    auto samRejoin = [&](const char* onTurn) {
        return rejoin("{'N':'me','AG':500000,'Arr':" + samHand + "},{'N':'lan','AG':400000,'Arr':" + zeros(9) +
                          "},{'N':'minh','AG':300000,'Arr':" + zeros(10) + "}",
                      std::string(",'LC':[6],'CN':'") + onTurn + "','CT':17");
    };
    return {
        {"TienLen",
         GAME_ID_TIENLEN,
         {{"another seat's turn",
           {msg(seat), wait(0.1), msg(q("{'evt':'lc','Arr':" + tlHand + ",'NName':'lan'}")), wait(5),
            msg(q("{'evt':'dc','N':'lan','Arr':[6],'MC':0,'NN':'minh'}")), wait(3)},
           {msg(tlRejoin(zeros(12), "minh")), wait(3)}},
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
           {msg(samRejoin("minh")), wait(3)}},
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
           {"chip_"}},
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
           {"chip_"}},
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
         GAME_ID_XOCDIA,
         {{"while the seats bet",
           {msg(seat), wait(0.1), msg(q("{'evt':'startgame'}")), wait(4),
            msg(q("{'evt':'bet','N':'lan','Num':1,'M':1000}")), wait(2)},
           {msg(withData("{'evt':'stable'}",
                         "{'N':'B','M':1000,'Id':3,'T':21,'AG':10,'V':0,'S':1,'H':'','ArrP':[{'N':'me','AG':500000},"
                         "{'N':'lan','AG':399000,'Arr':[{'N':'1','M':1000}]},{'N':'minh','AG':300000}]}")),
            wait(2)},
           {"đặt cược!"}}}},
        {"Chan",
         GAME_ID_CHAN,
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
           {"sach7"}},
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
           {"sach7"}}}},
        {"TaLa",
         GAME_ID_TALA,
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
         GAME_ID_DUMMY,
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
            wait(3)}},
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

class TableRejoin : public table_test::OfflineTableTest, public ::testing::WithParamInterface<Case> {
  protected:
    // Each message on the same random draws (the fan of a play lies at random), then the time.
    void run(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            if (!s.message.empty()) {
                engine::Random::seed(7);
                TableMessageRouter::inject(gameId, s.message);
                frames(1);
            }
            if (s.seconds > 0) engine->advance(s.seconds, engine::Time::FIXED_DELTA);
        }
    }
    void seatAndPlay(const Moment& m) {
        gameId = GetParam().gameId;
        offlineTable(gameId, "me");
        openTable();
        run(m.history);
    }
    // The service's reconnect, answered as the shell answers it (the tables that start anew load the table scene
    // again), then the rejoin.
    void dropAndRejoin(const std::vector<Step>& rejoin) {
        ServiceTransportPacketProcessor::inject(q("{'evt':'reconnect','Cmd':'3'}"));
        for (int i = 0; i < 30 && (i < 3 || !GameApplication::gameScene()); ++i) frames(1);
        if (!GameApplication::gameScene()) throw std::runtime_error("no table scene after the reconnect");
        run(rejoin);
    }
    std::vector<std::string> shown(const Moment& m) const {
        std::vector<std::string> p = picture(engine->headless()->lastDrawList());
        std::erase_if(p, [&](const std::string& line) {
            for (const auto& u : m.unsaid)
                if (line.find(u) != std::string::npos) return true;
            return false;
        });
        return p;
    }
    static std::size_t cardsAlive() { return CardView::alive() + CardChanView::alive(); }
    static std::size_t componentsAlive() { return engine::Node::findAllComponents<engine::Component>(true).size(); }

    SessionFlow flow;
    int gameId = 0;
};

// The kinds of what a picture holds, for the table's line.
std::string summary(const std::vector<std::string>& p) {
    int seats = 0, cards = 0, labels = 0, buttons = 0, other = 0;
    for (const auto& line : p) {
        auto starts = [&](const char* prefix) { return line.rfind(prefix, 0) == 0; };
        if (starts("text '"))
            ++labels;
        else if (starts("card") || starts("chan") || starts("van") || starts("ven") || starts("sach") ||
                 starts("chi") || starts("star"))
            ++cards;
        else if (starts("btn") || starts("sprite_") || starts("toggle"))
            ++buttons;
        else if (starts("avatar") || starts("seat_") || starts("vip") || starts("host") || starts("timer"))
            ++seats;
        else
            ++other;
    }
    return std::to_string(p.size()) + " drawn items (" + std::to_string(seats) + " seat parts, " +
           std::to_string(cards) + " cards, " + std::to_string(labels) + " labels and counters, " +
           std::to_string(buttons) + " buttons, " + std::to_string(other) + " others)";
}

TEST_P(TableRejoin, RebuildsWhatTheTableShowedBeforeTheDrop) {
    const Case& c = GetParam();
    for (const Moment& m : c.moments) {
        SCOPED_TRACE(m.name);
        seatAndPlay(m);
        const auto before = shown(m);
        dropAndRejoin(m.rejoin);
        const auto after = shown(m);
        EXPECT_EQ(difference(before, after), "") << c.table << ", " << m.name << ": after the rejoin";
        run(m.rejoin);
        EXPECT_EQ(difference(after, shown(m)), "") << c.table << ", " << m.name << ": a second rejoin";
        std::string left;
        for (const auto& u : m.unsaid) left += (left.empty() ? " | left out: " : ", ") + u;
        std::cout << "rejoin | " << c.table << " | " << m.name << " | compared " << summary(before) << left << "\n";
    }
}

// A rebuilt table keeps no card of the one it replaced: after a hundred rejoins as many cards and components exist
// as after one.
TEST_P(TableRejoin, AHundredRejoinsKeepWhatOneKept) {
    const Moment& m = GetParam().moments.front();
    seatAndPlay(m);
    dropAndRejoin(m.rejoin);
    frames(2);
    const std::size_t cards = cardsAlive(), components = componentsAlive();
    for (int i = 1; i < 100; ++i) dropAndRejoin(m.rejoin);
    frames(2);
    EXPECT_EQ(cardsAlive(), cards);
    EXPECT_EQ(componentsAlive(), components);
}

// The seats' gold after a rejoin is what the server counts, not what the table counted before the drop.
TEST_P(TableRejoin, GoldLabelsShowTheRejoinsFigures) {
    const Moment& m = GetParam().moments.front();
    seatAndPlay(m);
    std::vector<Step> rejoin = m.rejoin;
    for (Step& step : rejoin)
        for (const char* gold : {"500000", "499000", "400000", "399000", "398000", "300000", "299000"})
            step.message = Utils::replaceAll(step.message, gold, std::to_string(std::stoll(gold) + 12345));
    dropAndRejoin(rejoin);
    const GameInfo& info = GameCatalogue::of(gameId);
    for (const auto& seat : game()->players) {
        ASSERT_TRUE(seat->viewControl && seat->viewControl->ag) << seat->name;
        const std::string label = seat->viewControl->ag->plainText();
        const std::string want =
            info.seatPoints ? Utils::formatCurrency(seat->ag, true) : "$" + Utils::formatNumber(seat->ag);
        EXPECT_EQ(seat->ag % 1000, 345) << seat->name << " holds the rejoin's gold: " << seat->ag;
        EXPECT_NE(label.find(want), std::string::npos) << seat->name << " shows " << label;
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, TableRejoin, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name = info.param.table;
                             return std::isdigit(static_cast<unsigned char>(name[0])) ? "G" + name : name;
                         });

}  // namespace
