// One session of the demo, the whole client headless against devserver's demo (its tables quick, every frame it
// sends recorded): the sign-in, a hand at Tien Len, the leave, Xoc Dia through the home grid and a round there, the
// leave, a Poker table created from the lobby and a hand at it, then Tien Len's table 101 joined by its number. The
// user's gold is checked after each step against devserver's record; every request of the walk is answered, within
// a second of the client's manual clock (frames run while the answer is on its way: the network's own wait is not
// counted) and within a second of devserver's record, request to answer. The record's requests and answers, with
// their times, are printed for the reader.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <thread>

#include <rapidjson/document.h>

#include "app/Utils.h"
#include "app/session/FlowRig.h"
#include "app/session/SignInForm.h"
#include "engine/Time.h"
#include "engine/testing/TestInput.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Slider.h"
#include "games/xocdia/GameSceneXocDia.h"
#include "games/xocdia/XocDiaPanel.h"
#include "games/xocdia/XocDiaSeat.h"
#include "lobby/login/LoginScene.h"
#include "lobby/rooms/JoinTableDialog.h"
#include "lobby/rooms/LobbyScene.h"
#include "lobby/rooms/NewTableOptions.h"
#include "lobby/tables/PagedTableScreen.h"
#include "table/GameScene.h"
#include "table/model/Game.h"
#include "table/model/TableGames.h"
#include "table/seats/CharacterScript.h"
#include "table/seats/ThisPlayer.h"

namespace {

using namespace flowtest;
using Clock = std::chrono::steady_clock;

test_support::DevServer::Options walkServer() {
    test_support::DevServer::Options o;
    o.scenario = "demo.json";
    o.fixtures = "demo";
    o.extraArgs = {"--quick-tables", "--record-sent", "--seed", "7"};
    return o;
}

std::shared_ptr<Game> game() {
    return Game::current();
}
ThisPlayer& me() {
    return *game()->thisPlayer;
}
bool shown(const engine::Ref<engine::Button>& b) {
    return b && b->node().activeInHierarchy();
}
bool atTable() {
    return engine::Scenes::current() == GameApplication::GAMESCENE && GameApplication::gameScene() && game() &&
           game()->thisPlayer;
}

// One record line, parsed.
struct Line {
    std::shared_ptr<rapidjson::Document> doc;
    std::string str(const char* key) const {
        return doc->HasMember(key) && (*doc)[key].IsString() ? (*doc)[key].GetString() : "";
    }
};

// "2026-12-20T05:30:03.165Z" as milliseconds of the day.
long millisOf(const std::string& utc) {
    if (utc.size() < 23) return -1;
    return ((std::stol(utc.substr(11, 2)) * 60 + std::stol(utc.substr(14, 2))) * 60 + std::stol(utc.substr(17, 2))) *
               1000 +
           std::stol(utc.substr(20, 3));
}

class SessionWalkTest : public ::testing::Test {
  protected:
    test_support::DevServer server{walkServer()};
    FlowRig rig{&server};
    engine::Subscription tables = TableGames::install();

    struct Step {
        std::string what;
        double manualSeconds;
    };
    std::vector<Step> steps;
    struct GoldCheck {
        std::string when;
        std::int64_t client, recorded;
    };
    std::vector<GoldCheck> golds;

    void TearDown() override {
        std::printf("%-44s %s\n", "the user's step", "answered after (manual clock, s)");
        for (const auto& s : steps) std::printf("%-44s %.3f\n", s.what.c_str(), s.manualSeconds);
        std::printf("%-44s %-12s %s\n", "the user's gold", "client", "devserver's record");
        for (const auto& g : golds)
            std::printf("%-44s %-12lld %lld\n", g.when.c_str(), static_cast<long long>(g.client),
                        static_cast<long long>(g.recorded));
        if (!HasFailure()) return;
        // Where the walk stopped, as devserver saw it.
        const auto lines = server.recordLines();
        for (std::size_t i = lines.size() > 40 ? lines.size() - 40 : 0; i < lines.size(); ++i)
            std::printf("%s\n", lines[i].substr(0, 300).c_str());
    }

