/*
 * Answers whether a network is up from the interface list, and whether a host responds from a TCP
 * connect. current() creates the system probes on first use unless others were installed. A system
 * ping is built, then begin() resolves its address, on a detached thread if it is a name, and the
 * caller's repeated isDone() calls drive the connect through the resolved addresses one by one.
 * The resolver thread and the caller share only the result list and its flag, under the ping's
 * mutex. Reachability is classified from the interfaces and cached briefly under a separate mutex.
 */
#include "engine/services/NetProbes.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <mutex>
#include <thread>

namespace engine {

namespace {

std::mutex installMutex;
// To be called with installMutex held, for as long as the returned reference is used.
std::shared_ptr<NetProbes>& installed() {
    static std::shared_ptr<NetProbes> probes;
    return probes;
}

struct HostPort {
    std::string host;
    std::string port;
};

// "[::1]:8080" gives host "::1" and port "8080"; "[::1]" and "fe80::1" keep the default port. An
// opening bracket that is never closed leaves the whole text as the host.
HostPort split(const std::string& address, int defaultPort) {
    HostPort out{address, std::to_string(defaultPort)};
    if (!address.empty() && address[0] == '[') {
        size_t close = address.find(']');
        if (close != std::string::npos) {
            out.host = address.substr(1, close - 1);
            if (close + 1 < address.size() && address[close + 1] == ':') out.port = address.substr(close + 2);
        }
        return out;
    }
    size_t colon = address.rfind(':');
    // A bare IPv6 address has more than one ':' and no port.
    if (colon != std::string::npos && address.find(':') == colon) {
        out.host = address.substr(0, colon);
        out.port = address.substr(colon + 1);
    }
    return out;
}

// The probe itself: name resolution on a short-lived thread of its own (getaddrinfo blocks), then a non-blocking
// connect that isDone() looks at without waiting.
class TcpPing : public Ping, public std::enable_shared_from_this<TcpPing> {
  public:
    // The base class is built first, so target is split from the stored address; the parameter has
    // been moved from by then.
    TcpPing(std::string address, int defaultPort)
        : Ping(std::move(address)), target(split(this->address(), defaultPort)) {}
    ~TcpPing() override {
        if (fd >= 0) ::close(fd);
        if (resolved) freeaddrinfo(resolved);
    }

    // Needs a shared_ptr to own this object already, because of shared_from_this(), so the
    // constructor cannot call it.
    void begin() {
        addrinfo hints{};
        hints.ai_socktype = SOCK_STREAM;
        // Numeric hosts and ports need no lookup, so they are resolved right here without a
        // thread.
        hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
        if (getaddrinfo(target.host.c_str(), target.port.c_str(), &hints, &resolved) == 0) {
            resolving = false;
            return;
        }
        resolved = nullptr;
        // The thread holds a weak reference and its own copy of the target, so a slow lookup does
        // not keep a dropped ping alive. If the ping is gone by the end, the thread frees the list
        // itself.
        std::weak_ptr<TcpPing> self = shared_from_this();
        HostPort where = target;
        std::thread([self, where] {
            addrinfo hints{};
            hints.ai_socktype = SOCK_STREAM;
            addrinfo* result = nullptr;
            if (getaddrinfo(where.host.c_str(), where.port.c_str(), &hints, &result) != 0) result = nullptr;
            if (auto ping = self.lock()) {
                std::lock_guard lock(ping->mutex);
                ping->resolved = result;
                ping->resolving = false;
            } else if (result) {
                freeaddrinfo(result);
            }
        }).detach();
    }

    bool isDone() override {
        if (answered) return true;
        if (fd < 0 && !startConnect()) return false;
        // startConnect() also returns true when the host refused at once; there is nothing left to
        // wait for then.
        if (answered) return true;
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, 0) <= 0) return false;
        // A socket becomes ready when its connect fails as well as when it succeeds, so SO_ERROR
        // has to tell which. A refusal counts as an answer, since the host sent it.
        int error = 0;
        socklen_t length = sizeof error;
        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
        if (error == 0 || error == ECONNREFUSED) {
            answered = true;
        } else {
            // No route or no answer from this address: try the next one the name resolved to.
            ::close(fd);
            fd = -1;
            // The next call connects to this address. Once the list runs out, isDone() stays false
            // for good: a ping has no failed state, only the caller's time limit.
            if (next) next = next->ai_next;
        }
        return answered;
    }

