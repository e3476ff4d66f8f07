#pragma once
// A real HTTP server (cpp-httplib) on loopback, on a port of its own choosing, for the length of one test. It
// counts the requests it receives. `port` stays 0 when it could not start within its time limit.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace test_support {

class LoopbackHttpServer {
  public:
    explicit LoopbackHttpServer(const std::function<void(httplib::Server&)>& routes) {
        server.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
            ++hits;
            return httplib::Server::HandlerResponse::Unhandled;
        });
        routes(server);
        server.set_tcp_nodelay(true);  // headers and body go out as separate writes: no Nagle delay between them
        int bound = server.bind_to_any_port("127.0.0.1");
        if (bound <= 0) return;
        thread = std::thread([this] {
            server.listen_after_bind();
            finished = true;
        });
        // stop() is ignored until the server runs: wait for that, so the destructor cannot hang.
        auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(3000);
        while (!server.is_running() && std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (server.is_running()) port = bound;
    }
    ~LoopbackHttpServer() {
        if (!thread.joinable()) return;
        // stop() is ignored by a server not yet running: ask again until the listen call has returned.
        while (!finished) {
            server.stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        thread.join();
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    std::atomic<int> hits{0};
    int port = 0;

  private:
    httplib::Server server;
    std::atomic<bool> finished{false};
    std::thread thread;
};

}  // namespace test_support
