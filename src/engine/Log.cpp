/*
 * Sends each message to the installed sink, or to stderr when none is set, with one mutex guarding
 * the sink.
 */
#include "engine/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {
std::mutex& sinkLock() {
    static std::mutex m;
    return m;
}
Log::Sink& sink() {
    static Log::Sink s;
    return s;
}
}  // namespace

void Log::setSink(Sink s) {
    std::lock_guard lock(sinkLock());
    sink() = std::move(s);
}

void Log::write(Level level, const std::string& text) {
    Sink s;
    {
        // The sink is copied here and called after the lock is released, so it may log or call
        // setSink itself without deadlock.
        std::lock_guard lock(sinkLock());
        s = sink();
    }
    if (s) {
        s(level, text);
        return;
    }
    static const char* const NAMES[] = {"info", "warning", "error"};
    std::fprintf(stderr, "[%s] %s\n", NAMES[static_cast<int>(level)], text.c_str());
}

}  // namespace engine
