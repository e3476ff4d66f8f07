// devserver: a local game server and web-service host that plays scripted scenarios, for tests and demos.
#include <pthread.h>
#include <signal.h>

#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <thread>

#include <CLI/CLI.hpp>

#include "FrameCodec.h"
#include "GameServer.h"
#include "Recorder.h"
#include "RouteRules.h"
#include "Scenario.h"
#include "Wallets.h"
#include "WebHost.h"

namespace {

// The command line's values, with the defaults that hold when an option is left out. An empty
// scenario, fixtures or portFile means that the step which uses it is skipped.
struct Options {
    std::string scenario;
    unsigned short port = 4123;
    unsigned short httpPort = 0;
    std::string fixtures;
    std::string record;
    std::string httpRecord;
    std::string portFile;
    bool once = false;
    bool hideSecrets = false;
    bool quickTables = false;
    bool recordSent = false;
    // Optional, so that a seed of 0 can be told from no seed at all.
    std::optional<std::uint32_t> seed;
};

// Written under another name and renamed, so that a reader never sees half of it.
void writePortFile(const std::string& path, unsigned short game, unsigned short http, bool ipv6) {
    // In the same folder as the target, which keeps the rename within one file system.
    std::string tmp = path + ".tmp";
    {
        // The inner block closes the stream, and so writes out its buffer, before the file gets
        // its final name.
        std::ofstream out(tmp, std::ios::trunc);
        out << "{\"game_port\":" << game << ",\"http_port\":" << http << ",\"ipv6\":" << (ipv6 ? "true" : "false")
            << "}\n";
        if (!out) throw std::runtime_error(tmp + ": cannot write");
    }
    std::filesystem::rename(tmp, path);
}

// The first connection's result, for one-shot mode.
struct Outcome {
    // Guards `first` and `signalled`, which the result callback and the signal thread set while
    // main waits on `changed`.
    std::mutex lock;
    std::condition_variable changed;
    std::optional<devserver::ScriptResult> first;
    bool signalled = false;
};

}  // namespace

