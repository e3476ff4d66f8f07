// A connection that drops in the middle of a hand, at every table. The hand is played to a moment (another
// seat's turn, the user's own; at Mau Binh while the user arranges and after it submitted, at Xoc Dia while the seats
// bet), then the service "reconnect" comes (the table model's reconnection step, or the table scene anew on a fresh
// model at the tables that start anew) and the server's rejoin ("rjtable"; at Xoc Dia its snapshot) rebuilds the
// table. What the rebuilt table draws must be what it drew before the drop: the seats and their places, every card,
// counter, button and label. A second rejoin changes nothing, a rejoin with no reconnect before it rebuilds the same,
// the next move draws as on a table that never dropped, a hundred rejoins keep no more cards than one, and the
// seats' gold is the server's. A moment names what its pictures leave out: what a rejoin does not carry.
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
#include "games/RejoinCases.h"
#include "games/chan/CardChanView.h"
#include "json/JSONNode.h"
#include "session/GameType.h"
#include "session/routing/ServiceTransportPacketProcessor.h"
#include "session/routing/TableMessageRouter.h"
#include "table/TableTestSupport.h"
#include "table/cards/CardView.h"
#include "table/model/GameIds.h"

namespace {

using rejoin_test::Case;
using rejoin_test::cases;
using rejoin_test::Moment;
using rejoin_test::q;
using rejoin_test::Step;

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

class TableRejoin : public rejoin_test::RejoinRig, public ::testing::WithParamInterface<Case> {
  protected:
    void seatAndPlay(const Moment& m) { RejoinRig::seatAndPlay(GetParam().gameId, m); }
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
    // The listeners the components hold (a table's buttons, the cards' taps).
    static std::size_t listenersHeld() {
        std::size_t held = 0;
        for (const engine::Component* c : engine::Node::findAllComponents<engine::Component>(true))
            held += c->ownedCount();
        return held;
    }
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

// The rejoin may also come to the table as it stands, with no reconnect before it (a server that sends it again on
// the same connection, or the tables that start anew when their reconnect came before the drop was seen): the
// table it rebuilds is still the one it describes, not that one over what the hand before it left.
TEST_P(TableRejoin, ARejoinOnTheOpenTableRebuildsWhatItShowed) {
    const Case& c = GetParam();
    for (const Moment& m : c.moments) {
        SCOPED_TRACE(m.name);
        seatAndPlay(m);
        const auto before = shown(m);
        run(m.rejoin);
        EXPECT_EQ(difference(before, shown(m)), "") << c.table << ", " << m.name << ": after the rejoin";
    }
}

// The hand goes on from the rebuilt table as from the one that never dropped: the next move (a play, a bet, a card
// sent to a laid meld) draws the same on both.
TEST_P(TableRejoin, TheNextMoveDrawsAsOnATableThatNeverDropped) {
    const Case& c = GetParam();
    for (const Moment& m : c.moments) {
        if (m.next.empty()) continue;
        SCOPED_TRACE(m.name);
        seatAndPlay(m);
        run(m.next);
        const auto live = shown(m);
        seatAndPlay(m);
        dropAndRejoin(m.rejoin);
        run(m.next);
        EXPECT_EQ(difference(live, shown(m)), "") << c.table << ", " << m.name << ": the next move";
        std::cout << "rejoin | " << c.table << " | " << m.name << ", then the next move | compared " << summary(live)
                  << "\n";
    }
}

// A rebuilt table keeps nothing of the one it replaced: after a hundred rejoins as many cards, components and
// listeners exist as after one.
TEST_P(TableRejoin, AHundredRejoinsKeepWhatOneKept) {
    const Moment& m = GetParam().moments.front();
    seatAndPlay(m);
    dropAndRejoin(m.rejoin);
    frames(2);
    const std::size_t cards = cardsAlive(), components = componentsAlive(), listeners = listenersHeld();
    for (int i = 1; i < 100; ++i) dropAndRejoin(m.rejoin);
    frames(2);
    EXPECT_EQ(cardsAlive(), cards);
    EXPECT_EQ(componentsAlive(), components);
    EXPECT_EQ(listenersHeld(), listeners);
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
