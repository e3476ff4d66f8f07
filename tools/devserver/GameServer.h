#pragma once
// The game server side: listens on the IPv4 and IPv6 loopback addresses on one port and gives every accepted
// connection its own Connection playing the scenario from the start.
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include "Connection.h"

namespace devserver {

class GameServer {
  public:
    GameServer(const Scenario& scenario, const FrameCodec& codec, Recorder& record, Wallets& wallets,
               Connection::Done done);
    ~GameServer();

    // Binds 127.0.0.1 and ::1 on `port` (0: a free port, the same on both) and starts accepting. Returns the port.
    // IPv6 is left out with a warning on a machine without ::1.
    unsigned short start(unsigned short port);
    void stop();

    bool hasIpv6() const { return v6 != nullptr; }

  private:
    void accept(asio::ip::tcp::acceptor& acceptor);

    const Scenario& scenario;
    const FrameCodec& codec;
    Recorder& record;
    Wallets& wallets;
    Connection::Done done;

    asio::io_context io;
    std::unique_ptr<asio::ip::tcp::acceptor> v4;
    std::unique_ptr<asio::ip::tcp::acceptor> v6;
    std::thread ioThread;

    std::mutex lock;
    std::vector<std::unique_ptr<Connection>> connections;
    int nextId = 1;
    bool stopped = false;
};

}  // namespace devserver
