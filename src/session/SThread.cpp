/*
 * Keeps worker jobs alive in one shared list while their actions run on their own threads. A job
 * enters the list before it is started and leaves it in OnFinished, so the list holds a reference
 * for the whole of its work. One mutex guards the list, and it is not recursive: code that holds
 * it must not call another function here that takes it.
 */
#include "session/SThread.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "base/Debug.h"

std::mutex SThread::listLock;
std::vector<std::shared_ptr<SThread>> SThread::threadList;

std::shared_ptr<SThread> SThread::create(std::function<void()> action) {
    // The constructor is private, so std::make_shared could not reach it.
    std::shared_ptr<SThread> job(new SThread(std::move(action)));
    std::size_t count;
    {
        std::lock_guard lock(listLock);
        threadList.push_back(job);
        count = threadList.size();
    }
    // The count was taken under the lock but is logged after its release; the ninth listed job is
    // the first to warn.
    if (count > WARN_COUNT) Debug::LogWarning("sthread count: " + std::to_string(count));
    return job;
}

std::shared_ptr<SThread> SThread::run(std::function<void()> action) {
    auto job = create(std::move(action));
    job->Start();
    return job;
}

void SThread::ThreadFunction() {
    if (action) action();
}

void SThread::OnFinished() {
    std::lock_guard lock(listLock);
    // The list is searched by address, and a job no longer listed is left alone.
    auto self = std::find_if(threadList.begin(), threadList.end(), [this](auto& job) { return job.get() == this; });
    if (self != threadList.end()) threadList.erase(self);
}

void SThread::updateAll() {
    for (std::size_t index = 0;; ++index) {
        // This copy keeps the job alive through Update even when OnFinished erases the list's
        // reference.
        std::shared_ptr<SThread> job;
        {
            std::lock_guard lock(listLock);
            if (index >= threadList.size()) return;
            job = threadList[index];
        }
        job->Update();
    }
}

bool SThread::anyDone() {
    std::lock_guard lock(listLock);
    for (auto& job : threadList)
        if (job->IsDone()) return true;
    return false;
}

std::size_t SThread::count() {
    std::lock_guard lock(listLock);
    return threadList.size();
}

void SThread::waitAll() {
    for (;;) {
        bool allDone = true;
        {
            std::lock_guard lock(listLock);
            for (auto& job : threadList) allDone = allDone && job->IsDone();
        }
        if (allDone) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool SThread::finishAll(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Must come before the lock below, since updateAll takes the same mutex itself.
        updateAll();
        std::lock_guard lock(listLock);
        if (threadList.empty()) return true;
        if (std::chrono::steady_clock::now() >= until) {
            Debug::LogWarning("worker jobs still at work at the end, let go: " + std::to_string(threadList.size()));
            // Their threads still run in them: the jobs are kept, never destroyed, and the threads detached.
            auto* kept = new std::vector<std::shared_ptr<SThread>>(std::move(threadList));
            threadList.clear();
            for (auto& job : *kept) job->Abort();
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
