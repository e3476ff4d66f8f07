#pragma once
// The one network thread of the process: every socket's connect and receive completions run on it, and nothing
// else does. It starts on first use; the program stops it at its end (stop), before its statics go.
#include <asio/io_context.hpp>

class NetworkThread {
  public:
    static asio::io_context& context();
    // Ends the thread at once and joins it: what is still pending, or posted afterwards, never runs.
    // The context stays, so sockets released later still find it. For the program's end only.
    static void stop();
};