    std::vector<Line> record() const {
        std::vector<Line> out;
        for (const auto& text : server.recordLines()) {
            auto doc = std::make_shared<rapidjson::Document>();
            doc->Parse(text.c_str());
            if (!doc->HasParseError() && doc->IsObject()) out.push_back({doc});
        }
        return out;
    }

    // The user's gold as devserver last recorded it: the wallet's at the start, then after each change.
    std::int64_t recordedGold() const {
        std::int64_t gold = -1;
        for (const Line& l : record()) {
            if (l.str("event") == "demo_lobby") gold = std::stoll(l.str("gold"));
            if (l.str("event") == "demo_gold") gold = std::stoll(l.str("detail"));
        }
        return gold;
    }

    // The connection the answers come on: the application's, or the sign-in's before it is.
    static std::shared_ptr<ServerClient> connection() {
        if (auto c = GameApplication::connection()) return c;
        auto* login = dynamic_cast<LoginScene*>(SuperScene::instance());
        return login ? login->connection() : nullptr;
    }

    // Runs frames until `done`. While the connection has nothing queued the test waits for the network in real time
    // (at most 20 ms a frame), so that the manual clock counts the client's own frames; gives up after 10 s of real
    // time. The manual seconds it took go into the walk's table, and must be under one.
    void answered(const std::string& what, const std::function<bool()>& done) {
        const double start = engine::Time::unscaledTimeExact();
        const auto until = Clock::now() + std::chrono::seconds(10);
        while (!done()) {
            ASSERT_LT(Clock::now(), until) << what << ": no answer";
            if (auto c = connection(); c && c->queuedPackets() == 0)
                shelltest::ShellRig::waitReal([&] { return c->queuedPackets() > 0; }, 20);
            rig.engine.frames(1);
        }
        const double took = engine::Time::unscaledTimeExact() - start;
        steps.push_back({what, took});
        EXPECT_LT(took, 1.0) << what;
    }

    // Frames at a table until `done`, devserver's frames taken as they come (at most `limitMs` of real time).
    bool play(const std::function<bool()>& done, int limitMs = 20000) {
        const auto until = Clock::now() + std::chrono::milliseconds(limitMs);
        while (!done()) {
            if (Clock::now() > until) return false;
            if (auto c = GameApplication::connection(); c && c->queuedPackets() == 0)
                std::this_thread::sleep_for(std::chrono::microseconds(300));
            rig.engine.frames(1);
        }
        return true;
    }
    void advance(double seconds) { rig.engine.advance(seconds); }

    static bool click(engine::Node& node) { return engine::testing::click(node); }
    bool press(const std::string& path) {
        engine::Button* b = FlowRig::button(path);
        return b && FlowRig::click(engine::Ref<engine::Button>(b));
    }

    // The gold the client shows and keeps equals devserver's.
    void expectGold(const std::string& when) {
        const std::int64_t recorded = recordedGold();
        golds.push_back({when, GameApplication::user().ag, recorded});
        EXPECT_EQ(GameApplication::user().ag, recorded) << when;
        if (auto* lobby = dynamic_cast<LobbyScene*>(SuperScene::instance()); lobby && lobby->balance) {
            EXPECT_EQ(lobby->balance->text(), Utils::formatNumber(recorded)) << when;
        }
        if (atTable()) {
            EXPECT_EQ(me().ag, recorded) << when << ": the user's seat";
        }
    }

    void signIn() {
        rig.open(GameApplication::LOGINSCENE);
        submitSignIn(rig, server, "demo01", "secret-pw");
        answered("sign-in", [] { return SuperScene::instance() && SuperScene::instance()->isHomeScene(); });
        rig.engine.frames(2);
        if (SuperScene* s = SuperScene::instance()) s->dismissDialog();  // the unread-mail prompt
    }

