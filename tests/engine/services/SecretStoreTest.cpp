/*
 * Runs one shared contract against three secret stores, kept in memory, in a file and in the
 * desktop keyring, then checks what is particular to the file and to the choice of store. Several
 * file tests write through one store object and read through a second on the same path, so the
 * values have to come from disk. SecretStore::open() is tried both ways: it must fall back to the
 * file when no keyring answers and pick the keyring inside a session that has one.
 */
#include "engine/services/SecretStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>

#include "engine/services/FileSecretStore.h"
#include "engine/services/KeyringSecretStore.h"
#include "engine/services/MemorySecretStore.h"
#include "engine/services/ServiceTestSupport.h"
#include "support/KeyringSession.h"

namespace engine {
namespace {

using servicetest::LogCapture;
using servicetest::ScopedEnv;
using servicetest::TempDir;

// The value is itself JSON with quotes and backslashes, so a store that writes JSON has to escape
// it to give it back unchanged.
const std::string LOGIN = R"({"name":"an","password":"p@ss \"w\"","operatorID":1,"gameID":8006,"host":"h"})";

// What every store must do, whatever keeps the secrets.
void checkContract(SecretStore& store) {
    // The store must not hold this key beforehand. A missing key reads as no value, which differs
    // from an empty string.
    EXPECT_FALSE(store.get("k_login_info"));
    EXPECT_TRUE(store.remove("k_login_info"));  // removing what is not there is fine
    ASSERT_TRUE(store.put("k_login_info", LOGIN));
    ASSERT_TRUE(store.put("other", "Đăng nhập"));
    EXPECT_EQ(store.get("k_login_info"), LOGIN);
    // A second put under the same key replaces the value.
    ASSERT_TRUE(store.put("k_login_info", "second"));
    EXPECT_EQ(store.get("k_login_info"), "second");
    ASSERT_TRUE(store.remove("k_login_info"));
    EXPECT_FALSE(store.get("k_login_info"));
    // Removing one key must leave the others alone.
    EXPECT_EQ(store.get("other"), "Đăng nhập");
    EXPECT_TRUE(store.remove("other"));
}

TEST(SecretStoreTest, MemoryAndFileStoresKeepTheContract) {
    TempDir dir;
    MemorySecretStore memory;
    checkContract(memory);
    FileSecretStore file(dir / FileSecretStore::FILE_NAME);
    checkContract(file);
}

TEST(SecretStoreTest, FileStoreIsPrivateAndSurvivesReopening) {
    TempDir dir;
    // The "cfg" folder does not exist yet, so the store has to make it.
    auto path = dir / "cfg" / FileSecretStore::FILE_NAME;
    {
        FileSecretStore store(path);
        ASSERT_TRUE(store.put("k_login_info", LOGIN));
    }
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    FileSecretStore again(path);
    EXPECT_EQ(again.get("k_login_info"), LOGIN);
}

TEST(SecretStoreTest, FileStoreNarrowsAFileOthersCouldRead) {
    TempDir dir;
    auto path = dir / FileSecretStore::FILE_NAME;
    std::ofstream(path) << R"({"k":"v"})";
    // Sets the mode explicitly, so the file is readable by others whatever the umask is.
    std::filesystem::permissions(path, std::filesystem::perms(0644), std::filesystem::perm_options::replace);
    // Created before the store, so that messages logged while it opens are caught too.
    LogCapture log;
    FileSecretStore store(path);
    EXPECT_EQ(store.get("k"), "v");
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_TRUE(log.contains("readable by others"));
}

