/*
 * Keeps recent debug and chat lines in two rings and passes new ones to the registered view. A
 * line is cut before the lock is taken, stored and copied under it, and posted after its release.
 * One mutex covers the rings, the byte limit, the view and the poster; the line limit is atomic so
 * that cutting needs no lock.
 */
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
    // The note comes on top of `limit`: "abc€" cut at 4 steps back to byte 3 and gives "abc … (6
    // bytes)".
    out += " … (" + std::to_string(text.size()) + " bytes)";
    return out;
}

void MessageLog::Lines::dropOldest() {
    std::string& oldest = ring_[first_];
    // Subtracted before the swap below, which may leave the string empty.
    bytes_ -= oldest.size();
    if (oldest.capacity() > LENT_ROOM_BYTES) std::string().swap(oldest);
    first_ = (first_ + 1) % LIMIT;
    --count_;
}

void MessageLog::Lines::put(std::string_view line, std::size_t keptBytes) {
    // In a full ring the new line takes the place just freed: with first_ 0, dropping makes it 1
    // and count_ 79, and (1 + 79) % 80 is 0.
    if (count_ == LIMIT) dropOldest();
    std::string& place = ring_[(first_ + count_) % LIMIT];
    place.assign(line);
    bytes_ += place.size();
    ++count_;
    while (bytes_ > keptBytes && count_ > 1) dropOldest();
}

std::deque<std::string> MessageLog::Lines::copy() const {
    std::deque<std::string> out;
    for (std::size_t k = 0; k < count_; ++k) out.push_back(ring_[(first_ + k) % LIMIT]);
    return out;
}

void MessageLog::Lines::clear() {
    // Swapping with a temporary gives the memory back, which clearing the string need not do.
    for (std::string& line : ring_) std::string().swap(line);
    first_ = count_ = bytes_ = 0;
}

void MessageLog::put(Lines& list, std::string_view message, bool isChat) {
    const std::size_t limit = lineLimit.load(std::memory_order_relaxed);
    // Must outlive the block below, since `message` may view it until the line is stored.
    std::string shortened;
    if (message.size() > limit) {
        shortened = cut(message, limit);
        message = shortened;
    }
    Poster post;
    std::string forView;
    {
        // Append and trim are one step, so no reader sees 81 lines or more than the bytes kept.
        std::lock_guard lock(mutex);
        list.put(message, keptLimit);
        if (!view) return;
        // Copied under the lock, as another thread may overwrite that place once it is released.
        forView = list.newest();
        post = poster ? poster : Poster(&engine::MainThread::post);
    }
    // The view is read again on the main thread: it may have gone away or been replaced since.
    post([this, isChat, line = std::move(forView)] {
        // The lock is held only for this lookup, so addItem may itself log without deadlocking.
        LogView* current = chatLogAdapter();
        if (current && (isChat || current->debugOn())) current->addItem(line);
    });
}

void MessageLog::putDebugLog(std::string_view message) {
    put(debugs, message, false);
}
void MessageLog::putMessage(std::string_view message) {
    put(messages, message, true);
}

std::deque<std::string> MessageLog::debugsList() const {
    std::lock_guard lock(mutex);
    return debugs.copy();
}

std::deque<std::string> MessageLog::messagesList() const {
    std::lock_guard lock(mutex);
    return messages.copy();
}

void MessageLog::setChatLogAdapter(LogView* v) {
    std::lock_guard lock(mutex);
    view = v;
}

void MessageLog::removeChatLogAdapter(const LogView* v) {
    std::lock_guard lock(mutex);
    // A view already replaced by another must not unregister its successor when it is destroyed.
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
    // Lines already kept are not trimmed here; a lower limit takes effect at each list's next put.
    keptLimit = keptBytes ? keptBytes : DEFAULT_KEPT_BYTES;
}

std::size_t MessageLog::lineBytes() const {
    return lineLimit.load(std::memory_order_relaxed);
}

void MessageLog::clear() {
    std::lock_guard lock(mutex);
    debugs.clear();
    messages.clear();
}
