#include "engine/services/Prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "engine/services/AtomicFile.h"
#include "engine/services/ServiceTestSupport.h"

namespace engine {
namespace {

using servicetest::LogCapture;
using servicetest::TempDir;

void writeRaw(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

TEST(PrefsTest, FreshStoreAnswersDefaultsAndTypedValuesSurviveASave) {
    TempDir dir;
    {
        Prefs prefs(dir / Prefs::FILE_NAME);
        EXPECT_EQ(prefs.loadState(), Prefs::LoadState::Missing);
        EXPECT_EQ(prefs.getInt("K_StoredDisID", -1), -1);
        EXPECT_EQ(prefs.getString("K_StoredVersion", "unknown"), "unknown");
        EXPECT_FALSE(prefs.has("k_language"));

        prefs.setInt("K_LoginStatus", 1);
        prefs.setInt("negative", -2147483647 - 1);
        prefs.setFloat("volume", 0.1f);
        prefs.setFloat("whole", 3.0f);
        prefs.setString("k_language", "TH");
        prefs.setString("unicode", "Đang tải \"1/4\"\n\\ ภาษาไทย");
        prefs.setString("empty", "");
        ASSERT_TRUE(prefs.save());
        EXPECT_FALSE(prefs.hasUnsavedChanges());
    }
    Prefs again(dir / Prefs::FILE_NAME);
    EXPECT_EQ(again.loadState(), Prefs::LoadState::Loaded);
    EXPECT_EQ(again.getInt("K_LoginStatus"), 1);
    EXPECT_EQ(again.getInt("negative"), -2147483647 - 1);
    EXPECT_EQ(again.getFloat("volume"), 0.1f);
    // A whole float stays a float: it must not come back as an int.
    EXPECT_EQ(again.getFloat("whole"), 3.0f);
    EXPECT_EQ(again.getInt("whole", 7), 7);
    EXPECT_EQ(again.getString("k_language"), "TH");
    EXPECT_EQ(again.getString("unicode"), "Đang tải \"1/4\"\n\\ ภาษาไทย");
    EXPECT_TRUE(again.has("empty"));
    EXPECT_EQ(again.getString("empty", "x"), "");
}

TEST(PrefsTest, TypeMismatchReadsAsFallbackAndDeleteRemoves) {
    TempDir dir;
    Prefs prefs(dir / Prefs::FILE_NAME);
    prefs.setString("n", "5");
    EXPECT_EQ(prefs.getInt("n", -1), -1);
    EXPECT_EQ(prefs.getFloat("n", 2.5f), 2.5f);
    prefs.setInt("n", 5);
    EXPECT_EQ(prefs.getString("n", "none"), "none");
    prefs.deleteKey("n");
    EXPECT_FALSE(prefs.has("n"));
    prefs.setInt("a", 1);
    prefs.setInt("b", 2);
    prefs.deleteAll();
    EXPECT_FALSE(prefs.has("a"));
    EXPECT_FALSE(prefs.has("b"));
}

TEST(PrefsTest, WhatASaveWritesAlwaysLoadsAgain) {
    TempDir dir;
    LogCapture log;
    {
        Prefs prefs(dir / Prefs::FILE_NAME);
        prefs.setFloat("x", 1.5f);
        prefs.setFloat("x", std::numeric_limits<float>::infinity());
        prefs.setFloat("y", std::numeric_limits<float>::quiet_NaN());
        prefs.setFloat("largest", std::numeric_limits<float>::max());
        prefs.setFloat("smallest", std::numeric_limits<float>::denorm_min());
        prefs.setString("name", "bad \xFF byte");
        ASSERT_TRUE(prefs.save());
    }
    Prefs again(dir / Prefs::FILE_NAME);
    EXPECT_EQ(again.loadState(), Prefs::LoadState::Loaded);
    EXPECT_EQ(again.getFloat("x"), 1.5f);
    EXPECT_FALSE(again.has("y"));
    EXPECT_EQ(again.getFloat("largest"), std::numeric_limits<float>::max());
    EXPECT_EQ(again.getFloat("smallest"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(again.getString("name"), "bad \xEF\xBF\xBD byte");  // mended to U+FFFD, the file still JSON
}

TEST(PrefsTest, UnsavedWritesAreSavedWhenTheStoreCloses) {
    TempDir dir;
    { Prefs(dir / Prefs::FILE_NAME).setInt("JoinFBInviteShowTime", 9); }
    EXPECT_EQ(Prefs(dir / Prefs::FILE_NAME).getInt("JoinFBInviteShowTime"), 9);
}

TEST(PrefsTest, SavedFileIsPrivateAndFolderIsMade) {
    TempDir dir;
    auto file = dir / "nested" / "deeper" / Prefs::FILE_NAME;
    Prefs prefs(file);
    prefs.setInt("a", 1);
    ASSERT_TRUE(prefs.save());
    auto perms = std::filesystem::status(file).permissions();
    EXPECT_EQ(perms & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(PrefsTest, UnreadableFilesStartEmptyAndSaySo) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"truncated", R"({"k_language":"VI","K_LoginSta)"},
        {"not json", "\x00\x01garbage\xff"},
        {"array", "[1,2,3]"},
        {"truncated after value", R"({"a":1)"},
        {"nested 300,000 deep", std::string(300'000, '[')},
        {"nested inside a member", R"({"k_language":"VI","a":)" + std::string(300'000, '{')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        writeRaw(dir / Prefs::FILE_NAME, c.bytes);
        LogCapture log;
        Prefs prefs(dir / Prefs::FILE_NAME);
        EXPECT_EQ(prefs.loadState(), Prefs::LoadState::Unreadable);
        EXPECT_FALSE(prefs.has("k_language"));
        EXPECT_FALSE(prefs.has("a"));
        EXPECT_TRUE(log.contains("unreadable"));
        // The store goes on working and the next save replaces the broken file.
        prefs.setString("k_language", "EN");
        ASSERT_TRUE(prefs.save());
        EXPECT_EQ(Prefs(dir / Prefs::FILE_NAME).getString("k_language"), "EN");
    }
}

// A value that cannot be kept costs that value only. A number beyond the float range would read as infinity,
// which has no JSON form: the next save would write a file that does not load, and every preference would go.
TEST(PrefsTest, ValuesThatCannotBeKeptAreDroppedOthersKept) {
    TempDir dir;
    writeRaw(dir / Prefs::FILE_NAME, R"({"keep":3,"obj":{"x":1},"list":[1],"flag":true,"nothing":null,)"
                                     R"("big":4294967296,"huge":1e39,"low":-3.5e38,"tiny":1e-50,"k_language":"TH"})");
    LogCapture log;
    {
        Prefs prefs(dir / Prefs::FILE_NAME);
        EXPECT_EQ(prefs.loadState(), Prefs::LoadState::Loaded);
        EXPECT_EQ(prefs.getInt("keep"), 3);
        EXPECT_FALSE(prefs.has("obj"));
        EXPECT_FALSE(prefs.has("flag"));
        // An integer beyond int range is kept as a number, as a float.
        EXPECT_EQ(prefs.getFloat("big"), 4294967296.0f);
        EXPECT_FALSE(prefs.has("huge"));
        EXPECT_FALSE(prefs.has("low"));
        EXPECT_TRUE(log.contains(R"("huge" is a number beyond the float range)"));
        EXPECT_EQ(prefs.getFloat("tiny", 1.0f), 0.0f);  // too small for a float: zero, as a float reads it
        prefs.setInt("K_LoginStatus", 1);
        ASSERT_TRUE(prefs.save());
    }
    Prefs again(dir / Prefs::FILE_NAME);
    EXPECT_EQ(again.loadState(), Prefs::LoadState::Loaded);
    EXPECT_EQ(again.getString("k_language"), "TH");
    EXPECT_EQ(again.getInt("keep"), 3);
    EXPECT_EQ(again.getInt("K_LoginStatus"), 1);
}

TEST(PrefsTest, LeftoverTemporaryFileOfADeadWriterIsRemoved) {
    TempDir dir;
    auto file = dir / Prefs::FILE_NAME;
    // A pid that cannot be alive: beyond the kernel's pid range.
    auto leftover = dir / (std::string(Prefs::FILE_NAME) + ".tmp-99999999");
    writeRaw(leftover, "{\"half");
    Prefs prefs(file);
    EXPECT_FALSE(std::filesystem::exists(leftover));
}

// A writer killed at any point of a save leaves the previous file or the new one, each whole.
TEST(PrefsTest, WriterKilledDuringWritesLeavesAWholeFile) {
    TempDir dir;
    auto file = dir / Prefs::FILE_NAME;
    const std::string big(64 * 1024, 'x');  // long enough that a write is caught mid-way now and then
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Prefs prefs(file);
            for (int i = 0;; ++i) {
                prefs.setInt("generation", i);
                prefs.setString("payload", big + std::to_string(i));
                prefs.setString("check", std::to_string(i));
                if (!prefs.save()) ::_exit(3);
            }
        }
        // Let the writer get some saves done (and end in some random place), then kill it. A writer that ends by
        // itself (a failed save) or stops saving ends the wait too.
        int status = 0;
        bool endedByItself = false;
        int seen = 0;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(5000);
        while (seen < 2 + round % 5 && std::chrono::steady_clock::now() < limit) {
            if (::waitpid(child, &status, WNOHANG) == child) {
                endedByItself = true;
                break;
            }
            std::error_code ec;
            auto before = std::filesystem::last_write_time(file, ec);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (!ec && std::filesystem::last_write_time(file, ec) != before) ++seen;
        }
        if (!endedByItself) {
            ::kill(child, SIGKILL);
            ASSERT_EQ(::waitpid(child, &status, 0), child);
        }
        ASSERT_FALSE(endedByItself) << "the writer ended by itself with status " << status;
        ASSERT_GE(seen, 2) << "the writer saved too rarely";
        ASSERT_TRUE(WIFSIGNALED(status));

        LogCapture log;
        Prefs prefs(file);
        ASSERT_EQ(prefs.loadState(), Prefs::LoadState::Loaded) << ::testing::PrintToString(log.all());
        int generation = prefs.getInt("generation", -1);
        EXPECT_GE(generation, 0);
        EXPECT_EQ(prefs.getString("check"), std::to_string(generation));
        EXPECT_EQ(prefs.getString("payload"), big + std::to_string(generation));
        // The dead writer's temporary file does not pile up.
        int files = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
        EXPECT_EQ(files, 1);
    }
}

}  // namespace
}  // namespace engine
