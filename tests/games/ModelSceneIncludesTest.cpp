// A family's table model and its scene never include each other: the scene reads its model, and the model tells its
// scene through the scene interface (GameScene's, or one the family declares beside the model). Read from the
// sources: every scene src/games/<family>/GameScene<Name>.{h,cpp} with its model Game<Name>.{h,cpp}.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The quoted includes of a header and its source (those that exist).
std::set<std::string> includesOf(const fs::path& folder, const std::string& stem) {
    std::set<std::string> out;
    for (const char* ext : {".h", ".cpp"}) {
        std::ifstream in(folder / (stem + ext));
        const std::string mark = "#include \"";
        for (std::string line; std::getline(in, line);)
            if (line.rfind(mark, 0) == 0) {
                const auto end = line.find('"', mark.size());
                if (end != std::string::npos) out.insert(line.substr(mark.size(), end - mark.size()));
            }
    }
    return out;
}

TEST(ModelSceneIncludes, NoFamilyModelAndSceneIncludeEachOther) {
    const fs::path games = fs::path(FERRO_SOURCE_DIR) / "src" / "games";
    std::vector<std::string> pairs;
    for (const auto& entry : fs::recursive_directory_iterator(games)) {
        const std::string file = entry.path().filename().string();
        const std::string prefix = "GameScene";
        if (file.rfind(prefix, 0) != 0 || entry.path().extension() != ".h") continue;
        const std::string name = entry.path().stem().string().substr(prefix.size());
        const fs::path folder = entry.path().parent_path();
        if (!fs::exists(folder / ("Game" + name + ".h"))) continue;
        const std::string family = "games/" + folder.filename().string() + "/";
        const std::string model = "Game" + name, scene = prefix + name;
        pairs.push_back(model);
        const bool modelReadsScene = includesOf(folder, model).count(family + scene + ".h") > 0;
        const bool sceneReadsModel = includesOf(folder, scene).count(family + model + ".h") > 0;
        EXPECT_FALSE(modelReadsScene && sceneReadsModel)
            << family << model << " and " << scene << " include each other";
    }
    // The meld and Chan families at least: the walk found the sources.
    for (const char* model : {"GameChan", "GameTaLa", "GameDummy"})
        EXPECT_NE(std::find(pairs.begin(), pairs.end(), model), pairs.end()) << model;
}

}  // namespace
