// The start-up against devserver's web host serving the bundles the build packed: the network check and its 2.0 s
// ping, the manifest, the bundles one by one behind the bar with their dependencies and variants, the refused and
// the tampered bundle, and a second start answered from the download cache.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <algorithm>
#include <fstream>

#include "app/ShellRig.h"
#include "app/startup/BundleManager.h"
#include "app/startup/LoadScene.h"
#include "app/startup/StartScene.h"
#include "engine/Time.h"
#include "engine/services/BundlePacker.h"
#include "engine/services/ContentBundle.h"
#include "engine/services/Services.h"
#include "engine/widgets/Slider.h"
#include "texts/Strings.h"

using namespace shelltest;

namespace {

constexpr const char* BUNDLES = "/bundle/sb_1074/Android/";

std::string scenario(const std::string& name) {
    return std::string(FERRO_SOURCE_DIR) + "/tests/app/scenarios/" + name;
}

// The bundle paths the web host was asked for, in order ("Android" is the manifest).
std::vector<std::string> bundleRequests(const test_support::DevServer& server) {
    std::vector<std::string> out;
    for (const auto& line : server.httpRecordLines()) {
        rapidjson::Document d;
        d.Parse(line.c_str());
        if (d.HasParseError() || !d.HasMember("path")) continue;
        std::string path = d["path"].GetString();
        if (path.rfind(BUNDLES, 0) == 0) out.push_back(path.substr(std::string(BUNDLES).size()));
    }
    return out;
}

class StartUpTest : public ::testing::Test {
  protected:
    // Opens a start scene that loads these bundles.
    LoadScene& start(ShellRig& rig, StartScene::Contents contents) {
        engine::Scenes::add("StartUpTest", [this, contents] { load = &StartScene::build(contents); });
        engine::Scenes::load("StartUpTest");
        rig.engine.frames(1);
        return *load;
    }
    void TearDown() override { engine::Scenes::remove("StartUpTest"); }
    // The caption and bar value in each frame until the login scene opens, each change once.
    std::vector<std::pair<std::string, float>> watch(ShellRig& rig) {
        std::vector<std::pair<std::string, float>> seen;
        EXPECT_TRUE(rig.runUntil(
            [&] {
                if (engine::Scenes::current() == GameApplication::LOGINSCENE) return true;
                std::pair<std::string, float> now{load->status->text(), load->slider->value()};
                if (seen.empty() || seen.back() != now) seen.push_back(now);
                return false;
            },
            5000));
        return seen;
    }
    int lineOf(const ShellRig& rig, const std::string& part) const {
        auto lines = rig.log.all();
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(part) != std::string::npos) return static_cast<int>(i);
        return -1;
    }

    LoadScene* load = nullptr;
    const Strings& texts = *Strings::instance();
};

TEST_F(StartUpTest, TheBundlesLoadOneByOneBehindTheBarAfterTheirDependenciesInTheirVariant) {
    test_support::DevServer server("", FERRO_WEB_DIR);
    ShellRig rig(&server);
    start(rig, {{"tables", "scenes"}, "scenes", "hd"});
    auto seen = watch(rig);
    // Before the manifest is in, the bar waits empty; the last caption is written as the login scene is asked for.
    std::vector<std::pair<std::string, float>> expected = {{"", 0}, {"Đang tải 1/2", 0.25f}, {"Đang tải 2/2", 0.75f}};
    EXPECT_TRUE(seen == expected) << [&] {
        std::string all;
        for (const auto& [caption, value] : seen) all += caption + " " + std::to_string(value) + "; ";
        return all;
    }();
    EXPECT_EQ(engine::Scenes::current(), GameApplication::LOGINSCENE);

    for (const char* line : {"Internet is available! ;)", "Loading Manifest", "Manifest loaded successfully",
                             "Đang tải 1/2", "Đang tải 2/2", "Cập nhật dữ liệu thành công"})
        EXPECT_TRUE(rig.log.contains(line)) << line;
    EXPECT_TRUE(rig.log.contains(server.webHost() + BUNDLES + "Android"));
    // The dependencies, in the manifest's order, are registered before the bundle that needs them is asked for.
    int tablekit = lineOf(rig, "Finished loading tablekit"), common = lineOf(rig, "Finished loading common");
    int tables = lineOf(rig, "Beginning to load tables");
    EXPECT_GE(tablekit, 0);
    EXPECT_GT(common, tablekit);
    EXPECT_GT(tables, common);

    BundleManager& manager = *BundleManager::instance();
    for (const char* name : {"tablekit", "common", "tables", "scenes"}) EXPECT_TRUE(manager.IsBundleLoaded(name));
    EXPECT_FALSE(manager.IsBundleLoaded("scenes.hd")) << "a variant is registered under the name asked for";
    auto text = manager.GetAssetFromBundle("scenes", "scenes");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "Cảnh, khổ lớn\n");
    EXPECT_EQ(bundleRequests(server),
              (std::vector<std::string>{"Android", "tablekit", "common", "tables", "scenes.hd"}));

    // Asked again, a loaded bundle is there at once; without a listed variant the bundle itself is fetched.
    EXPECT_TRUE(manager.LoadBundle("tables"));
    manager.RegisterVariant("tablekit", "hd");
    manager.RegisterVariant("tablekit", "sd");
    EXPECT_TRUE(rig.log.contains("Variant for tablekit cannot be added. sd already registered."));
    EXPECT_EQ(manager.bundleVariants.at("tablekit"), "hd");
    manager.RegisterVariant("broken", "hd");
    EXPECT_FALSE(manager.LoadBundle("broken"));
    rig.runUntil([&] { return bundleRequests(server).size() == 6; });
    EXPECT_EQ(bundleRequests(server).back(), "broken");
}

