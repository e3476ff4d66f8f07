#include "engine/services/SecretStore.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>

#include "engine/services/FileSecretStore.h"
#include "engine/services/KeyringSecretStore.h"
#include "engine/services/MemorySecretStore.h"
#include "engine/services/ServiceTestSupport.h"

extern char** environ;

namespace engine {
namespace {

using servicetest::LogCapture;
using servicetest::ScopedEnv;
using servicetest::TempDir;

const std::string LOGIN = R"({"name":"an","password":"p@ss \"w\"","operatorID":1,"gameID":8006,"host":"h"})";

// What every store must do, whatever keeps the secrets.
void checkContract(SecretStore& store) {
    EXPECT_FALSE(store.get("k_login_info"));
    EXPECT_TRUE(store.remove("k_login_info"));  // removing what is not there is fine
    ASSERT_TRUE(store.put("k_login_info", LOGIN));
    ASSERT_TRUE(store.put("other", "Đăng nhập"));
    EXPECT_EQ(store.get("k_login_info"), LOGIN);
    ASSERT_TRUE(store.put("k_login_info", "second"));
    EXPECT_EQ(store.get("k_login_info"), "second");
    ASSERT_TRUE(store.remove("k_login_info"));
    EXPECT_FALSE(store.get("k_login_info"));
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
    std::filesystem::permissions(path, std::filesystem::perms(0644), std::filesystem::perm_options::replace);
    LogCapture log;
    FileSecretStore store(path);
    EXPECT_EQ(store.get("k"), "v");
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_TRUE(log.contains("readable by others"));
}

TEST(SecretStoreTest, FileStoreStartsEmptyOnABrokenFile) {
    TempDir dir;
    auto path = dir / FileSecretStore::FILE_NAME;
    std::ofstream(path) << R"({"k":"v)";
    LogCapture log;
    FileSecretStore store(path);
    EXPECT_FALSE(store.get("k"));
    EXPECT_TRUE(log.contains("unreadable"));
    EXPECT_TRUE(store.put("k", "w"));
    EXPECT_EQ(FileSecretStore(path).get("k"), "w");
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
        env.set("XDG_RUNTIME_DIR", dir.path().c_str());
        env.set("DISPLAY", nullptr);
        LogCapture log;
        auto store = SecretStore::open(dir.path());
        ASSERT_TRUE(store);
        EXPECT_EQ(store->kind(), "file");
        ASSERT_TRUE(store->put("k", "v"));
        EXPECT_TRUE(std::filesystem::exists(dir / FileSecretStore::FILE_NAME));
        std::filesystem::remove(dir / FileSecretStore::FILE_NAME);
    }
}

