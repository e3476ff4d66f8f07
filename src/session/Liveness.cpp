#include "session/Liveness.h"

#include <algorithm>
#include <limits>

double Liveness::deadline(int intervals) const {
    if (!started_ || judged_ || intervals <= 0 || interval_ <= 0) return std::numeric_limits<double>::infinity();
    // lost() asks for more than that silence: a millisecond more.
    return lastTraffic_ + intervals * interval_ + 1e-3;
}

bool Liveness::lost(double now, const LinkTraffic& traffic, int intervals) {
    if (!started_ || traffic.connection != seen_.connection) {
        *this = Liveness();
        started_ = true;
        seen_ = traffic;
        lastTraffic_ = now;
        return false;
    }
    if (traffic.bytes != seen_.bytes) lastTraffic_ = now;
    if (traffic.pings != seen_.pings) {
        // Pings seen together in one step (they waited in the socket while the main thread was busy) tell no
        // interval. The longest interval seen counts: a server that slows its pings down is not judged by its
        // faster past.
        if (traffic.pings == seen_.pings + 1 && lastPing_ >= 0) interval_ = std::max(interval_, now - lastPing_);
        lastPing_ = now;
    }
    seen_ = traffic;
    if (judged_ || intervals <= 0 || interval_ <= 0) return false;
    judged_ = now - lastTraffic_ > intervals * interval_;
    return judged_;
}
