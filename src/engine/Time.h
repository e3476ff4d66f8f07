#pragma once
// engine::Time: the clock values of the current frame. Inside a fixed step, time() and deltaTime() read the
// fixed-step clock (deltaTime() == fixedDeltaTime()), as fixed-step code expects.
//
// time() and deltaTime() are game time: the time scale speeds them up or slows them down and the game pause
// stops them (Engine::setTimeScale, setGamePaused). unscaledTime() and unscaledDeltaTime() are the frames' real
// time, which neither touches.
#include <chrono>
#include <cstdint>
#include <optional>

namespace engine {

// A broken-down wall-clock reading.
struct WallClock {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
    int weekday = 4;           // 0 = Sunday
    int utcOffsetMinutes = 0;  // of the zone it was read in
};

class Time {
  public:
    static constexpr double FIXED_DELTA = 0.02;

    static float time();
    static double timeExact();
    static float deltaTime();
    static float fixedDeltaTime() { return static_cast<float>(FIXED_DELTA); }
    static float timeSinceLevelLoad();
    static float unscaledTime();
    static double unscaledTimeExact();
    static float unscaledDeltaTime();
    // The factor game time runs at in this frame: the engine's time scale, 0 while the game is paused.
    static float timeScale();
    static float realtimeSinceStartup();
    static std::uint64_t frameCount();

    static std::chrono::system_clock::time_point utcNow();
    static WallClock utc();
    static WallClock local();
    // The local zone as an offset from UTC; none means the system's zone.
    static void setTimeZoneOffsetMinutes(std::optional<int> minutes);
    static int timeZoneOffsetMinutes();
    static WallClock breakDown(std::chrono::system_clock::time_point t, int offsetMinutes);
};

}  // namespace engine
