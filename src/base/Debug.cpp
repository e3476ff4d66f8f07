#include "base/Debug.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <mutex>

#include <fmt/format.h>

#include "base/MessageLog.h"
#include "engine/Log.h"

namespace {

std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}

Debug::Console& console() {
    static Debug::Console c;
    return c;
}

Debug::Clock& clockSource() {
    static Debug::Clock c;
    return c;
}

// Whether a clock was set: without one (the program) a line reads the system clock without taking the lock.
std::atomic<bool>& clockSet() {
    static std::atomic<bool> set{false};
    return set;
}

std::chrono::system_clock::time_point now() {
    if (!clockSet().load(std::memory_order_acquire)) return std::chrono::system_clock::now();
    std::lock_guard lock(sinkMutex());
    return clockSource() ? clockSource()() : std::chrono::system_clock::now();
}

void toConsole(Debug::Level level, std::string_view line, const engine::Node* context) {
    std::lock_guard lock(sinkMutex());
    if (console()) {
        console()(level, line, context);
        return;
    }
    // The engine's console has no exception level: an exception is an error line there.
    engine::Log::write(level == Debug::Level::Info      ? engine::Log::Level::Info
                       : level == Debug::Level::Warning ? engine::Log::Level::Warning
                                                        : engine::Log::Level::Error,
                       std::string(line));
}

int threadNumber() {
    static std::atomic<int> next{1};
    thread_local int mine = next.fetch_add(1);
    return mine;
}

std::string_view orEmpty(const char* text) {
    return text ? std::string_view(text) : std::string_view();
}

}  // namespace

std::string Debug::formatTimestamp(std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(when.time_since_epoch()).count();
    auto secs = static_cast<std::time_t>(ms / 1000);
    int millis = static_cast<int>(ms % 1000);
    if (millis < 0) {
        millis += 1000;
        --secs;
    }
    // The time of day of a UTC instant, without the calendar: every UTC day has 86400 seconds.
    constexpr std::time_t DAY = 24 * 60 * 60;
    const int ofDay = static_cast<int>((secs % DAY + DAY) % DAY);
    // "HH:MM:SS.mmm: ", written by hand: a busy table writes a line many times a second.
    char text[] = "00:00:00.000: ";
    const auto two = [&text](std::size_t at, int value) {
        text[at] = static_cast<char>('0' + value / 10 % 10);
        text[at + 1] = static_cast<char>('0' + value % 10);
    };
    two(0, ofDay / 3600);
    two(3, ofDay / 60 % 60);
    two(6, ofDay % 60);
    text[9] = static_cast<char>('0' + millis / 100);
    two(10, millis % 100);
    return std::string(text, sizeof text - 1);
}

namespace {

// A burst of log lines (a table's join writes several within one millisecond) formats its time stamp once: each
// thread keeps the last millisecond it formatted. The text stays valid until the thread asks again.
const std::string& currentTimestamp() {
    struct Last {
        long long ms = 0;
        bool set = false;
        std::string text;
    };
    thread_local Last last;
    auto when = now();
    long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
    if (!last.set || last.ms != ms) {
        last.text = Debug::formatTimestamp(when);
        last.ms = ms;
        last.set = true;
    }
    return last.text;
}

const std::string& currentThread() {
    thread_local const std::string mine = fmt::format(" TID: {} ", threadNumber());
    return mine;
}

}  // namespace

std::string Debug::getTimestamp() {
    return currentTimestamp();
}

std::string Debug::getThread() {
    return currentThread();
}

namespace {

// The texts of the line being written, kept by each thread so that a line costs no allocation. A line written
// while another one is (a log view told of a line at once, and logging itself) gets texts of its own.
struct LineTexts {
    static constexpr std::size_t KEPT_BYTES = 64 * 1024;  // room kept past a line, at most
    std::string line;
    std::string copy;
    bool busy = false;
};

class HeldTexts {
  public:
    HeldTexts() : texts_(kept().busy ? own_ : kept()) { texts_.busy = true; }
    ~HeldTexts() {
        if (texts_.line.capacity() > LineTexts::KEPT_BYTES) std::string().swap(texts_.line);
        if (texts_.copy.capacity() > LineTexts::KEPT_BYTES) std::string().swap(texts_.copy);
        texts_.busy = false;
    }
    HeldTexts(const HeldTexts&) = delete;
    HeldTexts& operator=(const HeldTexts&) = delete;
    LineTexts* operator->() { return &texts_; }

