/*
 * Runs devserver as a child process for one test and reads back what it wrote. The constructor
 * makes a temporary folder, forks, executes the program with file paths inside that folder, and
 * waits for the port file, which carries the chosen ports back. Record queries reread their files
 * from disk, so they show what has been written so far. The constructor, waitExit and stop share
 * one stored exit status: whichever reaps the child fills it in, because a child can be reaped
 * only once.
 */
#include "DevServer.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace test_support {

namespace fs = std::filesystem;

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A bare name such as "ping.json" with folder "scenarios" becomes
// FERRO_SOURCE_DIR/tools/devserver/scenarios/ping.json. A name holding a slash, such as
// "./ping.json", is taken as a path and returned unchanged, as is an empty one.
std::string underOrPath(const std::string& name, const char* folder) {
    if (name.empty() || name.find('/') != std::string::npos) return name;
    return std::string(FERRO_SOURCE_DIR) + "/tools/devserver/" + folder + "/" + name;
}

// The condition is tested before the clock, so it runs at least once even with a limit of 0.
bool pollUntil(const std::function<bool()>& done, int limitMs) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Folders of helpers whose test process died before their destructor ran: each names its owner in "owner".
void removeOrphanFolders() {
    // Other test processes sweep at the same time: every step tolerates entries that vanish under it.
    std::error_code ec;
    for (fs::directory_iterator it(fs::temp_directory_path(), ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().rfind("devserver-test-", 0) != 0) continue;
        std::ifstream in(it->path() / "owner");
        pid_t owner = 0;
        // A folder with no readable owner is kept: another process may have just made it and not
        // yet written its PID.
        if (!(in >> owner) || owner <= 0) continue;
        std::error_code ignored;
        // Signal 0 delivers nothing and only asks whether the process exists. Any error but ESRCH,
        // such as EPERM for another user's process, means it may be alive, so its folder stays.
        if (kill(owner, 0) != 0 && errno == ESRCH) fs::remove_all(it->path(), ignored);
    }
}

}  // namespace

std::vector<std::string> readLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    // A last line without a newline is still returned; empty lines are dropped.
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

std::string DevServer::scenarioPath(const std::string& name) {
    return underOrPath(name, "scenarios");
}

std::string DevServer::fixturesPath(const std::string& name) {
    return underOrPath(name, "fixtures");
}

DevServer::DevServer(Options options) {
    removeOrphanFolders();
    std::string pattern = (fs::temp_directory_path() / "devserver-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so afterwards the pattern holds the real folder
    // name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    folder = pattern;
    record = folder + "/record.jsonl";
    httpRecord = folder + "/http.jsonl";
    std::string portFile = folder + "/ports.json";
    std::string log = folder + "/output.txt";
    std::ofstream(folder + "/owner") << getpid() << "\n";

    std::vector<std::string> args{std::string(FERRO_TOOLS_DIR) + "/devserver",
                                  "--port",
                                  "0",
                                  "--http-port",
                                  "0",
                                  "--port-file",
                                  portFile,
                                  "--record",
                                  record,
                                  "--http-record",
                                  httpRecord};
    if (!options.scenario.empty()) args.insert(args.end(), {"--scenario", scenarioPath(options.scenario)});
    if (!options.fixtures.empty()) args.insert(args.end(), {"--fixtures", fixturesPath(options.fixtures)});
    if (options.once) args.push_back("--once");
    args.insert(args.end(), options.extraArgs.begin(), options.extraArgs.end());

    pid_t parent = getpid();
    child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        // Dies with the test, even when the test is killed and no destructor runs.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl took effect, no death signal would ever come; a changed
        // parent PID reveals that case.
        if (getppid() != parent) _exit(127);
        FILE* out = std::freopen(log.c_str(), "w", stdout);
        // Both streams share one open file and its offset, so neither overwrites the other's text.
        if (out) dup2(fileno(stdout), STDERR_FILENO);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and buffered output copied
        // from the test process; the parent sees status 127.
        _exit(127);
    }

    // An early exit also ends the wait, so a failed start is reported at once instead of after ten
    // seconds.
    bool ready = pollUntil(
        [&] {
            int status = 0;
            // With WNOHANG, waitpid gives 0 while the child runs. Death by a signal is stored as
            // 128 plus its number, so SIGKILL (9) becomes 137.
            if (!exitStatus && waitpid(child, &status, WNOHANG) == child)
                exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return exitStatus || fs::exists(portFile);
        },
        10000);
    // No destructor runs when a constructor throws, so the child and folder are cleaned up here.
    // The output is read first because it lives in that folder.
    if (!ready || exitStatus) {
        std::string why = output();
        stop();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        throw std::runtime_error("devserver did not start: " + why);
    }
    std::string ports = readAll(portFile);
    std::smatch m;
    // A port that is not found in the file stays 0.
    if (std::regex_search(ports, m, std::regex("\"game_port\":(\\d+)"))) game = std::uint16_t(std::stoi(m[1]));
    if (std::regex_search(ports, m, std::regex("\"http_port\":(\\d+)"))) http = std::uint16_t(std::stoi(m[1]));
    ipv6 = ports.find("\"ipv6\":true") != std::string::npos;
}

