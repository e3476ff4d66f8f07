#pragma once
// The engine's console log. The program points the sink at its own log; tests capture it.
#include <functional>
#include <string>

namespace engine {

class Log {
  public:
    enum class Level { Info, Warning, Error };
    using Sink = std::function<void(Level, const std::string&)>;

    // An empty sink restores the default, which writes to stderr.
    static void setSink(Sink sink);
    static void write(Level level, const std::string& text);
    static void info(const std::string& text) { write(Level::Info, text); }
    static void warning(const std::string& text) { write(Level::Warning, text); }
    static void error(const std::string& text) { write(Level::Error, text); }
};

}  // namespace engine
