#include "base/MessageLog.h"

#include "base/LogView.h"
#include "engine/MainThread.h"

MessageLog& MessageLog::instance() {
    static MessageLog log;
    return log;
}

std::string MessageLog::cut(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return std::string(text);
    std::size_t end = limit;
    // Back to the first byte of a character: continuation bytes are 10xxxxxx.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    std::string out(text.substr(0, end));
    out += " … (" + std::to_string(text.size()) + " bytes)";
    return out;
}

void MessageLog::put(std::deque<std::string>& list, std::size_t& bytes, std::string_view message, bool isChat) {
    Poster post;
    std::string forView;
    std::string shortened;
    {
        // Append and trim are one step, so no reader sees 81 lines or more than the bytes kept.
        std::lock_guard lock(mutex);
        const std::size_t limit = lineLimit.load(std::memory_order_relaxed);
        if (message.size() > limit) {
            shortened = cut(message, limit);
            message = shortened;
        }
        std::string line;
        if (list.size() >= LIMIT) {
            // The oldest line goes below anyway: the new one takes its room.
            bytes -= list.front().size();
            line = std::move(list.front());
            list.pop_front();
            if (line.capacity() > LENT_ROOM_BYTES) line = std::string();
        }
        line.assign(message);
        bytes += line.size();
        list.push_back(std::move(line));
        while (list.size() > LIMIT || (bytes > keptLimit && list.size() > 1)) {
            bytes -= list.front().size();
            list.pop_front();
        }
        if (!view) return;
        forView = list.back();
        post = poster ? poster : Poster(&engine::MainThread::post);
    }
    // The view is read again on the main thread: it may have gone away or been replaced since.
    post([this, isChat, line = std::move(forView)] {
        LogView* current = chatLogAdapter();
        if (current && (isChat || current->debugOn())) current->addItem(line);
    });
}

void MessageLog::putDebugLog(std::string_view message) {
    put(debugs, debugBytes, message, false);
}
void MessageLog::putMessage(std::string_view message) {
    put(messages, messageBytes, message, true);
}

std::deque<std::string> MessageLog::debugsList() const {
    std::lock_guard lock(mutex);
    return debugs;
}

std::deque<std::string> MessageLog::messagesList() const {
    std::lock_guard lock(mutex);
    return messages;
}

void MessageLog::setChatLogAdapter(LogView* v) {
    std::lock_guard lock(mutex);
    view = v;
}

void MessageLog::removeChatLogAdapter(const LogView* v) {
    std::lock_guard lock(mutex);
    if (view == v) view = nullptr;
}

LogView* MessageLog::chatLogAdapter() const {
    std::lock_guard lock(mutex);
    return view;
}

void MessageLog::setPoster(Poster p) {
    std::lock_guard lock(mutex);
    poster = std::move(p);
}

void MessageLog::setLimits(std::size_t lineBytes, std::size_t keptBytes) {
    std::lock_guard lock(mutex);
    lineLimit = lineBytes ? lineBytes : DEFAULT_LINE_BYTES;
    keptLimit = keptBytes ? keptBytes : DEFAULT_KEPT_BYTES;
}

std::size_t MessageLog::lineBytes() const {
    return lineLimit.load(std::memory_order_relaxed);
}

void MessageLog::clear() {
    std::lock_guard lock(mutex);
    debugs.clear();
    messages.clear();
    debugBytes = messageBytes = 0;
}
