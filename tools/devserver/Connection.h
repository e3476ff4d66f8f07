#pragma once
// One game-server connection: a reader thread that takes the frames off the socket and records them as they
// arrive, and a script thread that plays the scenario's steps and gives the built-in answers. The built-ins run on
// the script thread so that they keep the order of the steps: a ping that arrives after a "hang" is not answered.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include <asio/ip/tcp.hpp>

#include "FrameCodec.h"
#include "Recorder.h"
#include "Scenario.h"
#include "Wallets.h"

namespace devserver {

struct ScriptResult {
    int connection = 0;
    bool passed = false;
    std::string error;  // "demo.json: step 3: timed out after 5000 ms waiting for expect service evt=selectG"
};

class Connection {
  public:
    using Done = std::function<void(const ScriptResult&)>;

    Connection(int id, asio::ip::tcp::socket socket, const Scenario& scenario, const FrameCodec& codec,
               Recorder& record, Wallets& wallets, Done done);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void start();
    void stop();  // shuts the socket down and joins both threads

    // A received LENGTH above this ends the connection before anything is allocated.
    static constexpr std::uint32_t MAX_FRAME = 16u << 20;

  private:
    struct Received {
        DecodedFrame frame;
        bool closed = false;   // the end of the stream, after every frame
        bool handled = false;  // the built-ins have seen it
    };

    void readLoop();
    void scriptLoop();
    bool runSteps(const Script& script);  // true when the steps ended in a hang
    bool readExact(std::uint8_t* into, std::size_t size);
    void writeBytes(const std::uint8_t* data, std::size_t size);
    void sendStep(const Step& step);
    void expectStep(const Step& step);
    void demoTableStep(const Step& step);
    void demoLobbyStep(const Step& step);
    // Plays a demo table or lobby (Connection.cpp) until it is done or the client goes.
    template <class Peer>
    void serve(Peer& peer);
    // Writes a whole frame (recorded when the scenario records what is sent); false once the client has gone.
    bool sendFrame(const Bytes& frame);
    void recordSent(const Bytes& frame);
    bool answerWith(const Answer& answer, const DecodedFrame& request);
    const Script& stepsOfChosenGame(const Step& step);
    std::string mismatch(const Step& step, const DecodedFrame& frame) const;
    bool nextReceived(Received& out, const Step& step);
    void noteSentPings(const Bytes& frame);
    void handleBuiltins(Received& r);
    void handlePending();
    void idle(bool answering);
    void answerPing(const DecodedFrame& frame);
    void answerBuiltin(const DecodedFrame& frame);  // a ping, or a service message the scenario's answers name
    void closeSocket(const char* by);
    void event(const char* name, const std::string& key = {}, const std::string& value = {});

    const int id;  // the n-th connection accepted, from 1
    bool ipv6 = false;
    asio::ip::tcp::socket socket;
    const Scenario& scenario;
    const FrameCodec& codec;
    Recorder& record;
    Wallets& wallets;
    Done done;

    std::mutex queueLock;
    std::condition_variable queueChanged;
    std::deque<Received> queue;
    bool ended = false;  // the reader saw the stream end
    bool stopping = false;

    std::mutex writeLock;
    std::multiset<std::int32_t> pingsAwaitingAnswer;
    std::atomic<bool> socketClosed{false};

    int chosenGame = 0;                     // the "gameid" of the client's last "selectG"; the script thread's alone
    std::optional<RouletteWheel> roulette;  // the scenario's wheel, made with the first request it answers
    // The account whose wallet the answers pay and take from; a demo lobby names it. The script thread's alone.
    std::string account = DemoLobbyConfig().user;
    bool inLobby = false;  // a demo lobby runs: the roulette stakes the wallet's gold
    // The frame the script thread is answering, for the record of what it sends: the one a demo table or lobby
    // takes, the one the built-ins answer, or the one the last expect step matched.
    std::string answering;

    std::chrono::steady_clock::time_point deadline;  // of the expect step under way
    std::thread reader;
    std::thread player;
};

}  // namespace devserver
