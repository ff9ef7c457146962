/*
 * Drives coroutine routines owned by a component through fixed 1/60 s frames and checks what they
 * appended to a shared list of marks. A started routine runs at once up to its first wait, and
 * each later step needs a frame from the fixture. The order of the marks therefore shows both when
 * a wait ended and who ran first. The last two tests need no world: they fill the main-thread
 * queue with posted actions and empty it by hand with drain.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/flow/main_thread.h"
#include "engine/flow/routine.h"
#include "engine/flow/scheduler.h"
#include "tests/unit/core/world_fixture.h"

using namespace eng;
using eng::test::WorldTest;

namespace {
// Adds nothing to Component; the tests just need a concrete type to own routines and be disabled
// or destroyed.
struct Host : Component {};

struct Trace {
    std::vector<std::string> marks;
};

// The frames(3) here is the engine's awaitable. Inside the TEST_F bodies the same name means the
// fixture member that steps the loop.
Routine waitFrames(Trace* t) {
    t->marks.push_back("begin");
    co_await nextFrame();
    t->marks.push_back("frame1");
    co_await frames(3);
    t->marks.push_back("frame4");
}

Routine waitGame(Trace* t, float s) {
    co_await seconds(s);
    t->marks.push_back("game");
}

Routine waitReal(Trace* t, float s) {
    co_await realSeconds(s);
    t->marks.push_back("real");
}

Routine child(Trace* t) {
    t->marks.push_back("child-begin");
    co_await nextFrame();
    t->marks.push_back("child-end");
}

Routine parent(Trace* t) {
    t->marks.push_back("parent-begin");
    co_await child(t);
    t->marks.push_back("parent-end");
}

Routine thrower(Trace* t) {
    co_await nextFrame();
    t->marks.push_back("before-throw");
    throw std::runtime_error("routine failed");
}

Routine forever(Trace* t) {
    while (true) {
        co_await nextFrame();
        t->marks.push_back("tick");
    }
}

// The base fixture is built first, so world already exists when host is initialised. host is a raw
// pointer and must not be used once its node is destroyed.
class RoutineTest : public WorldTest {
protected:
    Host* host = world.createNode("host")->add<Host>();
    Trace trace;
};
} // namespace

TEST_F(RoutineTest, FrameWaitsRunFirstStepAtOnce) {
    host->startRoutine(waitFrames(&trace));
    EXPECT_EQ(trace.marks, (std::vector<std::string>{"begin"}));
    frames(1);
    // frames(3) was awaited during frame 1, so it ends on frame 4: two more frames leave two marks
    // and the third adds the last.
    EXPECT_EQ(trace.marks.back(), "frame1");
    frames(2);
    EXPECT_EQ(trace.marks.size(), 2u);
    frames(1);
    EXPECT_EQ(trace.marks.back(), "frame4");
    EXPECT_EQ(world.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, GameSecondsFollowTimeScaleRealSecondsDoNot) {
    host->startRoutine(waitGame(&trace, 0.5f));
    host->startRoutine(waitReal(&trace, 0.5f));
    world.time().timeScale = 0;
    // 40 frames are 0.67 s of real time, enough for the 0.5 s real wait, while game time stands
    // still at scale 0.
    frames(40);
    EXPECT_EQ(trace.marks, (std::vector<std::string>{"real"}));
    world.time().timeScale = 1;
    // 29 frames give 0.483 s of game time, just short of 0.5; the 30th completes it.
    frames(29);
    EXPECT_EQ(trace.marks.size(), 1u);
    frames(1);
    EXPECT_EQ(trace.marks.back(), "game");
}

TEST_F(RoutineTest, ChildRoutineRunsToItsEndFirst) {
    host->startRoutine(parent(&trace));
    // Awaiting a child runs it at once to its own first wait, without costing a frame.
    EXPECT_EQ(trace.marks, (std::vector<std::string>{"parent-begin", "child-begin"}));
    frames(1);
    // The parent resumes in the same frame in which the child ends.
    EXPECT_EQ(trace.marks, (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-end"}));
}

TEST_F(RoutineTest, EndsOnDisableDestroyAndStop) {
    RoutineHandle h = host->startRoutine(forever(&trace));
    frames(2);
    EXPECT_EQ(trace.marks.size(), 2u);
    host->setEnabled(false);
    EXPECT_FALSE(host->isRoutineRunning(h));
    host->setEnabled(true);
    frames(2);
    EXPECT_EQ(trace.marks.size(), 2u); // a disabled routine does not come back

    h = host->startRoutine(forever(&trace));
    host->node().setActive(false);
    EXPECT_FALSE(host->isRoutineRunning(h));
    host->node().setActive(true);

    // The routine before this one was ended before any frame ran, so the count is still 2 and this
    // single tick makes it 3.
    h = host->startRoutine(forever(&trace));
    frames(1);
    host->stopRoutine(h);
    frames(3);
    EXPECT_EQ(trace.marks.size(), 3u);

    host->startRoutine(forever(&trace));
    host->node().destroy();
    frames(3);
    EXPECT_EQ(trace.marks.size(), 3u);
    EXPECT_EQ(world.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, PredicateWaitAndExceptionIsLogged) {
    bool open = false;
    // The pointers come in as parameters because a coroutine keeps copies of its parameters,
    // whereas lambda captures stay in the lambda object.
    auto gate = [](bool* o, Trace* t) -> Routine {
        co_await until([o] { return *o; });
        t->marks.push_back("opened");
    };
    host->startRoutine(gate(&open, &trace));
    frames(3);
    EXPECT_TRUE(trace.marks.empty());
    open = true;
    frames(1);
    EXPECT_EQ(trace.marks, (std::vector<std::string>{"opened"}));

    LogCapture log;
    host->startRoutine(thrower(&trace));
    // The throw happens on the first frame and must not escape step; the second frame shows that
    // the loop still runs.
    EXPECT_NO_THROW(frames(2));
    EXPECT_TRUE(log.containsAt(LogLevel::Error, "routine failed"));
    EXPECT_EQ(world.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, StopAllFromInsideTheRoutine) {
    auto selfStop = [](Host* h, Trace* t) -> Routine {
        co_await nextFrame();
        // Stopping from inside does not cut the running step short: the body continues to its next
        // co_await and is not resumed after that.
        h->stopAllRoutines();
        t->marks.push_back("after-stop");
        co_await nextFrame();
        t->marks.push_back("never");
    };
    host->startRoutine(selfStop(host, &trace));
    frames(3);
    EXPECT_EQ(trace.marks, (std::vector<std::string>{"after-stop"}));
}

TEST(MainThreadDispatcher, ActionsFromManyThreadsRunInPostingOrderPerThread) {
    // The queue is static and shared between tests, so leftovers would spoil the counts.
    MainThread::clear();
    constexpr int kThreads = 4, kEach = 500;
    // Sized up front and changed only by actions run in drain on this thread, so it needs no lock.
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &seen] {
            for (int i = 0; i < kEach; ++i) MainThread::post([t, i, &seen] { seen[t].push_back(i); });
        });
    std::size_t ran = 0;
    while (ran < kThreads * kEach) ran += MainThread::drain();
    for (auto& th : threads) th.join();
    // Drains once more after the join, so an action run twice or left over would push the total
    // past 2000.
    ran += MainThread::drain();
    EXPECT_EQ(ran, static_cast<std::size_t>(kThreads * kEach));
    for (auto& list : seen) {
        ASSERT_EQ(list.size(), static_cast<std::size_t>(kEach));
        for (int i = 0; i < kEach; ++i) EXPECT_EQ(list[i], i);
    }
}

TEST(MainThreadDispatcher, ActionPostedDuringDrainRunsNextDrain) {
    MainThread::clear();
    int runs = 0;
    MainThread::post([&] {
        ++runs;
        MainThread::post([&] { ++runs; });
    });
    // An action posted while draining waits for the next call, so one that reposts itself cannot
    // keep a drain going forever.
    EXPECT_EQ(MainThread::drain(), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(MainThread::drain(), 1u);
    EXPECT_EQ(runs, 2);
}
