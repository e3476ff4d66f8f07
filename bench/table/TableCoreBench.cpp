// The table core's hot paths: routing table messages (one parse, the common step and the game's own row) against
// parsing them alone, and frames on the SDL software renderer at 1280 x 720: the nine-seat table scene, a dealt
// Tien Len hand with three other seats' stacks (drawn, and laid out afresh each frame), against the showcase's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/GameApplication.h"
#include "bench/support/DrawnFrames.h"
#include "bench/support/OffscreenBackend.h"
#include "bench/support/QuietLog.h"
#include "client/ClientScenes.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/services/BundleFolder.h"
#include "engine/widgets/Image.h"
#include "json/JSONNode.h"
#include "lobby/Showcase.h"
#include "session/ServerClient.h"
#include "session/User.h"
#include "session/routing/TableMessageRouter.h"
#include "table/cards/CardPainter.h"
#include "table/model/Game.h"
#include "table/model/TableGames.h"
#include "table/rules/Card.h"
#include "table/seats/CharacterScript.h"
#include "table/seats/ThisPlayer.h"

namespace {

constexpr int MESSAGES = 10'000;
constexpr int TIEN_LEN = 8005;

// What a table says most while a hand is not running: seats join (again: the seat is kept), get ready, chat, pass
// and are credited.
std::vector<std::string> tableTraffic() {
    const std::vector<std::string> names = {"lan", "minh", "hoa"};
    std::vector<std::string> out;
    for (int i = 0; i < MESSAGES; ++i) {
        const std::string& name = names[static_cast<std::size_t>(i) % names.size()];
        switch (i % 5) {
            case 0:
                out.push_back(JSONNode::object()
                                  .add("evt", "jtable")
                                  .add("data", JSONNode::object()
                                                   .add("N", name)
                                                   .add("AG", 820000)
                                                   .add("VIP", 2)
                                                   .add("isStart", false)
                                                   .add("sIP", "10.0.0.7")
                                                   .add("Url", "")
                                                   .toChannelText())
                                  .toChannelText());
                break;
            case 1:
                out.push_back(JSONNode::object().add("evt", "rtable").add("Name", name).toChannelText());
                break;
            case 2:
                out.push_back(JSONNode::object()
                                  .add("evt", "chattable")
                                  .add("Name", name)
                                  .add("Data", "Nhanh lên nào!")
                                  .toChannelText());
                break;
            case 3:
                out.push_back(JSONNode::object().add("evt", "cc").add("N", name).add("NN", "me").toChannelText());
                break;
            default:
                out.push_back(JSONNode::object().add("evt", "am").add("N", name).add("M", 100).toChannelText());
        }
    }
    return out;
}

void BM_ParseTableMessages(benchmark::State& state) {
    const auto traffic = tableTraffic();
    for (auto _ : state)
        for (const auto& text : traffic) benchmark::DoNotOptimize(JSONNode::parse(text));
    state.SetItemsProcessed(state.iterations() * MESSAGES);
}
BENCHMARK(BM_ParseTableMessages)->Unit(benchmark::kMillisecond);

// The same with the document a message carries in its "data" text parsed as well (a join's seat): the least any
// reader of the messages parses.
void BM_ParseTableMessagesWhole(benchmark::State& state) {
    const auto traffic = tableTraffic();
    for (auto _ : state)
        for (const auto& text : traffic) {
            JSONParseResult message = JSONNode::parse(text);
            if (!message) continue;
            if (const JSONNode* data = message.node().find("data"); data && data->isString())
                benchmark::DoNotOptimize(JSONNode::parse(data->text()));
            benchmark::DoNotOptimize(message);
        }
    state.SetItemsProcessed(state.iterations() * MESSAGES);
}
BENCHMARK(BM_ParseTableMessagesWhole)->Unit(benchmark::kMillisecond);

// The router's way for each message: its log line (secrets taken out), one parse, the common step on the model,
// then a row of the game's own.
void BM_RouteTableMessages(benchmark::State& state) {
    const bench_support::QuietLog quiet;
    engine::Engine engine;
    engine::Subscription tables = TableGames::install();
    GameApplication::user().updateData(1, 500000, "me", 0);
    auto connection = ServerClient::create();
    connection->gameId = TIEN_LEN;
    GameApplication::setConnection(connection);
    GameApplication::setGame(nullptr);
    int ownRows = 0;
    engine::Subscription game = TableMessageRouter::gameRows(
        TIEN_LEN, {{"rtable", [&](JSONNode&) { ++ownRows; }}, {"cc", [&](JSONNode&) { ++ownRows; }}});
    TableMessageRouter::inject(TIEN_LEN, R"({"evt":"stable","data":"{\"Id\":1,\"M\":100,\"ArrP\":[{\"N\":\"me\"}]}"})");
    const auto traffic = tableTraffic();
    for (auto _ : state)
        for (const auto& text : traffic) TableMessageRouter::inject(TIEN_LEN, text);
    state.SetItemsProcessed(state.iterations() * MESSAGES);
    state.counters["seats"] = static_cast<double>(Game::current()->players.size());
    benchmark::DoNotOptimize(ownRows);
    GameApplication::setGame(nullptr);
    GameApplication::setConnection(nullptr);
}
BENCHMARK(BM_RouteTableMessages)->Unit(benchmark::kMillisecond);

// One drawn frame of a scene, after it has settled: a small mark blinks so that every frame is drawn again. With a
// step, the step runs before each frame as well.
void measureFrames(benchmark::State& state, const std::function<void()>& open,
                   const std::function<void()>& step = nullptr, bool changedAreas = false) {
    const bench_support::QuietLog quiet;
    engine::Subscription cards = CardPainter::install();
    auto engine = bench_support::offscreenEngine(state, changedAreas);
    if (!engine) return;
    ClientScenes::registerAll();
    open();
    engine->frames(60);
    bench_support::drawFrames(state, *engine, step);
    engine::Scenes::load("TransitionScene");
    engine->frames(1);
}

void BM_SdlFrameNineSeatTable(benchmark::State& state) {
    measureFrames(state, [] { engine::Scenes::load("table9"); });
}
BENCHMARK(BM_SdlFrameNineSeatTable)->Unit(benchmark::kMillisecond);

// The same table drawing only what changes: its VIP decorations turning and the blinking mark.
void BM_SdlChangedFrameNineSeatTable(benchmark::State& state) {
    measureFrames(
        state, [] { engine::Scenes::load("table9"); }, nullptr, true);
}
BENCHMARK(BM_SdlChangedFrameNineSeatTable)->Unit(benchmark::kMillisecond);

// The same table with its VIP decorations off and one seat's turn ring running: each frame changes only the ring
// (and the blinking mark).
void BM_SdlChangedFrameTurnRing(benchmark::State& state) {
    bool started = false;
    measureFrames(
        state, [] { engine::Scenes::load("table9"); },
        [started, &state]() mutable {
            if (std::exchange(started, true)) return;
            auto seats = engine::Node::findAllComponents<CharacterScript>();
            for (CharacterScript* seat : seats) seat->updateVipView(false);
            if (!seats.empty()) seats.front()->countDown(600);
            state.counters["seats"] = static_cast<double>(seats.size());
        },
        true);
}
BENCHMARK(BM_SdlChangedFrameTurnRing)->Unit(benchmark::kMillisecond);

// The same table with the first N seats VIP (the others not), drawing only what changes, in the frames that show
// the decorations turned on: each frame every VIP seat's rays, sparkles and glow at the next angle and scale, alike
// at every seat as their clock sets them.
void BM_SdlChangedFrameVipSeats(benchmark::State& state) {
    const auto vip = static_cast<std::size_t>(state.range(0));
    std::vector<CharacterScript*> seats;
    int frame = 0;
    measureFrames(
        state, [] { engine::Scenes::load("table9"); },
        [&] {
            if (seats.empty()) {
                seats = engine::Node::findAllComponents<CharacterScript>();
                for (std::size_t i = 0; i < seats.size(); ++i) seats[i]->updateVipView(i < vip);
                state.counters["seats"] = static_cast<double>(std::min(vip, seats.size()));
            }
            const float t = static_cast<float>(++frame) * 0.05f;
            for (CharacterScript* seat : seats) {
                if (!seat->bg || !seat->bg->node().activeSelf()) continue;
                seat->bg->node().transform().setLocalEulerAngles(
                    {0, 0, static_cast<float>(CharacterScript::RAYS_DEGREES_PER_SECOND) * t});
                seat->bg2->node().transform().setLocalEulerAngles(
                    {0, 0, static_cast<float>(CharacterScript::SPARKLES_DEGREES_PER_SECOND) * t});
                const float pulse = 0.6f + 0.4f * static_cast<float>(frame % 10) / 10;
                seat->bg1->node().transform().setLocalScale({pulse, pulse, 1});
            }
        },
        true);
}
BENCHMARK(BM_SdlChangedFrameVipSeats)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

// A Tien Len hand drawing only what changes: the turn ring running, the thrown item and the blinking mark.
void BM_SdlChangedFrameDealtHand(benchmark::State& state) {
    measureFrames(
        state, [] { engine::Scenes::load("seats-demo"); }, nullptr, true);
}
BENCHMARK(BM_SdlChangedFrameDealtHand)->Unit(benchmark::kMillisecond);

// The developer scene of a Tien Len hand: the user's dealt thirteen cards (two chosen), three other seats' stacks,
// a play on the table, a turn ring running, a chat bubble and an item thrown across the table again and again.
void BM_SdlFrameDealtHand(benchmark::State& state) {
    measureFrames(state, [] { engine::Scenes::load("seats-demo"); });
}
BENCHMARK(BM_SdlFrameDealtHand)->Unit(benchmark::kMillisecond);

// The same table with the hand laid out afresh before every frame: thirteen card views made from the template,
// bound to their faces, placed at their slots and given their taps; then the frame.
void BM_SdlFrameDealAndLayOutHand(benchmark::State& state) {
    std::vector<Card> hand;
    for (int code = 1; code <= 52; code += 4) hand.push_back(Card::decode_tienlen(code));
    measureFrames(
        state, [] { engine::Scenes::load("seats-demo"); },
        [&hand] {
            if (auto g = Game::current(); g && g->thisPlayer) g->thisPlayer->showHandAtSlots(hand);
        });
}
BENCHMARK(BM_SdlFrameDealAndLayOutHand)->Unit(benchmark::kMillisecond);

void BM_SdlFrameShowcase(benchmark::State& state) {
    measureFrames(state, [] { engine::Scenes::load(Showcase::SCENE); });
}
BENCHMARK(BM_SdlFrameShowcase)->Unit(benchmark::kMillisecond);

}  // namespace
