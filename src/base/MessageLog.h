#pragma once
// The in-memory log: the last 80 debug lines and, apart from them, the last 80 table-chat lines. Lines come from
// any thread; the registered view is told about new lines on the main thread only.
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

class LogView;

class MessageLog {
  public:
    static constexpr std::size_t LIMIT = 80;
    // Runs a task on the main thread (the engine's main-thread queue in the program).
    using Poster = std::function<void(std::function<void()>)>;

    static MessageLog& instance();

    void putDebugLog(std::string message);
    void putMessage(std::string message);

    // Copies, oldest first.
    std::deque<std::string> debugsList() const;
    std::deque<std::string> messagesList() const;

    // Main thread. A view replaces the one registered before it; a view that goes away unregisters itself (LogView
    // does so as it is destroyed).
    void setChatLogAdapter(LogView* view);
    void removeChatLogAdapter(const LogView* view);
    LogView* chatLogAdapter() const;

    void setPoster(Poster poster);
    // Empties both lists (tests, and nothing else).
    void clear();

  private:
    MessageLog() = default;
    void put(std::deque<std::string>& list, std::string message, bool isChat);

    mutable std::mutex mutex;
    std::deque<std::string> debugs;
    std::deque<std::string> messages;
    LogView* view = nullptr;
    Poster poster;
};
