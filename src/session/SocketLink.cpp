#include "session/SocketLink.h"

#include <asio/connect.hpp>
#include <asio/post.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>
#include <future>
#include <system_error>

#include "app/Debug.h"
#include "session/NetworkThread.h"

using asio::ip::tcp;

namespace {

// The receive record of one frame plus how much of its header has arrived.
struct Receive {
    WireTest::WirePacketInfo info;
    int headerBytes = 0;
};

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

struct SocketLink::ReceiveState : Receive {};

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
    auto& info = state->info;
    asio::mutable_buffer into =
        info.state == WireTest::WirePacketInfo::STATE::header
            ? asio::buffer(info.headerBuffer.data() + state->headerBytes,
                           WireTest::WirePacketInfo::HEADER_SIZE - state->headerBytes)
            : asio::buffer(info.packetBuffer.data() + (info.packetLength - info.bytesLeft), info.bytesLeft);
    socket.async_read_some(into, [self, state](const std::error_code& ec, std::size_t n) {
        if (ec || n == 0) {
            if (ec != asio::error::operation_aborted) {
                Debug::LogException(std::system_error(ec ? ec : asio::error::eof, "receive"));
            }
            return self->endConnection();
        }
        self->onReceived(state, n);
    });
}

void SocketLink::onReceived(std::shared_ptr<ReceiveState> state, std::size_t n) {
    auto& info = state->info;
    try {
        if (info.state == WireTest::WirePacketInfo::STATE::header) {
            state->headerBytes += static_cast<int>(n);
            if (state->headerBytes < WireTest::WirePacketInfo::HEADER_SIZE) return receive(state);
            info.readHeader();
            info.state = WireTest::WirePacketInfo::STATE::packet;
        } else {
            info.bytesLeft -= static_cast<int32_t>(n);
        }
        if (info.bytesLeft > 0) return receive(state);
        auto packet = wire.unpack(info.packetBuffer);
        {
            std::lock_guard lock(queueLock);
            queue.push_back(std::move(packet));
        }
    } catch (const std::exception& failure) {
        Debug::LogException(failure);
        return endConnection();
    }
    receive(std::make_shared<ReceiveState>());
}

void SocketLink::endConnection() { closeOnNetworkThread(); }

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
    std::lock_guard lock(turnLock);
    return nextTicket++;
}

void SocketLink::waitTurn(uint64_t ticket) {
    std::unique_lock lock(turnLock);
    turnChanged.wait(lock, [&] { return serving == ticket; });
}

void SocketLink::finishTurn() {
    {
        std::lock_guard lock(turnLock);
        ++serving;
    }
    turnChanged.notify_all();
}

SocketLink::WriteResult SocketLink::write(uint64_t ticket, std::vector<uint8_t> frame, std::string* error) {
    waitTurn(ticket);
    if (!connected) {
        finishTurn();
        return WriteResult::NotConnected;
    }
    auto bytes = std::make_shared<std::vector<uint8_t>>(std::move(frame));
    std::promise<std::error_code> written;
    auto result = written.get_future();
    auto self = shared_from_this();
    asio::post(NetworkThread::context(), [self, bytes, &written] {
        asio::async_write(self->socket, asio::buffer(*bytes), [self, bytes, &written](const std::error_code& ec,
                                                                                     std::size_t) {
            // A connection that failed to send is dead: closing it ends the receive loop and any write still
            // pending, so later frames are dropped instead of waiting on a socket that will not take them.
            if (ec) self->closeOnNetworkThread();
            written.set_value(ec);
        });
    });
    std::error_code ec = result.get();
    finishTurn();
    if (!ec) return WriteResult::Written;
    if (error) *error = ec.message();
    return WriteResult::SocketError;
}

void SocketLink::shutdown(uint64_t ticket) {
    waitTurn(ticket);
    std::promise<void> closed;
    auto self = shared_from_this();
    asio::post(NetworkThread::context(), [self, &closed] {
        if (self->socket.is_open()) {
            std::error_code ignored;
            self->socket.shutdown(tcp::socket::shutdown_both, ignored);
        }
        self->closeOnNetworkThread();
        closed.set_value();
    });
    closed.get_future().wait();
    finishTurn();
}

void SocketLink::close() {
    auto self = shared_from_this();
    asio::post(NetworkThread::context(), [self] { self->closeOnNetworkThread(); });
}