int main(int argc, char** argv) {
    Options o;
    CLI::App app{"devserver: a local game server and web-service host that plays scripted scenarios"};
    app.add_option("--scenario", o.scenario, "scenario file (JSON); without one, connections only get the built-ins");
    app.add_option("--port", o.port, "game-server port on 127.0.0.1 and ::1 (0: a free port)")->capture_default_str();
    app.add_option("--http-port", o.httpPort, "web host port on 127.0.0.1 (0: a free port)")->capture_default_str();
    app.add_option("--fixtures", o.fixtures, "folder served by the web host (routes.json in it holds route rules)");
    app.add_option("--record", o.record, "JSON lines of every frame received and every connection event");
    app.add_option("--http-record", o.httpRecord, "JSON lines of every web request");
    app.add_option("--port-file", o.portFile, "written once listening: {\"game_port\":N,\"http_port\":M,...}");
    app.add_flag("--hide-secrets", o.hideSecrets,
                 "record sign-in passwords, the sign-in constant and a card page's PIN and serial as (hidden)");
    app.add_option("--seed", o.seed, "the demo tables' shuffle seed (before a step's own; without either, the time)");
    app.add_flag("--quick-tables", o.quickTables,
                 "the demo tables without waits: bots answer at once, no time limit on a turn, the first deal at once "
                 "(for tests that drive the client on a clock of their own)");
    app.add_flag("--record-sent", o.recordSent,
                 "record every frame sent too (\"event\": \"sent\", with the request it answers)");
    app.add_flag("--once", o.once, "exit when the first connection's scenario ends: 0 passed, 1 failed");
    // The macro returns from main by itself on --help or on arguments it cannot parse.
    CLI11_PARSE(app, argc, argv);

    // Signals are taken by one thread with sigwait, so every other thread must leave them blocked.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // A new thread inherits its creator's mask, so this has to come before any thread is made. One
    // that had SIGTERM unblocked could receive it in place of sigwait, and the default action ends
    // the process.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    devserver::FrameCodec codec;
    devserver::Scenario scenario;
    devserver::RouteRules routes;
    // A bad scenario or fixture folder ends the program with 2 before any port is opened, which
    // keeps it apart from the 1 of a failed scenario.
    try {
        if (!o.scenario.empty()) scenario = devserver::loadScenario(o.scenario, codec);
        // Set after the load, because assigning the loaded scenario replaces the whole object.
        scenario.seed = o.seed;
        scenario.quickTables = o.quickTables;
        scenario.recordSent = o.recordSent;
        if (scenario.routes) routes.add(*scenario.routes, scenario.file);
        if (!o.fixtures.empty()) {
            if (!std::filesystem::is_directory(o.fixtures)) throw std::runtime_error(o.fixtures + ": not a folder");
            routes.loadFixtureRoutes(o.fixtures);
        }
    } catch (const std::exception& e) {
        std::cerr << "devserver: " << e.what() << "\n";
        return 2;
    }

    // Declared outside the try block so that it outlives the servers, whose callback refers to it.
    Outcome outcome;
    try {
        // The recorders and the wallets stand ahead of the servers that are given them: locals are
        // destroyed in reverse order, so the servers go first.
        devserver::Recorder gameRecord(o.record);
        devserver::Recorder webRecord(o.httpRecord);
        gameRecord.hideSecrets(o.hideSecrets);
        webRecord.hideSecrets(o.hideSecrets);
        devserver::Wallets wallets;
        devserver::GameServer game(scenario, codec, gameRecord, wallets, [&](const devserver::ScriptResult& r) {
            if (!r.passed) std::cerr << "devserver: connection " << r.connection << ": " << r.error << "\n";
            std::lock_guard<std::mutex> guard(outcome.lock);
            // Later connections still report their errors above, but only the first result counts
            // for --once.
            if (!outcome.first) outcome.first = r;
            outcome.changed.notify_all();
        });
        devserver::WebHost web(o.fixtures, routes, webRecord, wallets);

        // The order matters: with port 0 the real number is known only once the game server has
        // started, and the web host needs it in its variables before it begins to answer. The port
        // file comes after both, so whoever reads it finds them listening.
        unsigned short gamePort = game.start(o.port);
        web.setVariables({{"game_host", "127.0.0.1"}, {"game_port", std::to_string(gamePort)}});
        unsigned short httpPort = web.start(o.httpPort);
        if (!o.portFile.empty()) writePortFile(o.portFile, gamePort, httpPort, game.hasIpv6());
        std::cout << "devserver: game 127.0.0.1:" << gamePort
                  << (game.hasIpv6() ? " and [::1]:" + std::to_string(gamePort) : "")
                  << ", web http://127.0.0.1:" << httpPort << std::endl;

        // Ends in one of two ways: on a signal from outside, or on the one main sends it below.
        std::thread signalWaiter([&] {
            int sig = 0;
            sigwait(&signals, &sig);
            std::lock_guard<std::mutex> guard(outcome.lock);
            outcome.signalled = true;
            outcome.changed.notify_all();
        });
        int status = 0;
        {
            std::unique_lock<std::mutex> guard(outcome.lock);
            // The condition is tested before the first sleep too, so a result that came in earlier
            // is not missed. Without --once only a signal ends the wait.
            outcome.changed.wait(guard, [&] { return outcome.signalled || (o.once && outcome.first); });
            // A signal that comes before any result leaves the status at 0.
            if (o.once && outcome.first) status = outcome.first->passed ? 0 : 1;
            // When the scenario's end broke the wait, the signal thread still sits in sigwait and
            // join would hang, so it is woken with a SIGTERM of its own. It then needs the lock to
            // set `signalled`, which is why the block ends before the join.
            if (!outcome.signalled) pthread_kill(signalWaiter.native_handle(), SIGTERM);
        }
        signalWaiter.join();
        game.stop();
        web.stop();
        return status;
    } catch (const std::exception& e) {
        std::cerr << "devserver: " << e.what() << "\n";
        return 2;
    }
}
