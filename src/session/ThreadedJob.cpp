/*
 * Runs a job's work on its own thread and hands the end over through a flag under m_Handle, which
 * Run sets last and Update polls before it joins and finishes.
 */
#include "session/ThreadedJob.h"

#include <exception>

#include "base/Debug.h"
#include "engine/MainThread.h"

ThreadedJob::~ThreadedJob() {
    if (m_Thread.joinable()) {
        // A thread cannot join itself, so a job destroyed on its own thread detaches.
        if (m_Thread.get_id() == std::this_thread::get_id()) {
            m_Thread.detach();
        } else {
            m_Thread.join();
        }
    }
}

bool ThreadedJob::IsDone() const {
    std::lock_guard lock(m_Handle);
    return m_IsDone;
}

void ThreadedJob::IsDone(bool value) {
    std::lock_guard lock(m_Handle);
    m_IsDone = value;
}

void ThreadedJob::Start() {
    m_Thread = std::thread([this] { Run(); });
}

void ThreadedJob::Abort() {
    if (m_Thread.joinable()) m_Thread.detach();
}

bool ThreadedJob::Update() {
    if (!IsDone()) return false;
    // Run has only its wake call left here, so the join is short.
    if (m_Thread.joinable()) m_Thread.join();
    OnFinished();
    return true;
}

void ThreadedJob::Run() {
    // An exception leaving a thread's function would end the process; a failed job still becomes
    // done and gets OnFinished.
    try {
        ThreadFunction();
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
    IsDone(true);
    // Its completion step runs in the main thread's pump, which may be asleep on a still screen.
    engine::MainThread::wake();
}