TEST_F(StartUpTest, AnEmptyListOpensTheLoginSceneOnceTheManifestIsIn) {
    test_support::DevServer server("", FERRO_WEB_DIR);
    ShellRig rig(&server);
    start(rig, {});
    watch(rig);
    EXPECT_TRUE(rig.log.contains("Cập nhật dữ liệu thành công"));
    EXPECT_EQ(bundleRequests(server), (std::vector<std::string>{"Android"}));
}

// A bundle that does not come, or comes with other bytes than the manifest's hash was taken of, opens the start-up
// error dialog rather than leaving the loading screen waiting: Retry asks for it again, Quit ends the program.
TEST_F(StartUpTest, ARefusedOrTamperedBundleOpensTheErrorDialogWithRetryAndQuit) {
    struct Case {
        const char* bundle;
        const char* error;  // in the log
    } cases[] = {{"broken", "HTTP 500"}, {"tampered", "SHA-256"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bundle);
        test_support::DevServer server("", FERRO_WEB_DIR);
        ShellRig rig(&server);
        start(rig, {{c.bundle}, {}, {}});
        ASSERT_TRUE(rig.runUntil([&] { return BundleManager::instance()->dialogInstance->isShown(); }));
        rig.engine.frames(1);
        SDialog& dialog = *BundleManager::instance()->dialogInstance;
        EXPECT_TRUE(rig.shows(texts.common_retry()));
        EXPECT_TRUE(rig.shows(texts.common_confirm_quit_app_ok()));
        EXPECT_TRUE(rig.shows("không thể kết nối"));
        EXPECT_FALSE(dialog.cancel->node().activeInHierarchy()) << "no close button to leave the screen waiting";
        EXPECT_TRUE(rig.shows("Đang tải 1/1"));
        EXPECT_FALSE(BundleManager::instance()->IsBundleLoaded(c.bundle));
        std::vector<std::string> errors;
        for (const auto& line : rig.log.all())
            if (line.find(std::string("bundle ") + c.bundle) != std::string::npos) errors.push_back(line);
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.front().find(c.error), std::string::npos) << errors.front();
        // Nothing of a refused bundle stays in the download cache.
        std::error_code ec;
        for (const auto& f : fs::directory_iterator(rig.cache / "downloads", ec))
            ADD_FAILURE() << "left in the cache: " << f.path();

        ASSERT_TRUE(ShellRig::click(dialog.positive));
        ASSERT_TRUE(rig.runUntil([&] {
            auto r = bundleRequests(server);
            return std::count(r.begin(), r.end(), c.bundle) == 2 && dialog.isShown();
        }));
        ASSERT_TRUE(ShellRig::click(dialog.negative));
        EXPECT_FALSE(rig.engine.running());
    }
}

