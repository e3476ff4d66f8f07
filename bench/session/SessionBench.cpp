// The connection's hot paths on loopback: decoding and queueing a burst of frames, the time from a send to the
// server's receipt, and what one worker thread per frame costs against one writer for the same burst.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "base/Debug.h"
#include "json/JSONNode.h"
#include "protocol/WireSerializer.h"
#include "protocol/packets/SessionPackets.h"
#include "session/SThread.h"
#include "session/ServerClient.h"
#include "session/SocketLink.h"

namespace proto = game::io::protocol;

namespace {

// A loopback peer on a free port: accepts one connection, then either writes a prepared burst when asked or
// counts the bytes it reads.
class Peer {
  public:
    // The address keeps port 0, so the system picks a free one and `getsockname` reads it back.
    // The thread starts last, once the listener and `port` are set; a client may connect before
    // `accept` runs, since the listening socket queues it.
    Peer() {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener, 4);
        socklen_t size = sizeof address;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
        thread = std::thread([this] { serve(); });
    }
    ~Peer() {
        // Set before the shutdowns, which wake the thread from a blocking `accept` or `recv` so
        // that the join can finish. The connection is closed only after the join, because the
        // thread reads from that descriptor until then.
        stopping = true;
        ::shutdown(listener, SHUT_RDWR);
        ::close(listener);
        if (connection >= 0) ::shutdown(connection, SHUT_RDWR);
        thread.join();
        if (connection >= 0) ::close(connection);
    }

    // Needs an accepted connection. `send` may take only part of the bytes, so it goes on from
    // where it stopped; on an error it gives up and the rest is not sent.
    void sendBurst(const std::vector<uint8_t>& bytes) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = ::send(connection.load(), bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return;
            done += static_cast<std::size_t>(n);
        }
    }

    uint16_t port = 0;
    std::atomic<uint64_t> received{0};
    // Stays -1 until the peer has accepted, which is how a benchmark knows that it may send.
    std::atomic<int> connection{-1};

  private:
    void serve() {
        int fd = ::accept(listener, nullptr, nullptr);
        if (fd < 0) return;
        int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        // Published after the socket option is set, so whoever sees the descriptor sends without
        // Nagle's delay.
        connection = fd;
        std::vector<uint8_t> buffer(1 << 16);
        while (!stopping) {
            ssize_t n = ::recv(fd, buffer.data(), buffer.size(), 0);
            if (n <= 0) return;
            received += static_cast<uint64_t>(n);
        }
    }

    int listener = -1;
    std::atomic<bool> stopping{false};
    std::thread thread;
};

// Lasts for the rest of the process, as nothing here puts the console back.
void quietLog() {
    Debug::setConsole([](Debug::Level, std::string_view, const engine::Node*) {});
}

// Holds no port: the peer's is known only at run time, so callers set `PORT` on the client before
// they sign in.
LoginInfo loopback() {
    LoginInfo info;
    info.name = "bench";
    info.password = "bench-pw";
    info.host = "127.0.0.1";
    info.gameID = 8005;
    return info;
}

// Loops because the updates may themselves start jobs; it returns once the count reads zero.
void finishJobs() {
    while (SThread::count() > 0) {
        SThread::waitAll();
        SThread::updateAll();
    }
}

// The counter runs from the peer's start and is not reset, so callers pass a total, not a
// difference. There is no time limit: a value that is never reached keeps it waiting.
void waitFor(const std::atomic<uint64_t>& counter, uint64_t value) {
    while (counter.load() < value) std::this_thread::yield();
}

// A connection to `peer` whose sign-in request has arrived there.
std::shared_ptr<ServerClient> signedInTo(Peer& peer) {
    auto client = ServerClient::create();
    client->PORT = peer.port;
    client->login(loopback(), 0);
    finishJobs();
    waitFor(peer.received, 1);
    return client;
}

