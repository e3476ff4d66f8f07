// The program as `make run` starts it, headless, against devserver serving the build's content: it checks the
// network, loads the manifest and the demo's bundles from the web host, opens the login scene, and a second start
// takes the bundles from its download cache.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/Processes.h"
#include "support/DevServer.h"

namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary folder holding the client's home, config, cache and data.
// Starts within one test share it, which is what lets a second start find the first one's
// downloads.
class StartUpProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "ferro-startup-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        for (const char* sub : {"config", "cache", "data"}) fs::create_directories(folder / sub);
    }
    void TearDown() override {
        std::error_code ignored;
        // The folder is still empty when SetUp failed to make one; then there is nothing to
        // remove.
        if (!folder.empty()) fs::remove_all(folder, ignored);
    }

    // Runs the client until it has opened the login scene (or the deadline), then ends it; its log.
    std::string startOnce(const test_support::DevServer& server, const std::string& name) {
        std::vector<std::string> argv{std::string(FERRO_BIN_DIR) + "/ferro-club", "--headless"};
        // Each override becomes its own "--set" and value pair, pointing the client at this test's
        // server.
        for (const auto& setting : server.settingOverrides()) {
            argv.push_back("--set");
            argv.push_back(setting);
        }
        fs::path out = folder / (name + ".log");
        e2e::Process client(
            argv,
            e2e::environmentWith(
                {"HOME=" + folder.string(), "XDG_CONFIG_HOME=" + (folder / "config").string(),
                 "XDG_CACHE_HOME=" + (folder / "cache").string(), "XDG_DATA_HOME=" + (folder / "data").string()},
                {"DISPLAY", "WAYLAND_DISPLAY"}),
            out);
        EXPECT_TRUE(client.started());
        // The file is read afresh on each call because the client is still writing to it.
        auto text = [&] {
            std::ifstream in(out);
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        // An early exit also ends the wait, so a crash does not cost the full 15 seconds. The poll
        // then counts as successful, and it is the caller's search of the log that notices the
        // missing line.
        EXPECT_TRUE(e2e::pollUntil([&] { return text().find(DONE) != std::string::npos || client.exited(); }, 15000))
            << text();
        // The client is stopped before the last read, so the returned log holds everything it
        // wrote.
        client.stop();
        return text();
    }
    // Takes the part of each recorded path after the bundle folder, up to the closing quote: a
    // path ending in "/Android/common" gives "common". Other requests are passed over, and the
    // order of the record is kept.
    std::vector<std::string> bundleRequests(const test_support::DevServer& server) const {
        std::vector<std::string> paths;
        for (const auto& line : server.httpRecordLines()) {
            auto at = line.find("\"path\":\"/bundle/sb_1074/Android/");
            if (at == std::string::npos) continue;
            at += std::string("\"path\":\"/bundle/sb_1074/Android/").size();
            paths.push_back(line.substr(at, line.find('"', at) - at));
        }
        return paths;
    }

    static constexpr const char* DONE = "Cập nhật dữ liệu thành công";
    fs::path folder;
};

TEST_F(StartUpProgramTest, TheProgramLoadsTheDemoContentThenASecondStartTakesItFromTheCache) {
    test_support::DevServer server("demo.json", FERRO_WEB_DIR);
    std::string first = startOnce(server, "first");
    std::vector<std::string> inOrder = {"Internet is available! ;)",
                                        "Loading Manifest",
                                        server.webHost() + "/bundle/sb_1074/Android/Android",
                                        "Đang tải 1/3",
                                        "Finished loading common",
                                        "Đang tải 2/3",
                                        "Finished loading art",
                                        "Đang tải 3/3",
                                        "Finished loading sounds",
                                        DONE};
    std::size_t at = 0;
    for (const auto& line : inOrder) {
        // Each search begins where the previous line was found, so other output may lie between
        // the lines but a line logged too early fails the test.
        at = first.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << " (in order) in:\n" << first;
    }
    EXPECT_EQ(bundleRequests(server), (std::vector<std::string>{"Android", "common", "art", "sounds"}));

    std::string second = startOnce(server, "second");
    EXPECT_NE(second.find(DONE), std::string::npos) << second;
    // The server's record runs on across both starts: the first four names are from the first
    // start, and only the last "Android" is new.
    EXPECT_EQ(bundleRequests(server), (std::vector<std::string>{"Android", "common", "art", "sounds", "Android"}))
        << "the bundles of the second start come from the cache";
}

}  // namespace