TEST_F(StartUpTest, AManifestThatDoesNotComeOrHoldsNoManifestOpensTheErrorDialog) {
    for (const char* name : {"manifest_refused.json", "no_manifest.json"}) {
        SCOPED_TRACE(name);
        test_support::DevServer server(scenario(name), FERRO_WEB_DIR);
        ShellRig rig(&server);
        start(rig, {{"common"}, {}, {}});
        ASSERT_TRUE(rig.runUntil([&] { return BundleManager::instance()->dialogInstance->isShown(); }));
        EXPECT_TRUE(rig.log.contains("There was an error loading manifest"));
        EXPECT_FALSE(BundleManager::instance()->isReady());
        // Retry runs the whole start-up again: a new check and a new manifest download.
        rig.engine.frames(1);
        ASSERT_TRUE(ShellRig::click(BundleManager::instance()->dialogInstance->positive));
        ASSERT_TRUE(rig.runUntil([&] { return bundleRequests(server).size() == 2; }));
        EXPECT_EQ(rig.probes->pings().size(), 2u);
    }
}

// A content host of its own: bundles that need each other (art -> sounds -> art), packed into a web folder.
// `missing` is packed into the manifest but left off the host.
fs::path cyclicContent(const TempFolder& web, const std::string& missing = {}) {
    const fs::path out = web / "bundle/sb_1074/Android";
    fs::create_directories(out);
    auto file = [](const std::string& text) { return std::vector<std::uint8_t>(text.begin(), text.end()); };
    engine::BundlePacker::writeAll(out, "Android",
                                   {{"art", {}, {{"art", file("tranh\n")}}, {"sounds"}},
                                    {"sounds", {}, {{"sounds", file("tiếng\n")}}, {"art"}},
                                    {"common", {}, {{"common", file("chung\n")}}, {"art"}}});
    if (!missing.empty()) fs::remove(out / missing);
    return web.path();
}

// Bundles that depend on each other are each loaded once, in the manifest's order; when one of them does not
// come, the start-up ends in its error dialog rather than waiting for ever.
TEST_F(StartUpTest, ACyclicManifestLoadsEachBundleOnceOrFailsIntoTheDialog) {
    {
        TempFolder web;
        test_support::DevServer server("", cyclicContent(web).string());
        ShellRig rig(&server);
        start(rig, {{"common", "sounds"}, {}, {}});
        watch(rig);
        EXPECT_EQ(engine::Scenes::current(), GameApplication::LOGINSCENE);
        for (const char* name : {"art", "sounds", "common"})
            EXPECT_TRUE(BundleManager::instance()->IsBundleLoaded(name));
        EXPECT_EQ(bundleRequests(server), (std::vector<std::string>{"Android", "sounds", "art", "common"}));
    }
    {
        TempFolder web;
        test_support::DevServer server("", cyclicContent(web, "sounds").string());
        ShellRig rig(&server);
        start(rig, {{"common"}, {}, {}});
        ASSERT_TRUE(rig.runUntil([&] { return BundleManager::instance()->dialogInstance->isShown(); }, 5000));
        EXPECT_TRUE(rig.shows(texts.common_retry()));
        EXPECT_FALSE(BundleManager::instance()->IsBundleLoaded("common"));
    }
}

// A content host that takes the manifest's request and never answers: the request's time limit ends it, and the
// start-up offers Retry.
TEST_F(StartUpTest, AManifestThatNeverComesEndsInTheErrorDialog) {
    TempFolder folder;
    {
        std::ofstream(folder / "silent.json")
            << R"({"routes": [{"path": "/bundle/sb_1074/Android/Android", "delay_ms": 600000, "body": "late"}]})";
    }
    test_support::DevServer server((folder / "silent.json").string(), FERRO_WEB_DIR);
    ShellRig rig(&server);
    rig.engine.setHttpOptions(
        engine::HttpOptions{.cacheDir = rig.cache / "downloads", .connectTimeoutMs = 2000, .totalTimeoutMs = 300});
    start(rig, {{"common"}, {}, {}});
    ASSERT_TRUE(rig.runUntil([&] { return BundleManager::instance()->dialogInstance->isShown(); }, 5000));
    EXPECT_TRUE(rig.log.contains("There was an error loading manifest"));
    EXPECT_TRUE(rig.log.contains("timed out"));
    EXPECT_TRUE(rig.shows(texts.common_retry()));
}

TEST_F(StartUpTest, ASecondStartIsAnsweredFromTheDownloadCache) {
    test_support::DevServer server("", FERRO_WEB_DIR);
    TempFolder downloads;
    {
        ShellRig rig(&server, downloads.path());
        start(rig, {{"tables"}, {}, {}});
        watch(rig);
    }
    EXPECT_EQ(bundleRequests(server), (std::vector<std::string>{"Android", "tablekit", "common", "tables"}));
    ShellRig again(&server, downloads.path());
    start(again, {{"tables"}, {}, {}});
    watch(again);
    EXPECT_TRUE(BundleManager::instance()->IsBundleLoaded("tables"));
    // Only the manifest is asked for again: the bundles come from the cache by their hashes.
    EXPECT_EQ(bundleRequests(server), (std::vector<std::string>{"Android", "tablekit", "common", "tables", "Android"}));
}

