#pragma once
// The in-memory log: the last 80 debug lines and, apart from them, the last 80 table-chat lines. Lines come from
// any thread; the registered view is told about new lines on the main thread only. What it keeps is bounded in
// bytes too: a line past the line limit is cut (at a character's edge, its length told), and each list drops its
// oldest lines while it holds more than the byte limit.
#include <array>
#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

class LogView;

class MessageLog {
  public:
    static constexpr std::size_t LIMIT = 80;
    static constexpr std::size_t DEFAULT_LINE_BYTES = 16 * 1024;
    static constexpr std::size_t DEFAULT_KEPT_BYTES = 512 * 1024;
    // The text cut to `limit` bytes at a UTF-8 character's edge, with " … (N bytes)" told after it; as it is when
    // it fits.
    static std::string cut(std::string_view text, std::size_t limit);
    // Runs a task on the main thread (the engine's main-thread queue in the program).
    using Poster = std::function<void(std::function<void()>)>;

    static MessageLog& instance();

    // The line is copied (into the room of a line dropped before it, when there is one).
    void putDebugLog(std::string_view message);
    void putMessage(std::string_view message);

    // Copies, oldest first.
    std::deque<std::string> debugsList() const;
    std::deque<std::string> messagesList() const;

    // Main thread. A view replaces the one registered before it; a view that goes away unregisters itself (LogView
    // does so as it is destroyed).
    void setChatLogAdapter(LogView* view);
    void removeChatLogAdapter(const LogView* view);
    LogView* chatLogAdapter() const;

    void setPoster(Poster poster);
    // Bytes a line may have, and bytes each list may keep; 0 keeps the default.
    void setLimits(std::size_t lineBytes, std::size_t keptBytes);
    std::size_t lineBytes() const;
    // Empties both lists (tests, and nothing else).
    void clear();

  private:
    // One list: its lines in a ring of LIMIT places, oldest first from `first`. A place keeps the room of the line
    // it held for the next one, up to LENT_ROOM_BYTES (a long line's is given back), so a busy log allocates
    // nothing per line.
    class Lines {
      public:
        static constexpr std::size_t LENT_ROOM_BYTES = 1024;
        // Appends the line, then drops the oldest lines while more than `keptBytes` are kept (never the last).
        void put(std::string_view line, std::size_t keptBytes);
        const std::string& newest() const { return ring_[(first_ + count_ - 1) % LIMIT]; }
        std::deque<std::string> copy() const;
        void clear();

      private:
        void dropOldest();
        std::array<std::string, LIMIT> ring_;
        std::size_t first_ = 0;
        std::size_t count_ = 0;
        std::size_t bytes_ = 0;
    };

    MessageLog() = default;
    void put(Lines& list, std::string_view message, bool isChat);

    mutable std::mutex mutex;
    Lines debugs;
    Lines messages;
    std::atomic<std::size_t> lineLimit{DEFAULT_LINE_BYTES};  // read by every log line, without the lock
    std::size_t keptLimit = DEFAULT_KEPT_BYTES;
    LogView* view = nullptr;
    Poster poster;
};
