#pragma once
// Programs the end-to-end tests start: each dies with the test process (even when no destructor runs), is ended
// by its PID when its owner goes (SIGTERM, then SIGKILL), and every wait has a deadline.
//
//     e2e::XServer x;                                   // Xvfb on a free display
//     e2e::Process client({FERRO_BIN_DIR "/ferro-club"}, x.environment(), folder / "client.log");
//     auto found = e2e::run({"xdotool", "search", "--name", "^Ferro Club$"}, x.environment());
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// The test process's environment with `set` (NAME=value) put over it and the names in `drop` left out.
std::vector<std::string> environmentWith(const std::vector<std::string>& set,
                                         const std::vector<std::string>& drop = {});

class Process {
  public:
    // argv[0] is looked up on PATH unless it holds a slash. Standard output and error go to `output`. With
    // `passFd` >= 0 that descriptor is handed to the program as it is (say, the write end of a pipe).
    Process(std::vector<std::string> argv, std::vector<std::string> environment, std::filesystem::path output,
            int passFd = -1);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t pid() const { return pid_; }
    bool started() const { return pid_ > 0; }
    // The exit status once it has ended (128 + signal when a signal ended it).
    std::optional<int> exited();
    // Waits up to `limitMs` for it to end by itself; -1 while it still runs.
    int waitExit(int limitMs);
    // SIGTERM, and SIGKILL when it has not ended after `graceMs`; its exit status.
    int stop(int graceMs = 3000);

  private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

struct RunResult {
    int status = -1;  // -1: it did not end before the deadline (and was killed)
    std::string output;
};

// Runs a program to its end, or kills it at the deadline.
RunResult run(const std::vector<std::string>& argv, const std::vector<std::string>& environment, int limitMs = 10000);

// Polls `done` every few milliseconds until it holds or `limitMs` passed; whether it held.
bool pollUntil(const std::function<bool()>& done, int limitMs);

// Xvfb on a display it picks itself (-displayfd), for the length of one test.
class XServer {
  public:
    explicit XServer(int width = 1280, int height = 800);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool ready() const { return !display_.empty(); }
    const std::string& display() const { return display_; }  // ":N"
    const std::string& error() const { return error_; }
    // The test's environment pointed at this display, without the desktop session's bus.
    std::vector<std::string> environment(const std::vector<std::string>& set = {}) const;
    pid_t pid() const { return server_ ? server_->pid() : -1; }

  private:
    std::filesystem::path folder_;
    std::optional<Process> server_;
    std::string display_;
    std::string error_;
};

// A picture read from a binary PPM (P6) file, as ImageMagick's `import` writes it.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // row by row
    std::uint32_t at(int x, int y) const;
    bool operator==(const Picture&) const = default;
};
std::optional<Picture> readPpm(const std::filesystem::path& path);
// Pixels that differ between two pictures of one size.
std::size_t differingPixels(const Picture& a, const Picture& b);
std::size_t distinctColours(const Picture& p);

}  // namespace e2e
