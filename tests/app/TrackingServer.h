/*
 * Runs a child process and turns its standard output into JSON messages that a test can wait for.
 * The constructor connects the output to a pipe, and a reader thread appends what arrives to
 * `lines` under the mutex and wakes the waiters. The constructor then blocks in waitFor until the
 * server reports its port, so url() is useful once the object is built. The destructor ends the
 * process before it joins the reader, because the reader stops only at the end of the pipe.
 */
#pragma once
// Starts tests/app/tracking_server.js (a real Socket.IO server) with node on an ephemeral loopback port, reads the
// lines it writes, and ends it by its PID.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <rapidjson/document.h>

extern char** environ;

namespace apptest {

class TrackingServer {
  public:
    TrackingServer(const std::string& enginePath, const std::string& ns) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // In the child, standard output becomes the write end of the pipe, and the read end is
        // closed because only the parent reads.
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::string script = std::string(FERRO_SOURCE_DIR) + "/tests/app/tracking_server.js";
        // `argv` holds pointers into these strings, so `args` must stay alive and unchanged until
        // the spawn has returned. The list ends with a null pointer, as the call requires.
        std::vector<std::string> args = {"node", script, FERRO_TEST_PEERS_DIR, enginePath, ns};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        started = ::posix_spawnp(&pid, "node", &actions, nullptr, argv.data(), environ) == 0;
        // The parent then closes its own copy of the write end; if it stayed open, the reader
        // would never see the end of the pipe, even after the child had gone.
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (!started) {
            ::close(fds[0]);
            return;
        }
        // The descriptor is copied into the thread because `fds` ends with the constructor. From
        // here on the thread owns it and closes it through the stream.
        reader = std::thread([this, fd = fds[0]] {
            FILE* in = ::fdopen(fd, "r");
            char buffer[65536];
            while (in && std::fgets(buffer, sizeof buffer, in)) {
                std::lock_guard lock(mutex);
                lines.emplace_back(buffer);
                changed.notify_all();
            }
            if (in) std::fclose(in);
        });
        auto listening = waitFor([](const rapidjson::Document& d) { return type(d) == "listening"; });
        if (listening) port = (*listening)["port"].GetInt();
    }

    ~TrackingServer() {
        if (started) {
            // Asked to end, then made to if it has not within a second.
            ::kill(pid, SIGTERM);
            bool ended = false;
            for (int i = 0; i < 1000 && !ended; ++i) {
                // With WNOHANG the call returns 0 while the child still runs and its PID once it
                // has ended and been collected, so the loop polls about once a millisecond.
                ended = ::waitpid(pid, nullptr, WNOHANG) == pid;
                if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            if (!ended) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
            }
        }
        // There is no thread to join when the pipe or the spawn failed.
        if (reader.joinable()) reader.join();
    }

    // Gives an empty string for anything but an object with a text "type", so a matcher can call
    // it on whatever JSON the server writes.
    static std::string type(const rapidjson::Document& d) {
        return d.IsObject() && d.HasMember("type") && d["type"].IsString() ? d["type"].GetString() : "";
    }

    // The first line from `from` on that matches, parsed; none when the server wrote none within the limit (a
    // failure guard: a healthy server answers in milliseconds).
    std::optional<rapidjson::Document> waitFor(const std::function<bool(const rapidjson::Document&)>& match,
                                               std::size_t* from = nullptr) {
        std::unique_lock lock(mutex);
        std::size_t next = from ? *from : 0;
        std::optional<rapidjson::Document> found;
        // `next` lives outside the predicate, so a wake-up goes on with the lines not yet looked
        // at. Lines that are not JSON are skipped. `match` runs with the mutex held and must not
        // call waitFor on the same server.
        changed.wait_for(lock, std::chrono::milliseconds(5000), [&] {
            for (; next < lines.size(); ++next) {
                rapidjson::Document d;
                d.Parse(lines[next].c_str());
                if (!d.HasParseError() && match(d)) {
                    found.emplace(std::move(d));
                    ++next;
                    return true;
                }
            }
            return false;
        });
        // The caller's position moves past the match: one at index 3 leaves 4, so the next call
        // finds a later line. After a timeout it stands behind all the lines examined.
        if (from) *from = next;
        return found;
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    // Tells that the process was spawned, not that it listens; `port` stays 0 when no "listening"
    // line came in time.
    bool started = false;
    int port = 0;

  private:
    pid_t pid = 0;
    std::thread reader;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> lines;
};

}  // namespace apptest
