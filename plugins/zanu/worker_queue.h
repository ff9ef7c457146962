#pragma once
// One worker thread that runs posted jobs in the order posted: the callback
// thread of a desktop stand-in, as a device plug-in makes its callbacks from a
// thread of its own. Stopping drops the jobs not yet started and waits for the
// running one.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace zanu {

class WorkerQueue {
public:
    WorkerQueue();
    ~WorkerQueue();
    WorkerQueue(const WorkerQueue&) = delete;
    WorkerQueue& operator=(const WorkerQueue&) = delete;

    /// Queues a job; false (and the job dropped) once the queue is stopping.
    bool Post(std::function<void()> _job);
    /// On the worker: waits the given time; false when the queue stops meanwhile.
    bool Sleep(int _ms);
    /// Ends the worker (idempotent; never from a job).
    void Stop();
    std::thread::id ThreadId() const { return m_worker.get_id(); }

private:
    void Run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_stopping = false;
    std::thread m_worker; ///< last, so it starts once everything above exists
};

} // namespace zanu
