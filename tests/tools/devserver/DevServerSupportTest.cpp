// The test helper leaves no devserver behind: not when the test ends, and not when the test process dies.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/DevServer.h"
#include "support/RawSocket.h"

using test_support::DevServer;

namespace {

// Gone, or a zombie waiting for its new parent to reap it: either way it runs no more.
bool ended(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    auto close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && (line[close + 2] == 'Z' || line[close + 2] == 'X');
}

bool endsWithin(pid_t pid, int limitMs) {
    for (int waited = 0; waited < limitMs; waited += 2) {
        if (ended(pid)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return ended(pid);
}

TEST(DevServerSupport, TheDestructorEndsTheProcessAndRemovesItsFiles) {
    pid_t pid;
    std::string record;
    {
        DevServer server("ping.json");
        pid = server.pid();
        record = server.recordPath();
        test_support::RawSocket client("127.0.0.1", server.gamePort());
        client.send(test_support::hexBytes("00 00 00 09 07 00 00 00 01"));
        EXPECT_EQ(client.readFrame(), test_support::hexBytes("00 00 00 09 07 00 00 00 01"));
        EXPECT_TRUE(std::filesystem::exists(record));
    }
    EXPECT_TRUE(ended(pid));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(record).parent_path()));
}

TEST(DevServerSupport, DevServerDiesWithATestProcessThatDiesFirst) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t test = fork();
    ASSERT_GE(test, 0);
    if (test == 0) {
        // A test process killed mid-test: no destructor runs.
        close(fds[0]);
        auto* server = new DevServer("ping.json");
        pid_t pid = server->pid();
        std::string folder = std::filesystem::path(server->recordPath()).parent_path().string();
        if (write(fds[1], &pid, sizeof pid) != sizeof pid) _exit(1);
        if (write(fds[1], folder.data(), folder.size()) != ssize_t(folder.size())) _exit(1);
        _exit(0);
    }
    close(fds[1]);
    pid_t devserver = 0;
    ASSERT_EQ(read(fds[0], &devserver, sizeof devserver), ssize_t(sizeof devserver));
    std::string folder;
    char buffer[512];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) folder.append(buffer, std::size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(test, &status, 0);
    EXPECT_TRUE(endsWithin(devserver, 3000));
    if (!ended(devserver)) kill(devserver, SIGKILL);
    // The files of the helper that never ran its destructor.
    ASSERT_NE(folder.find("devserver-test-"), std::string::npos);
    std::error_code ignored;  // another test's helper may have removed it first
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace
