#pragma once
// Network probes: whether any network is up (reachability) and a ping that either completes or does not. A TCP
// connect stands in for the ICMP ping: a host that accepts or refuses the connection has answered; one that stays
// silent or cannot be routed to has not. Callers keep their own time limits.
//
// The installed probes are the system's; tests install FakeNetProbes and decide the answers themselves.
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

enum class Reachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

class Ping {
  public:
    explicit Ping(std::string address) : address_(std::move(address)) {}
    virtual ~Ping() = default;
    // True once the host has answered; stays true.
    virtual bool isDone() = 0;
    const std::string& address() const { return address_; }

  private:
    std::string address_;
};

class NetProbes {
  public:
    virtual ~NetProbes() = default;
    virtual Reachability reachability() = 0;
    // Forget any reachability kept from an earlier look: a request just failed, so the next caller looks again.
    virtual void recheck() {}
    // `address` is "host", "host:port" or "[v6]:port".
    virtual std::shared_ptr<Ping> ping(const std::string& address) = 0;

    // The probes the client uses: the system's unless a test installed others.
    static NetProbes& current();
    // None restores the system's probes.
    static void install(std::shared_ptr<NetProbes> probes);
};

// Reachability from the network interfaces: what is up, running and has an address, loopback aside.
struct NetInterface {
    std::string name;
    bool up = false;
    bool loopback = false;
    bool hasAddress = false;
};

// Listing the interfaces costs a system call per interface; the watchdog asks every fixed step, so the answer is
// kept for KEPT_FOR (and dropped at once by recheck()).
class SystemNetProbes : public NetProbes {
  public:
    static constexpr int DEFAULT_PORT = 80;
    static constexpr std::chrono::milliseconds KEPT_FOR{1000};
    using Lister = std::function<std::vector<NetInterface>()>;
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // Tests pass their own interface list and clock; none means the system's.
    explicit SystemNetProbes(int defaultPort = DEFAULT_PORT, Lister lister = {}, Clock clock = {})
        : defaultPort(defaultPort), lister_(std::move(lister)), clock_(std::move(clock)) {}
    Reachability reachability() override;
    void recheck() override;
    std::shared_ptr<Ping> ping(const std::string& address) override;

    // A local network (wired or wireless) wins over a mobile-data link, as the phone platforms report it.
    static Reachability classify(const std::vector<NetInterface>& interfaces);
    static std::vector<NetInterface> interfaces();

  private:
    int defaultPort;
    Lister lister_;
    Clock clock_;
    std::mutex mutex_;
    bool known_ = false;
    Reachability last_ = Reachability::NotReachable;
    std::chrono::steady_clock::time_point askedAt_;
};

// Probes whose answers a test sets: reachability as given; pings stay pending until answered.
class FakeNetProbes : public NetProbes {
  public:
    class FakePing : public Ping {
      public:
        using Ping::Ping;
        bool isDone() override { return answered; }
        bool answered = false;
    };

    Reachability reachability() override { return reach; }
    std::shared_ptr<Ping> ping(const std::string& address) override;

    void setReachability(Reachability value) { reach = value; }
    // While set, a ping is answered as soon as it is asked for.
    bool autoAnswer = false;
    // Answers every ping asked for so far.
    void answerAll();
    // Every ping ever asked for, in order.
    const std::vector<std::shared_ptr<FakePing>>& pings() const { return started; }

  private:
    Reachability reach = Reachability::ViaLocalAreaNetwork;
    std::vector<std::shared_ptr<FakePing>> started;
};

}  // namespace engine
