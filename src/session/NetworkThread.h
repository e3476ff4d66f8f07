#pragma once
// The one network thread of the process: every socket's connect and receive completions run on it, and nothing
// else does. It starts on first use and stops when the program ends.
#include <asio/io_context.hpp>

class NetworkThread {
public:
    static asio::io_context& context();
};
