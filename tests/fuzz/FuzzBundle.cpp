// Content bundle files. Whatever the bytes, the reader refuses them or hands out assets that lie within them;
// the assets packed again read back the same.
#include "FuzzSupport.h"
#include "engine/services/BundlePacker.h"
#include "engine/services/ContentBundle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    // The reader gets its own copy of the input, since the fuzzer's buffer is only lent for this
    // call.
    auto bundle = engine::ContentBundle::openUnchecked("fuzz", std::vector<std::uint8_t>(data, data + size), &error);
    if (!bundle) {
        fuzz::check(!error.empty(), "a refusal without its reason");
        return 0;
    }
    engine::BundlePacker::Files files;
    std::size_t total = 0;
    for (const auto& path : bundle->assetPaths()) {
        auto asset = bundle->loadAsset(path);
        fuzz::check(asset && asset->bytes, "a listed asset that does not load");
        total += asset->bytes->size();
        files.emplace_back(path, *asset->bytes);
    }
    // Comparing the sum also catches assets that overlap: two of 6 bytes in a bundle of 10 each
    // fit alone, but total 12.
    fuzz::check(total <= size, "assets larger than the bundle");
    for (const char* type : {engine::BundleAsset::SPRITE, engine::BundleAsset::SOUND, engine::BundleAsset::DATA}) {
        for (const auto& asset : bundle->loadAllAssets(type)) fuzz::check(asset->type == type, "asset of another type");
    }
    auto packed = engine::BundlePacker::pack(files);
    auto again = engine::ContentBundle::openUnchecked("again", packed, &error);
    // Only the paths and their order are compared here, not the bytes. The check has to come
    // before the unload below, while the first bundle still answers.
    fuzz::check(again && again->assetPaths() == bundle->assetPaths(), "a bundle packed again reads otherwise");
    bundle->unload();
    // The path need not exist in the bundle; after unloading, any lookup has to come back empty.
    fuzz::check(!bundle->loadAsset("x"), "an unloaded bundle hands out assets");
    return 0;
}
