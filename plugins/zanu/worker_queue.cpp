/*
 * Runs posted jobs one at a time on a single thread, passing them through a deque guarded by
 * m_mutex. The m_stopping flag, set under the same lock, ends Run, refuses further jobs and cuts
 * Sleep short.
 */
#include "plugins/zanu/worker_queue.h"

#include <chrono>

namespace zanu {

WorkerQueue::WorkerQueue() : m_worker([this] { Run(); }) {}

WorkerQueue::~WorkerQueue() { Stop(); }

bool WorkerQueue::Post(std::function<void()> _job) {
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping) return false;
        m_jobs.push_back(std::move(_job));
    }
    m_wake.notify_one();
    return true;
}

bool WorkerQueue::Sleep(int _ms) {
    std::unique_lock lock(m_mutex);
    // A Post during the wait wakes it too, but the predicate accepts only stopping, so the
    // remaining time is still waited.
    return !m_wake.wait_for(lock, std::chrono::milliseconds(_ms), [this] { return m_stopping; });
}

void WorkerQueue::Stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    if (m_worker.joinable()) m_worker.join();
}

void WorkerQueue::Run() {
    while (true) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_stopping) return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Runs without the lock, so a job may itself call Post or Sleep.
        job();
    }
}

} // namespace zanu
