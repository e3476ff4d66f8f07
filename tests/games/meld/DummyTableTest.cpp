// The Dummy table, headless on the manual clock against devserver (dummy.json): a four-seat hand from the deal to
// the ready button through the turn panel (the lay with the head card, the discard, others' plays in their 0.6 s
// windows, a pick-up from the row, sends, the guard's warning, the finish panels on their timeline), and a
// two-seat rejoin with its pile count; without a server, the spectator view's count and the pile's last card, and
// the table's pictures: the turn lights, the score effect's bursts, the lay effect and the special finishes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/SpriteClip.h"
#include "engine/widgets/Text.h"
#include "games/meld/DummyFinish.h"
#include "games/meld/DummyFunction.h"
#include "games/meld/DummyRes.h"
#include "games/meld/GameDummy.h"
#include "games/meld/GameSceneDummy.h"
#include "games/meld/MeldSeat.h"
#include "session/routing/TableMessageRouter.h"
#include "support/DevServer.h"
#include "table/TableTestSupport.h"
#include "table/seats/OtherPlayer.h"
#include "table/seats/ThisPlayer.h"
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
    static MeldSeating& meld(const std::string& n) { return *MeldSeats::of(&seat(n)); }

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
        engine::Node* star = card.rectTransform() ? card.rectTransform()->findChild(CardView::STAR) : nullptr;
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
    static std::string stateName() { return table_test::stateName(Game::current()->state()); }
    static bool holdsCard(const GameDummy& g, const CardView* card) {
        const CardList& hand = g.thisPlayer->cards;
        return std::any_of(hand.begin(), hand.end(), [card](const auto& c) { return c.get() == card; });
    }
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

    ASSERT_TRUE(pumpUntil([] { return !meld("dummy4").listphomha.empty(); }));
    EXPECT_EQ(hand(), "3C 9S 9C JS KD");
    EXPECT_EQ(row(), "");
    EXPECT_EQ(meld("dummy4").phomIndex, 1);
    EXPECT_EQ(meld("dummy4").diem_Dummy, 20);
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
    EXPECT_EQ(meld("lan").diem_Dummy, -50);
    EXPECT_EQ(other("lan").cards.size(), 7u);

    // bao picks up KD KS with KH from the hand (lan's points go to -60), then sends 8H to the user's meld.
    ASSERT_TRUE(pumpUntil([] { return meld("bao").listphomha.size() == 1; }));
    EXPECT_EQ(faces(meld("bao").listphomha.front()), "KS KD KH");
    EXPECT_EQ(row(), "");
    EXPECT_EQ(other("bao").cards.size(), 6u);
    ASSERT_TRUE(pumpUntil([] { return meld("dummy4").listphomha.front().size() == 4; }));
    EXPECT_EQ(meld("lan").diem_Dummy, -60);
    EXPECT_EQ(meld("bao").diem_Dummy, 35);
    EXPECT_EQ(meld("dummy4").diem_Dummy, 25);
    EXPECT_EQ(faces(meld("dummy4").listphomha.front()), "5H 6H 7H 8H") << "the meld re-sorted";
    EXPECT_TRUE(greyed(*meld("dummy4").listphomha.front().back())) << "the sent card shows its sender's tint";

    // "ac" and "cc" change nothing; bao discards QS, ha 10S, and the user is on turn.
    ASSERT_TRUE(pumpUntil([] { return row() == "QS 10S"; })) << row();
    EXPECT_EQ(meld("bao").diem_Dummy, 35);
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
    ASSERT_TRUE(pumpUntil([] { return meld("dummy4").listphomha.front().size() == 5; }));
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
    EXPECT_EQ(meld("lan").listphomha.size(), 2u);
    EXPECT_EQ(meld("dummy2").listphomha.size(), 1u);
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

