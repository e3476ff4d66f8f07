/*
 * Checks how Settings layers its sources: built-in defaults, then the settings file, then
 * environment variables, then --set overrides, each winning over the ones before. The load tests
 * write their files in a temporary folder and pass a map as the environment, so the process's own
 * variables are not consulted through that look-up. Problems are gathered in errors() while the
 * remaining values still load. Typed reads return the caller's fallback when the text is not a
 * number of the wanted kind.
 */
#include "engine/services/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>

#include "engine/services/ServiceTestSupport.h"

namespace engine {
namespace {

using servicetest::TempDir;

// Builds an environment from a map. The map is captured by copy, so the look-up still works once
// the caller's temporary is gone, and a name that is absent gives nullopt rather than an empty
// string.
Settings::EnvLookup envOf(std::map<std::string, std::string> vars) {
    return [vars](const std::string& name) -> std::optional<std::string> {
        auto it = vars.find(name);
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

TEST(SettingsTest, DefaultsServeDevserverAndCarryNoSdkKeys) {
    TempDir dir;
    // The folder holds no settings file, which is not an error when only configDir is given; a
    // file named outright and missing is one, as ProblemsAreReportedAndSkipped shows.
    auto settings = Settings::load({.configDir = dir.path(), .env = envOf({})});
    EXPECT_TRUE(settings.errors().empty());
    EXPECT_FALSE(settings.fileUsed());
    EXPECT_EQ(settings.text(Settings::GAME_HOST), "127.0.0.1");
    EXPECT_EQ(settings.integer(Settings::GAME_PORT), 4123);
    EXPECT_DOUBLE_EQ(settings.number(Settings::PING_TIME_LIMIT), 2.0);
    EXPECT_EQ(settings.origin(Settings::SIGN_ID), "default");
    for (const char* key :
         {Settings::PUSH_APP_ID, Settings::PUSH_SENDER_ID, Settings::ATTRIBUTION_KEY, Settings::SOCIAL_APP_ID}) {
        EXPECT_EQ(settings.text(key, "unset"), "") << key;
    }
}

TEST(SettingsTest, LaterSourcesWin) {
    TempDir dir;
    // A line is split at its first "=" and blanks around key and value are dropped, so the sign_id
    // line gives "abc=def # not a comment". A "#" starts a comment only at the head of a line.
    std::ofstream(dir / "mine.conf") << "# deployment\n"
                                        "web_host = https://ws.example.test\n"
                                        "  sign_id=abc=def # not a comment\n"
                                        "\n"
                                        "game_host = file-host\n"
                                        "game_port = 5000\n"
                                        "custom.key = own value\n";
    struct Case {
        const char* name;
        std::map<std::string, std::string> env;
        std::vector<std::string> sets;
        const char* key;
        const char* expected;
        const char* origin;
    };
    // Each row reads one key after all the sources have been applied. In "set over env" the key
    // game_host is file-host in the file, env-host in the environment and cli-host in the
    // override, and cli-host wins.
    const Case cases[] = {
        {"file over default", {}, {}, "web_host", "https://ws.example.test", "mine.conf"},
        {"value keeps = and #", {}, {}, "sign_id", "abc=def # not a comment", "mine.conf"},
        {"unknown key kept", {}, {}, "custom.key", "own value", "mine.conf"},
        {"default when file is silent", {}, {}, "ping_time_limit", "2.0", "default"},
        {"env over file", {{"FERRO_GAME_HOST", "env-host"}}, {}, "game_host", "env-host", "FERRO_GAME_HOST"},
        {"env reaches file-only keys", {{"FERRO_CUSTOM_KEY", "env"}}, {}, "custom.key", "env", "FERRO_CUSTOM_KEY"},
        {"set over env", {{"FERRO_GAME_HOST", "env-host"}}, {"game_host=cli-host"}, "game_host", "cli-host", "--set"},
        {"last set wins", {}, {"game_port=1", "game_port = 2"}, "game_port", "2", "--set"},
        {"set may empty a value", {}, {"web_host="}, "web_host", "", "--set"},
        {"set adds new keys", {}, {"new_key=v"}, "new_key", "v", "--set"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto settings = Settings::load({.file = dir / "mine.conf", .overrides = c.sets, .env = envOf(c.env)});
        EXPECT_TRUE(settings.errors().empty());
        EXPECT_EQ(settings.text(c.key, "missing"), c.expected);
        // Looks for a part of the origin only, so it may say more than the bare name, such as the
        // file's folder.
        EXPECT_NE(settings.origin(c.key).find(c.origin), std::string::npos) << settings.origin(c.key);
    }
}

TEST(SettingsTest, FileInConfigFolderIsUsedWithoutTheOption) {
    TempDir dir;
    std::ofstream(dir / Settings::FILE_NAME) << "game_host=from-config-folder\n";
    auto settings = Settings::load({.configDir = dir.path(), .env = envOf({})});
    EXPECT_EQ(settings.text(Settings::GAME_HOST), "from-config-folder");
    // Has to stop the test when no file was used, as the next line dereferences the optional.
    ASSERT_TRUE(settings.fileUsed());
    EXPECT_EQ(*settings.fileUsed(), dir / Settings::FILE_NAME);
}

// The file holds the sign-in constant: one that group or others could read is narrowed to its owner, with a
// warning, as the secret store narrows its own, and still read; one that is its owner's alone goes without a word.
TEST(SettingsTest, AFileOthersCouldReadIsRestrictedToItsOwner) {
    namespace fs = std::filesystem;
    // Each mode is paired with whether group or others have access: 0660 opens the file to the
    // group alone, 0604 to others alone. 0400 must come out as 0400, so a file that is already
    // private does not gain owner write.
    for (const auto& [mode, open] :
         {std::pair{fs::perms(0644), true}, std::pair{fs::perms(0660), true}, std::pair{fs::perms(0604), true},
          std::pair{fs::perms(0600), false}, std::pair{fs::perms(0400), false}}) {
        TempDir dir;
        const auto file = dir / "deployment.conf";
        std::ofstream(file) << "sign_id = 012345678901234567890\n";
        // Replaces the whole mode, so the umask in force when the file was created has no say. The
        // stream above was a temporary and is closed by now, so its text is on disk before load
        // reads it.
        fs::permissions(file, mode, fs::perm_options::replace);
        servicetest::LogCapture log;
        auto settings = Settings::load({.file = file, .env = envOf({})});
        EXPECT_EQ(settings.text(Settings::SIGN_ID), "012345678901234567890");
        // Comparing with `open` checks both ways: the warning must be there for an open file and
        // absent for a private one.
        EXPECT_EQ(
            log.contains("settings file " + file.string() + " was readable by others; now restricted to its owner"),
            open)
            << static_cast<unsigned>(mode);
        EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
                  open ? fs::perms::owner_read | fs::perms::owner_write : mode)
            << static_cast<unsigned>(mode);
        EXPECT_TRUE(settings.errors().empty());
    }
}

TEST(SettingsTest, ProblemsAreReportedAndSkipped) {
    TempDir dir;
    std::ofstream(dir / "bad.conf") << "no equals sign\n= value without key\nbad key = x\ngame_host = ok\n";
    auto settings =
        Settings::load({.file = dir / "bad.conf", .overrides = {"novalue", "=x", "game_port=77"}, .env = envOf({})});
    // Three come from the file (no equals sign, an empty key, a key with a blank in it) and two
    // from the overrides ("novalue" and "=x"). The good entries beside them still count.
    EXPECT_EQ(settings.errors().size(), 5u);
    EXPECT_EQ(settings.text(Settings::GAME_HOST), "ok");
    EXPECT_EQ(settings.integer(Settings::GAME_PORT), 77);

    auto missing = Settings::load({.file = dir / "absent.conf", .env = envOf({})});
    ASSERT_EQ(missing.errors().size(), 1u);
    EXPECT_NE(missing.errors()[0].find("absent.conf"), std::string::npos);
    EXPECT_EQ(missing.text(Settings::GAME_HOST), "127.0.0.1");
}

TEST(SettingsTest, TypedReadsFallBackOnText) {
    auto settings = Settings::defaults();
    settings.set("n", "12abc");
    settings.set("f", "1.5");
    settings.set("i", "-3");
    settings.set("e", "");
    // The whole text must be a number: "12abc" does not read as 12, and "1.5" read as an integer
    // gives the fallback 4 rather than 1.
    EXPECT_EQ(settings.integer("n", 9), 9);
    EXPECT_DOUBLE_EQ(settings.number("n", 9.5), 9.5);
    EXPECT_DOUBLE_EQ(settings.number("f"), 1.5);
    EXPECT_EQ(settings.integer("f", 4), 4);
    EXPECT_EQ(settings.integer("i"), -3);
    EXPECT_EQ(settings.integer("e", 8), 8);
    EXPECT_EQ(settings.integer("absent", 6), 6);
}

TEST(SettingsTest, EnvironmentNames) {
    EXPECT_EQ(Settings::envName("sign_id"), "FERRO_SIGN_ID");
    // Letters become capitals, and both "." and "-" turn into "_", so keys differing only in those
    // characters share one variable.
    EXPECT_EQ(Settings::envName("content.host-2"), "FERRO_CONTENT_HOST_2");
}

}  // namespace
}  // namespace engine
