// An SDL window on a real X display (its own Xvfb): a still window waits on the X connection itself, and work that
// another thread hands over must end that wait at once, as a click does.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "KeyringSession.h"  // test_support::onPath
#include "e2e/Processes.h"
#include "engine/backend/sdl/SdlBackend.h"

namespace {

using Steady = std::chrono::steady_clock;

double secondsSince(Steady::time_point from) {
    return std::chrono::duration<double>(Steady::now() - from).count();
}

TEST(WindowWakeTest, AnXWindowsStillWaitEndsAtAWakeFromAnotherThread) {
    if (!test_support::onPath("Xvfb")) GTEST_SKIP() << "Xvfb missing (scripts/install-deps installs it)";
    e2e::XServer x(640, 360);
    ASSERT_TRUE(x.ready()) << x.error();
    // SDL reads the display when it opens the window; the test's own environment is put back at once.
    const char* had = getenv("DISPLAY");
    const std::optional<std::string> before = had ? std::optional<std::string>(had) : std::nullopt;
    setenv("DISPLAY", x.display().c_str(), 1);
    std::string error;
    auto window = engine::SdlBackend::create(
        {.mode = engine::SdlBackend::Mode::Window, .width = 320, .height = 180, .sound = false}, &error);
    if (before)
        setenv("DISPLAY", before->c_str(), 1);
    else
        unsetenv("DISPLAY");
    ASSERT_NE(window, nullptr) << error;
    // What opening the window queued (its mapping, its first exposure) is taken first.
    std::vector<engine::InputEvent> events;
    for (int i = 0; i < 50 && window->waitForEvents(0.05); ++i) window->pollEvents(events);
    ASSERT_FALSE(window->waitForEvents(0.05)) << "the window keeps sending events";

    // Nothing comes: the wait lasts as asked.
    auto from = Steady::now();
    EXPECT_FALSE(window->waitForEvents(0.2));
    EXPECT_GE(secondsSince(from), 0.19);

    // A wake from another thread ends a long wait at once, and one that came before the wait ends the next one.
    std::thread other([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        window->wake();
    });
    from = Steady::now();
    EXPECT_TRUE(window->waitForEvents(3.0));
    const double waited = secondsSince(from);
    other.join();
    EXPECT_GE(waited, 0.1);
    EXPECT_LT(waited, 1.5) << "the wake ended the wait";
    window->wake();
    from = Steady::now();
    EXPECT_TRUE(window->waitForEvents(3.0));
    EXPECT_LT(secondsSince(from), 1.0);
    // Taken, it wakes nothing more.
    EXPECT_FALSE(window->waitForEvents(0.05));
}

}  // namespace
