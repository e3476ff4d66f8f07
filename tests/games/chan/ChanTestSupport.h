#pragma once
// What the Chan table tests share: the table tests' rig with the Chan table installed, a four-seat table of the
// user "me" with "bao", "lan" and "ha" (offline, fed messages through the router), and readers of what the table
// shows (the cards of a seat's lists, where a card lies, the panel's buttons, the declaration's texts).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "games/chan/CardChanView.h"
#include "games/chan/ChanFunction.h"
#include "games/chan/ChanMessages.h"
#include "games/chan/ChanSeat.h"
#include "games/chan/GameChan.h"
#include "games/chan/GameSceneChan.h"
#include "json/JSONNode.h"
#include "session/routing/TableMessageRouter.h"
#include "support/DevServer.h"
#include "table/TableTestSupport.h"
#include "table/seats/ThisPlayer.h"

namespace chan_test {

constexpr int CHAN = 8007;

class ChanTest : public table_test::TableTest {
  protected:
    void SetUp() override {
        TableTest::SetUp();
        GameApplication::DEBUG_ON = true;  // offline: the connection watchdog stays out of it
    }
    void TearDown() override {
        GameApplication::DEBUG_ON = false;
        TableTest::TearDown();
    }
    void advance(double seconds) { engine->advance(seconds, engine::Time::FIXED_DELTA); }
    bool pumpUntil(const std::function<bool()>& done, int limit = 60) {
        for (int i = 0; i < limit && !done(); ++i)
            if (!nextPacket()) return done();
        return done();
    }
    // How many table messages holding `part` were routed.
    int routed(const std::string& part) const {
        int n = 0;
        for (const auto& line : log.all())
            if (line.find("GameTransportPacket: ") != std::string::npos && line.find(part) != std::string::npos) ++n;
        return n;
    }
    // A channel message as devserver's record writes it (inside a JSON string).
    static std::string recorded(const std::string& text) {
        std::string quoted;
        for (char c : text) quoted += c == '"' ? std::string("\\\"") : std::string(1, c);
        return quoted;
    }
    // Waits until devserver's record holds `count` frames of exactly this text, as the client wrote it.
    static bool sent(const test_support::DevServer& server, const std::string& text, std::size_t count = 1) {
        return server.waitForRecord([&](const std::vector<std::string>&) { return sentCount(server, text) >= count; });
    }
    static std::size_t sentCount(const test_support::DevServer& server, const std::string& text) {
        return server.recordLinesWith({recorded(text)}).size();
    }
    // A tap on a card of the user's hand (its own button: the fan's cards overlap on screen).
    static void tap(int code) {
        auto card = ChanSeating::findCardInList(code, me().chan_cards, false);
        ASSERT_TRUE(card && card->rectTransform()) << code;
        card->rectTransform()->get<engine::Button>()->invoke();
    }
    void inject(const std::string& text) { TableMessageRouter::inject(CHAN, text); }
    void inject(const JSONNode& message) { inject(message.toChannelText()); }
    static JSONNode msg(const char* evt) { return JSONNode::object().add("evt", evt); }
    static JSONNode withData(const char* evt, const JSONNode& data) {
        return msg(evt).add("data", data.toChannelText());
    }
    static JSONNode codes(std::initializer_list<int> list) {
        JSONNode out = JSONNode::array();
        for (int c : list) out.append(c);
        return out;
    }

    // The four seats of a table snapshot, the options as given; the first seat is the host.
    static JSONNode snapshot(int hints = 1, int compensation = 0, int type = 0, bool userHosts = true) {
        JSONNode seats = JSONNode::array();
        const std::vector<const char*> order = userHosts ? std::vector<const char*>{"me", "bao", "lan", "ha"}
                                                         : std::vector<const char*>{"bao", "me", "lan", "ha"};
        for (const char* name : order)
            seats.append(JSONNode::object().add("N", name).add("AG", 500000).add("VIP", 1).add("isStart", true));
        return withData("stable", JSONNode::object()
                                      .add("N", "Bàn 7")
                                      .add("M", 1000)
                                      .add("Id", 7)
                                      .add("T", type)
                                      .add("AG", 10)
                                      .add("V", 0)
                                      .add("G", hints)
                                      .add("F", compensation)
                                      .add("ArrP", std::move(seats)));
    }
    // An offline table of four seats, dealt `hand` with "bao" first to play, the deal laid out.
    void dealt(std::initializer_list<int> hand, int hints = 1, int compensation = 0, const char* first = "bao",
               bool userHosts = true) {
        offlineTable(CHAN, "me");
        openTable();
        inject(snapshot(hints, compensation, 0, userHosts));
        frames(2);
        inject(msg("lc").add("N", "lan").add("NN", first).add("C", 54).add("Arr", codes(hand)));
        advance(GameSceneChan::dealSeconds(static_cast<int>(hand.size())) + 0.1);
    }

    static GameChan& chan() { return dynamic_cast<GameChan&>(*Game::current()); }
    static GameSceneChan& scene() { return dynamic_cast<GameSceneChan&>(*GameApplication::gameScene()); }
    static ChanFunction& panel() { return *scene().panel(); }
    static Player& seat(const std::string& name) { return *Game::current()->getPlayer(name); }
    static ChanUser& me() { return *ChanSeats::user(*Game::current()); }
    // The cards of a seat: its hand, eaten pairs and row.
    static ChanSeating& chanSeat(const std::string& name) { return *ChanSeats::of(&seat(name)); }

    static std::vector<int> codesOf(const ChanSeating::ChanCards& list) {
        std::vector<int> out;
        for (const auto& c : list) out.push_back(c->card.code);
        return out;
    }
    static engine::Vec2 at(const std::shared_ptr<CardChanView>& card) {
        return card->rectTransform() ? card->rectTransform()->transform().anchoredPosition()
                                     : engine::Vec2{-9999, -9999};
    }
    static bool shown(const engine::Ref<engine::Button>& b) { return ChanFunction::shown(b); }
    static bool shown(const engine::Ref<engine::Node>& n) { return n && n->activeInHierarchy(); }
    // The buttons shown, as letters: B draw, A eat, D discard, P pass, C chíu, H cancel chíu.
    static std::string buttons() {
        ChanFunction& p = panel();
        std::string out;
        const std::pair<const engine::Ref<engine::Button>*, char> all[] = {{&p.btnBoc, 'B'},  {&p.btnAn, 'A'},
                                                                           {&p.btnDanh, 'D'}, {&p.btnDuoi, 'P'},
                                                                           {&p.btnChiu, 'C'}, {&p.btnHuyChiu, 'H'}};
        for (auto [b, letter] : all)
            if (shown(*b)) out += letter;
        return out;
    }
    static std::string tvcuoc() { return panel().tvcuoc ? panel().tvcuoc->plainText() : ""; }
};

}  // namespace chan_test
