// The community screens' hot paths: the friend filter over 1,000 names at each keystroke of a typed name, and a
// 1,000-row leaderboard filled from its reply (parse, rows, the list's view bound).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "commerce/board/LeaderBoard.h"
#include "commerce/friends/FBFriendItem.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/services/Settings.h"

namespace {

// Picks each name part by its own index, so the list is the same at every run: i = 123 gives
// family 3, middle 12 % 5 = 2 and given 861 % 12 = 9, "Phạm Hữu Long". Full names repeat every 300
// friends; the ids stay unique.
std::vector<FBFriendItem> thousandFriends() {
    const char* family[] = {"Nguyễn", "Trần", "Lê", "Phạm", "Hoàng", "Huỳnh", "Phan", "Vũ", "Đặng", "Bùi"};
    const char* middle[] = {"Văn", "Thị", "Hữu", "Minh", "Ngọc"};
    const char* given[] = {"An", "Bình", "Chi", "Dũng", "Giang", "Hà", "Hùng", "Lan", "Linh", "Long", "Mai", "Nam"};
    std::vector<FBFriendItem> friends;
    for (int i = 0; i < 1000; ++i)
        friends.emplace_back(std::to_string(i),
                             std::string(family[i % 10]) + " " + middle[(i / 10) % 5] + " " + given[(i * 7) % 12], "");
    return friends;
}

void BM_FriendFilterPerKeystroke(benchmark::State& state) {
    std::vector<FBFriendItem> friends = thousandFriends();
    const std::vector<std::string> typed = {"n", "ng", "ngu", "nguy", "nguyễ", "nguyễn", "nguyễn v", "nguyễn vă"};
    // Both run on across iterations: key steps through the eight typed prefixes and wraps round,
    // and matched gives the optimizer barrier a result that depends on every match.
    std::size_t key = 0, matched = 0;
    for (auto _ : state) {
        // As the panel's filter does it: the typed text folded once, then every friend.
        const std::string text = FBFriendItem::folded(typed[key++ % typed.size()]);
        // The assignment stores the flag on the friend and its value is added to the count, so the
        // timing includes the write.
        for (FBFriendItem& f : friends) matched += (f.isPassFilter = f.matchesFolded(text));
        benchmark::DoNotOptimize(matched);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 1000);
}
BENCHMARK(BM_FriendFilterPerKeystroke);

void BM_LeaderBoardFill1000Rows(benchmark::State& state) {
    engine::Engine engine;
    GameApplication::start(engine::Settings::defaults());
    engine::Node& panel = engine::Node::create("Board");
    panel.transform().setSize({1220, 520});
    LeaderBoard& board = LeaderBoard::make(panel);
    // Draws the still unfilled board once, so that first frame stays out of the timing.
    engine.frames(1);
    std::string body = "[";
    // Amounts fall from 10,000,000 by 9,000 a row to 1,009,000 at the last, so the rows arrive in
    // descending order.
    for (int i = 0; i < 1000; ++i)
        body += std::string(i ? "," : "") + R"({"Url":")" + std::to_string(i % 40) + R"(","N":"Người chơi )" +
                std::to_string(i) + R"(","A":)" + std::to_string(10'000'000 - i * 9'000) + R"(,"Av":0,"M":0,"V":1})";
    body += "]";
    // The body is built once, untimed; every pass after the first refills a board that has been
    // filled before.
    for (auto _ : state) {
        board.fill(body);
        engine.frames(1);
        benchmark::DoNotOptimize(board.ListView->count());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 1000);
}
BENCHMARK(BM_LeaderBoardFill1000Rows);

}  // namespace
