#include "session/NetworkThread.h"

#include <asio/executor_work_guard.hpp>
#include <atomic>
#include <thread>

namespace {

struct Runner {
    asio::io_context io;
    asio::executor_work_guard<asio::io_context::executor_type> work{asio::make_work_guard(io)};
    std::thread thread{[this] { io.run(); }};
};

std::atomic<Runner*> made{nullptr};

}  // namespace

asio::io_context& NetworkThread::context() {
    // Never destroyed: sockets held by static objects (the application's connection) may be released after
    // every other static is gone, and must still find their context. Its thread is joined by stop(), or ends with
    // the process.
    static Runner* runner = [] {
        auto* runner = new Runner;
        made = runner;
        return runner;
    }();
    return runner->io;
}

void NetworkThread::stop() {
    Runner* runner = made.load();
    if (!runner || !runner->thread.joinable()) return;
    runner->io.stop();
    runner->thread.join();
}
