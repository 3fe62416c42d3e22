#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/time/clock.h"
#include "platform/time/routine.h"

namespace engine {

// The record of one running routine.
struct RoutineState {
    uint32_t slot = 0;
    uint64_t serial = 0;  // creation order; never reused
    std::string name;
    Ref<Component> owner;
    const Component* ownerKey = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> current;
    bool running = false;
    bool stopRequested = false;
    bool failed = false;
    uint64_t waitSerial = 0;
    std::vector<RoutineHandle> joiners;
};

// Runs routines: starts them, parks them on waits and resumes them in their frame phase.
class Scheduler {
   public:
    explicit Scheduler(Clock& clock) : clock_(clock) {}
    ~Scheduler();
    static Scheduler& current();

    RoutineHandle start(Component& owner, std::string name, Routine routine);
    void stop(const RoutineHandle& h);
    void stopNamed(const Component& owner, const std::string& name);
    void stopAll(const Component& owner);
    bool done(const RoutineHandle& h) const;
    size_t runningCount() const { return live_; }

    // Frame phases.
    void runDue();          // next frame, seconds, real seconds, until
    void runEndOfFrame();   // end-of-frame waits
    void runPhysicsStep();  // after a step's contact dispatch

    // Called by waits.
    void park(RoutineState& s, const wait::Wait& w);
    void join(RoutineState& s, const RoutineHandle& target);

   private:
    struct Entry {
        uint32_t slot;
        uint64_t serial;
        uint64_t waitSerial;
        int64_t frame;
    };
    struct TimedKey {
        int64_t dueUs;
        uint64_t serial;
        bool operator<(const TimedKey& o) const {
            return dueUs != o.dueUs ? dueUs < o.dueUs : serial < o.serial;
        }
    };
    RoutineState* lookup(uint32_t slot, uint64_t serial) const;
    bool stillWaiting(const Entry& e) const;
    void resume(RoutineState& s);
    void finish(RoutineState& s);
    void resumeBatch(std::vector<Entry>& due);

    Clock& clock_;
    std::vector<std::unique_ptr<RoutineState>> states_;
    std::vector<uint32_t> free_;
    uint64_t nextSerial_ = 1;
    size_t live_ = 0;
    std::unordered_map<const Component*, std::vector<uint32_t>> byOwner_;
    std::vector<Entry> nextFrame_, endOfFrame_, physics_, until_;
    std::unordered_map<uint64_t, std::function<bool()>> preds_;  // by routine serial
    using Timed = std::multimap<TimedKey, Entry>;
    void addTimed(Timed& to, const TimedKey& key, const Entry& e);
    Timed::iterator takeTimed(Timed& from, Timed::iterator it);
    Timed seconds_, realSeconds_;
    std::vector<Timed::node_type> freeTimed_;    // nodes of resumed waits, reused by the next
    std::vector<Entry> batch_, keep_, running_;  // reused each frame
};

}  // namespace engine
