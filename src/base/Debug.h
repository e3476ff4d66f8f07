#pragma once
// The program's one logging front. Every line goes to the console at its level, stamped with the UTC time and the
// calling thread's id; info, warning and error lines also leave a short copy in MessageLog.
#include <chrono>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Node;
}

class Debug {
  public:
    enum class Level { Info, Warning, Error, Exception };

    // Where console lines go: the engine's console in the program, a recorder in tests. `context` is the engine
    // object the console links the line to, or none.
    using Console = std::function<void(Level, std::string_view line, const engine::Node* context)>;
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    static void Log(std::string_view message, const engine::Node* context = nullptr);
    static void LogWarning(std::string_view message, const engine::Node* context = nullptr);
    static void LogError(std::string_view message, const engine::Node* context = nullptr);
    // An absent message logs an empty message part.
    static void Log(const char* message, const engine::Node* context = nullptr);
    static void LogWarning(const char* message, const engine::Node* context = nullptr);
    static void LogError(const char* message, const engine::Node* context = nullptr);
    // The exception goes to the console's exception log only: no timestamp, no copy.
    static void LogException(const std::exception& exception, const engine::Node* context = nullptr);
    static void LogException(std::exception_ptr exception, const engine::Node* context = nullptr);

    // "HH:mm:ss.fff: " of the current UTC time.
    static std::string getTimestamp();
    // " TID: <id> " of the calling thread; ids are small numbers handed out in order of first use.
    static std::string getThread();
    static void sendlog(std::string_view) {}

    // Replaces the console (none restores the default, the engine's console). Safe on any thread; the console is
    // called under a lock, so it must not log through Debug itself.
    static void setConsole(Console console);
    // Replaces the clock behind the timestamps (none restores the system clock).
    static void setClock(Clock clock);

    static std::string formatTimestamp(std::chrono::system_clock::time_point when);

  private:
    static void write(Level level, std::string_view copyMark, std::string_view message, const engine::Node* context);
};
