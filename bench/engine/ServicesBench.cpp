// Platform services on the main thread: checking and opening a content bundle, saving prefs, encoding a form.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/services/BundlePacker.h"
#include "engine/services/ContentBundle.h"
#include "engine/services/Http.h"
#include "engine/services/Prefs.h"

namespace {

// A bundle of 64 sprites of 64 KiB each (4 MiB): hash check, parse and one asset taken out.
void BM_OpenBundle(benchmark::State& state) {
    engine::BundlePacker::Files files;
    for (int i = 0; i < 64; ++i) {
        files.emplace_back("cards/card" + std::to_string(i) + ".png",
                           std::vector<std::uint8_t>(64 * 1024, std::uint8_t(i)));
    }
    auto bytes = engine::BundlePacker::pack(files);
    std::string hash = engine::ContentBundle::sha256Hex(bytes);
    for (auto _ : state) {
        std::string error;
        auto bundle = engine::ContentBundle::open("cards", bytes, hash, &error);
        benchmark::DoNotOptimize(bundle->loadAsset("card42"));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_OpenBundle)->Unit(benchmark::kMillisecond);

// One save of a store the size the client keeps (a dozen keys and the invited-friends list): temp file, fsync,
// rename.
void BM_PrefsSave(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "ferro-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    {
        engine::Prefs prefs(std::filesystem::path(pattern) / engine::Prefs::FILE_NAME);
        for (int i = 0; i < 12; ++i) prefs.setInt("key" + std::to_string(i), i);
        prefs.setString("K_StoredFBInvitedFriends", std::string(4000, 'f'));
        for (auto _ : state) {
            prefs.setInt("K_LoginStatus", static_cast<int>(state.iterations() & 1));
            benchmark::DoNotOptimize(prefs.save());
        }
    }
    std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_PrefsSave)->Unit(benchmark::kMicrosecond);

void BM_FormEncode(benchmark::State& state) {
    engine::HttpForm form = {{"bundleID", "club.ferro.sablon"},
                             {"version", "1.0.74"},
                             {"operatorID", "1"},
                             {"publisher", "ferro"},
                             {"os", "Linux 6.1.0 x86_64"},
                             {"encode", "0"},
                             {"content", "Nạp thẻ cho tài khoản an@ferro & bạn bè"}};
    for (auto _ : state) benchmark::DoNotOptimize(engine::Http::formEncode(form));
}
BENCHMARK(BM_FormEncode);

}  // namespace
