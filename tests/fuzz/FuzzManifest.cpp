// Content manifests come from the content host unchecked. Whatever the text, the reader answers; a manifest it
// takes is walked, and written and read again unchanged.
#include <set>

#include "FuzzSupport.h"
#include "engine/services/BundleManifest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto manifest = engine::BundleManifest::parse(std::string(fuzz::text(data, size)), &error);
    if (!manifest) {
        fuzz::check(!error.empty(), "a refusal without its reason");
        return 0;
    }
    const auto names = manifest->allBundles();
    fuzz::check(names.size() <= engine::BundleManifest::MAX_BUNDLES, "more bundles than a manifest may name");
    for (const auto& name : names) {
        const auto all = manifest->allDependencies(name);
        // The set drops repeats, so a list of a, b, a has size 3 against 2 and fails. Looking up
        // the name itself catches a cycle, where a needs b and b needs a, that leads back to the
        // start.
        const std::set<std::string> once(all.begin(), all.end());
        fuzz::check(once.size() == all.size() && !once.count(name), "a dependency listed twice, or the bundle itself");
    }
    auto again = engine::BundleManifest::parse(manifest->toJson(), &error);
    // A failed check aborts, so the lines below can use the second manifest without testing it
    // again.
    fuzz::check(again.has_value(), "a manifest the writer made does not read");
    // Once the name lists match, every name looked up in the loop is known to both manifests.
    fuzz::check(again->allBundles() == names, "bundles changed through the writer");
    for (const auto& name : names) {
        fuzz::check(again->hash(name) == manifest->hash(name) &&
                        again->directDependencies(name) == manifest->directDependencies(name),
                    "a bundle changed through the writer");
    }
    return 0;
}