// The real keyring: this test binary runs itself again inside a private D-Bus session with a gnome-keyring daemon
// unlocked by a test password, with HOME and the XDG folders in a temporary folder, so the user's own keyring is
// never touched. The daemon outlives the session, so the session script and this test end it by its PID.
constexpr const char* CHILD_MARK = "FERRO_KEYRING_TEST_CHILD";

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        auto candidate = std::filesystem::path(dirs.substr(start, end - start)) / program;
        if (::access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

bool processGone(pid_t pid) {
    if (::kill(pid, 0) != 0) return errno == ESRCH;
    // A zombie nobody has reaped yet is gone for our purpose.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string field;
    for (int i = 0; i < 3 && stat >> field; ++i) {
    }
    return field == "Z";
}

TEST(KeyringSecretStoreTest, RealKeyringKeepsTheContract) {
    if (std::getenv(CHILD_MARK)) GTEST_SKIP() << "already inside the keyring session";
    for (const char* tool : {"dbus-run-session", "gnome-keyring-daemon"}) {
        if (!onPath(tool)) GTEST_SKIP() << tool << " is not installed (scripts/install-deps installs it)";
    }
    TempDir dir;
    std::filesystem::create_directories(dir / "run");
    std::filesystem::permissions(dir / "run", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    const std::string pidFile = (dir / "daemon.pid").string();
    const std::string script =
        "printf test-password | gnome-keyring-daemon --foreground --unlock --components=secrets >/dev/null 2>&1 &\n"
        "echo $! > \"$2\"\n"
        "\"$1\" --gtest_filter=KeyringSecretStoreTest.InsideSession\n"
        "rc=$?\n"
        "kill \"$(cat \"$2\")\" 2>/dev/null\n"
        "exit $rc\n";
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<std::string> args = {"dbus-run-session", "--", "sh", "-c", script, "sh", self, pidFile};
    std::vector<std::string> envs;
    for (char** e = environ; *e; ++e) {
        std::string var = *e;
        for (const char* drop : {"HOME=", "XDG_", "DBUS_", "DISPLAY=", "WAYLAND_DISPLAY=", "GTEST_", CHILD_MARK}) {
            if (var.rfind(drop, 0) == 0) var.clear();
        }
        if (!var.empty()) envs.push_back(var);
    }
    envs.push_back("HOME=" + dir.path().string());
    envs.push_back("XDG_DATA_HOME=" + (dir / "data").string());
    envs.push_back("XDG_CONFIG_HOME=" + (dir / "config").string());
    envs.push_back("XDG_CACHE_HOME=" + (dir / "cache").string());
    envs.push_back("XDG_RUNTIME_DIR=" + (dir / "run").string());
    envs.push_back(std::string(CHILD_MARK) + "=1");
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : envs) envp.push_back(e.data());
    envp.push_back(nullptr);

    // The session's bus daemon and the keyring daemon are orphaned when their parents end: as their subreaper this
    // test reaps them itself instead of leaving zombies for init.
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    pid_t session = 0;
    int spawned = ::posix_spawnp(&session, "dbus-run-session", nullptr, nullptr, argv.data(), envp.data());
    int status = 0;
    if (spawned == 0) ::waitpid(session, &status, 0);

    // Whatever happened inside, the daemon must not outlive this test.
    std::ifstream pidIn(pidFile);
    pid_t daemon = 0;
    bool daemonStarted = static_cast<bool>(pidIn >> daemon) && daemon > 0;
    if (daemonStarted && !processGone(daemon)) ::kill(daemon, SIGTERM);
    for (int i = 0; i < 500 && daemonStarted && !processGone(daemon); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (daemonStarted && !processGone(daemon)) ::kill(daemon, SIGKILL);
    while (::waitpid(-1, nullptr, 0) > 0 || errno == EINTR) {
    }
    ::prctl(PR_SET_CHILD_SUBREAPER, 0);

    ASSERT_EQ(spawned, 0) << "dbus-run-session could not be started";
    ASSERT_TRUE(daemonStarted) << "the session script did not start the keyring daemon";
    EXPECT_TRUE(processGone(daemon));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the keyring checks inside the session failed (see their output above)";
}

// The checks that RealKeyringKeepsTheContract runs inside its session.
TEST(KeyringSecretStoreTest, InsideSession) {
    if (!std::getenv(CHILD_MARK)) GTEST_SKIP() << "runs only inside the session of RealKeyringKeepsTheContract";
    // The daemon registers on the bus a moment after it starts.
    std::unique_ptr<KeyringSecretStore> store;
    for (int i = 0; i < 500 && !store; ++i) {
        store = KeyringSecretStore::connect();
        if (!store) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(store) << "the keyring daemon never answered";
    checkContract(*store);

    ASSERT_TRUE(store->put("k_login_info", LOGIN));
    auto reopened = SecretStore::open(std::getenv("XDG_CONFIG_HOME"));
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->kind(), "keyring");
    EXPECT_EQ(reopened->get("k_login_info"), LOGIN);
    EXPECT_TRUE(reopened->remove("k_login_info"));
    EXPECT_FALSE(store->get("k_login_info"));
    // Nothing fell back to the file.
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / FileSecretStore::FILE_NAME));
}

}  // namespace
}  // namespace engine
