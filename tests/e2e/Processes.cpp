/*
 * Starts child programs with fork and exec, collects their output and exit status, and reads and
 * compares PPM pictures. Process and run both go through spawn: Process sends output to a file and
 * leaves the child running, while run drains a pipe and reaps the child before it returns. XServer
 * owns a Process and learns its display number over an inherited pipe, so its environment is
 * usable only once that number has arrived. The picture functions share no state with the process
 * code.
 */
#include "e2e/Processes.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace e2e {

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// Exit code 2 gives 2, and death by SIGKILL (9) gives 128 + 9 = 137. The result is never negative,
// which leaves -1 free to mean "no status".
int statusOf(int raw) {
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + (WIFSIGNALED(raw) ? WTERMSIG(raw) : 0);
}

std::string nameOf(const std::string& var) {
    return var.substr(0, var.find('='));
}

// `pointers` points into the buffers of `strings`, so neither may change once built. It is filled
// before the fork because allocating memory in the child is not async-signal-safe.
struct CArgs {
    std::vector<std::string> strings;
    std::vector<char*> pointers;
    explicit CArgs(std::vector<std::string> s) : strings(std::move(s)) {
        for (auto& a : strings) pointers.push_back(a.data());
        pointers.push_back(nullptr);
    }
};

// Forks a child that dies with this process and runs argv with its output on `outFd`. Only async-signal-safe
// calls between fork and exec.
pid_t spawn(const CArgs& argv, const CArgs& env, int outFd, int passFd) {
    pid_t parent = getpid();
    pid_t child = fork();
    if (child != 0) return child;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died before prctl took effect, no death signal would come; the changed parent
    // PID reveals that.
    if (getppid() != parent) _exit(127);
    int devnull = open("/dev/null", O_RDONLY);
    if (devnull >= 0) dup2(devnull, STDIN_FILENO);
    // The descriptors dup2 makes are not close-on-exec, so output survives the exec although outFd
    // itself is closed by it.
    dup2(outFd, STDOUT_FILENO);
    dup2(outFd, STDERR_FILENO);
    // Clears close-on-exec in the child's copy only; the parent's descriptor keeps the flag and
    // does not leak into other programs.
    if (passFd >= 0) fcntl(passFd, F_SETFD, 0);
    // The test's own signal mask and dispositions are not the program's.
    sigset_t none;
    // A signal mask survives exec: with SIGTERM left blocked, stop() would have to wait out its
    // grace period and use SIGKILL.
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    const char* program = argv.pointers[0];
    if (std::strchr(program, '/')) {
        execve(program, argv.pointers.data(), env.pointers.data());
    } else {
        // The search uses the PATH of the test process, not the one in `env`.
        execvpe(program, argv.pointers.data(), env.pointers.data());
    }
    // Reached only when exec failed. _exit skips the exit handlers and stdio buffers copied from
    // the test process; the parent just sees status 127.
    _exit(127);
}

}  // namespace

// Names in `set` are removed from the inherited variables before the new values are appended, so
// no stale duplicate can win. With HOME=/root inherited, setting HOME=/tmp/x leaves only the
// latter. A name in both lists keeps its `set` value.
std::vector<std::string> environmentWith(const std::vector<std::string>& set, const std::vector<std::string>& drop) {
    std::set<std::string> replaced(drop.begin(), drop.end());
    for (const auto& var : set) replaced.insert(nameOf(var));
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e)
        if (!replaced.count(nameOf(*e))) out.emplace_back(*e);
    out.insert(out.end(), set.begin(), set.end());
    return out;
}

