#pragma once
// Starts devserver for one test on free ports and stops it again, whatever the test's outcome:
//
//     test_support::DevServer server("ping.json");                  // from tools/devserver/scenarios/
//     RawSocket client("127.0.0.1", server.gamePort());
//     ...
//     auto lines = server.recordLines();                             // JSON lines of every frame received
//
// The process is ended by the destructor (SIGTERM, then SIGKILL) and dies with the test process if that dies
// first. Its port file, records and output live in a temporary folder that the destructor removes; the folder of
// a test process that died first is removed by the next helper that starts.
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

class DevServer {
  public:
    struct Options {
        std::string scenario;                // a name under tools/devserver/scenarios/, or a path; empty: none
        std::string fixtures;                // a name under tools/devserver/fixtures/, or a path; empty: none
        bool once = false;                   // devserver exits when the first connection's scenario ends
        std::vector<std::string> extraArgs;  // passed on as they are
    };

    explicit DevServer(Options options);
    // The common case: a scenario and optionally a fixture set.
    explicit DevServer(const std::string& scenario, const std::string& fixtures = {})
        : DevServer(makeOptions(scenario, fixtures)) {}
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    std::uint16_t gamePort() const { return game; }
    std::uint16_t httpPort() const { return http; }
    std::string webHost() const;  // "http://127.0.0.1:<port>"
    // The client's settings that point it at this devserver ("key=value", as --set takes them): the web and
    // content hosts, the game server and the ping target.
    std::vector<std::string> settingOverrides() const;
    bool hasIpv6() const { return ipv6; }
    pid_t pid() const { return child; }

    const std::string& recordPath() const { return record; }          // game-server frames and events
    const std::string& httpRecordPath() const { return httpRecord; }  // web requests
    std::vector<std::string> recordLines() const;
    // The record's lines that hold every one of `parts`.
    std::vector<std::string> recordLinesWith(const std::vector<std::string>& parts) const;
    std::vector<std::string> httpRecordLines() const;

    // Polls the record (every 2 ms, for at most `limitMs`) until `done` holds for its lines; returns whether it did.
    bool waitForRecord(const std::function<bool(const std::vector<std::string>&)>& done, int limitMs = 5000) const;
    bool waitForHttpRecord(const std::function<bool(const std::vector<std::string>&)>& done, int limitMs = 5000) const;

    // What devserver printed (standard output and error together).
    std::string output() const;

    // Waits for devserver to exit by itself (one-shot mode) and returns its exit status; -1 when it is still
    // running after `limitMs`.
    int waitExit(int limitMs = 10000);
    // Ends devserver now and returns its exit status.
    int stop();

    static std::string scenarioPath(const std::string& name);
    static std::string fixturesPath(const std::string& name);

  private:
    static Options makeOptions(const std::string& scenario, const std::string& fixtures) {
        Options o;
        o.scenario = scenario;
        o.fixtures = fixtures;
        return o;
    }

    std::string folder;
    std::string record;
    std::string httpRecord;
    pid_t child = -1;
    std::optional<int> exitStatus;
    std::uint16_t game = 0;
    std::uint16_t http = 0;
    bool ipv6 = false;
};

// Lines of a text file; an absent file has none.
std::vector<std::string> readLines(const std::string& path);

}  // namespace test_support
