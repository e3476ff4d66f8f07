#pragma once
// The SDL software renderer at 1280x720 without a window or sound, with the packed content bundles added: what the
// frame benchmarks draw on, and the engine on it. None when this machine has no software renderer (the benchmark
// then skips).
// The benchmark targets that include it define FERRO_APP_BUNDLE_DIR, FERRO_BUNDLE_DIR and FERRO_BUNDLE_PLATFORM.
#include <memory>
#include <utility>

#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/services/BundleFolder.h"

namespace bench_support {

// Whole frames unless `changedAreas`: each drawn frame then redraws only where its draw list changed.
inline std::unique_ptr<engine::SdlBackend> offscreenBackend(bool changedAreas = false) {
    engine::SdlBackend::Options o;
    o.mode = engine::SdlBackend::Mode::Offscreen;
    o.width = 1280, o.height = 720;
    o.sound = false;
    auto backend = engine::SdlBackend::create(o);
    if (backend) {
        backend->setChangedAreaDrawing(changedAreas);
        for (const char* folder : {FERRO_APP_BUNDLE_DIR, FERRO_BUNDLE_DIR})
            for (const auto& bundle : engine::BundleFolder::loadAll(folder, FERRO_BUNDLE_PLATFORM).bundles)
                backend->addBundle(bundle);
    }
    return backend;
}

// The engine on that renderer, or none once the benchmark is marked skipped.
inline std::unique_ptr<engine::Engine> offscreenEngine(benchmark::State& state, bool changedAreas = false) {
    auto backend = offscreenBackend(changedAreas);
    if (!backend) {
        state.SkipWithError("no SDL software renderer");
        return nullptr;
    }
    return std::make_unique<engine::Engine>(std::move(backend));
}

}  // namespace bench_support
