#pragma once
// A real HTTP server (cpp-httplib) on loopback, on a port of its own choosing, for the length of one test. It
// counts the requests it receives.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace engine::servicetest {

class LoopbackHttpServer {
  public:
    explicit LoopbackHttpServer(const std::function<void(httplib::Server&)>& routes) {
        server.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
            ++hits;
            return httplib::Server::HandlerResponse::Unhandled;
        });
        routes(server);
        server.set_tcp_nodelay(true);  // headers and body go out as separate writes: no Nagle delay between them
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // stop() is ignored until the server runs: wait for that, so the destructor cannot hang.
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackHttpServer() {
        server.stop();
        thread.join();
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    std::atomic<int> hits{0};

  private:
    httplib::Server server;
    int port = 0;
    std::thread thread;
};

}  // namespace engine::servicetest
