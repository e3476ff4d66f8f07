// Frame cost of the SDL backend's software renderer drawing the top-up screen on its card way with 30 rows in
// the list (the list keeps only the rows in view as nodes), at 1280 x 720, from the packed art.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/GameApplication.h"
#include "app/records/PaymentManager.h"
#include "app/records/ScreenState.h"
#include "bench/support/DrawnFrames.h"
#include "bench/support/OffscreenBackend.h"
#include "client/ClientScenes.h"
#include "commerce/MoneyPreview.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/services/BundleFolder.h"
#include "engine/services/Settings.h"
#include "engine/widgets/Image.h"
#include "hub/HubPreview.h"

namespace {

std::string thirtyCardRows() {
    std::string items;
    for (int i = 1; i <= 30; ++i)
        items += std::string(i > 1 ? "," : "") + R"({"cost":")" + std::to_string(i * 10) + R"(.000đ","old":")" +
                 std::to_string(i * 10) + R"(.000","p":"+)" + std::to_string(i % 4 * 5) + "%\"}";
    return R"({"iap_items":[],"sms_items":[],"card_items":[{"op":"VIETTEL","items":[)" + items + "]}]}";
}

void BM_SdlFramePaymentScene30Rows(benchmark::State& state) {
    auto engine = bench_support::offscreenEngine(state);
    if (!engine) return;
    GameApplication::start(engine::Settings::defaults());
    ClientScenes::registerAll();
    // The preview's user and switches, the card way alone (the first on), and thirty rows.
    MoneyPreview::preparePayment();
    PaymentManager::sms_enable = PaymentManager::iap_ios_enable = false;
    ScreenState::paymentRawData = thirtyCardRows();
    engine::Scenes::add("BenchPayment", [] {
        HubPreview::signIn();
        engine::Scenes::builder(GameApplication::PAYMENTSCENE)();
    });
    engine::Scenes::load("BenchPayment");
    engine->frames(3);
    bench_support::drawFrames(state, *engine);
}
BENCHMARK(BM_SdlFramePaymentScene30Rows)->Unit(benchmark::kMillisecond);

}  // namespace
