/*
 * Hands work from any thread to the one that calls drain, through a queue behind a mutex.
 */
#include "engine/flow/main_thread.h"

#include <exception>

#include "engine/core/log.h"

namespace eng {
namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_queue;
} // namespace

void MainThread::post(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(g_mutex);
    g_queue.push_back(std::move(action));
}

std::size_t MainThread::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(g_mutex);
        // Taking the whole queue and running it unlocked lets an action call post without
        // deadlocking on the mutex.
        batch.swap(g_queue);
    }
    for (auto& action : batch) {
        try {
            action();
        } catch (const std::exception& e) {
            Log::error("Main-thread action threw: ", e.what());
        }
    }
    // Counts actions that threw as well.
    return batch.size();
}

std::size_t MainThread::pending() {
    std::lock_guard lock(g_mutex);
    return g_queue.size();
}

void MainThread::clear() {
    std::lock_guard lock(g_mutex);
    g_queue.clear();
}

} // namespace eng
