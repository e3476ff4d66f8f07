#include "base/MessageLog.h"

#include "base/LogView.h"
#include "engine/MainThread.h"

MessageLog& MessageLog::instance() {
    static MessageLog log;
    return log;
}

void MessageLog::put(std::deque<std::string>& list, std::string message, bool isChat) {
    Poster post;
    std::string forView;
    {
        // Append and trim are one step, so no reader sees 81 lines.
        std::lock_guard lock(mutex);
        list.push_back(std::move(message));
        if (list.size() > LIMIT) list.pop_front();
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

void MessageLog::putDebugLog(std::string message) {
    put(debugs, std::move(message), false);
}
void MessageLog::putMessage(std::string message) {
    put(messages, std::move(message), true);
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

void MessageLog::clear() {
    std::lock_guard lock(mutex);
    debugs.clear();
    messages.clear();
}
