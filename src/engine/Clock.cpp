/*
 * Reads real seconds from the steady clock, and derives manual wall time from a start instant plus
 * the seconds advanced.
 */
#include "engine/Clock.h"

namespace engine {

double SystemClock::seconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::chrono::system_clock::time_point ManualClock::wallNow() const {
    using namespace std::chrono;
    return wallStart_ + duration_cast<system_clock::duration>(duration<double>(now_));
}

void ManualClock::setWall(std::chrono::system_clock::time_point wall) {
    using namespace std::chrono;
    // Takes off the seconds already advanced, so wallNow() gives `wall` at once: after 5 s the
    // stored start lies 5 s earlier.
    wallStart_ = wall - duration_cast<system_clock::duration>(duration<double>(now_));
}

}  // namespace engine