    // A home tile, dragged into view first when it lies past the grid's edge, as a person does.
    void enterGame(int id) {
        ASSERT_TRUE(SuperScene::instance() && SuperScene::instance()->isHomeScene());
        const std::string tile = "GameScroll/Content/Game" + std::to_string(id);
        auto* view = SuperScene::instance()->node().findChild("GameScroll")->get<engine::ScrollView>();
        engine::Node* item = SuperScene::instance()->node().findChild(tile);
        ASSERT_TRUE(view && item) << id;
        const engine::Rect in = view->node().transform().screenRect(), at = item->transform().screenRect();
        if (at.x + at.w > in.x + in.w) {
            view->setOffset(std::min(view->maxOffset(), view->offset() + at.x + at.w - in.x - in.w));
            rig.engine.frames(1);
        }
        ASSERT_TRUE(press(tile)) << id;
        answered("home tile " + std::to_string(id),
                 [] { return engine::Scenes::current() == GameApplication::LOBBYSCENE && SuperScene::instance(); });
        rig.engine.frames(2);
        if (SuperScene* s = SuperScene::instance()) s->dismissDialog();
    }

    // The first room, then the table of that number: its page turned to, its slot pressed.
    void joinListed(int tableId) {
        ASSERT_TRUE(press("Tabs/listRoom/Room0"));
        auto* view = SuperScene::instance()->node().findChild("Tables/TableList")->get<ScreenList>();
        ASSERT_TRUE(view);
        answered("room 1's tables", [&] { return !view->tableList.empty() && view->shownPage(); });
        rig.engine.frames(1);
        for (int page = 0; page < view->numberScreen; ++page) {
            if (page > 0) {
                ASSERT_TRUE(press("Tables/Next"));
                advance(PagedTableScreen::SLIDE_TIME + 0.05);
            }
            const auto& slots = view->state().screenGame.at(static_cast<std::size_t>(page));
            for (int s = 0; s < PagedTableScreen::SLOTS; ++s) {
                const int index = slots[static_cast<std::size_t>(s)];
                if (index < 0 || index >= static_cast<int>(view->tableList.size())) continue;
                if (view->tableList[static_cast<std::size_t>(index)].id != tableId) continue;
                engine::Node& slot = view->shownPage()->childAt(static_cast<std::size_t>(s));
                engine::Node* button = slot.findChild("Button");
                ASSERT_TRUE(click(button ? *button : slot));
                answered("join table " + std::to_string(tableId), [] { return atTable(); });
                return;
            }
        }
        FAIL() << "table " << tableId << " is on no page";
    }

    // The leave arrow once it shows between hands and the results have had their time (until then the client
    // holds every answer back, the leave's too), and back in the lobby.
    void leaveTable() {
        GameScene* scene = GameApplication::gameScene();
        ASSERT_TRUE(scene && scene->buttonLeaveTable);
        ASSERT_TRUE(play([&] {
            return scene->buttonLeaveTable->activeInHierarchy() && !GameApplication::connection()->getpauseReceiving();
        })) << "the leave arrow";
        ASSERT_TRUE(click(*scene->buttonLeaveTable));
        answered("leave table " + std::to_string(game() ? game()->id : 0),
                 [] { return engine::Scenes::current() == GameApplication::LOBBYSCENE && SuperScene::instance(); });
        rig.engine.frames(2);
    }
    // The hand's end: the client's gold settles where the table left it, then the leave; both checked against
    // devserver's record.
    void settleAndLeave(const std::string& table) {
        ASSERT_TRUE(play([] { return GameApplication::user().ag == me().ag; }));
        expectGold("after the " + table + " hand");
        leaveTable();
        expectGold("back in " + table + "'s lobby");
    }
    void backHome() {
        ASSERT_TRUE(press("Header/BackButton"));
        ASSERT_TRUE(rig.runUntil([] { return SuperScene::instance() && SuperScene::instance()->isHomeScene(); }));
        rig.engine.frames(2);
        if (SuperScene* s = SuperScene::instance()) s->dismissDialog();
    }

