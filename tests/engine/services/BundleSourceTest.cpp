/*
 * Fetches single bundles by name and expected hash, first from a folder on disk, then from the
 * same folder served over loopback HTTP with a disk cache. The fixture packs the folder and keeps
 * the manifest, whose hashes the tests pass to each fetch, rightly or wrongly. Disk requests are
 * done when the fetch returns; remote ones finish only while the Http object is polled, which the
 * fixture's wait does. The server's hit count tells whether an answer came from the network or
 * from the cache.
 */
#include "engine/services/BundleSource.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "engine/services/BundlePacker.h"
#include "engine/services/Http.h"
#include "engine/services/ServiceTestSupport.h"
#include "support/LoopbackHttpServer.h"

namespace engine {
namespace {

using servicetest::TempDir;

std::vector<std::uint8_t> bytesOf(const std::string& s) {
    return {s.begin(), s.end()};
}

// A bundle folder as a build makes it: three bundles, one of them a variant, and the manifest bundle "Android".
class BundleSourceTest : public ::testing::Test {
  protected:
    // Runs before each test, so a test may spoil its folder without touching another's. "common"
    // is packed from files on disk, the two others from bytes in memory.
    void SetUp() override {
        std::filesystem::create_directories(dir / "src" / "common" / "cards");
        std::ofstream(dir / "src" / "common" / "cards" / "back.png") << "png";
        std::ofstream(dir / "src" / "common" / "deal.ogg") << "ogg";
        manifest = BundlePacker::writeAll(
            dir / "out", "Android",
            {{.name = "common", .folder = dir / "src" / "common"},
             {.name = "scenes", .files = {{"login.json", bytesOf("{}")}}, .dependencies = {"common"}},
             {.name = "scenes.hd", .files = {{"login.json", bytesOf("{\"hd\":1}")}}, .dependencies = {"common"}}});
    }