  private:
    static LineTexts& kept() {
        thread_local LineTexts texts;
        return texts;
    }
    LineTexts own_;
    LineTexts& texts_;
};

// The text made of the parts, one after the other, written into `text` at once.
void assemble(std::string& text, std::initializer_list<std::string_view> parts) {
    std::size_t size = 0;
    for (std::string_view part : parts) size += part.size();
    text.resize(size);
    char* to = text.data();
    for (std::string_view part : parts) {
        if (!part.empty()) std::memcpy(to, part.data(), part.size());
        to += part.size();
    }
}

}  // namespace

void Debug::write(Level level, std::string_view copyMark, std::string_view message, const engine::Node* context) {
    try {
        // A line is written up to the log's line limit: a message of megabytes (a relayed chat line, a table
        // message) is told by its start and its length.
        std::string shortened;
        // (Room is left for the time stamp and thread the line gets.)
        constexpr std::size_t HEAD_ROOM = 64;
        const std::size_t limit = std::max(MessageLog::instance().lineBytes(), 2 * HEAD_ROOM) - HEAD_ROOM;
        if (message.size() > limit) {
            shortened = MessageLog::cut(message, limit);
            message = shortened;
        }
        // The line and its copy are written at the same moment: one time stamp serves both.
        const std::string& stamp = currentTimestamp();
        const std::string& thread = currentThread();
        HeldTexts texts;
        if (!context && level == Level::Info) {
            // The copy is the mark and the whole line: the console gets the line out of it.
            std::string& copy = texts->copy;
            assemble(copy, {copyMark, stamp, thread, message});
            toConsole(level, std::string_view(copy).substr(copyMark.size()), context);
            MessageLog::instance().putDebugLog(copy);
            return;
        }
        std::string& line = texts->line;
        assemble(line, {stamp, thread, message});
        if (!context) {
            // Only the info copy carries the thread part.
            std::string& copy = texts->copy;
            assemble(copy, {copyMark, stamp, message});
            MessageLog::instance().putDebugLog(copy);
        }
        toConsole(level, line, context);
    } catch (...) {
        // Logging never fails its caller.
    }
}

void Debug::Log(std::string_view message, const engine::Node* context) {
    write(Level::Info, " @ ", message, context);
}
void Debug::LogWarning(std::string_view message, const engine::Node* context) {
    write(Level::Warning, " W ", message, context);
}
void Debug::LogError(std::string_view message, const engine::Node* context) {
    write(Level::Error, " E ", message, context);
}
void Debug::Log(const char* message, const engine::Node* context) {
    Log(orEmpty(message), context);
}
void Debug::LogWarning(const char* message, const engine::Node* context) {
    LogWarning(orEmpty(message), context);
}
void Debug::LogError(const char* message, const engine::Node* context) {
    LogError(orEmpty(message), context);
}

void Debug::LogException(const std::exception& exception, const engine::Node* context) {
    try {
        toConsole(Level::Exception, exception.what(), context);
    } catch (...) {
    }
}

void Debug::LogException(std::exception_ptr exception, const engine::Node* context) {
    if (!exception) return;
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        LogException(e, context);
    } catch (...) {
        try {
            toConsole(Level::Exception, "unknown exception", context);
        } catch (...) {
        }
    }
}

void Debug::setConsole(Console c) {
    std::lock_guard lock(sinkMutex());
    console() = std::move(c);
}

void Debug::setClock(Clock c) {
    std::lock_guard lock(sinkMutex());
    clockSource() = std::move(c);
    clockSet().store(static_cast<bool>(clockSource()), std::memory_order_release);
}
