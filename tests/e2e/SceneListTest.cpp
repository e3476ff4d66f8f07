// Asked for a scene it does not have, the program lists every scene `--scene` opens, the previews of the signed-in
// screens among them, which it registers only when one is asked for by name.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "client/ClientScenes.h"
#include "e2e/Processes.h"
#include "engine/Scenes.h"
#include "lobby/FlowPreview.h"

namespace {

namespace fs = std::filesystem;

TEST(SceneListTest, AnUnknownSceneListsEverySceneTheProgramOpensThePreviewsToo) {
    std::string pattern = (fs::temp_directory_path() / "ferro-scenes-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path home = pattern;
    auto environment = e2e::environmentWith(
        {"XDG_CONFIG_HOME=" + (home / "config").string(), "XDG_CACHE_HOME=" + (home / "cache").string(),
         "XDG_DATA_HOME=" + (home / "data").string()},
        {"DISPLAY", "WAYLAND_DISPLAY"});
    auto result =
        e2e::run({FERRO_BIN_DIR "/ferro-club", "--headless", "--frames", "2", "--scene", "nosuch"}, environment);
    std::error_code ignored;
    fs::remove_all(home, ignored);
    EXPECT_EQ(result.status, 2) << result.output;
    const std::string head = "--scene: no scene \"nosuch\"; registered:";
    const std::size_t at = result.output.find(head);
    ASSERT_NE(at, std::string::npos) << result.output;
    std::set<std::string> listed;
    std::istringstream words(result.output.substr(at + head.size(), result.output.find('\n', at) - at - head.size()));
    for (std::string w; words >> w;) listed.insert(w);

    // What --scene opens: the program's scenes and the previews.
    ClientScenes::registerAll();
    FlowPreview::registerScenes();
    int previews = 0;
    for (const auto& name : engine::Scenes::names()) {
        EXPECT_TRUE(listed.count(name)) << name << " is not listed";
        previews += name.rfind(FlowPreview::PREFIX, 0) == 0;
    }
    EXPECT_GT(previews, 20);
}

}  // namespace
