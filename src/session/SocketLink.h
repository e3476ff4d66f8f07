#pragma once
// One TCP connection to the game server as the threads see it. The socket lives on the network thread: connect,
// the receive loop, writes and the close all run there. Received frames are decoded on that thread and appended
// to the received-packet queue; frames to send are written whole and in the order their tickets were taken,
// whatever threads the writers run on.
//
// The receive side holds a peer to limits (ReceiveLimits): a frame must arrive whole within a time limit of its
// first byte, and the queue may hold only so many packets and bytes. A peer past either is a faulty connection:
// it is logged and closed like one the server ended. A frame's block grows as its bytes arrive, so a frame that
// announces 16 MiB and stops holds what has arrived, not what it announced.
//
// The link sends nothing of its own: whether a quiet connection is still there is judged by its owner from what
// arrived (traffic()), against the server's own pings. A dead link ends through the socket: its errors, and the
// OS keep-alive, which asks the peer's TCP at intervals and fails the socket when no answer comes.
//
// A link is shared: the connection object on the main thread, the network thread's pending operations and every
// worker that still has a frame to write each hold it, so none of them outlives the socket it uses.
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "protocol/ProtocolObject.h"
#include "protocol/WireSerializer.h"
#include "session/LinkTraffic.h"

class SocketLink : public std::enable_shared_from_this<SocketLink> {
  public:
    enum class WriteResult { Written, NotConnected, SocketError };

    struct ReceiveLimits {
        // How long a frame may take to arrive whole, from its first byte, however its bytes trickle in; 0: no limit.
        std::chrono::milliseconds frameTime{30'000};
        // What the received-packet queue may hold: packets, and their bytes counted by frame LENGTH.
        std::size_t queuedPackets = 10'000;
        std::size_t queuedBytes = std::size_t(64) << 20;
        // Which packets are relayed chat lines (of the table or the service channel): they wait in turn with the
        // rest but are not counted by the limits above (a burst of chat must not end the connection), and one that
        // comes while `queuedChat` of them wait is dropped, so the table's own messages never wait behind more
        // than that. A burst's drops are logged once: until the chat waiting has all been taken. Called on the
        // network thread.
        std::function<bool(const Wire::ProtocolObject&)> isChat;
        std::size_t queuedChat = 32;
    };
    // The OS keep-alive of every connection: its TCP asks the peer's after a minute without traffic, then every
    // ten seconds, and fails the socket when six questions go unanswered (a dead link ends within two minutes).
    // These are TCP's own segments, not packets of the game protocol.
    static constexpr int KEEP_ALIVE_IDLE_SECONDS = 60;
    static constexpr int KEEP_ALIVE_INTERVAL_SECONDS = 10;
    static constexpr int KEEP_ALIVE_PROBES = 6;

    static std::shared_ptr<SocketLink> create(bool ipv6);

    // Connects to host:port and starts the receive loop; blocks the caller until the attempt has ended or
    // `limit` has passed, in which case the attempt is abandoned and the socket closed. True when connected.
    // A connection still open is closed first, so the attempt always makes a fresh one.
    bool connect(const std::string& host, uint16_t port, std::chrono::milliseconds limit, ReceiveLimits receive);
    bool connect(const std::string& host, uint16_t port, std::chrono::milliseconds limit);  // the default limits
    bool isConnected() const { return connected.load(); }
    // A frame has been arriving for longer than its time limit: the connection is being closed, or is about to.
    bool receiveStalled() const;
    // The bytes held for the frame being received.
    std::size_t receiving() const { return receivingBytes.load(); }
    // What has arrived so far. Any thread; each count is read on its own.
    LinkTraffic traffic() const { return {connectionCount.load(), bytesReceived.load(), pingsReceived.load()}; }
    // Whether the socket asks the OS to keep the link alive, as connect set it (false while closed). Blocks until
    // the network thread has looked.
    bool keepsAlive();

    // Received-packet queue; each call holds the queue's lock for that call only.
    std::unique_ptr<Wire::ProtocolObject> take();
    std::size_t queued() const;
    void clearQueue();

    // Writing in call order: `takeTicket` on the sending thread, in the order of the sends; then `write` or
    // `shutdown` with that ticket on any thread. The network thread writes the frames strictly in ticket order,
    // each whole, gathering frames that are ready together into one write; `write` returns once its own frame
    // has been written or dropped. A ticket that will never be used must be given back with `abandon`.
    uint64_t takeTicket();
    WriteResult write(uint64_t ticket, std::vector<uint8_t> frame, std::string* error);
    void shutdown(uint64_t ticket);
    void abandon(uint64_t ticket);

    // Closes at once, without waiting for pending writes (the object is going away).
    void close();

    const Wire::WireSerializer& serializer() const { return wire; }

  private:
    explicit SocketLink(bool ipv6);

    struct ReceiveState;
    struct Outgoing;
    struct Queued {
        std::unique_ptr<Wire::ProtocolObject> packet;
        std::size_t bytes;  // 0 for a chat line: chat counts apart
        bool chat = false;
    };
    void startReceiving(const ReceiveLimits& limits);
    void receive(std::shared_ptr<ReceiveState> state);
    void onReceived(std::shared_ptr<ReceiveState> state, std::size_t n);
    void append(std::vector<uint8_t> frame);
    void appendChat(std::unique_ptr<Wire::ProtocolObject> packet);
    void frameStarted(const std::shared_ptr<ReceiveState>& state);
    void armDeadline(std::shared_ptr<ReceiveState> state, std::chrono::steady_clock::time_point due);
    void keepAlive();
    void closeOnNetworkThread();
    std::shared_ptr<Outgoing> submit(uint64_t ticket, std::shared_ptr<Outgoing> entry);
    void drainWrites();

    const bool ipv6;
    asio::ip::tcp::socket socket;
    asio::ip::tcp::resolver resolver;
    std::atomic<bool> connected{false};
    const Wire::WireSerializer wire;

    // Network thread: the receive record of the current connection (none while closed) and the frame-time timer,
    // of which at most one wait is pending.
    std::shared_ptr<ReceiveState> incoming;
    asio::steady_timer deadline;
    bool deadlineArmed = false;
    // When the first byte of the frame being received arrived (steady clock; 0: no frame under way) and how long
    // a frame may take: read by receiveStalled on any thread.
    std::atomic<std::chrono::steady_clock::rep> frameSince{0};
    std::atomic<std::chrono::steady_clock::rep> frameTime{0};
    std::atomic<std::size_t> receivingBytes{0};
    std::function<bool(const Wire::ProtocolObject&)> isChat;
    // Written on the network thread only.
    std::atomic<std::uint64_t> connectionCount{0};
    std::atomic<std::uint64_t> bytesReceived{0};
    std::atomic<std::uint64_t> pingsReceived{0};

    mutable std::mutex queueLock;
    std::deque<Queued> queue;
    std::size_t queueBytes = 0;
    std::size_t chatQueued = 0;
    // Chat lines dropped since the chat waiting was last all taken: one log line a burst.
    std::size_t chatDropped = 0;
    ReceiveLimits queueLimits;

    // Entries handed in by the writers, by ticket, until the network thread takes them in order.
    std::mutex writeLock;
    std::map<uint64_t, std::shared_ptr<Outgoing>> ready;
    uint64_t nextTicket = 0;
    uint64_t nextToWrite = 0;
    bool draining = false;
};
