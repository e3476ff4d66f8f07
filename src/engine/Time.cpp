/*
 * Reads the current engine's clocks and breaks wall time down into calendar fields. With no engine
 * the readers still answer: zero for times and counts, 1 for the time scale, the system clock for
 * utcNow. Local time is the UTC instant shifted by an offset in minutes, either the one set on the
 * engine or the system zone's.
 */
#include "engine/Time.h"

#include <ctime>

#include "engine/Engine.h"

namespace engine {

namespace {
const Engine::Clocks* clocks() {
    Engine* e = Engine::currentOrNull();
    return e ? &e->clocks() : nullptr;
}
}  // namespace

double Time::timeExact() {
    auto* c = clocks();
    if (!c) return 0;
    return c->inFixed ? c->fixedTime : c->time;
}

float Time::time() {
    // A float grows coarse as time runs: past 65536 seconds its steps are 1/128 of a second, so
    // long-running sums and comparisons need timeExact.
    return static_cast<float>(timeExact());
}

float Time::deltaTime() {
    auto* c = clocks();
    if (!c) return 0;
    return static_cast<float>(c->inFixed ? FIXED_DELTA : c->delta);
}

float Time::timeSinceLevelLoad() {
    auto* c = clocks();
    return c ? static_cast<float>(c->time - c->levelLoadTime) : 0;
}

double Time::unscaledTimeExact() {
    auto* c = clocks();
    return c ? c->unscaledTime : 0;
}

float Time::unscaledTime() {
    return static_cast<float>(unscaledTimeExact());
}

float Time::unscaledDeltaTime() {
    auto* c = clocks();
    return c ? static_cast<float>(c->unscaledDelta) : 0;
}

float Time::timeScale() {
    Engine* e = Engine::currentOrNull();
    return e ? static_cast<float>(e->gameTimeFactor()) : 1;
}

float Time::realtimeSinceStartup() {
    Engine* e = Engine::currentOrNull();
    // Asks the clock at the call instead of reading a stored frame value, so two calls in one
    // frame can differ.
    return e ? static_cast<float>(e->clock().seconds() - e->clocks().realStart) : 0;
}

std::uint64_t Time::frameCount() {
    auto* c = clocks();
    return c ? c->frameCount : 0;
}

std::chrono::system_clock::time_point Time::utcNow() {
    Engine* e = Engine::currentOrNull();
    return e ? e->clock().wallNow() : std::chrono::system_clock::now();
}

void Time::setTimeZoneOffsetMinutes(std::optional<int> minutes) {
    Engine::current().timeZoneOffset = minutes;
}

int Time::timeZoneOffsetMinutes() {
    Engine* e = Engine::currentOrNull();
    if (e && e->timeZoneOffset) return *e->timeZoneOffset;
    std::time_t now = std::chrono::system_clock::to_time_t(utcNow());
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is in seconds east of UTC and includes daylight saving if in force now: 19800
    // gives 330.
    return static_cast<int>(local.tm_gmtoff / 60);
}

WallClock Time::breakDown(std::chrono::system_clock::time_point t, int offsetMinutes) {
    using namespace std::chrono;
    auto shifted = t + minutes(offsetMinutes);
    // Rounding down, not toward zero, keeps the rest of the day non-negative before 1970: 00:15 on
    // 1 January 1970 at offset -60 becomes 23:15 on 31 December 1969.
    auto days = floor<std::chrono::days>(shifted);
    year_month_day ymd{days};
    auto rest = shifted - days;
    WallClock w;
    w.year = static_cast<int>(ymd.year());
    w.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    w.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    w.hour = static_cast<int>(duration_cast<hours>(rest).count());
    // The rest counts from midnight, so whole hours are dropped: 13:45 is 825 minutes, and 825 %
    // 60 is 45.
    w.minute = static_cast<int>(duration_cast<minutes>(rest).count() % 60);
    w.second = static_cast<int>(duration_cast<seconds>(rest).count() % 60);
    w.millisecond = static_cast<int>(duration_cast<milliseconds>(rest).count() % 1000);
    w.weekday = static_cast<int>(weekday{days}.c_encoding());
    w.utcOffsetMinutes = offsetMinutes;
    return w;
}

WallClock Time::utc() {
    return breakDown(utcNow(), 0);
}
WallClock Time::local() {
    return breakDown(utcNow(), timeZoneOffsetMinutes());
}

}  // namespace engine
