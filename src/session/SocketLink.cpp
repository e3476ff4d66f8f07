#include "session/SocketLink.h"

#include <fmt/format.h>
#include <asio/connect.hpp>
#include <asio/post.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>

#include <algorithm>
#include <array>
#include <cerrno>
#include <condition_variable>
#include <future>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include "base/Debug.h"
#include "engine/MainThread.h"
#include "protocol/FrameLength.h"
#include "protocol/PacketInputStream.h"
#include "protocol/packets/SessionPackets.h"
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

// The receive record of one connection: the frame being read as far as it has arrived, and the bytes of the last
// receive. One receive takes whatever the socket has (up to the staging size), so a burst of small frames costs a
// few reads rather than two per frame. A frame's block is made once its header is whole, holding what has arrived,
// and grows with what arrives, never past the frame's LENGTH.
struct SocketLink::ReceiveState {
    static constexpr std::size_t STAGING = 64 * 1024;
    static constexpr std::size_t HEADER = Wire::FRAME_HEADER_SIZE;

    explicit ReceiveState(std::chrono::milliseconds frameTime) : frameTime(frameTime) {}

    const std::chrono::milliseconds frameTime;
    std::array<uint8_t, HEADER> header{};
    std::size_t headerBytes = 0;
    std::size_t length = 0;      // the frame's LENGTH once its header is whole, else 0
    std::vector<uint8_t> frame;  // once the header is whole: the header and the payload so far
    std::vector<uint8_t> staging = std::vector<uint8_t>(STAGING);

    std::size_t arrived() const { return length ? frame.size() : headerBytes; }
    std::size_t held() const { return length ? frame.capacity() : headerBytes; }
};

struct SocketLink::Outgoing {
    enum class Kind { Frame, Shutdown, Skip };
    Kind kind = Kind::Frame;
    std::vector<uint8_t> frame;
    std::promise<std::pair<WriteResult, std::string>> done;

    void finish(WriteResult result, std::string error = {}) { done.set_value({result, std::move(error)}); }
};

std::shared_ptr<SocketLink> SocketLink::create(bool ipv6) {
    return std::shared_ptr<SocketLink>(new SocketLink(ipv6));
}

SocketLink::SocketLink(bool ipv6)
    : ipv6(ipv6),
      socket(NetworkThread::context()),
      resolver(NetworkThread::context()),
      deadline(NetworkThread::context()) {}

bool SocketLink::connect(const std::string& host, uint16_t port, std::chrono::milliseconds limit) {
    return connect(host, port, limit, ReceiveLimits{});
}

