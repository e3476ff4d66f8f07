#pragma once
// Runs a filter of this test binary again inside a private D-Bus session with a gnome-keyring daemon unlocked by
// a test password, with HOME and the XDG folders in a temporary folder, so the user's own keyring is never
// touched. The daemon outlives the session: its PID is recorded and it is ended by that PID.
#include <errno.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace test_support {

// Set in the environment of the run inside the session.
inline constexpr const char* INSIDE_KEYRING_SESSION = "FERRO_KEYRING_SESSION_CHILD";

inline bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= dirs.size();) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        if (::access((std::filesystem::path(dirs.substr(start, end - start)) / program).c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

inline bool keyringToolsPresent() {
    return onPath("dbus-run-session") && onPath("gnome-keyring-daemon");
}

inline bool processGone(pid_t pid) {
    if (::kill(pid, 0) != 0) return errno == ESRCH;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string field;
    for (int i = 0; i < 3 && stat >> field; ++i) {
    }
    return field == "Z";
}

// How the run inside the session went.
struct KeyringRun {
    bool started = false;        // dbus-run-session could be started
    bool daemonStarted = false;  // the session script started the keyring daemon
    bool daemonGone = false;     // and it did not outlive the run
    int status = -1;             // the exit status of the run inside (128 when it did not exit normally)
};

// Runs `gtestFilter` of this test binary inside the session; the daemon is ended by its PID whatever happens.
inline KeyringRun runInKeyringSession(const std::filesystem::path& home, const std::string& gtestFilter) {
    std::filesystem::create_directories(home / "run");
    std::filesystem::permissions(home / "run", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    const std::string pidFile = (home / "daemon.pid").string();
    const std::string script =
        "printf test-password | gnome-keyring-daemon --foreground --unlock --components=secrets >/dev/null 2>&1 &\n"
        "echo $! > \"$2\"\n"
        "\"$1\" --gtest_filter=\"$3\"\n"
        "rc=$?\n"
        "kill \"$(cat \"$2\")\" 2>/dev/null\n"
        "exit $rc\n";
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<std::string> args = {"dbus-run-session", "--", "sh", "-c", script, "sh", self, pidFile, gtestFilter};
    std::vector<std::string> envs;
    for (char** e = environ; *e; ++e) {
        std::string var = *e;
        for (const char* drop : {"HOME=", "XDG_", "DBUS_", "DISPLAY=", "WAYLAND_DISPLAY=", "GTEST_"})
            if (var.rfind(drop, 0) == 0) var.clear();
        if (!var.empty()) envs.push_back(var);
    }
    for (const char* xdg : {"DATA", "CONFIG", "CACHE"})
        envs.push_back("XDG_" + std::string(xdg) + "_HOME=" + (home / xdg).string());
    envs.push_back("HOME=" + home.string());
    envs.push_back("XDG_RUNTIME_DIR=" + (home / "run").string());
    envs.push_back(std::string(INSIDE_KEYRING_SESSION) + "=1");
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : envs) envp.push_back(e.data());
    envp.push_back(nullptr);

    // The bus and keyring daemons are orphaned when their parents end; as their subreaper this process reaps them.
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    KeyringRun run;
    pid_t session = 0;
    int status = 0;
    run.started = ::posix_spawnp(&session, "dbus-run-session", nullptr, nullptr, argv.data(), envp.data()) == 0;
    if (run.started) ::waitpid(session, &status, 0);

    std::ifstream pidIn(pidFile);
    pid_t daemon = 0;
    run.daemonStarted = static_cast<bool>(pidIn >> daemon) && daemon > 0;
    if (run.daemonStarted) {
        if (!processGone(daemon)) ::kill(daemon, SIGTERM);
        for (int i = 0; i < 500 && !processGone(daemon); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!processGone(daemon)) ::kill(daemon, SIGKILL);
        run.daemonGone = processGone(daemon);
    }
    // Reap what was orphaned to us (the bus daemon, the keyring daemon).
    while (::waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    ::prctl(PR_SET_CHILD_SUBREAPER, 0);
    if (run.started) run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    return run;
}

// The outer half of a keyring test: skips when the tools are missing, else runs `inner` inside the session and
// checks that it passed and left no daemon behind.
#define FERRO_RUN_IN_KEYRING_SESSION(inner)                                                                          \
    do {                                                                                                             \
        if (std::getenv(::test_support::INSIDE_KEYRING_SESSION)) GTEST_SKIP() << "already inside the session";       \
        if (!::test_support::keyringToolsPresent())                                                                  \
            GTEST_SKIP() << "dbus-run-session or gnome-keyring-daemon missing (scripts/install-deps installs them)"; \
        auto home = std::filesystem::temp_directory_path() / ("ferro-keyring-" + std::to_string(::getpid()));        \
        auto run = ::test_support::runInKeyringSession(home, inner);                                                 \
        std::filesystem::remove_all(home);                                                                           \
        ASSERT_TRUE(run.started) << "dbus-run-session could not be started";                                         \
        ASSERT_TRUE(run.daemonStarted) << "the session script did not start the keyring daemon";                     \
        EXPECT_TRUE(run.daemonGone) << "the keyring daemon outlived its test";                                       \
        EXPECT_EQ(run.status, 0) << "the checks inside the keyring session failed (see their output above)";         \
    } while (false)

}  // namespace test_support
