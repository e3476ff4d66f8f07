// The Dummy table, headless on the manual clock against devserver (dummy.json): a four-seat hand from the deal to
// the ready button through the turn panel (the lay with the head card, the discard, others' plays in their 0.6 s
// windows, a pick-up from the row, sends, the guard's warning, the finish panels on their timeline), and a
// two-seat rejoin with its pile count; without a server, the spectator view's count and the pile's last card.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "games/meld/DummyFinish.h"
#include "games/meld/DummyFunction.h"
#include "games/meld/GameDummy.h"
#include "games/meld/GameSceneDummy.h"
#include "session/routing/TableMessageRouter.h"
#include "support/DevServer.h"
#include "table/TableTestSupport.h"
#include "table/seats/OtherPlayer.h"
#include "texts/Strings.h"

namespace {

constexpr int DUMMY = 8021;

std::string name(const Card& c) {
    static const char* ranks[] = {"", "", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
    static const char suits[] = {'?', 'S', 'C', 'D', 'H'};
    if (c.N < 2 || c.N > 14 || c.S < 1 || c.S > 4) return "??";
    return std::string(ranks[c.N]) + suits[c.S];
}

class DummyTable : public table_test::TableTest {
  protected:
    void advance(double seconds) { engine->advance(seconds, engine::Time::FIXED_DELTA); }
    // Packets wait in 0.6 s windows behind discards and draws: a few hundred steps cover several.
    bool pumpUntil(const std::function<bool()>& done, int limit = 300) {
        for (int i = 0; i < limit && !done(); ++i)
            if (!nextPacket()) return done();
        return done();
    }
    bool waitSent(const test_support::DevServer& server, const std::string& text, std::size_t count = 1) const {
        return server.waitForRecord(
            [&](const std::vector<std::string>&) { return server.recordLinesWith({text}).size() >= count; });
    }

    static GameDummy& dummy() { return dynamic_cast<GameDummy&>(*Game::current()); }
    static GameSceneDummy& scene() { return *GameSceneDummy::current(); }
    static DummyFunction& panel() { return *scene().dummyFunction; }
    static Player& seat(const std::string& n) { return *Game::current()->getPlayer(n); }
    static OtherPlayer& other(const std::string& n) { return dynamic_cast<OtherPlayer&>(seat(n)); }

    static std::string faces(const CardList& cards) {
        std::string out;
        for (const auto& c : cards) out += (out.empty() ? "" : " ") + name(c->card);
        return out;
    }
    static std::string hand() { return faces(Game::current()->thisPlayer->cards); }
    static std::string row() { return faces(scene().baitrenban); }
    static std::string raised() {
        std::string out;
        for (const auto* list : {&scene().baitrenban, &Game::current()->thisPlayer->cards})
            for (const auto& c : *list)
                if (c->isSelected()) out += (out.empty() ? "" : " ") + name(c->card);
        return out;
    }
    static bool greyed(const CardView& card) {
        engine::Node* cover = card.rectTransform() ? card.rectTransform()->findChild(CardView::DARK_COVER) : nullptr;
        auto* image = cover ? cover->get<engine::Image>() : nullptr;
        return image && image->enabled();
    }
    static std::string greyedCards() {
        std::string out;
        for (const auto* list : {&scene().baitrenban, &Game::current()->thisPlayer->cards})
            for (const auto& c : *list)
                if (greyed(*c)) out += (out.empty() ? "" : " ") + name(c->card);
        return out;
    }
    static bool starred(const CardView& card) {
        engine::Node* star = card.rectTransform() ? card.rectTransform()->findChild(CardView::DUMMY_STAR) : nullptr;
        auto* image = star ? star->get<engine::Image>() : nullptr;
        return image && image->enabled();
    }
    // The turn buttons shown: "boc ha xep" and so on, in a fixed order.
    static std::string offered() {
        DummyFunction& p = panel();
        std::string out;
        const std::pair<const char*, const engine::Ref<engine::Button>*> buttons[] = {
            {"danh", &p.btnDanhbai}, {"gui", &p.btnGuibai},  {"boc", &p.btnBocbai}, {"ha", &p.btnHabai},
            {"xep", &p.btnXepbai},   {"ungay", &p.btnUNgay}, {"ok", &p.btnConfirm}, {"cancel", &p.btnCancel}};
        for (const auto& [label, button] : buttons)
            if (p.shown(*button)) out += (out.empty() ? "" : " ") + std::string(label);
        return out;
    }
    static void press(const engine::Ref<engine::Button>& button) {
        ASSERT_TRUE(button && button->node().activeInHierarchy());
        button->invoke();
    }
    static void tap(const std::string& face) {
        for (const auto* list : {&scene().baitrenban, &Game::current()->thisPlayer->cards})
            for (const auto& c : *list)
                if (name(c->card) == face && c->button()) {
                    c->button()->invoke();
                    return;
                }
        ADD_FAILURE() << face << " is not on the table";
    }
    static std::string pile() {
        if (!scene().bobai || scene().bobai->destroyRequested()) return "none";
        engine::Node* label = scene().bobai->findChild("Text");
        return label ? label->get<engine::Text>()->plainText() : "?";
    }
    static std::string guide() { return panel().info ? panel().info->plainText() : ""; }
};

TEST_F(DummyTable, AFourSeatHandFromTheDealToTheReadyButton) {
    test_support::DevServer server("dummy.json");
    signIn(server, "dummy4", DUMMY);
    openTable();
    ASSERT_TRUE(pumpUntil([] { return GameSceneDummy::current() && !scene().baitrenban.empty(); }));
    advance(2);
    EXPECT_EQ(hand(), "3C 5H 6H 9S 9C JS KD") << "sorted by rank, then spades, hearts, clubs, diamonds";
    EXPECT_EQ(row(), "7H");
    EXPECT_EQ(pile(), "23") << "51 less four hands of seven";
    EXPECT_TRUE(starred(*scene().baitrenban.front())) << "the head card";
    ASSERT_EQ(dummy().potentialPhom.size(), 1u);
    EXPECT_EQ(faces(dummy().potentialPhom.front()), "5H 6H 7H");
    EXPECT_EQ(offered(), "boc ha xep") << "the user opens: draw or lay with the head card";
    const auto views = [] {
        std::string out;
        for (const char* n : {"dummy4", "lan", "bao", "ha"})
            out += std::to_string(Game::current()->getViewIndexOfPlayer(seat(n)).value_or(-1));
        return out;
    };
    EXPECT_EQ(views(), "0123");
    EXPECT_EQ(other("bao").cards.size(), 7u);

    // Lay: the meld of the oldest usable row card rises, the rest greys; Cancel puts it all back.
    press(panel().btnHabai);
    EXPECT_EQ(raised(), "7H 5H 6H");
    EXPECT_EQ(greyedCards(), "3C 9S 9C JS KD");
    EXPECT_EQ(offered(), "xep ok cancel");
    tap("3C");
    EXPECT_EQ(raised(), "7H 5H 6H") << "a card of no candidate changes nothing in lay mode";
    press(panel().btnCancel);
    advance(0.5);
    EXPECT_EQ(raised(), "");
    EXPECT_EQ(greyedCards(), "");
    EXPECT_EQ(offered(), "boc ha xep");
    press(panel().btnHabai);
    press(panel().btnConfirm);
    ASSERT_TRUE(waitSent(server, R"({\"evt\":\"hc\", \"Arr\":[ 43, 44, 45 ]})"));

    ASSERT_TRUE(pumpUntil([] { return !seat("dummy4").listphomha.empty(); }));
    EXPECT_EQ(hand(), "3C 9S 9C JS KD");
    EXPECT_EQ(row(), "");
    EXPECT_EQ(seat("dummy4").phomIndex, 1);
    EXPECT_EQ(seat("dummy4").diem_Dummy, 20);
    EXPECT_EQ(offered(), "danh xep") << "after the lay: discard, nothing to draw";

    // The discard guard: one card, and a harmless one leaves at once.
    press(panel().btnDanhbai);
    EXPECT_EQ(guide(), Strings::instance()->gameplay_dummy_chose_one_card());
    tap("KD");
    press(panel().btnDanhbai);
    ASSERT_TRUE(waitSent(server, R"({\"evt\":\"dc\", \"C\":[ 38 ]})"));

    // The user's discard, then lan's draw and discard: each holds the next message 0.6 s.
    ASSERT_TRUE(pumpUntil([] { return row() == "KD"; }));
    EXPECT_EQ(offered(), "xep");
    ASSERT_TRUE(pumpUntil([] { return other("lan").cards.size() == 8; }));
    EXPECT_TRUE(session_test::eventually([&] { return connection->queuedPackets() > 0; }, 1000));
    frames(20);
    EXPECT_EQ(row(), "KD") << "lan's discard waits behind the draw";
    advance(0.7);
    ASSERT_TRUE(pumpUntil([] { return row() == "KD KS"; }));
    EXPECT_EQ(seat("lan").diem_Dummy, -50);
    EXPECT_EQ(other("lan").cards.size(), 7u);

    // bao picks up KD KS with KH from the hand (lan's points go to -60), then sends 8H to the user's meld.
    ASSERT_TRUE(pumpUntil([] { return seat("bao").listphomha.size() == 1; }));
    EXPECT_EQ(faces(seat("bao").listphomha.front()), "KS KD KH");
    EXPECT_EQ(row(), "");
    EXPECT_EQ(other("bao").cards.size(), 6u);
    ASSERT_TRUE(pumpUntil([] { return seat("dummy4").listphomha.front().size() == 4; }));
    EXPECT_EQ(seat("lan").diem_Dummy, -60);
    EXPECT_EQ(seat("bao").diem_Dummy, 35);
    EXPECT_EQ(seat("dummy4").diem_Dummy, 25);
    EXPECT_EQ(faces(seat("dummy4").listphomha.front()), "5H 6H 7H 8H") << "the meld re-sorted";
    EXPECT_TRUE(greyed(*seat("dummy4").listphomha.front().back())) << "the sent card shows its sender's tint";

    // "ac" and "cc" change nothing; bao discards QS, ha 10S, and the user is on turn.
    ASSERT_TRUE(pumpUntil([] { return row() == "QS 10S"; })) << row();
    EXPECT_EQ(seat("bao").diem_Dummy, 35);
    ASSERT_EQ(dummy().potentialPhom.size(), 1u);
    EXPECT_EQ(faces(dummy().potentialPhom.front()), "9S 10S JS QS");
    EXPECT_EQ(offered(), "boc ha xep");
    EXPECT_TRUE(dummy().potentialGui.empty()) << "no send before drawing";
    press(panel().btnBocbai);
    ASSERT_TRUE(waitSent(server, R"({\"evt\":\"bc\"})"));

    // The draw with the knock hint: the row's lay is gone, 9H can be sent.
    ASSERT_TRUE(pumpUntil([] { return hand().find("9H") != std::string::npos; }));
    EXPECT_EQ(pile(), "20") << "three draws from 23";
    EXPECT_EQ(offered(), "danh gui ha xep ungay") << "the three nines of the hand, 9H to send, the knock";
    press(panel().btnGuibai);
    EXPECT_EQ(raised(), "9H");
    press(panel().btnConfirm);
    ASSERT_TRUE(waitSent(server, R"({\"evt\":\"gc\", \"C\":47, \"T\":1})"));
    ASSERT_TRUE(waitSent(server, R"({\"evt\":\"gc\", \"C\":47, \"T\":0})"));
    ASSERT_TRUE(pumpUntil([] { return seat("dummy4").listphomha.front().size() == 5; }));
    EXPECT_EQ(hand(), "3C 9S 9C JS");

    // JS would make 10S JS QS with the row: a warning, and Cancel keeps it.
    tap("JS");
    press(panel().btnDanhbai);
    EXPECT_EQ(guide(), Strings::instance()->gameplay_dummy_warn_ha());
    EXPECT_EQ(offered(), "xep ok cancel");
    press(panel().btnCancel);
    tap("3C");
    press(panel().btnDanhbai);
    ASSERT_TRUE(waitSent(server, R"({\"evt\":\"dc\", \"C\":[ 15 ]})"));
    EXPECT_TRUE(server.recordLinesWith({R"({\"evt\":\"dc\", \"C\":[ 10 ]})"}).empty()) << "the JS never went";

    // The finish: rows, places, badges; the short panel at 3.3 s, the ready button sends "rtable".
    ASSERT_TRUE(pumpUntil([] { return Game::current()->state() == Game::State::WAITING; }));
    DummyFinishView& shortPanel = *panel().finishViewControl;
    DummyFullFinishView& full = *panel().fullFinishViewControl;
    EXPECT_EQ(shortPanel.order->plainText(), "3rd");
    EXPECT_EQ(shortPanel.views[1].name->plainText(), "lan");
    EXPECT_EQ(shortPanel.views[1].score->plainText(), "65");
    EXPECT_EQ(shortPanel.views[1].order, 0);
    EXPECT_EQ(full.views[1].subScore2->plainText(), "-15");
    ASSERT_EQ(full.views[1].gos.size(), 2u) << "types 5 and 2, each once";
    EXPECT_EQ(full.views[1].gos[0]->findChild("Text")->get<engine::Text>()->plainText(), "40");
    EXPECT_EQ(full.views[1].gos[1]->findChild("Text")->get<engine::Text>()->plainText(), "20");
    EXPECT_EQ(full.views[0].gos.size(), 4u) << "the user's three cards left and one badge";
    EXPECT_TRUE(scene().baitrenban.empty());
    EXPECT_EQ(pile(), "none");
    EXPECT_FALSE(shortPanel.node().activeSelf());
    advance(2.6);
    EXPECT_EQ(full.views[0].gos.size(), 9u) << "the user's five laid cards moved in at 2.5 s";
    advance(0.8);
    EXPECT_TRUE(shortPanel.node().activeSelf());
    EXPECT_EQ(shortPanel.CountDownTimer->plainText(), "19") << "the first step in the first frame shown";
    advance(1);
    EXPECT_EQ(shortPanel.CountDownTimer->plainText(), "18");
    press(shortPanel.Ready);
    EXPECT_FALSE(shortPanel.node().activeSelf());
    ASSERT_TRUE(waitSent(server, R"({\"evt\":\"rtable\"})"));
}

TEST_F(DummyTable, ATwoSeatRejoinRebuildsTheTableAndCountsThePile) {
    test_support::DevServer server("dummy.json");
    signIn(server, "dummy2", DUMMY);
    openTable();
    ASSERT_TRUE(pumpUntil([] { return GameSceneDummy::current() && scene().baitrenban.size() == 3; }));
    EXPECT_EQ(Game::current()->getViewIndexOfPlayer(seat("lan")), 3) << "two seats on the four-seat table";
    EXPECT_EQ(hand(), "2S 3S 3C 4C 5D");
    EXPECT_EQ(row(), "AS 8C 8D");
    EXPECT_TRUE(starred(*scene().baitrenban.front()));
    EXPECT_FALSE(starred(*scene().baitrenban[1]));
    EXPECT_EQ(seat("lan").listphomha.size(), 2u);
    EXPECT_EQ(seat("dummy2").listphomha.size(), 1u);
    EXPECT_EQ(other("lan").cards.size(), 5u);
    EXPECT_EQ(pile(), "30") << "52 less ten in hands, nine laid and three in the row";
    EXPECT_EQ(offered(), "boc xep") << "back on turn: the draw";
    press(panel().btnBocbai);
    ASSERT_TRUE(waitSent(server, R"({\"evt\":\"bc\"})"));
    ASSERT_TRUE(pumpUntil([] { return hand().find("4H") != std::string::npos; }));
    EXPECT_EQ(pile(), "29");
    // 5D fits lan's 2D 3D 4D: the discard warns, Confirm sends it anyway.
    tap("5D");
    press(panel().btnDanhbai);
    EXPECT_EQ(guide(), Strings::instance()->gameplay_dummy_warn_gui());
    press(panel().btnConfirm);
    ASSERT_TRUE(waitSent(server, R"({\"evt\":\"dc\", \"C\":[ 30 ]})"));
}

TEST_F(DummyTable, ASpectatorSeesThePileOfWhatIsNowhereOnTheTableAndTheLastDrawTakesIt) {
    offlineTable(DUMMY, "watcher");
    openTable();
    const std::string view = R"({"evt":"vtable","data":"{\"N\":\"B\",\"M\":100,\"Id\":9,\"ArrP\":[)"
                             R"({\"N\":\"a\",\"AG\":1000,\"Arr\":[0,0,0,0,0],\"ArrH\":[[1,2,3],[14,27,40]]},)"
                             R"({\"N\":\"b\",\"AG\":1000,\"Arr\":[0,0,0,0,0,0],\"ArrH\":[]}],)"
                             R"(\"ArrD\":[113,20,33,46]}"})";
    TableMessageRouter::inject(DUMMY, view);
    frames(2);
    ASSERT_EQ(Game::current()->state(), Game::State::VIEWING);
    EXPECT_EQ(pile(), "31") << "52 less eleven in hands, six laid and four in the row";
    EXPECT_EQ(other("a").cards.size(), 5u);
    EXPECT_TRUE(starred(*scene().baitrenban.front()));
    EXPECT_EQ(offered(), "") << "a spectator gets no turn buttons";

    // The pile's last card: the draw takes the pile away.
    scene().showBobai(true, 1, 0);
    TableMessageRouter::inject(DUMMY, R"({"evt":"bc","C":0,"A":0,"N":"a"})");
    frames(2);
    EXPECT_EQ(pile(), "none");
    EXPECT_EQ(other("a").cards.size(), 6u);
    // A seat the table lacks is logged and skipped.
    TableMessageRouter::inject(DUMMY, R"({"evt":"dc","C":5,"N":"nobody","NN":"a"})");
    frames(2);
    EXPECT_EQ(scene().baitrenban.size(), 4u);
}

}  // namespace