TEST(SecretStoreTest, FileStoreStartsEmptyOnABrokenFile) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The deep cases would exhaust the stack of a parser that recurses without a limit. Where a
    // good "k" comes before the damage, it must be dropped as well: a broken file is not read in
    // part.
    const Case cases[] = {
        {"truncated", R"({"k":"v)"},
        {"nested 300,000 deep", std::string(300'000, '[')},
        {"nested inside a member", R"({"k":"v","x":)" + std::string(300'000, '{')},
        {"not an object", R"(["k","v"])"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        auto path = dir / FileSecretStore::FILE_NAME;
        std::ofstream(path) << c.bytes;
        LogCapture log;
        FileSecretStore store(path);
        EXPECT_FALSE(store.get("k"));
        EXPECT_TRUE(log.contains("unreadable"));
        // The store stays usable after the bad load, and this write replaces the broken file, as
        // the fresh store on the next line confirms.
        EXPECT_TRUE(store.put("k", "w"));
        EXPECT_EQ(FileSecretStore(path).get("k"), "w");
    }
}

TEST(SecretStoreTest, FileStoreAlwaysWritesAFileThatLoadsAgain) {
    TempDir dir;
    auto path = dir / FileSecretStore::FILE_NAME;
    {
        FileSecretStore store(path);
        // The byte 0xFF cannot occur in valid UTF-8, which JSON text needs, yet the put must
        // succeed.
        ASSERT_TRUE(store.put("broken", "bad \xFF byte"));
        // The explicit length of 3 keeps the NUL and the "b"; built from the literal alone, the
        // string would end after "a".
        ASSERT_TRUE(store.put("nul", std::string("a\0b", 3)));
        ASSERT_TRUE(store.put("k_login_info", LOGIN));
    }
    LogCapture log;
    FileSecretStore again(path);
    EXPECT_FALSE(log.contains("unreadable"));
    EXPECT_EQ(again.get("k_login_info"), LOGIN);
    EXPECT_EQ(again.get("nul"), std::string("a\0b", 3));
    EXPECT_EQ(again.get("broken"), "bad \xEF\xBF\xBD byte");  // mended to U+FFFD, the other secrets kept
}

TEST(SecretStoreTest, WithoutAnAnsweringKeyringTheFileIsUsedAtOnce) {
    TempDir dir;
    struct Case {
        const char* name;
        std::string busAddress;  // empty: no bus configured at all
    };
    const Case cases[] = {
        {"no session bus configured", ""},
        {"bus socket that does not exist", "unix:path=" + (dir / "no-such-bus").string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnv env;
        env.set("DBUS_SESSION_BUS_ADDRESS", c.busAddress.empty() ? nullptr : c.busAddress.c_str());
        // D-Bus clients may look for a socket named "bus" in this folder when no address is set,
        // or start a bus through the X display, so both ways are closed off.
        env.set("XDG_RUNTIME_DIR", dir.path().c_str());
        env.set("DISPLAY", nullptr);
        LogCapture log;
        auto store = SecretStore::open(dir.path());
        ASSERT_TRUE(store);
        EXPECT_EQ(store->kind(), "file");
        ASSERT_TRUE(store->put("k", "v"));
        EXPECT_TRUE(std::filesystem::exists(dir / FileSecretStore::FILE_NAME));
        // Otherwise the file left by this case would satisfy the existence check of the next one.
        std::filesystem::remove(dir / FileSecretStore::FILE_NAME);
    }
}

// The real keyring: this test binary runs itself again inside a private D-Bus session with a gnome-keyring daemon
// unlocked by a test password, with HOME and the XDG folders in a temporary folder, so the user's own keyring is
// never touched.
TEST(KeyringSecretStoreTest, RealKeyringKeepsTheContract) {
    // This names the test below by suite and test, so renaming that one means changing the string
    // too.
    FERRO_RUN_IN_KEYRING_SESSION("KeyringSecretStoreTest.InsideSession");
}

// The checks that RealKeyringKeepsTheContract runs inside its session.
TEST(KeyringSecretStoreTest, InsideSession) {
    // A plain run of the whole binary reaches this test as well, and without the skip it would
    // work on whatever keyring the user has.
    if (!std::getenv(test_support::INSIDE_KEYRING_SESSION))
        GTEST_SKIP() << "runs only inside the session of RealKeyringKeepsTheContract";
    // The daemon registers on the bus a moment after it starts.
    std::unique_ptr<KeyringSecretStore> store;
    // Stops at the first connection; 500 tries with 10 ms between them allow at least 5 seconds.
    for (int i = 0; i < 500 && !store; ++i) {
        store = KeyringSecretStore::connect();
        if (!store) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(store) << "the keyring daemon never answered";
    checkContract(*store);

    // The contract has removed this key, so it is written again for the second store to find.
    ASSERT_TRUE(store->put("k_login_info", LOGIN));
    auto reopened = SecretStore::open(std::getenv("XDG_CONFIG_HOME"));
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->kind(), "keyring");
    EXPECT_EQ(reopened->get("k_login_info"), LOGIN);
    EXPECT_TRUE(reopened->remove("k_login_info"));
    // The key was removed through the other store object, so this one must not answer from a copy
    // of its own.
    EXPECT_FALSE(store->get("k_login_info"));
    // Nothing fell back to the file.
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / FileSecretStore::FILE_NAME));
}

}  // namespace
}  // namespace engine
