#pragma once
// The window sizes the layout tests draw the tables at: 1280x720, and a taller one (a 5:4 screen), where the seat
// tables and every height-scaled place spread out.
#include <array>
#include <string>

#include "engine/Math.h"

namespace test_support {

struct Window {
    const char* name;
    engine::Vec2 pixels;
};
inline constexpr std::array<Window, 2> WINDOWS{{{"720", {1280, 720}}, {"taller", {1280, 1024}}}};

// The test name part of a window parameter.
inline std::string windowName(const Window& w) {
    return w.name;
}

}  // namespace test_support
