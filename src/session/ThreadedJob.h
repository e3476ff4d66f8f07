#pragma once
// A job that does its work on a thread of its own and completes on the main thread: the thread runs
// `ThreadFunction`, then marks the job done; the main thread's pump calls `Update`, and the first call after the
// job is done runs `OnFinished` there.
#include <mutex>
#include <thread>

class ThreadedJob {
  public:
    ThreadedJob() = default;
    ThreadedJob(const ThreadedJob&) = delete;
    ThreadedJob& operator=(const ThreadedJob&) = delete;
    // Waits for the thread: a job is only destroyed once its work has ended (normally after `OnFinished`).
    virtual ~ThreadedJob();

    bool IsDone() const;
    void IsDone(bool value);

    virtual void Start();
    // Nothing calls it: a thread cannot be stopped from outside safely, so this only detaches it.
    virtual void Abort();
    // When the job is done, runs `OnFinished` and answers true; otherwise false. Main thread.
    virtual bool Update();

  protected:
    virtual void ThreadFunction() {}
    virtual void OnFinished() {}

  private:
    void Run();

    bool m_IsDone = false;
    mutable std::mutex m_Handle;
    std::thread m_Thread;
};
