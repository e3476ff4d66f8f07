#pragma once
// The scripted-table benchmarks' steps: the table scene opened offline, a script of server messages played through
// the table router on the manual clock, and the loop that plays a whole hand an iteration.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/GameApplication.h"
#include "engine/Engine.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "session/routing/TableMessageRouter.h"
#include "table/scene/TableDemo.h"

namespace bench_support {

// Each message with the seconds that pass before the next.
using Script = std::vector<std::pair<std::string, double>>;

// The table scene opened offline for `user`, three fixed steps in.
inline void openTable(engine::Engine& engine, OfflineTable& table, int gameId, const char* user) {
    table.begin(gameId, user);
    engine::Scenes::load(GameApplication::GAMESCENE);
    engine.frames(3, engine::Time::FIXED_DELTA);
}

inline void closeTable(engine::Engine& engine, OfflineTable& table) {
    engine::Scenes::load("TransitionScene");
    engine.frames(1, engine::Time::FIXED_DELTA);
    table.end();
}

// The first `count` messages of the script (all by default); returns the frames run.
inline int play(engine::Engine& engine, int gameId, const Script& script, std::size_t count = SIZE_MAX) {
    int frames = 0;
    for (std::size_t i = 0; i < count && i < script.size(); ++i) {
        TableMessageRouter::inject(gameId, script[i].first);
        const int n = static_cast<int>(script[i].second / engine::Time::FIXED_DELTA);
        engine.frames(n, engine::Time::FIXED_DELTA);
        frames += n;
    }
    return frames;
}

// The timed loop: each iteration opens the table, plays the scripts in turn and closes it. The frames an
// iteration ran are counted as `counter`.
inline void playHands(benchmark::State& state, engine::Engine& engine, int gameId, const char* user,
                      std::initializer_list<const Script*> scripts, const char* counter = "frames/hand") {
    int frames = 0;
    for (auto _ : state) {
        OfflineTable table;
        openTable(engine, table, gameId, user);
        for (const Script* script : scripts) frames += play(engine, gameId, *script);
        closeTable(engine, table);
    }
    state.counters[counter] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}

}  // namespace bench_support
