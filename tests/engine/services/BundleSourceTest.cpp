#include "engine/services/BundleSource.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "engine/services/BundlePacker.h"
#include "engine/services/Http.h"
#include "engine/services/ServiceTestSupport.h"

namespace engine {
namespace {

using servicetest::TempDir;

std::vector<std::uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

// A bundle folder as a build makes it: three bundles, one of them a variant, and the manifest bundle "Android".
class BundleSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir / "src" / "common" / "cards");
        std::ofstream(dir / "src" / "common" / "cards" / "back.png") << "png";
        std::ofstream(dir / "src" / "common" / "deal.ogg") << "ogg";
        manifest = BundlePacker::writeAll(dir / "out", "Android",
                                          {{.name = "common", .folder = dir / "src" / "common"},
                                           {.name = "scenes", .files = {{"login.json", bytesOf("{}")}},
                                            .dependencies = {"common"}},
                                           {.name = "scenes.hd", .files = {{"login.json", bytesOf("{\"hd\":1}")}},
                                            .dependencies = {"common"}}});
    }

    static void wait(Http* http, BundleRequest& request) {
        for (int i = 0; i < 5000 && !request.isDone(); ++i) {
            if (http) http->poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(request.isDone()) << request.name();
    }

    TempDir dir;
    BundleManifest manifest;
};

TEST_F(BundleSourceTest, ReadFromDiskAndChecked) {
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
    EXPECT_EQ(common->bundle()->loadAsset("back")->text(), "png");
    EXPECT_EQ(common->bundle()->loadAsset("cards/back.png")->type, BundleAsset::SPRITE);
    EXPECT_EQ(common->bundle()->loadAsset("deal")->type, BundleAsset::SOUND);

    // A data bundle holds no manifest.
    EXPECT_FALSE(BundleSource::manifestOf(*common->bundle(), &error));
}

TEST_F(BundleSourceTest, RefusedRequests) {
    {  // the file on disk changed after the manifest was made
        std::ofstream(dir / "out" / "scenes", std::ios::app) << "x";
    }
    BundleSource source((dir / "out").string(), nullptr);
    struct Case {
        const char* name;
        std::string bundle;
        std::string hash;
        const char* errorPart;
    };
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

class BundleServer {
public:
    explicit BundleServer(const std::filesystem::path& folder) {
        server.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
            ++hits;
            return httplib::Server::HandlerResponse::Unhandled;
        });
        server.set_mount_point("/bundle/sb_1074/Android", folder.string());
        server.set_tcp_nodelay(true);  // headers and body go out as separate writes: no Nagle delay between them
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~BundleServer() {
        server.stop();
        thread.join();
    }
    std::string folderUrl() const { return "http://127.0.0.1:" + std::to_string(port) + "/bundle/sb_1074/Android"; }
    std::atomic<int> hits{0};

private:
    httplib::Server server;
    int port = 0;
    std::thread thread;
};

TEST_F(BundleSourceTest, ServedOverHttpCachedByHash) {
    BundleServer server(dir / "out");
    Http http(Http::Options{.cacheDir = dir / "cache"});
    BundleSource source(server.folderUrl(), &http);
    EXPECT_TRUE(source.remote());
    EXPECT_EQ(source.addressOf("scenes.hd"), server.folderUrl() + "/scenes.hd");

    auto manifestBundle = source.fetchManifestBundle("Android");
    wait(&http, *manifestBundle);
    ASSERT_TRUE(manifestBundle->bundle()) << manifestBundle->error();
    auto again = source.fetchManifestBundle("Android");  // never from the cache
    wait(&http, *again);
    EXPECT_EQ(server.hits, 2);

    auto first = source.fetch("scenes.hd", manifest.hash("scenes.hd"));
    wait(&http, *first);
    ASSERT_TRUE(first->bundle()) << first->error();
    EXPECT_EQ(first->bundle()->loadAsset("login")->text(), "{\"hd\":1}");
    EXPECT_EQ(first->progress(), 1.0f);
    EXPECT_EQ(server.hits, 3);

    auto cached = source.fetch("scenes.hd", manifest.hash("scenes.hd"));
    wait(&http, *cached);
    ASSERT_TRUE(cached->bundle());
    EXPECT_EQ(server.hits, 3);
}

TEST_F(BundleSourceTest, CorruptCachedCopyIsRefusedAndDropped) {
    BundleServer server(dir / "out");
    Http http(Http::Options{.cacheDir = dir / "cache"});
    BundleSource source(server.folderUrl(), &http);
    auto first = source.fetch("common", manifest.hash("common"));
    wait(&http, *first);
    ASSERT_TRUE(first->bundle());

    // Spoil the cached copy on disk.
    std::filesystem::path cachedFile;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "cache")) cachedFile = entry.path();
    ASSERT_FALSE(cachedFile.empty());
    std::ofstream(cachedFile, std::ios::binary | std::ios::trunc) << "FERROBUNDLE1\nspoiled";

    auto spoiled = source.fetch("common", manifest.hash("common"));
    wait(&http, *spoiled);
    EXPECT_FALSE(spoiled->bundle());
    EXPECT_NE(spoiled->error().find("refused"), std::string::npos);
    EXPECT_EQ(server.hits, 1);

    auto fresh = source.fetch("common", manifest.hash("common"));
    wait(&http, *fresh);
    ASSERT_TRUE(fresh->bundle()) << fresh->error();
    EXPECT_EQ(server.hits, 2);
}

TEST_F(BundleSourceTest, ServedBundleThatDoesNotMatchIsRefusedAndNotCached) {
    BundleServer server(dir / "out");
    Http http(Http::Options{.cacheDir = dir / "cache"});
    BundleSource source(server.folderUrl(), &http);
    auto wrong = source.fetch("scenes", manifest.hash("scenes.hd"));
    wait(&http, *wrong);
    EXPECT_FALSE(wrong->bundle());
    EXPECT_FALSE(http.isCached("bundle:scenes:" + manifest.hash("scenes.hd")));

    auto missing = source.fetch("nothing", manifest.hash("common"));
    wait(&http, *missing);
    EXPECT_FALSE(missing->bundle());
    EXPECT_NE(missing->error().find("HTTP 404"), std::string::npos) << missing->error();
}

}  // namespace
}  // namespace engine
