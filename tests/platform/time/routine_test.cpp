/*
 * Runs coroutines on components of a headless engine and checks when they resume, when they end
 * and what ends them. The routines write through pointers to the test's locals, so progress can be
 * read from outside between frames. A Guard held in a routine shows when the routine's own locals
 * are released, and a RoutineHandle tells whether it is done.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/headless.h"

using namespace engine;

namespace {

class Owner : public ComponentT<Owner> {};

// Counts its own destruction: a counter of 1 means that the routine holding it was released
// exactly once.
struct Guard {
    int* counter;
    ~Guard() { ++*counter; }
};

// The same Wait is awaited on each pass and starts afresh each time. The count goes up after the
// wait, so it gives the number of resumes.
Routine countFrames(int* frames, wait::Wait w) {
    for (;;) {
        co_await w;
        ++*frames;
    }
}

Routine guarded(int* released, int* steps) {
    Guard g{released};
    for (;;) {
        // Counted before the wait, so starting the routine already makes it 1.
        ++*steps;
        co_await wait::nextFrame();
    }
}

struct WaitCase {
    const char* name;
    wait::Wait w;
    double scale;
    int frames;
    int expected;
};

TEST(Routines, EachWaitKindResumesAtItsPaceAndTimeScale) {
    // Frames last 1/60 s. Six of them make 0.1 s, which holds five steps of 0.02 s; 0.05 real
    // seconds take three frames, so twelve frames give four resumes. Scale 0 halts even
    // seconds(0), but not realSeconds.
    const WaitCase cases[] = {
        {"next frame", wait::nextFrame(), 1, 5, 5},
        {"seconds(0) waits a frame", wait::seconds(0), 1, 5, 5},
        {"seconds 0.1", wait::seconds(0.1), 1, 30, 5},  // frames 6, 12, 18, 24 and 30
        {"seconds at scale 0", wait::seconds(0), 0, 5, 0},
        {"real seconds at scale 0", wait::realSeconds(0.05), 0, 12, 4},
        {"physics step", wait::nextPhysicsStep(), 1, 6, 5},
        {"physics step at scale 0", wait::nextPhysicsStep(), 0, 6, 0},
        {"end of frame", wait::endOfFrame(), 1, 4, 4},
    };
    for (const auto& c : cases) {
        Headless h;
        auto* o = createObject("O")->add<Owner>();
        int frames = 0;
        Time::setTimeScale(c.scale);
        o->startRoutine(countFrames(&frames, c.w));
        EXPECT_EQ(frames, 0) << c.name;
        h.runFrames(c.frames, 1.0 / 60);
        EXPECT_EQ(frames, c.expected) << c.name;
    }
}

TEST(Routines, FirstStepRunsSynchronouslyAndUntilSkipsWhenTrue) {
    Headless h;
    auto* o = createObject("O")->add<Owner>();
    std::vector<int> trace;
    bool flag = true;
    // State comes in as parameters, which are copied into the coroutine frame; captures would stay
    // in the lambda object.
    auto r = [](std::vector<int>* t, bool* f) -> Routine {
        t->push_back(1);
        co_await wait::until([f] { return *f; });
        t->push_back(2);
        *f = false;
        co_await wait::until([f] { return *f; });
        t->push_back(3);
    };
    o->startRoutine(r(&trace, &flag));
    // The flag is true, so the first until() does not suspend and 2 is written before
    // startRoutine() returns. The routine then clears the flag, which makes the second until()
    // wait.
    EXPECT_EQ(trace, (std::vector<int>{1, 2}));
    h.runFrames(3);
    EXPECT_EQ(trace.size(), 2u);
    flag = true;
    h.runFrames(1);
    EXPECT_EQ(trace, (std::vector<int>{1, 2, 3}));
}

TEST(Routines, StopsRunScopeGuards) {
    enum class How { Handle, Name, All, Deactivate, Destroy, DisableKeepsRunning };
    for (How how :
         {How::Handle, How::Name, How::All, How::Deactivate, How::Destroy, How::DisableKeepsRunning}) {
        Headless h;
        auto* o = createObject("O")->add<Owner>();
        int released = 0, steps = 0;
        RoutineHandle handle = o->startRoutine("Loop", guarded(&released, &steps));
        // The start and these two frames bring steps to 3. In the disabled case the three frames
        // below raise it to 6.
        h.runFrames(2);
        switch (how) {
            case How::Handle:
                o->stopRoutine(handle);
                break;
            case How::Name:
                o->stopRoutines("Loop");
                break;
            case How::All:
                o->stopAllRoutines();
                break;
            case How::Deactivate:
                o->object().setActive(false);
                break;
            case How::Destroy:
                // Deferred, unlike the stop calls above, so the guard is released in the destroy
                // phase of the next frame.
                destroy(&o->object());
                break;
            case How::DisableKeepsRunning:
                o->setEnabled(false);
                break;
        }
        h.runFrames(3);
        if (how == How::DisableKeepsRunning) {
            // Disabling the component leaves its routines running; deactivating the object ends
            // them.
            EXPECT_EQ(released, 0);
            EXPECT_EQ(steps, 6);
        } else {
            // The count of 1 also rules out a second release in the frames that follow.
            EXPECT_EQ(released, 1) << static_cast<int>(how);
            EXPECT_TRUE(handle.done());
        }
        if (how == How::Deactivate) {
            o->object().setActive(true);
            h.runFrames(2);
            EXPECT_EQ(released, 1) << "reactivation does not restart";
        }
    }
}

TEST(Routines, SelfDeactivationRunsToTheNextSuspension) {
    Headless h;
    auto* o = createObject("O")->add<Owner>();
    int after = 0, released = 0;
    auto r = [](Owner* self, int* a, int* rel) -> Routine {
        Guard g{rel};
        co_await wait::nextFrame();
        self->object().setActive(false);
        ++*a;  // still runs: the frame is never destroyed while it runs
        co_await wait::nextFrame();
        ++*a;
    };
    o->startRoutine(r(o, &after, &released));
    h.runFrames(3);
    // The first frame deactivates the owner and still reaches the first increment. The routine
    // ends at its next wait, so the second increment never runs.
    EXPECT_EQ(after, 1);
    EXPECT_EQ(released, 1);
}

TEST(Routines, NestedAndJoinedRoutines) {
    Headless h;
    auto* a = createObject("A")->add<Owner>();
    auto* b = createObject("B")->add<Owner>();
    std::vector<std::string> trace;
    auto child = [](std::vector<std::string>* t) -> Routine {
        t->push_back("child");
        co_await wait::nextFrame();
        t->push_back("child-done");
    };
    auto parent = [child](std::vector<std::string>* t) -> Routine {
        // The child runs to its first wait while the parent is being started. Once it finishes,
        // the parent goes on in the same frame, so one frame completes all three entries.
        co_await child(t);
        t->push_back("parent");
    };
    a->startRoutine(parent(&trace));
    h.runFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"child", "child-done", "parent"}));

    // Waiting for a routine on another owner resumes when that owner dies.
    auto forever = []() -> Routine {
        for (;;) co_await wait::nextFrame();
    };
    RoutineHandle other = b->startRoutine(forever());
    bool resumed = false;
    auto waiter = [](RoutineHandle hnd, bool* r) -> Routine {
        co_await hnd;
        *r = true;
    };
    a->startRoutine(waiter(other, &resumed));
    h.runFrames(2);
    EXPECT_FALSE(resumed);
    destroy(&b->object());
    // One frame is enough: the owner dies in its destroy phase, and the waiter resumes before the
    // frame is over.
    h.runFrames(1);
    EXPECT_TRUE(resumed);
}

TEST(Routines, ExceptionEndsOnlyThatRoutineAndInactiveOwnersRefuse) {
    Headless h;
    auto* o = createObject("O")->add<Owner>();
    int frames = 0;
    auto bad = []() -> Routine {
        co_await wait::nextFrame();
        throw std::runtime_error("broken");
    };
    RoutineHandle b = o->startRoutine("Bad", bad());
    o->startRoutine(countFrames(&frames, wait::nextFrame()));
    // The bad routine throws in the first of these frames. The other one, on the same component,
    // still counts all three.
    h.runFrames(3);
    EXPECT_TRUE(b.done());
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(h.capture().count(log::Kind::Exception, "Bad"), 1);

    auto* idle = createObject("Idle")->add<Owner>();
    idle->object().setActive(false);
    // An inactive owner yields an empty handle, which reads as false, and a warning instead of an
    // exception.
    RoutineHandle none = idle->startRoutine(countFrames(&frames, wait::nextFrame()));
    EXPECT_FALSE(none);
    EXPECT_EQ(h.capture().count(log::Kind::Warning, "not started"), 1);

    // A routine may run on another object's component.
    int other = 0;
    auto* host = createObject("Host")->add<Owner>();
    host->startRoutine(countFrames(&other, wait::nextFrame()));
    h.runFrames(1);
    EXPECT_EQ(other, 1);
}

}  // namespace