  public:
    // Public and static because ServedFolder, which is no fixture, calls it too. It gives up after
    // 5000 rounds of at least a millisecond each, so a request that never ends fails the test
    // after some seconds instead of hanging it. The fatal assertion leaves only this function: the
    // calling test carries on, with a request that may be unfinished.
    static void wait(Http* http, BundleRequest& request) {
        for (int i = 0; i < 5000 && !request.isDone(); ++i) {
            if (http) http->poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(request.isDone()) << request.name();
    }

  protected:
    TempDir dir;
    BundleManifest manifest;
};

TEST_F(BundleSourceTest, ReadFromDiskAndChecked) {
    // With no Http object the source reads the folder directly, which is why the requests below
    // are checked at once, without a wait.
    BundleSource source((dir / "out").string(), nullptr);
    EXPECT_FALSE(source.remote());

    auto manifestBundle = source.fetchManifestBundle("Android");
    ASSERT_TRUE(manifestBundle->isDone());
    ASSERT_TRUE(manifestBundle->bundle()) << manifestBundle->error();
    std::string error;
    auto read = BundleSource::manifestOf(*manifestBundle->bundle(), &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->allBundlesWithVariant(), (std::vector<std::string>{"scenes.hd"}));
    EXPECT_EQ(read->allDependencies("scenes"), (std::vector<std::string>{"common"}));

    auto common = source.fetch("common", read->hash("common"));
    ASSERT_TRUE(common->isDone());
    ASSERT_TRUE(common->bundle()) << common->error();
    // An asset answers to its bare file name, as here, and to its path with extension, as on the
    // next line.
    EXPECT_EQ(common->bundle()->loadAsset("back")->text(), "png");
    EXPECT_EQ(common->bundle()->loadAsset("cards/back.png")->type, BundleAsset::SPRITE);
    EXPECT_EQ(common->bundle()->loadAsset("deal")->type, BundleAsset::SOUND);

    // A data bundle holds no manifest.
    EXPECT_FALSE(BundleSource::manifestOf(*common->bundle(), &error));
}

TEST_F(BundleSourceTest, RefusedRequests) {
    {  // the file on disk changed after the manifest was made
        // The temporary stream is closed at the end of the statement, so the added byte is on disk
        // before any fetch reads the file.
        std::ofstream(dir / "out" / "scenes", std::ios::app) << "x";
    }
    BundleSource source((dir / "out").string(), nullptr);
    struct Case {
        const char* name;
        std::string bundle;
        std::string hash;
        const char* errorPart;
    };
    // Each row should fail for one reason only. "../out/common" leads back to the real file and
    // carries its right hash, so nothing but the name can be refused; "absent" carries a hash so
    // that it gets as far as the reading.
    const Case cases[] = {
        {"tampered", "scenes", manifest.hash("scenes"), "refused"},
        {"another bundle's hash", "common", manifest.hash("scenes.hd"), "refused"},
        {"no hash listed", "common", "", "no hash"},
        {"missing file", "absent", manifest.hash("common"), "cannot read"},
        {"path outside the folder", "../out/common", manifest.hash("common"), "refused"},
        {"hidden name", ".common", manifest.hash("common"), "refused"},
        {"empty name", "", manifest.hash("common"), "refused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = source.fetch(c.bundle, c.hash);
        ASSERT_TRUE(request->isDone());
        EXPECT_FALSE(request->bundle());
        EXPECT_NE(request->error().find(c.errorPart), std::string::npos) << request->error();
    }
}

// The bundle folder served as a web host serves it.
class ServedFolder {
  public:
    explicit ServedFolder(const std::filesystem::path& folder, const std::filesystem::path& cache)
        : server([&](httplib::Server& s) { s.set_mount_point(PATH, folder.string()); }),
          http(Http::Options{.cacheDir = cache}),
          source(server.url(PATH), &http) {}

    std::shared_ptr<BundleRequest> fetch(const std::string& name, const std::string& hash) {
        auto request = source.fetch(name, hash);
        BundleSourceTest::wait(&http, *request);
        return request;
    }

    static constexpr const char* PATH = "/bundle/sb_1074/Android";
    // The order of these three matters: members are built as declared and destroyed in reverse.
    // The source takes the server's address and a pointer to http, so both must exist before it
    // and outlive it.
    test_support::LoopbackHttpServer server;
    Http http;
    BundleSource source;
};

TEST_F(BundleSourceTest, ServedOverHttpCachedByHash) {
    ServedFolder served(dir / "out", dir / "cache");
    auto& source = served.source;
    EXPECT_TRUE(source.remote());
    EXPECT_EQ(source.addressOf("scenes.hd"), served.server.url(ServedFolder::PATH) + "/scenes.hd");

    auto manifestBundle = source.fetchManifestBundle("Android");
    wait(&served.http, *manifestBundle);
    ASSERT_TRUE(manifestBundle->bundle()) << manifestBundle->error();
    auto again = source.fetchManifestBundle("Android");  // never from the cache
    wait(&served.http, *again);
    // One hit for each of the two manifest fetches; the counts further down build on this.
    EXPECT_EQ(served.server.hits, 2);

    auto first = served.fetch("scenes.hd", manifest.hash("scenes.hd"));
    ASSERT_TRUE(first->bundle()) << first->error();
    EXPECT_EQ(first->bundle()->loadAsset("login")->text(), "{\"hd\":1}");
    EXPECT_EQ(first->progress(), 1.0f);
    EXPECT_EQ(served.server.hits, 3);

    // The same name and hash as before, so the cached copy answers and the count stays at 3.
    auto cached = served.fetch("scenes.hd", manifest.hash("scenes.hd"));
    ASSERT_TRUE(cached->bundle());
    EXPECT_EQ(served.server.hits, 3);
}

TEST_F(BundleSourceTest, CorruptCachedCopyIsRefusedAndDropped) {
    ServedFolder served(dir / "out", dir / "cache");
    ASSERT_TRUE(served.fetch("common", manifest.hash("common"))->bundle());

    // Spoil the cached copy on disk.
    std::filesystem::path cachedFile;
    // The cache directory is new to this test and only "common" has been fetched into it, so
    // whichever entry comes last will do.
    for (const auto& entry : std::filesystem::directory_iterator(dir / "cache")) cachedFile = entry.path();
    ASSERT_FALSE(cachedFile.empty());
    std::ofstream(cachedFile, std::ios::binary | std::ios::trunc) << "FERROBUNDLE1\nspoiled";

    auto spoiled = served.fetch("common", manifest.hash("common"));
    EXPECT_FALSE(spoiled->bundle());
    EXPECT_NE(spoiled->error().find("refused"), std::string::npos);
    // Still the one hit from the first fetch: the spoiled copy was read from the cache and refused
    // by its hash, and the request failed without turning to the server.
    EXPECT_EQ(served.server.hits, 1);

    auto fresh = served.fetch("common", manifest.hash("common"));
    ASSERT_TRUE(fresh->bundle()) << fresh->error();
    // The refused copy is gone from the cache, so asking once more reaches the server, the second
    // hit, and succeeds.
    EXPECT_EQ(served.server.hits, 2);
}

TEST_F(BundleSourceTest, ServedBundleThatDoesNotMatchIsRefusedAndNotCached) {
    ServedFolder served(dir / "out", dir / "cache");
    // The server delivers "scenes" intact, but the hash asked for belongs to "scenes.hd", so the
    // download itself succeeds and the check afterwards fails.
    EXPECT_FALSE(served.fetch("scenes", manifest.hash("scenes.hd"))->bundle());
    // The cache key joins the bundle's name and the hash asked for, so this looks up the very
    // entry the refused fetch would have left.
    EXPECT_FALSE(served.http.isCached("bundle:scenes:" + manifest.hash("scenes.hd")));

    auto missing = served.fetch("nothing", manifest.hash("common"));
    EXPECT_FALSE(missing->bundle());
    EXPECT_NE(missing->error().find("HTTP 404"), std::string::npos) << missing->error();
}

}  // namespace
}  // namespace engine
