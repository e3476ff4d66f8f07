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
#include <condition_variable>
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

    // Writing in call order: `takeTicket` on the sending thread, in the order of the sends; `write` (or
    // `shutdown`) on any thread, which first waits until every earlier ticket has been served.
    uint64_t takeTicket();
    WriteResult write(uint64_t ticket, std::vector<uint8_t> frame, std::string* error);
    void shutdown(uint64_t ticket);

    // Closes at once, without waiting for pending writes (the object is going away).
    void close();

    const Wire::WireSerializer& serializer() const { return wire; }

private:
    explicit SocketLink(bool ipv6);

    struct ReceiveState;
    void receive(std::shared_ptr<ReceiveState> state);
    void onReceived(std::shared_ptr<ReceiveState> state, std::size_t n);
    void endConnection();
    void closeOnNetworkThread();
    void waitTurn(uint64_t ticket);
    void finishTurn();

    const bool ipv6;
    asio::ip::tcp::socket socket;
    asio::ip::tcp::resolver resolver;
    std::atomic<bool> connected{false};
    const Wire::WireSerializer wire;

    mutable std::mutex queueLock;
    std::deque<std::unique_ptr<Wire::ProtocolObject>> queue;

    std::mutex turnLock;
    std::condition_variable turnChanged;
    uint64_t nextTicket = 0;
    uint64_t serving = 0;
};