  private:
    bool startConnect() {
        std::lock_guard lock(mutex);
        if (resolving || !resolved) return false;
        // Set once, so that reaching the end of the list is not mistaken for the beginning and the
        // addresses are not tried again.
        if (!started) {
            next = resolved;
            started = true;
        }
        while (next) {
            fd = ::socket(next->ai_family, next->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, next->ai_protocol);
            if (fd >= 0) {
                int rc = ::connect(fd, next->ai_addr, next->ai_addrlen);
                // EINPROGRESS is the usual result on a non-blocking socket; isDone() polls for the
                // outcome.
                if (rc == 0 || errno == EINPROGRESS) return true;
                if (errno == ECONNREFUSED) {
                    answered = true;
                    return true;
                }
                ::close(fd);
                fd = -1;
            }
            next = next->ai_next;
        }
        return false;
    }

    HostPort target;
    std::mutex mutex;
    bool resolving = true;
    addrinfo* resolved = nullptr;
    addrinfo* next = nullptr;
    bool started = false;
    int fd = -1;
    bool answered = false;
};

}  // namespace

NetProbes& NetProbes::current() {
    std::lock_guard lock(installMutex);
    auto& probes = installed();
    if (!probes) probes = std::make_shared<SystemNetProbes>();
    // The caller gets no share in the object, so the reference is good only until install()
    // replaces the probes, unless someone else owns them.
    return *probes;
}

void NetProbes::install(std::shared_ptr<NetProbes> probes) {
    std::lock_guard lock(installMutex);
    installed() = std::move(probes);
}

// With wwan0 and eth0 both usable the answer is the local network, whatever their order; wwan0
// alone gives the carrier. A name without one of the three prefixes counts as local.
Reachability SystemNetProbes::classify(const std::vector<NetInterface>& interfaces) {
    bool carrier = false;
    for (const auto& i : interfaces) {
        if (!i.up || i.loopback || !i.hasAddress) continue;
        bool mobile = i.name.rfind("wwan", 0) == 0 || i.name.rfind("ppp", 0) == 0 || i.name.rfind("rmnet", 0) == 0;
        if (!mobile) return Reachability::ViaLocalAreaNetwork;
        carrier = true;
    }
    return carrier ? Reachability::ViaCarrierDataNetwork : Reachability::NotReachable;
}

std::vector<NetInterface> SystemNetProbes::interfaces() {
    std::vector<NetInterface> out;
    ifaddrs* list = nullptr;
    // A failed listing gives an empty list, which classify() reports as NotReachable.
    if (getifaddrs(&list) != 0) return out;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        // The system lists an entry per address, so a name can appear several times, and ifa_addr
        // may be null. Entries of other families count as having no address.
        bool hasAddress = a->ifa_addr && (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6);
        NetInterface entry{a->ifa_name ? a->ifa_name : "", (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING),
                           (a->ifa_flags & IFF_LOOPBACK) != 0, hasAddress};
        out.push_back(entry);
    }
    freeifaddrs(list);
    return out;
}

Reachability SystemNetProbes::reachability() {
    auto now = clock_ ? clock_() : std::chrono::steady_clock::now();
    std::lock_guard lock(mutex_);
    // An answer 999 ms old is reused and one 1000 ms old is not. A clock that went backwards also
    // forces a new look, or the old answer could be kept too long.
    if (!known_ || now - askedAt_ >= KEPT_FOR || now < askedAt_) {
        // Runs with mutex_ held, so a supplied lister must not call reachability() or recheck() on
        // this object.
        last_ = classify(lister_ ? lister_() : interfaces());
        askedAt_ = now;
        known_ = true;
    }
    return last_;
}

void SystemNetProbes::recheck() {
    std::lock_guard lock(mutex_);
    known_ = false;
}

std::shared_ptr<Ping> SystemNetProbes::ping(const std::string& address) {
    auto probe = std::make_shared<TcpPing>(address, defaultPort);
    probe->begin();
    return probe;
}

std::shared_ptr<Ping> FakeNetProbes::ping(const std::string& address) {
    auto probe = std::make_shared<FakePing>(address);
    probe->answered = autoAnswer;
    // The list shares the very object the caller receives, so answerAll() can complete it later.
    started.push_back(probe);
    return probe;
}

void FakeNetProbes::answerAll() {
    for (auto& p : started) p->answered = true;
}

}  // namespace engine
