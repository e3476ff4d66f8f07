#include "app/ChatPace.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "app/scene/SuperScene.h"
#include "base/Debug.h"
#include "base/StateReset.h"
#include "engine/Time.h"
#include "engine/services/Settings.h"

namespace {

struct Bucket {
    int burst = ChatPace::DEFAULT_BURST;
    double interval = ChatPace::DEFAULT_INTERVAL;
    double lines = ChatPace::DEFAULT_BURST;  // what may go now, in lines (a part refills over time)
    double at = -1;                          // the time it was last brought up to; -1: never
    bool refusing = false;                   // the last line was refused (a burst is logged once)

    bool limited() const { return burst > 0 && interval > 0; }
    // Brings the bucket up to the time of this frame; returns the seconds until it holds a line (0: now).
    double wait() {
        const double now = engine::Time::unscaledTimeExact();
        // A clock that went back is a new engine (a new run of the loop): its bucket starts full.
        lines = at < 0 || now < at ? burst : std::min<double>(burst, lines + (now - at) / interval);
        at = now;
        return lines >= 1 ? 0 : (1 - lines) * interval;
    }
};

Bucket& bucket() {
    static Bucket b;
    return b;
}

const bool stateReset = StateReset::add("chat pace", [] { bucket() = Bucket{}; });

std::string tooFast(double seconds) {
    const int whole = std::max(1, static_cast<int>(std::ceil(seconds - 1e-9)));
    return "Bạn chat nhanh quá, vui lòng đợi " + std::to_string(whole) + " giây rồi gửi tiếp.";
}

}  // namespace

void ChatPace::configure(const engine::Settings& settings) {
    Bucket& b = bucket();
    b = Bucket{};
    b.burst = std::max(0, settings.integer(BURST, DEFAULT_BURST));
    b.interval = std::max(0.0, settings.number(INTERVAL, DEFAULT_INTERVAL));
    b.lines = b.burst;
}

bool ChatPace::take() {
    Bucket& b = bucket();
    if (!b.limited()) return true;
    const double seconds = b.wait();
    if (seconds <= 0) {
        b.lines -= 1;
        b.refusing = false;
        return true;
    }
    if (!b.refusing)
        Debug::Log(
            fmt::format("chat line not sent: at most {} lines at once, then one every {:g} s", b.burst, b.interval));
    b.refusing = true;
    if (SuperScene* scene = SuperScene::instance()) scene->showToast(tooFast(seconds));
    return false;
}