    // A hand at Tien Len as a cautious person plays it: on a lead the lowest card, else a pass.
    void playTienLenHand() {
        ASSERT_TRUE(play([] { return atTable() && me().cards.size() == 13; }));
        for (int turn = 0; turn < 120; ++turn) {
            ASSERT_TRUE(play([] {
                return game()->state() == Game::State::WAITING ||
                       (me().viewControl && me().viewControl->countingDown() &&
                        (shown(me().fbtn_1) || shown(me().fbtn_3)));
            })) << "the bots answer and the turn comes back, or the hand ends";
            if (game()->state() == Game::State::WAITING) return;
            advance(0.5);  // the cards have landed
            const std::size_t held = me().cards.size();
            if (shown(me().fbtn_1)) {
                ASSERT_TRUE(FlowRig::click(me().fbtn_1));
            } else {
                ASSERT_FALSE(me().cards.empty());
                const auto lowest = std::min_element(me().cards.begin(), me().cards.end(), [](auto& a, auto& b) {
                    return (a->card.N - 3) * 4 + a->card.S < (b->card.N - 3) * 4 + b->card.S;
                });
                ASSERT_TRUE(click(*(*lowest)->rectTransform()));
                ASSERT_TRUE(FlowRig::click(me().fbtn_3));
                ASSERT_TRUE(play([&] { return me().cards.size() < held || game()->state() == Game::State::WAITING; }))
                    << "devserver takes the lead";
            }
            ASSERT_TRUE(
                play([] { return !me().viewControl->countingDown() || game()->state() == Game::State::WAITING; }));
        }
        FAIL() << "the hand did not end";
    }
};

TEST_F(SessionWalkTest, TienLenXocDiaACreatedPokerTableAndTable101ByNumberOnOneSession) {
    signIn();
    expectGold("signed in");
    EXPECT_EQ(GameApplication::user().ag, 500000);

    // Tien Len: the first room's table 101, a hand, the leave.
    enterGame(8005);
    joinListed(101);
    EXPECT_EQ(game()->id, 101);
    expectGold("seated at Tien Len");
    playTienLenHand();
    ASSERT_FALSE(HasFailure());
    settleAndLeave("Tien Len");
    const std::int64_t afterTienLen = GameApplication::user().ag;

    // Xoc Dia through the home grid: a round with one chip on a door, the leave.
    backHome();
    enterGame(8013);
    joinListed(401);
    expectGold("seated at Xoc Dia");
    EXPECT_EQ(me().ag, afterTienLen) << "the table starts from the gold the last one left";
    XocDiaPanel* doors = GameSceneXocDia::panelOf(GameApplication::gameScene());
    ASSERT_TRUE(doors);
    ASSERT_TRUE(play([] { return game()->state() == Game::State::PLAYING; })) << "the round starts";
    advance(3.1);  // the bowl's shake
    const Gold::Amount before = me().ag;
    ASSERT_TRUE(click(*doors->cua[0]));
    answered("a Xoc Dia bet", [] { return !XocDiaSeats::user(*game())->betMap.empty(); });
    EXPECT_LT(me().ag, before) << "the chip left the user's gold";
    const std::size_t finishes = server.recordLinesWith({"demo_finish"}).size();
    ASSERT_TRUE(play([&] {
        return server.recordLinesWith({"demo_finish"}).size() > finishes && XocDiaSeats::user(*game())->betMap.empty();
    }));
    settleAndLeave("Xoc Dia");

    // Poker: a table of its own, from the lobby's "Tạo bàn" at the lowest stake, the bots sitting down, a hand
    // called to its end.
    backHome();
    enterGame(8008);
    ASSERT_TRUE(press("Footer/NewTable"));
    auto* options = SuperScene::instance()->node().findChild("NewTableOptions")->get<NewTableOptions>();
    ASSERT_TRUE(options);
    answered("the stake options (pctable)", [&] { return options->node().activeInHierarchy(); });
    options->slider->setValue(0.0f);
    EXPECT_EQ(options->stakeValues->text(), "100");
    ASSERT_TRUE(FlowRig::click(options->newTableBtn));
    answered("create a Poker table", [] { return atTable(); });
    ASSERT_TRUE(play([] { return game()->players.size() == 5 && me().cards.size() == 2; }))
        << "the bots sit down and the hand is dealt";
    EXPECT_EQ(game()->id, 1001);
    EXPECT_EQ(game()->stake, 100);
    EXPECT_EQ(game()->players.front()->name, "demo") << "the user made the table and sits first";
    for (int turn = 0; turn < 40 && game()->state() == Game::State::PLAYING; ++turn) {
        ASSERT_TRUE(play([] { return game()->state() != Game::State::PLAYING || shown(me().fbtn_2); }));
        if (game()->state() != Game::State::PLAYING) break;
        ASSERT_TRUE(FlowRig::click(me().fbtn_2));  // call, or check
        ASSERT_TRUE(play([] { return game()->state() != Game::State::PLAYING || !shown(me().fbtn_2); }));
    }
    ASSERT_EQ(game()->state(), Game::State::WAITING) << "the hand ends";
    settleAndLeave("Poker");

    // Tien Len's table 101, joined by its number.
    backHome();
    enterGame(8005);
    ASSERT_TRUE(press("Footer/JoinTable"));
    auto* dialog = SuperScene::instance()->node().findChild("JoinTableDialog")->get<JoinTableDialog>();
    ASSERT_TRUE(dialog && dialog->node().activeInHierarchy());
    dialog->input->setText("101");
    ASSERT_TRUE(FlowRig::click(dialog->btnJoin));
    answered("join table 101 by number", [] { return atTable(); });
    ASSERT_TRUE(play([] { return game()->players.size() == 4; }));
    EXPECT_EQ(game()->id, 101);
    expectGold("seated at table 101");

    // devserver's record: every request of the walk answered within a second, request to answer.
    const std::vector<Line> lines = record();
    static const std::vector<std::string> requests = {"ServiceTransportPacket evt=selectG",
                                                      "ServiceTransportPacket evt=selectR",
                                                      "ServiceTransportPacket evt=pctable",
                                                      "LobbySubscribePacket",
                                                      "JoinRequestPacket",
                                                      "CreateTableRequestPacket",
                                                      "LeaveRequestPacket",
                                                      "GameTransportPacket evt=autoExit"};
    std::printf("%-36s %-8s %-40s %s\n", "request", "at", "answer", "after (ms)");
    std::map<std::string, int> answeredKinds;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& request = lines[i];
        if (request.str("class").empty() || request.str("event") == "sent") continue;
        std::string label = request.str("class");
        if (request.doc->HasMember("json") && (*request.doc)["json"].IsObject() &&
            (*request.doc)["json"].HasMember("evt"))
            label += " evt=" + std::string((*request.doc)["json"]["evt"].IsString()
                                               ? (*request.doc)["json"]["evt"].GetString()
                                               : std::to_string((*request.doc)["json"]["evt"].GetInt()));
        if (std::find(requests.begin(), requests.end(), label) == requests.end()) continue;
        const Line* answer = nullptr;
        for (std::size_t k = i + 1; k < lines.size() && !answer; ++k)
            if (lines[k].str("event") == "sent" && lines[k].str("to") == label) answer = &lines[k];
        ASSERT_TRUE(answer) << label << " at " << request.str("time") << " got no answer";
        const long after = millisOf(answer->str("time")) - millisOf(request.str("time"));
        std::printf("%-36s %-8s %-40s %ld\n", label.c_str(), request.str("time").substr(14, 9).c_str(),
                    answer->str("what").c_str(), after);
        EXPECT_GE(after, 0);
        EXPECT_LE(after, 1000) << label << " at " << request.str("time");
        ++answeredKinds[label];
    }
    for (const auto& kind : requests) EXPECT_GT(answeredKinds[kind], 0) << kind << " was asked in the walk";
}

}  // namespace
