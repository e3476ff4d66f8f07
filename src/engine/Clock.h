#pragma once
// Where the loop takes its time from: the real clock in the program, a manual clock in tests.
#include <chrono>

namespace engine {

class ClockSource {
  public:
    virtual ~ClockSource() = default;
    // Monotonic seconds from an arbitrary origin.
    virtual double seconds() const = 0;
    virtual std::chrono::system_clock::time_point wallNow() const = 0;
};

class SystemClock final : public ClockSource {
  public:
    double seconds() const override;
    std::chrono::system_clock::time_point wallNow() const override { return std::chrono::system_clock::now(); }
};

// Moves only when told. The wall clock starts at the given instant and moves with it.
class ManualClock final : public ClockSource {
  public:
    explicit ManualClock(std::chrono::system_clock::time_point wallStart =
                             std::chrono::system_clock::time_point{
                                 std::chrono::seconds(1'767'225'600)})  // 2026-01-01 00:00:00 UTC
        : wallStart_(wallStart) {}
    double seconds() const override { return now_; }
    std::chrono::system_clock::time_point wallNow() const override;
    void advance(double s) { now_ += s; }
    void setWall(std::chrono::system_clock::time_point wall);

  private:
    double now_ = 0;
    std::chrono::system_clock::time_point wallStart_;
};

}  // namespace engine
