#include "session/SocketLink.h"

#include <asio/connect.hpp>
#include <asio/post.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>
#include <condition_variable>
#include <future>
#include <system_error>

#include "base/Debug.h"
#include "session/NetworkThread.h"

using asio::ip::tcp;

namespace {

// What the caller of connect and the network thread share about one attempt.
struct Attempt {
    std::mutex lock;
    std::condition_variable ended;
    bool done = false;
    bool ok = false;
    bool abandoned = false;
};

// Endpoints of the socket's own address family; an IPv4 address on an IPv6 socket goes as a v4-mapped address.
std::vector<tcp::endpoint> endpointsFor(bool ipv6, const tcp::resolver::results_type& results) {
    std::vector<tcp::endpoint> same, mapped;
    for (const auto& entry : results) {
        const auto& endpoint = entry.endpoint();
        if (endpoint.address().is_v6() == ipv6) {
            same.push_back(endpoint);
        } else if (ipv6) {
            mapped.emplace_back(asio::ip::make_address_v6(asio::ip::v4_mapped, endpoint.address().to_v4()),
                                endpoint.port());
        }
    }
    same.insert(same.end(), mapped.begin(), mapped.end());
    return same;
}

}  // namespace

// The receive record of the frame being read, how much of its header has arrived, and the bytes of the last
// receive. One receive takes whatever the socket has (up to the staging size), so a burst of small frames costs
// a few reads rather than two per frame; each frame is still copied into one block of exactly its LENGTH.
struct SocketLink::ReceiveState {
    static constexpr std::size_t STAGING = 64 * 1024;
    WireTest::WirePacketInfo info;
    int headerBytes = 0;
    std::vector<uint8_t> staging = std::vector<uint8_t>(STAGING);
};

struct SocketLink::Outgoing {
    enum class Kind { Frame, Shutdown, Skip };
    Kind kind = Kind::Frame;
    std::vector<uint8_t> frame;
    std::promise<std::pair<WriteResult, std::string>> done;

    void finish(WriteResult result, std::string error = {}) { done.set_value({result, std::move(error)}); }
};

std::shared_ptr<SocketLink> SocketLink::create(bool ipv6) { return std::shared_ptr<SocketLink>(new SocketLink(ipv6)); }

SocketLink::SocketLink(bool ipv6)
    : ipv6(ipv6), socket(NetworkThread::context()), resolver(NetworkThread::context()) {}

bool SocketLink::connect(const std::string& host, uint16_t port, std::chrono::milliseconds limit) {
    auto attempt = std::make_shared<Attempt>();
    auto self = shared_from_this();
    auto finish = [self, attempt](bool ok) {
        std::lock_guard lock(attempt->lock);
        if (ok && attempt->abandoned) {
            self->closeOnNetworkThread();
            ok = false;
        }
        if (ok) {
            self->connected = true;
            self->receive(std::make_shared<ReceiveState>());
        }
        attempt->ok = ok;
        attempt->done = true;
        attempt->ended.notify_all();
    };
    asio::post(NetworkThread::context(), [self, host, port, finish] {
        self->resolver.async_resolve(
            host, std::to_string(port), [self, finish](const std::error_code& ec, tcp::resolver::results_type results) {
                if (ec) {
                    Debug::LogException(std::system_error(ec, "resolve"));
                    return finish(false);
                }
                auto endpoints = endpointsFor(self->ipv6, results);
                if (endpoints.empty()) {
                    Debug::LogException(std::system_error(asio::error::address_family_not_supported, "connect"));
                    return finish(false);
                }
                asio::async_connect(self->socket, endpoints,
                                    [self, finish](const std::error_code& ec, const tcp::endpoint&) {
                                        if (ec) Debug::LogException(std::system_error(ec, "connect"));
                                        finish(!ec);
                                    });
            });
    });
    std::unique_lock lock(attempt->lock);
    if (!attempt->ended.wait_for(lock, limit, [&] { return attempt->done; })) {
        attempt->abandoned = true;
        Debug::LogWarning("connect time limit passed");
        asio::post(NetworkThread::context(), [self] { self->closeOnNetworkThread(); });
        return false;
    }
    return attempt->ok;
}

void SocketLink::receive(std::shared_ptr<ReceiveState> state) {
    auto self = shared_from_this();
    socket.async_read_some(asio::buffer(state->staging), [self, state](const std::error_code& ec, std::size_t n) {
        if (ec || n == 0) {
            if (ec != asio::error::operation_aborted) {
                Debug::LogException(std::system_error(ec ? ec : asio::error::eof, "receive"));
            }
            return self->closeOnNetworkThread();
        }
        self->onReceived(state, n);
    });
}