TEST_F(DummyTable, HandsAgainstDevserversBotsPlayToTheirFinishThroughThePanel) {
    // The user draws and lets go of the card the guard does not warn of (else the first card, confirmed), as a
    // player who never lays would; the bots play by devserver's own rules until someone goes out or the pile ends.
    test_support::DevServer server("demotable.json");
    probes->autoAnswer = true;  // two hands take minutes of table time: the connection's pings are answered
    signIn(server, "dummybots", DUMMY);
    openTable();
    int finishes = 0;
    for (int step = 0; step < 20000 && finishes < 2; ++step) {
        if (connection->queuedPackets() > 0) {
            frames(1);
        } else {
            advance(0.05);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        auto g = Game::currentAs<GameDummy>();
        if (!g || !GameSceneDummy::current() || !scene().dummyFunction) continue;
        if (g->state() == Game::State::WAITING && panel().finishViewControl &&
            panel().finishViewControl->node().activeSelf()) {
            ++finishes;
            EXPECT_TRUE(scene().baitrenban.empty());
            press(panel().finishViewControl->Ready);
            advance(2);
            continue;
        }
        if (panel().shown(panel().btnBocbai)) {
            const std::size_t held = g->thisPlayer->cards.size();
            press(panel().btnBocbai);
            ASSERT_TRUE(pumpUntil([&] { return g->thisPlayer->cards.size() > held; })) << "the draw was not confirmed";
            continue;
        }
        if (!panel().shown(panel().btnDanhbai) || g->thisPlayer->cards.empty()) continue;
        CardList hand = g->thisPlayer->cards;
        std::shared_ptr<CardView> pick = hand.front();
        for (const auto& c : hand)
            if (!g->completesMeldWithRow(*c) &&
                std::none_of(g->potentialGui.begin(), g->potentialGui.end(), [&](const auto& s) { return s == c; }))
                pick = c;
        for (const auto& c : hand)
            if (c->isSelected()) c->invertSelected();
        pick->invertSelected();
        press(panel().btnDanhbai);
        if (panel().shown(panel().btnConfirm)) press(panel().btnConfirm);
        // Until the server's answer comes the buttons stay as they were.
        ASSERT_TRUE(pumpUntil([&] { return !holdsCard(*g, pick.get()); })) << "the discard was not confirmed";
    }
    EXPECT_EQ(finishes, 2) << "two hands played to their finish; now " << stateName() << " offering " << offered()
                           << ", " << connection->queuedPackets() << " waiting";
    const auto refused = server.recordLinesWith({"demo_refused"});
    EXPECT_TRUE(refused.empty()) << "devserver refused one of the user's moves: "
                                 << (refused.empty() ? "" : refused.front());
}

// One press, one request: the user's seat takes the panel's four buttons bare, and the panel's own action is the
// only one, also after the seats are set up again in the middle of a turn (a seat joining).
TEST_F(DummyTable, EveryTurnButtonPressSendsOneRequestAlsoAfterTheSeatsAreSetUpAgain) {
    test_support::DevServer server("dummy.json");
    signIn(server, "dummy4", DUMMY);
    openTable();
    ASSERT_TRUE(pumpUntil([] { return GameSceneDummy::current() && !scene().baitrenban.empty(); }));
    advance(2);
    ThisPlayer& me = *Game::current()->thisPlayer;
    EXPECT_EQ(me.fbtn_1.get(), panel().btnHabai.get());
    EXPECT_EQ(me.fbtn_2.get(), panel().btnDanhbai.get());
    EXPECT_EQ(me.fbtn_3.get(), panel().btnXepbai.get());
    EXPECT_EQ(me.fbtn_4.get(), panel().btnGuibai.get());
    ASSERT_EQ(offered(), "boc ha xep");
    scene().initializeViewOfPlayers();
    EXPECT_EQ(offered(), "boc ha xep") << "the buttons look as they did";

    // Sort: one flip of the order (a second action would flip it back).
    const std::string before = hand();
    press(panel().btnXepbai);
    EXPECT_NE(hand(), before) << "the sort ran once";
    press(panel().btnXepbai);
    EXPECT_EQ(hand(), before);

    press(panel().btnHabai);
    press(panel().btnConfirm);
    ASSERT_TRUE(waitSent(server, R"({\"evt\":\"hc\")"));
    ASSERT_TRUE(pumpUntil([] { return !meld("dummy4").listphomha.empty(); }));
    EXPECT_EQ(server.recordLinesWith({R"({\"evt\":\"hc\")"}).size(), 1u);
    EXPECT_TRUE(server.recordLinesWith({R"({\"evt\":\"autod\")"}).empty());
}

// The table's pictures, on the manual clock with the messages the test gives it: four seats, the user first
// (views: me 0, a 1, b 2, c 3), and a's turn.
class DummyPictures : public DummyTable {
  protected:
    void dealt() {
        offlineTable(DUMMY, "me");
        connection->setOnConnecting(true);  // no server: the table waits for it rather than give up on it
        openTable();
        std::string seats;
        for (const char* n : {"me", "a", "b", "c"})
            seats +=
                std::string(seats.empty() ? "" : ",") + R"({\"N\":\")" + n +
                R"(\",\"AG\":500000,\"OV\":0,\"VIP\":1,\"isStart\":true,\"IK\":0,\"Av\":0,\"FId\":0,\"Url\":\"\"})";
        inject(R"({"evt":"stable","data":"{\"N\":\"T\",\"M\":100,\"Id\":9,\"T\":0,\"AG\":10,\"V\":0,\"ArrP\":[)" +
               seats + R"(]}"})");
        inject(R"({"evt":"lc","Arr":[1,2,3,4,5,6,7],"NName":"a"})");
        advance(1.5);
    }
    static void inject(const std::string& text) { TableMessageRouter::inject(DUMMY, text); }
    // The animations of that name on a layer, not going.
    static std::vector<engine::Node*> shown(const engine::Ref<engine::Node>& layer, const std::string& name) {
        std::vector<engine::Node*> out;
        for (const auto& child : layer->children())
            if (child->name() == name && !child->destroyRequested()) out.push_back(child.get());
        return out;
    }
    static std::vector<engine::Node*> effects(const std::string& name) { return shown(scene().effectLayer, name); }
    // The four lights by view: "." hidden, "o" showing on its way in or out, "O" fully lit.
    static std::string lights() {
        std::string out;
        for (const auto& light : scene().res->light_turn)
            out += !light || !light->activeSelf() ? '.' : light->alpha() > 0.999f ? 'O' : 'o';
        return out;
    }
    static std::string scoreLabel(const std::string& n) { return seat(n).viewControl->ag->plainText(); }
    static engine::Node* floating(const std::string& n) { return seat(n).rectTransform->findChild("DummyScore"); }
    static std::string at(const engine::Node& node) {
        const engine::Vec2 p = node.transform().anchoredPosition();
        char out[40];
        std::snprintf(out, sizeof out, "(%.1f, %.1f)", p.x, p.y);
        return out;
    }
};

TEST_F(DummyPictures, TheTurnLightFollowsTheTurnAndFadesTheOthersOut) {
    dealt();
    EXPECT_EQ(lights(), ".O..") << "a opens the hand";
    inject(R"({"evt":"dc","C":20,"N":"a","NN":"b","M":0})");
    EXPECT_EQ(lights(), ".Oo.") << "b's light comes in from nothing";
    advance(0.25);
    EXPECT_EQ(lights(), ".oo.");
    advance(0.3);
    EXPECT_EQ(lights(), "..O.") << "a's light hid once it had faded";
    // A turn given back to the seat whose light is still fading brings it back, and it stays.
    advance(0.2);
    inject(R"({"evt":"dc","C":21,"N":"b","NN":"me","M":0})");
    advance(0.1);
    inject(R"({"evt":"dc","C":3,"N":"me","NN":"b","M":0})");
    advance(1);
    EXPECT_EQ(lights(), "..O.");
}

TEST_F(DummyPictures, ADiscardCountsItsPointsWithTheBurstOfItsActionCode) {
    dealt();
    const std::string label = scoreLabel("a");
    inject(R"({"evt":"dc","C":20,"N":"a","NN":"b","M":0})");
    advance(0.5);
    EXPECT_EQ(scoreLabel("a"), label) << "no change: the label stays";
    EXPECT_EQ(floating("a"), nullptr);
    EXPECT_TRUE(effects("pf_anim1").empty());
    EXPECT_TRUE(effects("pf_anim2").empty());

    advance(0.2);
    inject(R"({"evt":"dc","C":21,"N":"b","NN":"c","M":-50})");
    ASSERT_EQ(effects("pf_anim2").size(), 1u) << "a discard's code 13 plays the penalty burst";
    engine::Node& burst = *effects("pf_anim2").front();
    EXPECT_EQ(at(burst), "(240.0, 220.0)") << "beside the seat at view 2";
    auto* clip = burst.getInChildren<engine::SpriteClip>();
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->playing());
    EXPECT_EQ(clip->frames().front(), "pf_anim2_0");
    ASSERT_NE(floating("b"), nullptr);
    EXPECT_EQ(floating("b")->get<engine::Text>()->plainText(), "-50");
    advance(0.5);
    const std::string midway = scoreLabel("b");
    EXPECT_EQ(midway.find("-50 "), std::string::npos) << midway;
    EXPECT_EQ(midway.rfind("-", 0), 0u) << "counting down: " << midway;
    advance(0.6);
    EXPECT_EQ(scoreLabel("b").rfind("-50 ", 0), 0u) << scoreLabel("b");
    EXPECT_EQ(meld("b").diem_Dummy, -50);
    advance(1);
    EXPECT_EQ(floating("b"), nullptr) << "the difference floated up and went";
    EXPECT_EQ(effects("pf_anim2").size(), 1u) << "the burst plays 4 s";
    advance(2);
    EXPECT_TRUE(effects("pf_anim2").empty());
}