DevServer::~DevServer() {
    // The child must be gone before its folder is removed, or it could still be writing there.
    stop();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

std::string DevServer::webHost() const {
    return "http://127.0.0.1:" + std::to_string(http);
}

std::vector<std::string> DevServer::settingOverrides() const {
    std::string port = std::to_string(game);
    return {"web_host=" + webHost(), "content_host=" + webHost(), "game_host=127.0.0.1", "game_port=" + port,
            "ping_address=127.0.0.1:" + port};
}

std::vector<std::string> DevServer::recordLines() const {
    return readLines(record);
}

std::vector<std::string> DevServer::recordLinesWith(const std::vector<std::string>& parts) const {
    std::vector<std::string> found;
    for (const auto& line : recordLines()) {
        bool all = true;
        // Parts may occur in any order within the line, and an empty list matches every line.
        for (const auto& part : parts) all = all && line.find(part) != std::string::npos;
        if (all) found.push_back(line);
    }
    return found;
}

std::vector<std::string> DevServer::httpRecordLines() const {
    return readLines(httpRecord);
}

bool DevServer::waitForRecord(const std::function<bool(const std::vector<std::string>&)>& done, int limitMs) const {
    // Each poll passes the whole record from its start, not just the new lines, so the condition
    // needs no memory of earlier calls.
    return pollUntil([&] { return done(recordLines()); }, limitMs);
}

bool DevServer::waitForHttpRecord(const std::function<bool(const std::vector<std::string>&)>& done, int limitMs) const {
    return pollUntil([&] { return done(httpRecordLines()); }, limitMs);
}

std::string DevServer::output() const {
    return readAll(folder + "/output.txt");
}

int DevServer::waitExit(int limitMs) {
    // The child may already have been reaped, and waiting for it again would fail.
    if (exitStatus) return *exitStatus;
    pollUntil(
        [&] {
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child)
                exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return exitStatus.has_value();
        },
        limitMs);
    // Stored statuses are never negative, so -1 can only mean the time ran out; stop relies on
    // this.
    return exitStatus.value_or(-1);
}

int DevServer::stop() {
    // Without a child the PID is -1, and kill would take that as every process it may signal.
    if (child <= 0) return -1;
    if (!exitStatus) {
        kill(child, SIGTERM);
        if (waitExit(3000) < 0) {
            kill(child, SIGKILL);
            int status = 0;
            // SIGKILL cannot be caught, so this wait needs no limit; it reaps the child so that no
            // zombie is left.
            waitpid(child, &status, 0);
            exitStatus = 128 + SIGKILL;
        }
    }
    return *exitStatus;
}

}  // namespace test_support