void SocketLink::onReceived(std::shared_ptr<ReceiveState> state, std::size_t n) {
    using STATE = WireTest::WirePacketInfo::STATE;
    const uint8_t* bytes = state->staging.data();
    std::size_t at = 0;
    try {
        while (at < n) {
            auto& info = state->info;
            if (info.state == STATE::header) {
                std::size_t take = std::min<std::size_t>(WireTest::WirePacketInfo::HEADER_SIZE - state->headerBytes, n - at);
                std::copy_n(bytes + at, take, info.headerBuffer.data() + state->headerBytes);
                state->headerBytes += static_cast<int>(take);
                at += take;
                if (state->headerBytes < WireTest::WirePacketInfo::HEADER_SIZE) break;
                info.readHeader();
                info.state = STATE::packet;
            } else {
                std::size_t take = std::min<std::size_t>(static_cast<std::size_t>(info.bytesLeft), n - at);
                std::copy_n(bytes + at, take, info.packetBuffer.data() + (info.packetLength - info.bytesLeft));
                info.bytesLeft -= static_cast<int32_t>(take);
                at += take;
            }
            if (info.state == STATE::packet && info.bytesLeft == 0) {
                auto packet = wire.unpack(info.packetBuffer);
                {
                    std::lock_guard lock(queueLock);
                    queue.push_back(std::move(packet));
                }
                state->info = WireTest::WirePacketInfo();
                state->headerBytes = 0;
            }
        }
    } catch (const std::exception& failure) {
        Debug::LogException(failure);
        return closeOnNetworkThread();
    }
    receive(std::move(state));
}

void SocketLink::closeOnNetworkThread() {
    connected = false;
    std::error_code ignored;
    resolver.cancel();
    if (socket.is_open()) socket.close(ignored);
}

std::unique_ptr<Wire::ProtocolObject> SocketLink::take() {
    std::lock_guard lock(queueLock);
    if (queue.empty()) return nullptr;
    auto packet = std::move(queue.front());
    queue.pop_front();
    return packet;
}

std::size_t SocketLink::queued() const {
    std::lock_guard lock(queueLock);
    return queue.size();
}

void SocketLink::clearQueue() {
    std::lock_guard lock(queueLock);
    queue.clear();
}

uint64_t SocketLink::takeTicket() {
    std::lock_guard lock(writeLock);
    return nextTicket++;
}

std::shared_ptr<SocketLink::Outgoing> SocketLink::submit(uint64_t ticket, std::shared_ptr<Outgoing> entry) {
    std::lock_guard lock(writeLock);
    ready.emplace(ticket, entry);
    if (!draining && ready.begin()->first == nextToWrite) {
        draining = true;
        asio::post(NetworkThread::context(), [self = shared_from_this()] { self->drainWrites(); });
    }
    return entry;
}

// On the network thread: takes the entries that are next in ticket order and carries them out, one write at a
// time. Frames that are ready together go out in one gathered write; a shutdown waits for every frame before it.
void SocketLink::drainWrites() {
    constexpr std::size_t BATCH = 64;
    for (;;) {
        std::vector<std::shared_ptr<Outgoing>> batch;
        {
            std::lock_guard lock(writeLock);
            while (!ready.empty() && ready.begin()->first == nextToWrite && batch.size() < BATCH) {
                auto entry = ready.begin()->second;
                if (entry->kind != Outgoing::Kind::Frame && !batch.empty()) break;
                ready.erase(ready.begin());
                ++nextToWrite;
                batch.push_back(entry);
                if (entry->kind != Outgoing::Kind::Frame) break;
            }
            if (batch.empty()) {
                draining = false;
                return;
            }
        }
        auto& first = *batch.front();
        if (first.kind == Outgoing::Kind::Skip) {
            first.finish(WriteResult::NotConnected);
            continue;
        }
        if (first.kind == Outgoing::Kind::Shutdown) {
            if (socket.is_open()) {
                std::error_code ignored;
                socket.shutdown(tcp::socket::shutdown_both, ignored);
            }
            closeOnNetworkThread();
            first.finish(WriteResult::Written);
            continue;
        }
        if (!connected || !socket.is_open()) {
            for (auto& entry : batch) entry->finish(WriteResult::NotConnected);
            continue;
        }
        std::vector<asio::const_buffer> buffers;
        for (auto& entry : batch) buffers.push_back(asio::buffer(entry->frame));
        asio::async_write(socket, buffers, [self = shared_from_this(), batch](const std::error_code& ec, std::size_t) {
            // A connection that failed to send is dead: closing it ends the receive loop and every later
            // write, so later frames are dropped instead of waiting on a socket that will not take them.
            if (ec) self->closeOnNetworkThread();
            for (auto& entry : batch) {
                entry->finish(ec ? WriteResult::SocketError : WriteResult::Written, ec ? ec.message() : "");
            }
            self->drainWrites();
        });
        return;
    }
}

SocketLink::WriteResult SocketLink::write(uint64_t ticket, std::vector<uint8_t> frame, std::string* error) {
    auto entry = std::make_shared<Outgoing>();
    entry->frame = std::move(frame);
    auto result = entry->done.get_future();
    submit(ticket, entry);
    auto [outcome, text] = result.get();
    if (error) *error = text;
    return outcome;
}

void SocketLink::shutdown(uint64_t ticket) {
    auto entry = std::make_shared<Outgoing>();
    entry->kind = Outgoing::Kind::Shutdown;
    auto result = entry->done.get_future();
    submit(ticket, entry);
    result.wait();
}

void SocketLink::abandon(uint64_t ticket) {
    auto entry = std::make_shared<Outgoing>();
    entry->kind = Outgoing::Kind::Skip;
    submit(ticket, entry);
}

void SocketLink::close() {
    auto self = shared_from_this();
    asio::post(NetworkThread::context(), [self] { self->closeOnNetworkThread(); });
}