TEST_F(DummyPictures, ALayPlaysTheBurstAndTheLayEffectOfItsActionCodeAndNoneForOthers) {
    struct Case {
        int AT;
        const char* burst;    // "" for none
        const char* picture;  // "" for none
    };
    const Case cases[] = {
        {1, "pf_anim1", DummyRes::layladau},
        {3, "pf_anim1", ""},
        {10, "pf_anim2", DummyRes::vutladapdau},
        {11, "pf_anim2", DummyRes::vuatladapspecto},
        {13, "pf_anim2", DummyRes::vutdummy},
        {2, "", ""},
        {20, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("AT " + std::to_string(c.AT));
        dealt();
        inject(R"({"evt":"hc","N":"c","Arr":[9,10,11],"CM":50,"AT":)" + std::to_string(c.AT) + R"(,"NN":"","NNCM":0})");
        const std::size_t bursts = effects("pf_anim1").size() + effects("pf_anim2").size();
        EXPECT_EQ(bursts, *c.burst ? 1u : 0u);
        if (*c.burst) {
            ASSERT_EQ(effects(c.burst).size(), 1u);
            EXPECT_EQ(at(*effects(c.burst).front()), "(-240.0, 220.0)") << "beside the seat at view 3";
        }
        advance(0.4);
        EXPECT_TRUE(effects("pf_anim_habai_eff").empty()) << "the cards are still landing";
        advance(0.2);
        if (!*c.picture) {
            EXPECT_TRUE(effects("pf_anim_habai_eff").empty());
            continue;
        }
        ASSERT_EQ(effects("pf_anim_habai_eff").size(), 1u);
        engine::Node& effect = *effects("pf_anim_habai_eff").front();
        // c sits top left: its melds start below the information plate, at 240 (not 296) at this height.
        EXPECT_EQ(at(effect), "(-380.4, 230.0)") << "over the middle of c's first meld";
        EXPECT_EQ(effect.findChild(DummyRes::PICTURE)->get<engine::Image>()->sprite(), c.picture);
        advance(2.6);
        EXPECT_EQ(effects("pf_anim_habai_eff").size(), 1u);
        advance(0.2);
        EXPECT_TRUE(effects("pf_anim_habai_eff").empty()) << "gone 2.8 s after it came";
    }
}

// A send names the receiving meld in its "Arr" object; the handler holds that object while it reads the counts
// beside it, which a server may leave out: the card still goes onto the meld, whatever of "CM" and "NNCM" came.
TEST_F(DummyPictures, ASendLaysItsCardOnTheReceivingMeldWithOrWithoutItsCounts) {
    for (const char* counts : {R"(,"CM":5,"NNCM":25)", R"(,"NNCM":25)", R"(,"CM":5)", ""}) {
        SCOPED_TRACE(counts);
        dealt();
        inject(R"({"evt":"hc","N":"c","Arr":[9,10,11],"CM":50,"AT":2,"NN":"","NNCM":0})");
        advance(1);
        ASSERT_EQ(meld("c").listphomha.size(), 1u);
        ASSERT_EQ(meld("c").listphomha.front().size(), 3u);
        inject(std::string(R"({"evt":"gc","Arr":{"N":"c","Arr":[9,10,11]},"N":"a","C":12,"A":0)") + counts + "}");
        advance(1);
        ASSERT_EQ(meld("c").listphomha.size(), 1u);
        EXPECT_EQ(meld("c").listphomha.front().size(), 4u);
    }
}

// The result and the dark backdrop over the table go together: with the ready button, with the next hand dealt
// while the result still shows, or when its 20 s are over; a hand dealt before the result opens keeps it closed.
TEST_F(DummyPictures, TheResultsBackdropGoesWithTheResult) {
    struct Case {
        const char* name;
        double dealtAt;  // the next deal, seconds after the result; 0: none
        bool ready;      // the ready button pressed at 5 s
        double lookAt;
    };
    const Case cases[] = {
        {"ready pressed", 0, true, 6},
        {"the next hand dealt at 10 s", 10, false, 10.5},
        {"the next hand dealt at 2 s", 2, false, 5},
        {"the result's time over", 0, false, DummyFinishView::COUNT_FROM + 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dealt();
        inject(R"({"evt":"finish","data":"[{\"N\":\"me\",\"M\":-10,\"AG\":990},{\"N\":\"a\",\"M\":10,\"AG\":1010}]"})");
        DummyFunction& p = panel();
        double t = 0;
        auto until = [&](double when) {
            advance(when - t);
            t = when;
        };
        if (c.dealtAt > 0 && c.dealtAt < 5) {
            until(c.dealtAt);
            inject(R"({"evt":"lc","Arr":[1,2,3,4,5,6,7],"NName":"a"})");
        }
        if (c.ready) {
            until(5);
            ASSERT_TRUE(p.finishViewControl->node().activeSelf());
            ASSERT_TRUE(p.image->node().activeSelf()) << "the backdrop over the table";
            p.finishViewControl->Ready->invoke();
        }
        if (c.dealtAt >= 5) {
            until(c.dealtAt);
            ASSERT_TRUE(p.image->node().activeSelf());
            inject(R"({"evt":"lc","Arr":[1,2,3,4,5,6,7],"NName":"a"})");
        }
        until(c.lookAt);
        EXPECT_FALSE(p.image->node().activeSelf()) << "the backdrop over the table";
        EXPECT_FALSE(p.finishViewControl->node().activeSelf());
        EXPECT_FALSE(p.finishViewControl->curtain->node().activeInHierarchy());
        EXPECT_FALSE(p.fullFinishViewControl->node().activeSelf());
    }
}

TEST_F(DummyPictures, TheSpecialFinishPlaysTheLastFoundAtItsSeatLargerAtTheUsers) {
    struct Case {
        const char* types;  // "ArrBT" of the entries me, a, b in that order
        const char* anim;   // "" for none
        const char* seat;
        const char* where;
        float scale;
    };
    const Case cases[] = {
        {"[7] [] [5]", "pf_anim_finish1", "b", "(227.0, 222.0)", 1},
        {"[2] [6,1] []", "pf_anim_finish2", "a", "(227.0, -81.0)", 1},
        {"[7] [] []", "pf_anim_finish3", "me", "(0.0, 30.0)", 1.6f},
        {"[1,4] [8] [2]", "", "", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.types);
        dealt();
        std::string entries;
        std::string types = c.types;
        for (const char* n : {"me", "a", "b"}) {
            const std::size_t end = types.find(']');
            const std::string bt = types.substr(0, end + 1);
            types = end + 2 < types.size() ? types.substr(end + 2) : "";
            std::string bm = bt;
            for (char& ch : bm)
                if (ch >= '0' && ch <= '9') ch = '1';
            entries += std::string(entries.empty() ? "" : ",") + R"({\"N\":\")" + n +
                       R"(\",\"M\":10,\"AG\":1000,\"ArrC\":[],\"ArrD\":[],\"ArrBT\":)" + bt + R"(,\"ArrBM\":)" + bm +
                       "}";
        }
        inject(R"({"evt":"finish","data":"[)" + entries + R"(]"})");
        const auto made = shown(scene().cardLayer, *c.anim ? c.anim : "pf_anim_finish1");
        const std::size_t any = shown(scene().cardLayer, "pf_anim_finish1").size() +
                                shown(scene().cardLayer, "pf_anim_finish2").size() +
                                shown(scene().cardLayer, "pf_anim_finish3").size();
        if (!*c.anim) {
            EXPECT_EQ(any, 0u);
            continue;
        }
        EXPECT_EQ(any, 1u);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(at(*made.front()), c.where) << "at " << c.seat << "'s finish place";
        EXPECT_FLOAT_EQ(made.front()->transform().localScale().x, c.scale);
        advance(3.9);
        EXPECT_EQ(shown(scene().cardLayer, c.anim).size(), 1u);
        advance(0.2);
        EXPECT_TRUE(shown(scene().cardLayer, c.anim).empty()) << "gone after 4 s";
    }
}

}  // namespace