void BM_DecodeAndQueueBurst(benchmark::State& state) {
    quietLog();
    // Packed into one buffer beforehand, as the server would send them, so the timed part holds no
    // packing.
    const int frames = 10'000;
    Wire::WireSerializer wire;
    std::vector<uint8_t> burst;
    for (int i = 0; i < frames; ++i) {
        auto frame = wire.packFromServer(proto::LeaveResponsePacket(i, proto::Enums::ResponseStatus::OK, 0));
        burst.insert(burst.end(), frame.begin(), frame.end());
    }
    for (auto _ : state) {
        Peer peer;
        auto client = ServerClient::create();
        client->PORT = peer.port;
        client->login(loopback(), 0);
        while (peer.connection.load() < 0) std::this_thread::yield();
        // Only the span from the first send to the last queued frame is reported, through manual
        // time; the new peer, the sign-in and the clean-up stay out. The wait needs the queue to
        // grow undisturbed to 10,000, so events are dropped and jobs finished only after the clock
        // is read.
        auto start = std::chrono::steady_clock::now();
        peer.sendBurst(burst);
        while (client->queuedPackets() < static_cast<std::size_t>(frames)) std::this_thread::yield();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        client->ignoreAllEvents();
        finishJobs();
    }
    state.SetItemsProcessed(state.iterations() * frames);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(burst.size()));
}
BENCHMARK(BM_DecodeAndQueueBurst)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SendToReceipt(benchmark::State& state) {
    quietLog();
    Peer peer;
    auto client = signedInTo(peer);
    for (auto _ : state) {
        // Read before the send, since the peer's thread may count the bytes at once. Were 77
        // larger than the frame, the wait would not end; were it smaller, the rest of the frame
        // would count towards the next iteration.
        uint64_t before = peer.received.load();
        client->sendUAG();
        waitFor(peer.received, before + 77);  // the whole frame, not just its first bytes
        finishJobs();
    }
}
BENCHMARK(BM_SendToReceipt)->Unit(benchmark::kMicrosecond);

// The same burst of frames: one worker job per frame (the connection's scheme) against one job writing them all.
void BM_BurstOneJobPerFrame(benchmark::State& state) {
    quietLog();
    const int frames = static_cast<int>(state.range(0));
    Peer peer;
    auto client = signedInTo(peer);
    JSONNode message = JSONNode::object().add("evt", "uag");
    for (auto _ : state) {
        // For 1,000 frames the target is 77,000 bytes above the present total. The 77 belongs to
        // this very message, so it must change with the text or the frame layout.
        uint64_t target = peer.received.load() + static_cast<uint64_t>(frames) * 77;
        for (int i = 0; i < frames; ++i) client->sendService(message);
        waitFor(peer.received, target);
        finishJobs();
    }
    state.SetItemsProcessed(state.iterations() * frames);
}
BENCHMARK(BM_BurstOneJobPerFrame)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_BurstOneWriter(benchmark::State& state) {
    quietLog();
    const int frames = static_cast<int>(state.range(0));
    Peer peer;
    auto link = SocketLink::create(false);
    link->connect("127.0.0.1", peer.port, std::chrono::seconds(2));
    Wire::WireSerializer wire;
    // Carries the same message as the other burst, but is packed once ahead: the timed loop has
    // only the tickets, one job and its writes. Its real size is used for the target.
    auto frame =
        wire.pack(proto::ServiceTransportPacket(ServerClient::SERVICE_PID, 1, ServerClient::SERVICE_CONTRACT, 1, [] {
            std::string text = JSONNode::object().add("evt", "uag").toChannelText();
            return std::vector<uint8_t>(text.begin(), text.end());
        }()));
    for (auto _ : state) {
        uint64_t target = peer.received.load() + static_cast<uint64_t>(frames) * frame.size();
        std::vector<uint64_t> tickets;
        // Taken in order before the job starts and written in that same order by the one job.
        for (int i = 0; i < frames; ++i) tickets.push_back(link->takeTicket());
        // The job refers to `tickets` by reference, so it must end before the iteration does. The
        // peer can have the last byte before the job returns, which is why finishJobs follows
        // waitFor.
        SThread::run([&] {
            for (auto ticket : tickets) link->write(ticket, frame, nullptr);
        });
        waitFor(peer.received, target);
        finishJobs();
    }
    state.SetItemsProcessed(state.iterations() * frames);
    link->close();
}
BENCHMARK(BM_BurstOneWriter)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
