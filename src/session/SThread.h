#pragma once
// A worker job that runs one action on its own thread (the write of one outgoing frame, a game switch's sign-in).
// Every job made stays in `threadList` until its completion step has run on the main thread.
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "session/ThreadedJob.h"

class SThread : public ThreadedJob, public std::enable_shared_from_this<SThread> {
  public:
    // More jobs than this alive at once is a burst of sends worth a warning.
    static constexpr std::size_t WARN_COUNT = 8;

    // Makes the job and puts it in the list; `Start` runs it.
    static std::shared_ptr<SThread> create(std::function<void()> action);
    // Makes, lists and starts a job.
    static std::shared_ptr<SThread> run(std::function<void()> action);

    // The completion pass of the fixed-step pump: `Update` on every listed job, index 0 upwards while the index is
    // below the list's current length. The list's lock is not held while a completion step runs. Main thread.
    static void updateAll();
    static std::size_t count();
    // Whether a listed job's work has ended and its completion step waits for updateAll (a job that ends wakes the
    // main thread).
    static bool anyDone();
    // Waits until every listed job's work has ended (completion steps do not run). For tests.
    static void waitAll();
    // The program's end, before its statics go: waits up to `limit` for every listed job's work to end and runs
    // the completion steps, which join the jobs' threads. A job still at work then (a write the socket does not
    // take) is let go, and stays alive with its thread. True when every job ended. Main thread.
    static bool finishAll(std::chrono::milliseconds limit);

  protected:
    void ThreadFunction() override;
    void OnFinished() override;

  private:
    explicit SThread(std::function<void()> action) : action(std::move(action)) {}

    static std::mutex listLock;
    static std::vector<std::shared_ptr<SThread>> threadList;

    std::function<void()> action;
};