bool SocketLink::connect(const std::string& host, uint16_t port, std::chrono::milliseconds limit,
                         ReceiveLimits receive) {
    auto attempt = std::make_shared<Attempt>();
    auto self = shared_from_this();
    auto finish = [self, attempt, receive](bool ok) {
        std::lock_guard lock(attempt->lock);
        if (ok && attempt->abandoned) {
            self->closeOnNetworkThread();
            ok = false;
        }
        if (ok) self->startReceiving(receive);
        attempt->ok = ok;
        attempt->done = true;
        attempt->ended.notify_all();
    };
    asio::post(NetworkThread::context(), [self, host, port, finish] {
        if (self->socket.is_open()) self->closeOnNetworkThread();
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

void SocketLink::startReceiving(const ReceiveLimits& limits) {
    {
        std::lock_guard lock(queueLock);
        queueLimits = limits;
        chatDropped = 0;
        chatQueued = 0;
    }
    isChat = limits.isChat;
    frameTime = std::chrono::duration_cast<std::chrono::steady_clock::duration>(limits.frameTime).count();
    incoming = std::make_shared<ReceiveState>(limits.frameTime);
    keepAlive();
    connectionCount.fetch_add(1);
    connected = true;
    engine::MainThread::wake();
    receive(incoming);
}

void SocketLink::receive(std::shared_ptr<ReceiveState> state) {
    auto self = shared_from_this();
    socket.async_read_some(asio::buffer(state->staging), [self, state](const std::error_code& ec, std::size_t n) {
        if (self->incoming != state) return;  // a read of a connection closed since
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
    constexpr std::size_t HEADER = ReceiveState::HEADER;
    ReceiveState& in = *state;
    const uint8_t* bytes = in.staging.data();
    std::size_t at = 0;
    bytesReceived.fetch_add(n);
    try {
        while (at < n) {
            if (in.arrived() == 0) frameStarted(state);
            if (!in.length) {
                std::size_t take = std::min(HEADER - in.headerBytes, n - at);
                std::copy_n(bytes + at, take, in.header.begin() + static_cast<std::ptrdiff_t>(in.headerBytes));
                in.headerBytes += take;
                at += take;
                if (in.headerBytes < HEADER) break;
                int32_t length = Wire::PacketInputStream(in.header).loadInt();
                Wire::checkFrameLength(length);  // before anything is allocated for it
                in.length = static_cast<std::size_t>(length);
                in.frame.reserve(std::min(in.length, HEADER + (n - at)));
                in.frame.assign(in.header.begin(), in.header.end());
            } else {
                std::size_t take = std::min(in.length - in.frame.size(), n - at);
                if (in.frame.capacity() < in.frame.size() + take) {
                    // Doubling keeps the copies few while the block stays within twice what has arrived.
                    in.frame.reserve(std::min(in.length, std::max(in.frame.size() + take, 2 * in.frame.capacity())));
                }
                in.frame.insert(in.frame.end(), bytes + at, bytes + at + take);
                at += take;
            }
            if (in.length && in.frame.size() == in.length) {
                std::vector<uint8_t> frame = std::move(in.frame);
                in.frame = {};
                in.length = 0;
                in.headerBytes = 0;
                frameSince = 0;
                append(std::move(frame));
            }
        }
    } catch (const std::exception& failure) {
        Debug::LogException(failure);
        return closeOnNetworkThread();
    }
    receivingBytes = in.held();
    // The main thread may be asleep on a still screen: what came (packets, or bytes that show the link lives)
    // wakes it.
    engine::MainThread::wake();
    receive(std::move(state));
}

// Network thread. A peer that sends faster than the main thread takes one packet per step would otherwise grow
// the queue without end: past its limits the connection is a protocol fault.
void SocketLink::append(std::vector<uint8_t> frame) {
    auto packet = wire.unpack(frame);
    if (dynamic_cast<const game::io::protocol::PingPacket*>(packet.get())) pingsReceived.fetch_add(1);
    if (isChat && isChat(*packet)) return appendChat(std::move(packet));
    {
        std::lock_guard lock(queueLock);
        const std::size_t packets = queue.size() - chatQueued;
        if (packets >= queueLimits.queuedPackets || queueBytes + frame.size() > queueLimits.queuedBytes) {
            throw std::runtime_error(fmt::format(
                "received-packet queue full: {} packets of {} bytes wait, a frame of {} bytes came (limits: {} "
                "packets, {} bytes)",
                packets, queueBytes, frame.size(), queueLimits.queuedPackets, queueLimits.queuedBytes));
        }
    }
    std::lock_guard lock(queueLock);
    queue.push_back({std::move(packet), frame.size()});
    queueBytes += frame.size();
}

// Network thread. Chat relayed faster than the screens show it: the lines that find room are shown in turn, the
// rest of the burst is dropped. A burst lasts while chat waits: a flood that goes on while the main thread takes
// a line now and then is still one burst.
void SocketLink::appendChat(std::unique_ptr<Wire::ProtocolObject> packet) {
    std::lock_guard lock(queueLock);
    if (chatQueued >= queueLimits.queuedChat) {
        if (chatDropped++ == 0)
            Debug::LogWarning(fmt::format(
                "relayed chat comes faster than it is shown: {} lines wait; dropping the lines that come until "
                "they have been shown",
                chatQueued));
        return;
    }
    ++chatQueued;
    queue.push_back({std::move(packet), 0, true});
}

void SocketLink::frameStarted(const std::shared_ptr<ReceiveState>& state) {
    auto now = std::chrono::steady_clock::now();
    frameSince = std::max<std::chrono::steady_clock::rep>(1, now.time_since_epoch().count());
    if (!deadlineArmed && state->frameTime.count() > 0) armDeadline(state, now + state->frameTime);
}

// One wait at a time: when it ends, the frame under way (if any) is checked against its own start, and the wait
// is set again for that frame's limit. A frame that is still not whole at its limit ends the connection.
void SocketLink::armDeadline(std::shared_ptr<ReceiveState> state, std::chrono::steady_clock::time_point due) {
    deadlineArmed = true;
    deadline.expires_at(due);
    deadline.async_wait([self = shared_from_this(), state](const std::error_code& ec) {
        if (self->incoming != state) return;  // the wait of a connection closed since
        self->deadlineArmed = false;
        const auto since = self->frameSince.load();
        if (ec || since == 0) return;  // no frame under way: the next one sets the wait again
        const auto due =
            std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(since)) + state->frameTime;
        if (std::chrono::steady_clock::now() < due) return self->armDeadline(state, due);
        const std::string what =
            state->length
                ? fmt::format("{} of the {} bytes of a frame", state->arrived(), state->length)
                : fmt::format("{} of the {} header bytes of a frame", state->headerBytes, ReceiveState::HEADER);
        Debug::LogWarning(fmt::format("receive time limit passed: {} arrived in {} s; closing the connection", what,
                                      state->frameTime.count() / 1000.0));
        self->closeOnNetworkThread();
    });
}

// Network thread, on a connected socket. A socket that refuses an option keeps the OS defaults; that is logged.
void SocketLink::keepAlive() {
    std::error_code ec;
    socket.set_option(asio::socket_base::keep_alive(true), ec);
#if defined(TCP_KEEPIDLE) && defined(TCP_KEEPINTVL) && defined(TCP_KEEPCNT)
    const auto handle = socket.native_handle();
    for (auto [option, value] :
         {std::pair{TCP_KEEPIDLE, KEEP_ALIVE_IDLE_SECONDS}, std::pair{TCP_KEEPINTVL, KEEP_ALIVE_INTERVAL_SECONDS},
          std::pair{TCP_KEEPCNT, KEEP_ALIVE_PROBES}}) {
        if (!ec && ::setsockopt(handle, IPPROTO_TCP, option, &value, sizeof value) != 0)
            ec = std::error_code(errno, std::system_category());
    }
#endif
    if (ec) Debug::LogWarning("the connection's keep-alive could not be set: " + ec.message());
}

bool SocketLink::keepsAlive() {
    std::promise<bool> answer;
    auto asked = answer.get_future();
    asio::post(NetworkThread::context(), [self = shared_from_this(), &answer] {
        asio::socket_base::keep_alive option;
        std::error_code ec;
        if (self->socket.is_open()) self->socket.get_option(option, ec);
        answer.set_value(self->socket.is_open() && !ec && option.value());
    });
    return asked.get();
}

bool SocketLink::receiveStalled() const {
    const auto since = frameSince.load();
    const auto limit = frameTime.load();
    if (since == 0 || limit <= 0 || !connected) return false;
    return std::chrono::steady_clock::now().time_since_epoch().count() - since > limit;
}

void SocketLink::closeOnNetworkThread() {
    connected = false;
    engine::MainThread::wake();  // the watchdog notices
    incoming.reset();
    deadlineArmed = false;
    deadline.cancel();
    frameSince = 0;
    receivingBytes = 0;
    std::error_code ignored;
    resolver.cancel();
    if (socket.is_open()) socket.close(ignored);
}

std::unique_ptr<Wire::ProtocolObject> SocketLink::take() {
    std::lock_guard lock(queueLock);
    if (queue.empty()) return nullptr;
    auto packet = std::move(queue.front().packet);
    queueBytes -= queue.front().bytes;
    if (queue.front().chat && --chatQueued == 0) chatDropped = 0;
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
    queueBytes = 0;
    chatQueued = 0;
    chatDropped = 0;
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
