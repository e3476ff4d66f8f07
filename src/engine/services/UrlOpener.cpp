/*
 * Starts the configured program with the address as its argument; true means that it started, not
 * that it opened the address.
 */
#include "engine/services/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/Log.h"

extern char** environ;

namespace engine {

bool DesktopUrlOpener::open(const std::string& url) {
    // argv takes writable char pointers, hence the local copies.
    std::string program0 = program;
    std::string argument = url;
    char* argv[] = {program0.data(), argument.data(), nullptr};
    pid_t child = 0;
    // posix_spawnp returns the error number itself, so strerror gets rc and not errno.
    int rc = ::posix_spawnp(&child, program0.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::error("cannot start " + program + ": " + std::strerror(rc));
        return false;
    }
    // Without waitpid the finished child would stay a zombie. The pid is captured by value because
    // the thread can outlive this call.
    std::thread([child] {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace engine
