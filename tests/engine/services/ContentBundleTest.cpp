/*
 * Bundles are packed in memory with BundlePacker, hashed, and handed to ContentBundle::open, which
 * has to pass both a hash check and a parse before a lookup can happen. The two failures are told
 * apart by their message: "refused" for a hash that does not match, "not readable" for bytes that
 * match their hash but do not parse. The manifest tests either build a BundleManifest with add or
 * parse JSON text, then ask it for names, hashes and the order of dependencies. Tables of cases
 * drive much of this, with the case's name or input attached to failures.
 */
#include "engine/services/ContentBundle.h"

#include <gtest/gtest.h>

#include "engine/services/BundleManifest.h"
#include "engine/services/BundlePacker.h"

namespace engine {
namespace {

// Copies the characters without a terminating zero, so "ace" becomes exactly 3 bytes.
std::vector<std::uint8_t> bytesOf(const std::string& s) {
    return {s.begin(), s.end()};
}

// The order is part of the tests: back.png stands before ace.png so that packing order differs
// from name order. blob.bin holds zero bytes at both ends, which would be lost if contents were
// treated as C strings, and empty.txt shows that a file of no bytes is still an asset.
const BundlePacker::Files FILES = {
    {"cards/back.png", bytesOf("png-bytes")},
    {"cards/ace.png", bytesOf("ace")},
    {"sounds/deal.ogg", bytesOf("ogg")},
    {"fonts/DejaVuSans.ttf", bytesOf("ttf")},
    {"texts/help.json", bytesOf("{\"a\":1}")},
    {"blob.bin", std::vector<std::uint8_t>{0, 1, 2, 0}},
    {"empty.txt", {}},
};

// The hash is taken from the very bytes being opened, so the hash check passes and a null result
// points to packing or parsing.
std::shared_ptr<ContentBundle> packed(std::string* error = nullptr) {
    auto bytes = BundlePacker::pack(FILES);
    return ContentBundle::open("common", bytes, ContentBundle::sha256Hex(bytes), error);
}

TEST(ContentBundleTest, AssetsAreFoundByPathStemOrName) {
    auto bundle = packed();
    ASSERT_TRUE(bundle);
    // A null path means that contains must say no and loadAsset must return nothing; type is not
    // looked at then.
    struct Case {
        const char* lookup;
        const char* path;  // nullptr: not found
        const char* type;
    };
    // The first three rows reach one asset by its whole path, by the path without extension and by
    // the bare name. "Back" shows that case matters, and "cards" that a folder is not an asset.
    const Case cases[] = {
        {"cards/back.png", "cards/back.png", BundleAsset::SPRITE},
        {"cards/back", "cards/back.png", BundleAsset::SPRITE},
        {"back", "cards/back.png", BundleAsset::SPRITE},
        {"deal", "sounds/deal.ogg", BundleAsset::SOUND},
        {"DejaVuSans", "fonts/DejaVuSans.ttf", BundleAsset::FONT},
        {"help", "texts/help.json", BundleAsset::TEXT},
        {"blob", "blob.bin", BundleAsset::DATA},
        {"empty", "empty.txt", BundleAsset::TEXT},
        {"Back", nullptr, nullptr},
        {"cards", nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lookup);
        auto asset = bundle->loadAsset(c.lookup);
        // contains and loadAsset have to agree for every lookup, found or not.
        EXPECT_EQ(bundle->contains(c.lookup), c.path != nullptr);
        if (!c.path) {
            EXPECT_FALSE(asset);
            continue;
        }
        ASSERT_TRUE(asset);
        EXPECT_EQ(asset->path, c.path);
        EXPECT_EQ(asset->type, c.type);
    }
    EXPECT_EQ(bundle->loadAsset("blob")->bytes->size(), 4u);
    EXPECT_EQ(bundle->loadAsset("help")->text(), "{\"a\":1}");
    EXPECT_EQ(bundle->loadAsset("back"), bundle->loadAsset("cards/back.png"));  // one object per asset
}

// Where names meet, a whole path is taken before a path without its extension, and that before a bare name,
// wherever they lie in the bundle; among equals the first packed.
TEST(ContentBundleTest, APathGoesBeforeAStemAndAStemBeforeABareNameTheFirstPackedAmongEquals) {
    // "x" fits four files: the name of a/x.png and b/x.png, the stem of x.ogg and the whole path
    // x. The better matches are packed later, so a search that stopped at the first fit would
    // return a/x.png and fail.
    const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files = {
        {"a/x.png", bytesOf("1")}, {"b/x.png", bytesOf("2")}, {"x.ogg", bytesOf("3")},
        {"x", bytesOf("4")},       {"a/y.png", bytesOf("5")}, {"b/y.png", bytesOf("6")},
        {"y.ogg", bytesOf("7")},   {"c/z.png", bytesOf("8")}, {"d/z.png", bytesOf("9")},
    };
    auto bytes = BundlePacker::pack(files);
    std::string error;
    auto bundle = ContentBundle::open("names", bytes, ContentBundle::sha256Hex(bytes), &error);
    ASSERT_TRUE(bundle);
    // "y" gives y.ogg, whose whole stem fits, although a/y.png and b/y.png come earlier. "z" fits
    // two bare names and nothing better, so the first packed, c/z.png, is taken.
    const std::pair<const char*, const char*> cases[] = {
        {"x", "x"},       {"a/x", "a/x.png"}, {"b/x", "b/x.png"},     {"y", "y.ogg"},
        {"z", "c/z.png"}, {"d/z", "d/z.png"}, {"b/y.png", "b/y.png"}, {"q", nullptr},
    };
    for (const auto& [lookup, path] : cases) {
        auto asset = bundle->loadAsset(lookup);
        EXPECT_EQ(asset ? asset->path : std::string("<none>"), path ? path : "<none>") << lookup;
    }
}

TEST(ContentBundleTest, AllAssetsOfATypeInPackingOrder) {
    auto bundle = packed();
    ASSERT_TRUE(bundle);
    auto sprites = bundle->loadAllAssets(BundleAsset::SPRITE);
    ASSERT_EQ(sprites.size(), 2u);
    // Sorting by name would put ace first; back first proves that the packing order is kept.
    EXPECT_EQ(sprites[0]->name, "back");
    EXPECT_EQ(sprites[1]->name, "ace");
    // A type that no asset has gives an empty list, not an error.
    EXPECT_TRUE(bundle->loadAllAssets("shader").empty());
    EXPECT_EQ(bundle->assetPaths().size(), FILES.size());
}

TEST(ContentBundleTest, UnloadKeepsLoadedAssetsAndRefusesNewOnes) {
    auto bundle = packed();
    ASSERT_TRUE(bundle);
    // Taken before unload, because the test is about a handle that outlives the bundle's contents.
    auto back = bundle->loadAsset("back");
    bundle->unload();
    EXPECT_TRUE(bundle->unloaded());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->text(), "png-bytes");
    EXPECT_FALSE(bundle->loadAsset("ace"));
    // Having been loaded before does not help: after unload the bundle hands out nothing, even
    // while the caller still holds that asset.
    EXPECT_FALSE(bundle->loadAsset("back"));
    EXPECT_TRUE(bundle->loadAllAssets(BundleAsset::SPRITE).empty());
}

TEST(ContentBundleTest, BundleWhoseHashDoesNotMatchIsRefused) {
    auto bytes = BundlePacker::pack(FILES);
    std::string hash = ContentBundle::sha256Hex(bytes);
    auto tampered = bytes;
    // One flipped bit in the last byte leaves the length and everything before it alone, so only a
    // hash over the full contents notices.
    tampered[tampered.size() - 1] ^= 1;
    std::string upper = hash;
    // The cast to unsigned char is needed because std::toupper is undefined for negative values
    // other than EOF.
    for (auto& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::string hash;
        bool accepted;
    };
    // Hex digits are compared without regard to case. A missing hash is a refusal, not a way to
    // skip the check, and the first 32 of the 64 digits are not enough even though they are right.
    const Case cases[] = {
        {"matching", bytes, hash, true},
        {"upper-case hex", bytes, upper, true},
        {"one bit flipped", tampered, hash, false},
        {"another bundle's hash", bytes, ContentBundle::sha256Hex(tampered), false},
        {"no hash", bytes, "", false},
        {"hash cut short", bytes, hash.substr(0, 32), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto bundle = ContentBundle::open("common", c.bytes, c.hash, &error);
        EXPECT_EQ(bundle != nullptr, c.accepted);
        // The error text is filled exactly when the bundle is refused, so a success must leave it
        // empty.
        EXPECT_EQ(error.empty(), c.accepted) << error;
        if (!c.accepted) {
            EXPECT_NE(error.find("refused"), std::string::npos) << error;
        }
    }
}

TEST(ContentBundleTest, BrokenBundlesAreNotReadable) {
    auto good = BundlePacker::pack(FILES);
    // Copies the first n bytes; n must not exceed the size of the packed bundle.
    auto cut = [&](std::size_t n) { return std::vector<std::uint8_t>(good.begin(), good.begin() + n); };
    auto extra = good;
    extra.push_back(0);
    auto hugeCount = good;
    hugeCount[13] = 0xFF;  // asset count far beyond the bytes
    // A single asset with a one-letter path keeps the header short enough to work out by hand
    // where its size field lies.
    auto hugeSize = BundlePacker::pack({{"a", bytesOf("x")}});
    // The offset adds up the fields in front of the size: 13 of magic, 4 of count, 2 and 1 for the
    // path, then 2 and 4 more, which is 26. Bytes 26 to 33 are all set, giving the largest u64
    // whatever the byte order. A change to the header layout or to the path "a" must change this
    // sum.
    for (std::size_t i = 0; i < 8; ++i) hugeSize[13 + 4 + 2 + 1 + 2 + 4 + i] = 0xFF;  // u64 size of asset "a"
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // Cutting at 20 leaves the magic, the count and 3 bytes of the first asset's header.
    const Case cases[] = {
        {"empty", {}},
        {"not a bundle", bytesOf("PK\x03\x04 zip?")},
        {"magic only", cut(13)},
        {"cut in a header", cut(20)},
        {"cut in the last asset", cut(good.size() - 1)},
        {"bytes after the end", extra},
        {"count beyond the bytes", hugeCount},
        {"size beyond the bytes", hugeSize},
        // Each asset is handed out by its path: a second asset under the same path would be handed out as the first.
        {"a path twice", BundlePacker::pack({{"cards/back.png", bytesOf("png")}, {"cards/back.png", bytesOf("ogg")}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        // Each broken bundle is given its own correct hash; otherwise the hash check would turn it
        // away first and the parser would not be tested.
        EXPECT_FALSE(ContentBundle::open("x", c.bytes, ContentBundle::sha256Hex(c.bytes), &error));
        EXPECT_NE(error.find("not readable"), std::string::npos) << error;
    }
}

// A manifest text of `count` bundles where each needs the next: b0 -> b1 -> ... -> b<count-1>.
std::string chainManifest(std::size_t count) {
    // For a count of 2 the result is
    // {"format":1,"bundles":{"b0":{"hash":"h","dependencies":["b1"]},"b1":{"hash":"h","dependencies":[]}}}.
    std::string json = R"({"format":1,"bundles":{)";
    for (std::size_t i = 0; i < count; ++i) {
        if (i) json += ',';
        json += "\"b" + std::to_string(i) + R"(":{"hash":"h","dependencies":[)";
        // The last bundle names no successor, so the chain ends instead of pointing at a bundle
        // that is not listed.
        if (i + 1 < count) json += "\"b" + std::to_string(i + 1) + '"';
        json += "]}";
    }
    return json + "}}";
}

TEST(BundleManifestTest, DependenciesDepthFirstEachOnce) {
    BundleManifest m;
    m.add("scenes", {"h1", {"ui", "cards"}});
    m.add("ui", {"h2", {"fonts", "common"}});
    m.add("cards", {"h3", {"common"}});
    m.add("fonts", {"h4", {}});
    m.add("common", {"h5", {}});
    m.add("loopA", {"h6", {"loopB"}});
    m.add("loopB", {"h7", {"loopA"}});
    struct Case {
        const char* bundle;
        std::vector<std::string> expected;
    };
    // For scenes the walk enters ui first and lists fonts and common before ui itself; cards then
    // adds only itself because common is already there. The bundle asked about is left out, which
    // also holds in a loop: loopA yields just loopB.
    const Case cases[] = {
        {"scenes", {"fonts", "common", "ui", "cards"}},
        {"ui", {"fonts", "common"}},
        {"common", {}},
        {"unknown", {}},
        {"loopA", {"loopB"}},
    };
    for (const auto& c : cases) EXPECT_EQ(m.allDependencies(c.bundle), c.expected) << c.bundle;
}

TEST(BundleManifestTest, JsonRoundTripAndVariants) {
    BundleManifest m;
    m.add("scenes", {"aa", {"common"}});
    m.add("scenes.hd", {"bb", {"common"}});
    m.add("common", {"cc", {}});
    std::string error;
    auto back = BundleManifest::parse(m.toJson(), &error);
    ASSERT_TRUE(back) << error;
    // The names come back sorted, not in the order they were added.
    EXPECT_EQ(back->allBundles(), (std::vector<std::string>{"common", "scenes", "scenes.hd"}));
    EXPECT_EQ(back->allBundlesWithVariant(), (std::vector<std::string>{"scenes.hd"}));
    EXPECT_EQ(back->hash("scenes.hd"), "bb");
    // An unknown bundle has an empty hash, which ContentBundle::open refuses.
    EXPECT_EQ(back->hash("none"), "");
    EXPECT_EQ(back->directDependencies("scenes"), (std::vector<std::string>{"common"}));
    EXPECT_TRUE(back->has("common"));
}

TEST(BundleManifestTest, MalformedManifestsAreRefused) {
    // Past the empty text and the array, the rows are objects with one thing wrong each: format
    // absent or not 1, bundles absent, hash absent or not a string, dependencies not a list, or a
    // list holding a number.
    const char* cases[] = {
        "",
        "[]",
        R"({"bundles":{}})",
        R"({"format":2,"bundles":{}})",
        R"({"format":1})",
        R"({"format":1,"bundles":{"a":{}}})",
        R"({"format":1,"bundles":{"a":{"hash":5}}})",
        R"({"format":1,"bundles":{"a":{"hash":"x","dependencies":"b"}}})",
        R"({"format":1,"bundles":{"a":{"hash":"x","dependencies":[1]}}})",
    };
    for (const char* json : cases) {
        std::string error;
        EXPECT_FALSE(BundleManifest::parse(json, &error)) << json;
        EXPECT_FALSE(error.empty());
    }
    // The counterpart that must pass: dependencies may be left out, and the error pointer may be
    // null.
    EXPECT_TRUE(BundleManifest::parse(R"({"format":1,"bundles":{"a":{"hash":"x"}}})", nullptr));
}

// The manifest bundle is not checked against any hash: its text is whatever the content host sends.
TEST(BundleManifestTest, HostileManifestsAreRefusedWithoutTakingTheClientDown) {
    struct Case {
        const char* name;
        std::string json;
        std::string error;
    };
    const Case cases[] = {
        {"nested 180,000 deep", std::string(180'000, '['), "Nesting deeper than the limit"},
        {"nested inside a bundle",
         R"({"format":1,"bundles":{"a":{"hash":"x","dependencies":)" + std::string(180'000, '[') + "}}}",
         "Nesting deeper than the limit"},
        {"a chain of 67,000 bundles", chainManifest(67'000), "67000 bundles listed, more than the 4096"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(BundleManifest::parse(c.json, &error)) << c.name;
        // The message is compared as well, so a text refused for some other reason does not pass
        // for the limit under test.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
}

TEST(BundleManifestTest, TheLongestChainsAreWalkedWithoutTheCallStack) {
    // As many bundles as a manifest may name, read from its text.
    std::string error;
    // The limit itself is still accepted; only a larger number of bundles is refused.
    auto read = BundleManifest::parse(chainManifest(BundleManifest::MAX_BUNDLES), &error);
    ASSERT_TRUE(read) << error;
    auto all = read->allDependencies("b0");
    ASSERT_EQ(all.size(), BundleManifest::MAX_BUNDLES - 1);
    EXPECT_EQ(all.front(), "b" + std::to_string(BundleManifest::MAX_BUNDLES - 1));  // the deepest first
    EXPECT_EQ(all.back(), "b1");

    // A chain far deeper than any call stack holds, made in code, closing on itself at the end.
    constexpr int LENGTH = 500'000;
    BundleManifest m;
    // The remainder makes the last bundle, b499999, depend on b0. The walk must recognise its
    // starting point there, or it would list b0 or never end.
    for (int i = 0; i < LENGTH; ++i) m.add("b" + std::to_string(i), {"h", {"b" + std::to_string((i + 1) % LENGTH)}});
    all = m.allDependencies("b0");
    ASSERT_EQ(all.size(), std::size_t(LENGTH - 1));
    EXPECT_EQ(all.front(), "b" + std::to_string(LENGTH - 1));
    EXPECT_EQ(all.back(), "b1");
}

}  // namespace
}  // namespace engine