// `done` is tried before the clock is read, so even a limit of 0 gives it one chance; run() relies
// on this.
bool pollUntil(const std::function<bool()>& done, int limitMs) {
    auto until = Clock::now() + std::chrono::milliseconds(limitMs);
    while (!done()) {
        if (Clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// A failed fork shows as started() being false, but a failed exec does not: that child counts as
// started and ends with 127.
Process::Process(std::vector<std::string> argv, std::vector<std::string> environment, fs::path output, int passFd) {
    CArgs args(std::move(argv));
    CArgs env(std::move(environment));
    int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0) throw std::runtime_error("cannot write " + output.string());
    pid_ = spawn(args, env, out, passFd);
    close(out);
}

Process::~Process() {
    stop();
}

std::optional<int> Process::exited() {
    // The status is kept because a child can be reaped only once; afterwards its PID may belong to
    // another process.
    if (!status_ && pid_ > 0) {
        int raw = 0;
        if (waitpid(pid_, &raw, WNOHANG) == pid_) status_ = statusOf(raw);
    }
    return status_;
}

int Process::waitExit(int limitMs) {
    pollUntil([&] { return exited().has_value(); }, limitMs);
    return status_.value_or(-1);
}

// Calling it again is harmless: once a status is stored no signal is sent, and the same value
// comes back.
int Process::stop(int graceMs) {
    if (pid_ <= 0) return -1;
    if (!exited()) {
        kill(pid_, SIGTERM);
        if (waitExit(graceMs) < 0) {
            kill(pid_, SIGKILL);
            int raw = 0;
            // This wait can block without a limit because SIGKILL cannot be caught or ignored.
            waitpid(pid_, &raw, 0);
            status_ = statusOf(raw);
        }
    }
    return *status_;
}

RunResult run(const std::vector<std::string>& argv, const std::vector<std::string>& environment, int limitMs) {
    RunResult result;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return result;
    CArgs args(argv);
    CArgs env(environment);
    pid_t child = spawn(args, env, fds[1], -1);
    // While the parent held a write end, read would never report end of file and the loop would
    // run to the deadline.
    close(fds[1]);
    auto until = Clock::now() + std::chrono::milliseconds(limitMs);
    auto leftMs = [&] {
        return static_cast<int>(std::max<long long>(
            0, std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count()));
    };
    // Its output until it closes it (normally by ending) or the deadline.
    for (int left = leftMs(); left > 0; left = leftMs()) {
        // Output is drained before the child is waited for, since a child writing to a full pipe
        // would block and never end.
        pollfd p{fds[0], POLLIN, 0};
        int ready = ::poll(&p, 1, left);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char buffer[4096];
        ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        result.output.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    if (child <= 0) return result;
    int raw = 0;
    // The child may close its output and still run, so it gets what remains of the same deadline.
    // If it is killed, status stays -1 but the output read so far is returned.
    if (!pollUntil([&] { return waitpid(child, &raw, WNOHANG) == child; }, leftMs())) {
        kill(child, SIGKILL);
        waitpid(child, &raw, 0);
        return result;
    }
    result.status = statusOf(raw);
    return result;
}

XServer::XServer(int width, int height) {
    std::string pattern = (fs::temp_directory_path() / "ferro-xvfb-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        error_ = "no temporary folder";
        return;
    }
    folder_ = pattern;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        error_ = "no pipe";
        return;
    }
    // -displayfd: Xvfb takes the first free display and writes its number once it accepts clients.
    server_.emplace(
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                 std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp"},
        environmentWith({}), folder_ / "xvfb.log", fds[1]);
    // With this copy closed, an Xvfb that dies early ends the read at once instead of after ten
    // seconds.
    close(fds[1]);
    std::string number;
    auto until = Clock::now() + std::chrono::seconds(10);
    // The number may arrive in pieces, so only the newline marks it complete: "9" then "9\n"
    // becomes display ":99".
    while (number.find('\n') == std::string::npos) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        pollfd p{fds[0], POLLIN, 0};
        if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) break;
        char c[32];
        ssize_t n = read(fds[0], c, sizeof c);
        if (n <= 0) break;
        number.append(c, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    while (!number.empty() && !std::isdigit(static_cast<unsigned char>(number.back()))) number.pop_back();
    if (number.empty()) {
        // The log is read into the error now because the destructor deletes the folder.
        std::ifstream log(folder_ / "xvfb.log");
        error_ = "Xvfb named no display: " + std::string(std::istreambuf_iterator<char>(log), {});
        return;
    }
    display_ = ":" + number;
}

XServer::~XServer() {
    server_.reset();  // SIGTERM: Xvfb removes its lock file and socket
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

std::vector<std::string> XServer::environment(const std::vector<std::string>& set) const {
    std::vector<std::string> vars{"DISPLAY=" + display_};
    vars.insert(vars.end(), set.begin(), set.end());
    // The drop list applies to inherited values only; a caller can still pass, say,
    // SDL_VIDEODRIVER in `set`.
    return environmentWith(vars, {"WAYLAND_DISPLAY", "XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS", "SDL_VIDEODRIVER"});
}

// Packs a pixel as 0xRRGGBB. In a picture 4 wide, (1, 2) starts at byte (2 * 4 + 1) * 3 = 27.
// There is no range check, so x and y must lie inside the picture.
std::uint32_t Picture::at(int x, int y) const {
    std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return (std::uint32_t(rgb[i]) << 16) | (std::uint32_t(rgb[i + 1]) << 8) | rgb[i + 2];
}

std::optional<Picture> readPpm(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    if (!(in >> magic) || magic != "P6") return std::nullopt;
    int fields[3];
    for (int& f : fields) {
        // Comments run from '#' to the end of the line.
        while (in >> std::ws && in.peek() == '#') in.ignore(1 << 20, '\n');
        if (!(in >> f) || f <= 0) return std::nullopt;
    }
    // A maximum of 255 means one byte per sample, which the size below assumes. Sides stop at
    // 16384, so a bad header cannot ask for more than 805306368 bytes.
    if (fields[2] != 255 || fields[0] > 1 << 14 || fields[1] > 1 << 14) return std::nullopt;
    in.get();  // the one blank before the pixels
    Picture p;
    p.width = fields[0], p.height = fields[1];
    p.rgb.resize(static_cast<std::size_t>(p.width) * p.height * 3);
    if (!in.read(reinterpret_cast<char*>(p.rgb.data()), static_cast<std::streamsize>(p.rgb.size())))
        return std::nullopt;
    return p;
}

std::size_t differingPixels(const Picture& a, const Picture& b) {
    // Pictures of different sizes count as wholly different: a 10x10 `a` against a 20x20 `b` gives
    // 100.
    if (a.width != b.width || a.height != b.height) return static_cast<std::size_t>(a.width) * a.height;
    std::size_t n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.at(x, y) != b.at(x, y)) ++n;
    return n;
}

std::size_t distinctColours(const Picture& p) {
    std::set<std::uint32_t> seen;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) seen.insert(p.at(x, y));
    return seen.size();
}

}  // namespace e2e