// The network check: an unreachable network, or a ping that has not answered within 2.0 s, is no internet.
TEST_F(StartUpTest, NoInternetWithinTheTwoSecondPingOpensTheErrorDialogWhoseRetryChecksAgain) {
    test_support::DevServer server("", FERRO_WEB_DIR);
    {
        ShellRig rig(&server);
        rig.probes->setReachability(engine::Reachability::NotReachable);
        start(rig, {});
        EXPECT_TRUE(BundleManager::instance()->dialogInstance->isShown());
        EXPECT_TRUE(rig.probes->pings().empty());
        EXPECT_TRUE(rig.log.contains("No Internet :("));
    }
    {
        ShellRig rig(&server);
        rig.probes->autoAnswer = false;
        start(rig, {});
        rig.engine.advance(1.9 - engine::Time::realtimeSinceStartup());
        rig.probes->answerAll();  // answered after 1.9 s
        rig.engine.frames(1);
        EXPECT_TRUE(rig.log.contains("Internet is available! ;)"));
        EXPECT_FALSE(BundleManager::instance()->dialogInstance->isShown());
    }
    {
        // The third start loads a bundle in its variant: the Retry keeps the variant registered.
        ShellRig rig(&server);
        rig.probes->autoAnswer = false;
        start(rig, {{"scenes"}, "scenes", "hd"});
        rig.engine.advance(1.95 - engine::Time::realtimeSinceStartup());
        EXPECT_FALSE(BundleManager::instance()->dialogInstance->isShown());
        rig.engine.advance(0.05);  // still pending at 2.0 s
        SDialog& dialog = *BundleManager::instance()->dialogInstance;
        EXPECT_TRUE(dialog.isShown());
        EXPECT_FALSE(rig.log.contains("Internet is available"));
        rig.engine.frames(1);
        rig.probes->autoAnswer = true;
        ASSERT_TRUE(ShellRig::click(dialog.positive));
        EXPECT_EQ(rig.probes->pings().size(), 2u);
        ASSERT_TRUE(rig.runUntil([] { return BundleManager::instance()->isReady(); }));
        watch(rig);
        ASSERT_FALSE(bundleRequests(server).empty());
        EXPECT_EQ(bundleRequests(server).back(), "scenes.hd") << "the variant registered before the Retry";
    }
}

TEST_F(StartUpTest, TheFirstSceneStartsThePushAndAttributionServices) {
    engine::Services::reset();
    test_support::DevServer server("", FERRO_WEB_DIR);
    ShellRig rig(&server);
    engine::Settings settings = engine::Settings::defaults();
    for (const auto& o : server.settingOverrides()) settings.set(o.substr(0, o.find('=')), o.substr(o.find('=') + 1));
    settings.set("push_app_id", "6f1c2d3e-aaaa-bbbb-cccc-0123456789ab");
    settings.set("attribution_key", "AbCdEfGhIjKlMnOpQrStUv");
    GameApplication::loadSettings(settings);
    start(rig, {});
    rig.engine.frames(1);
    auto& push = dynamic_cast<engine::RecordingPushService&>(*engine::Services::current().push);
    EXPECT_TRUE(push.initialised);
    EXPECT_EQ(push.appId, "6f1c2d3e-aaaa-bbbb-cccc-0123456789ab");
    EXPECT_EQ(push.senderId, "");
    EXPECT_TRUE(push.deliver({"Có quà tặng hôm nay", {{"id", "7"}}}));
    EXPECT_TRUE(rig.log.contains("Có quà tặng hôm nay"));
    auto& attribution = dynamic_cast<engine::RecordingInstallAttribution&>(*engine::Services::current().attribution);
    EXPECT_TRUE(attribution.configured);
    EXPECT_EQ(attribution.developerKey, "AbCdEfGhIjKlMnOpQrStUv");
    EXPECT_EQ(attribution.appId, GameApplication::bundleID());
    EXPECT_FALSE(attribution.sandbox);
    EXPECT_FALSE(attribution.debug);
    EXPECT_EQ(attribution.launches, 1);
    engine::Services::reset();
}

}  // namespace
