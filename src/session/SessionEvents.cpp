#include "session/SessionEvents.h"

namespace {
std::shared_ptr<SessionEvents>& installed() {
    static std::shared_ptr<SessionEvents> events = std::make_shared<SessionEvents>();
    return events;
}
}  // namespace

SessionEvents& SessionEvents::current() { return *installed(); }

void SessionEvents::install(std::shared_ptr<SessionEvents> events) {
    installed() = events ? std::move(events) : std::make_shared<SessionEvents>();
}
