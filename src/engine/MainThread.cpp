/*
 * Passes closures to the main thread through one mutex-guarded queue, along with a flag that ends
 * that thread's wait. post() appends and then calls wake(); the main thread leaves waitForWake(),
 * clears the flag with takeWake() and runs the batch in drain(). Clearing before draining matters:
 * a post that arrives in between sets the flag again and is not slept through.
 */
#include "engine/MainThread.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "engine/Log.h"

namespace engine {

namespace {
struct Queue {
    std::mutex lock;
    std::deque<std::function<void()>> work;
    // Until markMainThread() is called, the thread that first touches the queue counts as the main
    // one.
    std::thread::id mainId = std::this_thread::get_id();
    bool woken = false;
    std::condition_variable wakes;
    std::function<void()> waker;
};
Queue& queue() {
    static Queue q;
    return q;
}
}  // namespace

void MainThread::post(std::function<void()> work) {
    auto& q = queue();
    {
        std::lock_guard lock(q.lock);
        q.work.push_back(std::move(work));
    }
    wake();
}

void MainThread::drain() {
    auto& q = queue();
    std::unique_lock lock(q.lock);
    // Most frames find nothing posted; a deque allocates even when empty.
    if (q.work.empty()) return;
    std::deque<std::function<void()>> batch;
    batch.swap(q.work);
    // The work runs unlocked, so it can call post() without deadlock.
    lock.unlock();
    for (auto& w : batch) {
        try {
            if (w) w();
        } catch (const std::exception& e) {
            Log::error(std::string("posted work failed: ") + e.what());
        }
    }
}

std::size_t MainThread::pending() {
    auto& q = queue();
    std::lock_guard lock(q.lock);
    return q.work.size();
}

void MainThread::discardPending() {
    // Declared before the lock, so the closures are destroyed after it is released and their
    // destructors may post.
    std::deque<std::function<void()>> dropped;
    auto& q = queue();
    {
        std::lock_guard lock(q.lock);
        dropped.swap(q.work);
    }
}

bool MainThread::isMainThread() {
    auto& q = queue();
    std::lock_guard lock(q.lock);
    return q.mainId == std::this_thread::get_id();
}

void MainThread::markMainThread() {
    auto& q = queue();
    std::lock_guard lock(q.lock);
    q.mainId = std::this_thread::get_id();
}

void MainThread::wake() {
    auto& q = queue();
    std::lock_guard lock(q.lock);
    q.woken = true;
    q.wakes.notify_all();
    if (q.waker) q.waker();
}

bool MainThread::takeWake() {
    auto& q = queue();
    std::lock_guard lock(q.lock);
    return std::exchange(q.woken, false);
}

bool MainThread::woken() {
    auto& q = queue();
    std::lock_guard lock(q.lock);
    return q.woken;
}

bool MainThread::waitForWake(double seconds) {
    auto& q = queue();
    std::unique_lock lock(q.lock);
    // The predicate ignores spurious wakeups and sees a wake that came before the wait. Zero or
    // negative seconds only reads the flag, which stays set for takeWake().
    if (seconds > 0) q.wakes.wait_for(lock, std::chrono::duration<double>(seconds), [&q] { return q.woken; });
    return q.woken;
}

void MainThread::setWaker(std::function<void()> waker) {
    auto& q = queue();
    // Outlives the lock, so the old waker is destroyed unlocked. As wake() calls the waker under
    // this same lock, the old one is no longer running once setWaker returns.
    std::function<void()> old;
    std::lock_guard lock(q.lock);
    old.swap(q.waker);
    q.waker = std::move(waker);
}

}  // namespace engine
