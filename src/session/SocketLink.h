#pragma once
// One TCP connection to the game server as the threads see it. The socket lives on the network thread: connect,
// the receive loop, writes and the close all run there. Received frames are decoded on that thread and appended
// to the received-packet queue; frames to send are written whole and in the order their tickets were taken,
// whatever threads the writers run on.
//
// A link is shared: the connection object on the main thread, the network thread's pending operations and every
// worker that still has a frame to write each hold it, so none of them outlives the socket it uses.
#include <asio/ip/tcp.hpp>
#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "protocol/ProtocolObject.h"
#include "protocol/WirePacketInfo.h"
#include "protocol/WireSerializer.h"

class SocketLink : public std::enable_shared_from_this<SocketLink> {
public:
    enum class WriteResult { Written, NotConnected, SocketError };

    static std::shared_ptr<SocketLink> create(bool ipv6);

    // Connects to host:port and starts the receive loop; blocks the caller until the attempt has ended or
    // `limit` has passed, in which case the attempt is abandoned and the socket closed. True when connected.
    bool connect(const std::string& host, uint16_t port, std::chrono::milliseconds limit);
    bool isConnected() const { return connected.load(); }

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
    void receive(std::shared_ptr<ReceiveState> state);
    void onReceived(std::shared_ptr<ReceiveState> state, std::size_t n);
    void closeOnNetworkThread();
    std::shared_ptr<Outgoing> submit(uint64_t ticket, std::shared_ptr<Outgoing> entry);
    void drainWrites();

    const bool ipv6;
    asio::ip::tcp::socket socket;
    asio::ip::tcp::resolver resolver;
    std::atomic<bool> connected{false};
    const Wire::WireSerializer wire;

    mutable std::mutex queueLock;
    std::deque<std::unique_ptr<Wire::ProtocolObject>> queue;

    // Entries handed in by the writers, by ticket, until the network thread takes them in order.
    std::mutex writeLock;
    std::map<uint64_t, std::shared_ptr<Outgoing>> ready;
    uint64_t nextTicket = 0;
    uint64_t nextToWrite = 0;
    bool draining = false;
};
