/*
 * Packs small bundle folders under a temporary directory and loads them back whole through the
 * manifest of a named platform. A load returns the bundles, in the order they were loaded, beside
 * a list of errors, and the tests check both: a bundle that fails costs one error and its own
 * place, while a folder with no usable manifest gives one error and no bundles.
 */
#include "engine/services/BundleFolder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/services/BundlePacker.h"
#include "engine/services/ContentBundle.h"
#include "engine/services/ServiceTestSupport.h"

namespace engine {
namespace {

using servicetest::TempDir;

std::vector<std::string> namesOf(const BundleFolder::Loaded& loaded) {
    std::vector<std::string> names;
    for (const auto& b : loaded.bundles) names.push_back(b->name());
    return names;
}

// "art" needs "sounds"; the manifest lists bundles by name, so the dependency must still come first.
void writeFolder(const std::filesystem::path& out) {
    BundlePacker::writeAll(out, "Android",
                           {{.name = "art", .files = {{"a.png", {1}}}, .dependencies = {"sounds"}},
                            {.name = "art.hd", .files = {{"a@2x.png", {2}}}},
                            {.name = "sounds", .files = {{"click.wav", {3}}}}});
}

TEST(BundleFolderTest, EveryListedBundleOnceWithDependenciesFirst) {
    TempDir dir;
    writeFolder(dir / "out");
    auto loaded = BundleFolder::loadAll((dir / "out").string(), "Android");
    EXPECT_TRUE(loaded.errors.empty());
    // "art" comes first by name but pulls "sounds" in ahead of it; when the list reaches "sounds"
    // itself, it must not appear twice.
    EXPECT_EQ(namesOf(loaded), (std::vector<std::string>{"sounds", "art", "art.hd"}));
    EXPECT_TRUE(loaded.bundles[1]->contains("a"));
}

TEST(BundleFolderTest, ABundleThatDoesNotMatchItsHashIsLeftOutAndNamed) {
    TempDir dir;
    writeFolder(dir / "out");
    // The manifest's hash was taken before these extra bytes, so it no longer fits the file.
    std::ofstream(dir / "out" / "art.hd", std::ios::app) << "tampered";
    auto loaded = BundleFolder::loadAll((dir / "out").string(), "Android");
    EXPECT_EQ(namesOf(loaded), (std::vector<std::string>{"sounds", "art"}));
    ASSERT_EQ(loaded.errors.size(), 1u);
    EXPECT_NE(loaded.errors[0].find("art.hd"), std::string::npos) << loaded.errors[0];
}

TEST(BundleFolderTest, NoFolderOrNoManifestGivesNothingAndSaysWhy) {
    TempDir dir;
    auto none = BundleFolder::loadAll((dir / "missing").string(), "Android");
    EXPECT_TRUE(none.bundles.empty());
    EXPECT_EQ(none.errors.size(), 1u);
    writeFolder(dir / "out");
    // The folder is there, but its manifest is "Android", so asking for "iOS" finds none.
    auto otherPlatform = BundleFolder::loadAll((dir / "out").string(), "iOS");
    EXPECT_TRUE(otherPlatform.bundles.empty());
    EXPECT_EQ(otherPlatform.errors.size(), 1u);
}

}  // namespace
}  // namespace engine
