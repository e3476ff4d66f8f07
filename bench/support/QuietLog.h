#pragma once
// The log silenced while it lives: a benchmark measures the work, not the console.
#include <string_view>

#include "base/Debug.h"

namespace bench_support {

class QuietLog {
  public:
    QuietLog() {
        Debug::setConsole([](Debug::Level, std::string_view, const engine::Node*) {});
    }
    ~QuietLog() { Debug::setConsole(nullptr); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
};

}  // namespace bench_support
