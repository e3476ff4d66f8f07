/*
 * Checks which per-user config and cache folders result from HOME and the XDG variables, and that
 * a folder made on request is open to its owner alone.
 */
#include "engine/services/UserConfigDir.h"

#include <gtest/gtest.h>

#include "engine/services/ServiceTestSupport.h"

namespace engine {
namespace {

using servicetest::ScopedEnv;
using servicetest::TempDir;

TEST(UserConfigDirTest, FoldersFollowTheXdgVariables) {
    struct Case {
        const char* name;
        const char* xdgConfig;
        const char* xdgCache;
        std::string config;
        std::string cache;
    };
    const Case cases[] = {
        {"both set", "/x/conf", "/x/cache", "/x/conf/ferro-club", "/x/cache/ferro-club"},
        {"unset", nullptr, nullptr, "/home/an/.config/ferro-club", "/home/an/.cache/ferro-club"},
        {"empty", "", "", "/home/an/.config/ferro-club", "/home/an/.cache/ferro-club"},
        // A relative path in these variables is to be ignored.
        {"relative", "conf", "cache", "/home/an/.config/ferro-club", "/home/an/.cache/ferro-club"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so the variables are restored before the next one. A null in
        // the table removes the variable, which keeps the values of the machine running the test
        // out of the "unset" case.
        ScopedEnv env;
        env.set("HOME", "/home/an");
        env.set("XDG_CONFIG_HOME", c.xdgConfig);
        env.set("XDG_CACHE_HOME", c.xdgCache);
        EXPECT_EQ(UserConfigDir::path(), c.config);
        EXPECT_EQ(UserConfigDir::cachePath(), c.cache);
    }
}

TEST(UserConfigDirTest, EnsureMakesAPrivateFolder) {
    TempDir dir;
    // The parent "a" does not exist yet, so ensure has to make the missing folders on the way as
    // well.
    auto made = UserConfigDir::ensure(dir / "a" / "ferro-club");
    EXPECT_TRUE(std::filesystem::is_directory(made));
    EXPECT_EQ(std::filesystem::status(made).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace engine
