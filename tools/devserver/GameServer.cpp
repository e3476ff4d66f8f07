/*
 * Runs an accept loop for one or two loopback listeners on a background thread and owns the
 * connections that come of it. start() binds, queues the first accepts and then launches the
 * thread that runs io; each successful accept queues the next. The connection list and the stopped
 * flag are shared between that thread and the callers, so both are used under lock. stop() sets
 * the flag, closes the listeners, joins the thread and then stops the connections.
 */
#include "GameServer.h"

#include <iostream>

#include <asio/ip/v6_only.hpp>
#include <asio/post.hpp>

namespace devserver {

namespace {
std::unique_ptr<asio::ip::tcp::acceptor> listenOn(asio::io_context& io, const asio::ip::address& address,
                                                  unsigned short port, asio::error_code& error) {
    auto acceptor = std::make_unique<asio::ip::tcp::acceptor>(io);
    asio::ip::tcp::endpoint ep(address, port);
    acceptor->open(ep.protocol(), error);
    if (error) return nullptr;
    acceptor->set_option(asio::ip::tcp::acceptor::reuse_address(true), error);
    // Keeps this socket to IPv6 alone, so that it can share a port number with the IPv4 listener.
    if (address.is_v6()) acceptor->set_option(asio::ip::v6_only(true), error);
    acceptor->bind(ep, error);
    if (error) return nullptr;
    acceptor->listen(asio::socket_base::max_listen_connections, error);
    if (error) return nullptr;
    return acceptor;
}
}  // namespace

GameServer::GameServer(const Scenario& scenario, const FrameCodec& codec, Recorder& record, Wallets& wallets,
                       Connection::Done done)
    : scenario(scenario), codec(codec), record(record), wallets(wallets), done(std::move(done)) {}

GameServer::~GameServer() {
    stop();
}

unsigned short GameServer::start(unsigned short port) {
    auto v4Address = asio::ip::make_address("127.0.0.1");
    auto v6Address = asio::ip::make_address("::1");
    asio::error_code error;
    // With port 0 the IPv4 side picks the port and the IPv6 side takes the same one; should another program hold
    // it on ::1, try again with a new pick.
    for (int attempt = 0; attempt < 20; ++attempt) {
        v4 = listenOn(io, v4Address, port, error);
        if (!v4)
            throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + error.message());
        // Read back from the socket, because `port` may be 0 while the bound port never is.
        unsigned short chosen = v4->local_endpoint().port();
        asio::error_code v6Error;
        v6 = listenOn(io, v6Address, chosen, v6Error);
        // Only a port picked by the system is worth another try; with a fixed port, a busy ::1
        // means going on with IPv4 alone.
        if (v6 || port != 0 || v6Error != asio::error::address_in_use) {
            if (!v6) std::cerr << "devserver: no IPv6 loopback (" << v6Error.message() << "), IPv4 only\n";
            break;
        }
        v4.reset();
    }
    // The accepts must be pending before the thread starts: io.run() returns as soon as io has no
    // work.
    accept(*v4);
    if (v6) accept(*v6);
    ioThread = std::thread([this] { io.run(); });
    return v4->local_endpoint().port();
}

void GameServer::accept(asio::ip::tcp::acceptor& acceptor) {
    acceptor.async_accept([this, &acceptor](asio::error_code error, asio::ip::tcp::socket socket) {
        if (error) return;  // closed by stop()
        {
            std::lock_guard<std::mutex> guard(lock);
            // Tested under the same lock as the insertion: an accept that completes after stop()
            // has set the flag drops its socket instead of adding a connection.
            if (stopped) return;
            connections.push_back(
                std::make_unique<Connection>(nextId++, std::move(socket), scenario, codec, record, wallets, done));
            connections.back()->start();
        }
        accept(acceptor);
    });
}

void GameServer::stop() {
    {
        std::lock_guard<std::mutex> guard(lock);
        // A second call does nothing, so the destructor may follow an explicit stop().
        if (stopped) return;
        stopped = true;
    }
    // Closed on the io thread, since an acceptor must not be used from two threads at once; the
    // pending accepts then end with an error and are not renewed.
    asio::post(io, [this] {
        asio::error_code ignored;
        if (v4) v4->close(ignored);
        if (v6) v6->close(ignored);
    });
    // Must not be reached from the io thread, which cannot join itself. After the join no handler
    // can add a connection.
    if (ioThread.joinable()) ioThread.join();
    std::vector<std::unique_ptr<Connection>> all;
    {
        std::lock_guard<std::mutex> guard(lock);
        // Taken out of the member first, so the connections are stopped without the lock held.
        all.swap(connections);
    }
    for (auto& c : all) c->stop();
}

}  // namespace devserver
