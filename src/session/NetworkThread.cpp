#include "session/NetworkThread.h"

#include <asio/executor_work_guard.hpp>
#include <thread>

namespace {

struct Runner {
    asio::io_context io;
    asio::executor_work_guard<asio::io_context::executor_type> work{asio::make_work_guard(io)};
    std::thread thread{[this] { io.run(); }};
};

}  // namespace

asio::io_context& NetworkThread::context() {
    // Never destroyed: sockets held by static objects (the application's connection) may be released after
    // every other static is gone, and must still find their context. The thread ends with the process.
    static Runner* runner = [] {
        auto* made = new Runner;
        made->thread.detach();
        return made;
    }();
    return runner->io;
}
