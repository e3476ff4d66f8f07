#pragma once
// The test thread plays the main thread: notifications of the tracking channel wait in this queue until it runs
// them.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "app/tracking/SocketIOClient.h"

namespace apptest {

class MainQueue {
  public:
    SocketIOClient::Dispatcher dispatcher() {
        return [this](std::function<void()> task) {
            std::lock_guard lock(mutex);
            tasks.push_back(std::move(task));
            changed.notify_all();
        };
    }
    // Runs queued tasks until `done` holds; the bound is a failure guard (a healthy peer answers in milliseconds).
    bool runUntil(const std::function<bool()>& done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(5000);
        while (!done()) {
            std::unique_lock lock(mutex);
            if (!changed.wait_until(lock, deadline, [&] { return !tasks.empty(); })) return done();
            auto task = std::move(tasks.front());
            tasks.pop_front();
            lock.unlock();
            task();
        }
        return true;
    }

  private:
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::function<void()>> tasks;
};

}  // namespace apptest
