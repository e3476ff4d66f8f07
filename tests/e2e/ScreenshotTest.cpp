// A developer scene's picture on the manual clock: the same frames give the same bytes on every run, so two builds'
// pictures can be compared.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/Processes.h"

namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Tien Len's replay scatters each played card on the table as it lands: past frame 100 several lie there.
TEST(ScreenshotTest, TwoRunsOfAReplayOnTheManualClockDrawTheSamePicture) {
    std::string pattern = (fs::temp_directory_path() / "ferro-shot-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    std::vector<std::string> pictures;
    for (const char* name : {"first.png", "second.png"}) {
        const fs::path picture = folder / name;
        const e2e::RunResult run =
            e2e::run({std::string(FERRO_BIN_DIR) + "/ferro-club", "--headless", "--scene", "tienlen-hand", "--frames",
                      "150", "--set", "manual_clock=1", "--screenshot", picture.string()},
                     e2e::environmentWith({"HOME=" + folder.string()}, {"DISPLAY"}), 60000);
        EXPECT_EQ(run.status, 0) << run.output;
        pictures.push_back(bytesOf(picture));
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    ASSERT_FALSE(pictures[0].empty());
    EXPECT_TRUE(pictures[0] == pictures[1]) << "the two runs' pictures differ";
}

}  // namespace
