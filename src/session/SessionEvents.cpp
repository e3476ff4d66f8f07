/*
 * Keeps one shared handler object that can be replaced at run time.
 */
#include "session/SessionEvents.h"

#include "session/SessionContext.h"

namespace {
std::shared_ptr<SessionEvents>& installed() {
    static std::shared_ptr<SessionEvents> events = std::make_shared<SessionEvents>();
    return events;
}
}  // namespace

SessionEvents& SessionEvents::current() { return *installed(); }

// Null becomes a new default, so current() always has an object; earlier references stay valid
// only while something else owns the replaced one.
void SessionEvents::install(std::shared_ptr<SessionEvents> events) {
    installed() = events ? std::move(events) : std::make_shared<SessionEvents>();
}

void SessionEvents::appEvent(const std::string& name) { SessionContext::current().appEvent(name); }
