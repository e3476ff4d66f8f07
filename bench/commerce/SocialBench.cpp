// Chat and mail: the cost of one received chat line with the chat room open (the line stored, the room's list
// rebuilt from the kept lines), over 10,000 lines, with the process's peak memory after them; and the merge of two
// 500-mail lists by id that every inbox rebuild does.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "app/records/Mail.h"
#include "app/records/MsgChat.h"
#include "app/records/TabRequest.h"
#include "client/ClientScenes.h"
#include "commerce/mail/CTInbox.h"
#include "engine/Engine.h"
#include "engine/Scenes.h"
#include "hub/STabsScene.h"

namespace {

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void ChatLinesWithTheRoomOpen(benchmark::State& state) {
    engine::Engine engine;
    ClientScenes::registerAll();
    engine::Scenes::load("preview-hub-chatroom");
    engine.frames(3);
    auto* hub = dynamic_cast<STabsScene*>(SuperScene::instance());
    if (!hub) {
        state.SkipWithError("the chat hub did not open");
        return;
    }
    const std::string text = "Tối nay ai vào bàn 104 không? Thiếu một người nữa thôi";
    for (auto _ : state) {
        for (int i = 0; i < 10'000; ++i) {
            MsgChat::receive(MsgChat(1 + i % 2, "player" + std::to_string(i % 50), i % 10, text));
            hub->refreshChat(1 + i % 2);
        }
        engine.frames(1);
    }
    state.counters["per_line"] = benchmark::Counter(10'000.0 * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["peak_MB"] = peakMegabytes();
    MsgChat::clearAll();
}
BENCHMARK(ChatLinesWithTheRoomOpen)->Unit(benchmark::kMillisecond);

void MergeTwo500MailLists(benchmark::State& state) {
    std::vector<Mail> a, b;
    for (int i = 0; i < 500; ++i) {
        a.emplace_back(i, 0, 0, "admin", "me", 0, 0, "a", 0, false, false);
        b.emplace_back(i + 250, 1, 0, "p", "me", 0, 0, "b", 0, true, false);  // half of them in both
    }
    for (auto _ : state) {
        std::vector<Mail> merged = a;
        for (const Mail& m : b) CTInbox::addmail(merged, m);
        benchmark::DoNotOptimize(merged.data());
    }
}
BENCHMARK(MergeTwo500MailLists)->Unit(benchmark::kMicrosecond);

}  // namespace
