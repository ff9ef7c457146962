#include "plugins/zanu/worker_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <vector>

using zanu::WorkerQueue;

// Jobs run one after another on the queue's own thread, in the order posted.
TEST(WorkerQueue, RunsJobsInOrderOnItsOwnThread) {
    WorkerQueue queue;
    std::vector<int> order;
    std::promise<void> done;
    for (int i = 0; i < 50; ++i)
        queue.Post([&, i] {
            EXPECT_EQ(std::this_thread::get_id(), queue.ThreadId());
            order.push_back(i);
            if (i == 49) done.set_value();
        });
    done.get_future().wait();
    for (int i = 0; i < 50; ++i) ASSERT_EQ(order[i], i);
}

// Stopping ends a job's long wait at once, drops what was not started and refuses new jobs,
// so a unit going away does not sit out a simulated latency.
TEST(WorkerQueue, StopEndsASleepAndDropsWhatIsLeft) {
    WorkerQueue queue;
    std::promise<void> sleeping;
    std::atomic<int> sleepResult{-1}, laterJobs{0};
    queue.Post([&] {
        sleeping.set_value();
        sleepResult = queue.Sleep(600'000) ? 1 : 0;
    });
    queue.Post([&] { ++laterJobs; });
    sleeping.get_future().wait();
    queue.Stop();
    EXPECT_EQ(sleepResult, 0);
    EXPECT_EQ(laterJobs, 0);
    EXPECT_FALSE(queue.Post([&] { ++laterJobs; }));
    queue.Stop(); // twice is harmless
}
