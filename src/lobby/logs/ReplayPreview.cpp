/*
 * Makes up a hand as timed channel messages and opens the table scene on it as a replay. The scene
 * builder sets up the user, a connection if there is none, and the current log, then adds a driver
 * node and builds the table. The driver's routine waits for the replay controller and steps it.
 * GamesLogs::currentGame and IN_REPLAY_MODE carry the state over to the replay.
 */
#include "lobby/logs/ReplayPreview.h"

#include "app/GameApplication.h"
#include "app/records/GamesLogs.h"
#include "engine/Behaviour.h"
#include "engine/Node.h"
#include "engine/Routine.h"
#include "engine/Scenes.h"
#include "json/JSONNode.h"
#include "session/ServerClient.h"
#include "session/User.h"
#include "table/replay/ReplayController.h"
#include "table/replay/ReplayTable.h"
#include "table/scene/DemoMessages.h"

namespace {

constexpr const char* RECORDER = "tuananh";

std::string play(const char* who, const char* next, std::initializer_list<int> cards) {
    JSONNode arr = JSONNode::array();
    for (int c : cards) arr.append(c);
    return JSONNode::object()
        .add("evt", "dc")
        .add("N", who)
        .add("NN", next)
        .add("Arr", std::move(arr))
        .add("MC", 0)
        .toChannelText();
}

GameLogs recordedHand() {
    JSONNode hand = JSONNode::array();
    // Holds 19 and 45, which the recorder plays below, and none of the cards the other seats play.
    for (int c : {14, 27, 3, 43, 19, 45, 7, 8, 35, 23, 50, 38, 13}) hand.append(c);
    // Eight events, one for each entry of gaps below; a new event needs a gap of its own, since
    // the loop indexes both by i.
    const std::vector<std::string> events = {
        DemoMessages::snapshot(
            12, 1000,
            {{"Quốc Bảo", 2'450'000, 3}, {RECORDER, 1'262'000, 1}, {"Thu Hà", 848'000, 2}, {"Minh Khoa", 530'000, 0}}),
        JSONNode::object().add("evt", "lc").add("Arr", std::move(hand)).add("NName", "Quốc Bảo").toChannelText(),
        play("Quốc Bảo", RECORDER, {2, 28}),
        play(RECORDER, "Thu Hà", {19, 45}),
        DemoMessages::chat("Thu Hà", "Đánh hay quá!"),
        JSONNode::object().add("evt", "cc").add("N", "Thu Hà").add("NN", "Minh Khoa").toChannelText(),
        play("Minh Khoa", "Quốc Bảo", {9, 22}),
        play("Quốc Bảo", RECORDER, {26, 39})};
    GameLogs log;
    log.id = "tl-20240518-2031";
    log.gameid = 8005;
    log.tableid = 12;
    log.thisplayername = RECORDER;
    log.time = "2024-05-18 20:31:47";
    // logs is optional and starts without a value; the list has to exist before push_back below.
    log.logs.emplace();
    const std::int64_t start = GamesLogs::millisOf("2024-05-18 20:31:47.080").value_or(0);
    const int gaps[] = {0, 1000, 2400, 1900, 1800, 1700, 1500, 2000};
    std::int64_t at = start;
    for (std::size_t i = 0; i < events.size(); ++i) {
        // The gaps add up: from 47.080 the events fall at 47.080, 48.080, 50.480, 52.380 and so on
        // to 59.380.
        at += gaps[i];
        log.logs->push_back({GamesLogs::formatTime(at), events[i]});
    }
    return log;
}

// Waits for the table scene's replay controls, then plays the hand into its middle and pauses.
class ReplayDriver : public engine::Behaviour {
  public:
    void start() override { startRoutine(drive()); }

  private:
    engine::Routine drive() {
        ReplayController* replay = nullptr;
        for (int i = 0; i < 20 && !replay; ++i) {
            // One frame passes before each look, so the controller has up to 20 frames to appear;
            // after that the driver ends without playing.
            co_await engine::nextFrame();
            engine::Node* n = engine::Node::find(ReplayController::NODE);
            replay = n ? n->get<ReplayController>() : nullptr;
            // A controller that is not replaying yet counts as not found, and the search goes on.
            if (replay && !replay->replaying()) replay = nullptr;
        }
        if (!replay) co_return;
        // One event at a time, each given the time its animation takes (the deal most), so the pause finds the
        // hand laid out rather than cards in flight.
        for (int i = 0; i < 4; ++i) {
            replay->onNext();
            co_await engine::seconds(i == 1 ? 2.0f : 1.0f);
        }
        replay->onPlay();
        replay->onPlay();
    }
};

}  // namespace

void ReplayPreview::registerScenes() {
    engine::Scenes::add("preview-replay", [] {
        User& user = GameApplication::user();
        user.updateData(1001, 1'250'000, "lananh", 0);
        user.vip = 1;
        if (!GameApplication::connection()) {
            auto connection = ServerClient::create();
            connection->setOnConnecting(true);
            connection->gameId = 8005;
            GameApplication::setConnection(connection);
        }
        // The log and the mode are in place before ReplayTable::begin() and the table's builder
        // run, as in ReplayScene::startReplay().
        GamesLogs::currentGame = recordedHand();
        GamesLogs::IN_REPLAY_MODE = true;
        ReplayTable::begin();
        engine::Node::create("ReplayDriver").add<ReplayDriver>();
        if (auto build = engine::Scenes::builder(GameApplication::GAMESCENE)) build();
    });
}
