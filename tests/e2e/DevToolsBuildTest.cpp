// The developer tools are in the program only when it was built with FERRO_DEV_TOOLS: the built ferro-club is
// asked for their scene, which a default build does not know (it lists the scenes it has instead).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "e2e/Processes.h"

namespace {

namespace fs = std::filesystem;

TEST(DevToolsBuildTest, TheProgramHasTheDeveloperSceneOnlyInADeveloperBuild) {
    std::string pattern = (fs::temp_directory_path() / "ferro-devtools-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path home = pattern;
    auto environment = e2e::environmentWith(
        {"XDG_CONFIG_HOME=" + (home / "config").string(), "XDG_CACHE_HOME=" + (home / "cache").string(),
         "XDG_DATA_HOME=" + (home / "data").string()},
        {"DISPLAY", "WAYLAND_DISPLAY"});
    auto result =
        e2e::run({FERRO_BIN_DIR "/ferro-club", "--headless", "--frames", "2", "--scene", "DevTools"}, environment);
    std::error_code ignored;
    fs::remove_all(home, ignored);
#if FERRO_DEV_TOOLS_EXPECTED
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.output.find("scene: DevTools"), std::string::npos) << result.output;
#else
    EXPECT_EQ(result.status, 2) << result.output;
    EXPECT_NE(result.output.find("--scene: no scene \"DevTools\""), std::string::npos) << result.output;
    // It does know the scenes it was built with.
    EXPECT_NE(result.output.find(" LoginScene"), std::string::npos) << result.output;
#endif
}

}  // namespace
