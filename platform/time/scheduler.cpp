/*
 * Runs coroutines as routines owned by components. Scheduler::start runs a new routine at once up
 * to its first wait; the wait then calls park, which files an Entry in the list for its kind, or
 * join, which adds the routine to another one's joiners. The frame phases runDue, runEndOfFrame
 * and runPhysicsStep gather the entries that are due and pass them to resumeBatch. Entries and
 * handles name a routine by slot and serial and are checked through lookup before use, so what a
 * stopped routine leaves in the lists is skipped later instead of being searched for.
 */
#include "platform/time/scheduler.h"

#include <algorithm>
#include <exception>

#include "platform/base/log.h"
#include "platform/scene/scene_object.h"
#include "platform/time/runtime.h"

namespace engine {

// ---------------------------------------------------------------------------------------------
// Coroutine plumbing

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    // A nested routine that ends hands control straight to the routine awaiting it, and current
    // moves back with it so the next resume enters the right frame. After a failure, or at the
    // root, the no-op handle returns control to Scheduler::resume, which finishes the routine.
    auto& p = h.promise();
    if (p.continuation && !(p.state && p.state->failed)) {
        if (p.state) p.state->current = p.continuation;
        return p.continuation;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    std::string name = state && !state->name.empty() ? state->name : "(unnamed)";
    log::exception("routine " + name + " ended by an exception: " + what);
    // The failure belongs to the whole routine: awaiting parent frames are not resumed and see no
    // exception, as finish destroys them with the root.
    if (state) state->failed = true;
}

// The child shares its parent's state and becomes current, so a wait deep inside parks the whole
// chain and resumption enters the innermost frame. Returning h_ starts the child immediately.
std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    auto& cp = h_.promise();
    cp.state = parent.promise().state;
    cp.continuation = parent;
    if (cp.state) cp.state->current = h_;
    return h_;
}

bool RoutineHandle::done() const {
    // Checked first because Scheduler::current() would otherwise create the fallback runtime just
    // to answer.
    if (!Runtime::exists()) return true;
    return Scheduler::current().done(*this);
}

void RoutineHandle::await_suspend(Routine::Handle h) const {
    if (auto* s = h.promise().state) Scheduler::current().join(*s, *this);
}

void wait::Wait::await_suspend(Routine::Handle h) const {
    if (auto* s = h.promise().state) Scheduler::current().park(*s, *this);
}

// ---------------------------------------------------------------------------------------------
// Component entry points

RoutineHandle startOwnedRoutine(Component& owner, std::string name, Routine routine) {
    return Scheduler::current().start(owner, std::move(name), std::move(routine));
}
void stopOwnedRoutine(const RoutineHandle& h) { Scheduler::current().stop(h); }
void stopOwnedRoutines(Component& owner, const std::string& name) {
    Scheduler::current().stopNamed(owner, name);
}
void stopAllOwnedRoutines(Component& owner) { Scheduler::current().stopAll(owner); }

// ---------------------------------------------------------------------------------------------
// Scheduler

Scheduler& Scheduler::current() { return Runtime::current().scheduler(); }

Scheduler::~Scheduler() {
    for (auto& s : states_)
        if (s && s->root) {
            s->root.destroy();
            s->root = {};
        }
}

RoutineHandle Scheduler::start(Component& owner, std::string name, Routine routine) {
    if (!routine) return {};
    if (owner.destroyed() || !owner.object().isActiveInTree() || owner.object().isPrototype()) {
        log::warning("routine " + (name.empty() ? std::string("(unnamed)") : name) + " not started: '" +
                     owner.object().name() + "' is inactive or destroyed");
        return {};
    }
    uint32_t slot;
    // Slots are reused, serials are not: if serial 7 ends in slot 3 and serial 12 takes the slot,
    // a handle {3, 7} no longer matches in lookup and counts as done.
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(states_.size());
        states_.push_back(nullptr);
    }
    auto st = std::make_unique<RoutineState>();
    st->slot = slot;
    st->serial = nextSerial_++;
    st->name = std::move(name);
    st->owner = Ref<Component>(&owner);
    st->ownerKey = &owner;
    st->root = routine.release();
    st->root.promise().state = st.get();
    st->current = st->root;
    RoutineState& s = *st;
    states_[slot] = std::move(st);
    ++live_;
    byOwner_[&owner].push_back(slot);
    // Built before resuming, since a routine that ends without waiting is finished inside resume
    // and s is gone.
    RoutineHandle h{slot, s.serial};
    resume(s);
    return h;
}

RoutineState* Scheduler::lookup(uint32_t slot, uint64_t serial) const {
    if (slot >= states_.size()) return nullptr;
    RoutineState* s = states_[slot].get();
    return s && s->serial == serial ? s : nullptr;
}

bool Scheduler::done(const RoutineHandle& h) const { return lookup(h.slot, h.serial) == nullptr; }

void Scheduler::resume(RoutineState& s) {
    if (s.running) return;  // never re-entered; a frame is never resumed while it runs
    s.running = true;
    // Makes entries of earlier waits stale; park copies the new value into the next entry.
    ++s.waitSerial;
    s.current.resume();
    s.running = false;
    if (s.stopRequested || s.failed || s.root.done()) finish(s);
}

void Scheduler::finish(RoutineState& s) {
    if (s.running) {
        s.stopRequested = true;  // destroyed at its next suspension
        return;
    }
    uint32_t slot = s.slot;
    // The state leaves its slot before any frame is destroyed, so a scope guard that stops this
    // routine again finds nothing, and joiners see it as done.
    std::unique_ptr<RoutineState> owned = std::move(states_[slot]);
    free_.push_back(slot);
    --live_;
    auto it = byOwner_.find(owned->ownerKey);
    if (it != byOwner_.end()) {
        auto& v = it->second;
        v.erase(std::remove(v.begin(), v.end(), slot), v.end());
        if (v.empty()) byOwner_.erase(it);
    }
    preds_.erase(owned->serial);
    // Destroying the root frame destroys nested frames too, so scope guards run.
    if (owned->root) owned->root.destroy();
    owned->root = {};
    // Joiners wake inside this call, whether the routine returned, failed or was stopped; those
    // that have ended themselves fail the lookup.
    for (auto& j : owned->joiners)
        if (RoutineState* w = lookup(j.slot, j.serial)) resume(*w);
}

void Scheduler::stop(const RoutineHandle& h) {
    if (RoutineState* s = lookup(h.slot, h.serial)) finish(*s);
}

void Scheduler::stopNamed(const Component& owner, const std::string& name) {
    auto it = byOwner_.find(&owner);
    if (it == byOwner_.end()) return;
    // Handles are copied first because each stop edits the owner's slot list and may erase it from
    // byOwner_. Routines started meanwhile, by a scope guard or a woken joiner, are not in the
    // copy and keep running.
    std::vector<RoutineHandle> hs;
    for (uint32_t slot : it->second)
        if (states_[slot] && states_[slot]->name == name) hs.push_back({slot, states_[slot]->serial});
    for (auto& h : hs) stop(h);
}

void Scheduler::stopAll(const Component& owner) {
    auto it = byOwner_.find(&owner);
    if (it == byOwner_.end()) return;
    std::vector<RoutineHandle> hs;
    for (uint32_t slot : it->second)
        if (states_[slot]) hs.push_back({slot, states_[slot]->serial});
    for (auto& h : hs) stop(h);
}

void Scheduler::addTimed(Timed& to, const TimedKey& key, const Entry& e) {
    if (freeTimed_.empty()) {
        to.emplace(key, e);
        return;
    }
    Timed::node_type node = std::move(freeTimed_.back());
    freeTimed_.pop_back();
    node.key() = key;
    node.mapped() = e;
    to.insert(std::move(node));
}

Scheduler::Timed::iterator Scheduler::takeTimed(Timed& from, Timed::iterator it) {
    Timed::iterator next = std::next(it);
    freeTimed_.push_back(from.extract(it));
    return next;
}

void Scheduler::park(RoutineState& s, const wait::Wait& w) {
    // runDue compares the frame stamp so that a wait cannot end in the frame it began: parked in
    // frame 10, it resumes in frame 11 at the earliest.
    Entry e{s.slot, s.serial, s.waitSerial, clock_.frameCount};
    switch (w.kind) {
        case wait::Kind::NextFrame:
            nextFrame_.push_back(e);
            break;
        case wait::Kind::EndOfFrame:
            endOfFrame_.push_back(e);
            break;
        case wait::Kind::PhysicsStep:
            // Stamped in steps, the unit runPhysicsStep compares: a wait begun during step 5 ends
            // in step 6.
            e.frame = clock_.physicsSteps;
            physics_.push_back(e);
            break;
        case wait::Kind::Until:
            preds_[s.serial] = w.pred;
            until_.push_back(e);
            break;
        case wait::Kind::Seconds: {
            // Negative and NaN waits become 0, and adding 0.5 rounds to the nearest microsecond.
            // With nowUs at 2000000, a wait of 1.5 seconds is due at 3500000.
            int64_t t = static_cast<int64_t>(std::max(0.0, w.seconds) * 1e6 + 0.5);
            addTimed(seconds_, TimedKey{clock_.nowUs + t, s.serial}, e);
            break;
        }
        case wait::Kind::RealSeconds: {
            int64_t t = static_cast<int64_t>(std::max(0.0, w.seconds) * 1e6 + 0.5);
            addTimed(realSeconds_, TimedKey{clock_.realNowUs + t, s.serial}, e);
            break;
        }
    }
}

void Scheduler::join(RoutineState& s, const RoutineHandle& target) {
    RoutineState* t = lookup(target.slot, target.serial);
    if (!t) return;
    t->joiners.push_back({s.slot, s.serial});
}

bool Scheduler::stillWaiting(const Entry& e) const {
    RoutineState* s = lookup(e.slot, e.serial);
    return s && s->waitSerial == e.waitSerial && !s->running;
}

void Scheduler::resumeBatch(std::vector<Entry>& due) {
    // Within a phase, resumption follows routine creation order.
    if (!std::is_sorted(due.begin(), due.end(), [](auto& a, auto& b) { return a.serial < b.serial; }))
        std::sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.serial < b.serial; });
    for (auto& e : due) {
        // Checked per entry, as a routine resumed earlier in this batch may have stopped this one.
        if (!stillWaiting(e)) continue;
        resume(*lookup(e.slot, e.serial));
    }
    due.clear();
}

void Scheduler::runDue() {
    const int64_t frame = clock_.frameCount;
    auto& due = batch_;
    due.clear();
    // Next frame.
    if (!nextFrame_.empty()) {
        keep_.clear();
        for (auto& e : nextFrame_) (e.frame < frame ? due : keep_).push_back(e);
        nextFrame_.swap(keep_);
    }
    // Scaled seconds: never due at time scale 0; those not yet due are not visited.
    if (clock_.timeScale > 0) {
        for (auto it = seconds_.begin(); it != seconds_.end() && it->first.dueUs <= clock_.nowUs;) {
            // A wait of 0 seconds is already due when parked, yet stays in the map until a later
            // frame.
            if (it->second.frame < frame) {
                due.push_back(it->second);
                it = takeTimed(seconds_, it);
            } else {
                ++it;
            }
        }
    }
    for (auto it = realSeconds_.begin(); it != realSeconds_.end() && it->first.dueUs <= clock_.realNowUs;) {
        if (it->second.frame < frame) {
            due.push_back(it->second);
            it = takeTimed(realSeconds_, it);
        } else {
            ++it;
        }
    }
    // Until: checked once a frame.
    if (!until_.empty()) {
        auto& keep = keep_;
        keep.clear();
        for (auto& e : until_) {
            if (!stillWaiting(e)) continue;
            auto p = preds_.find(e.serial);
            bool ready = p == preds_.end() || !p->second;
            if (!ready) {
                try {
                    ready = p->second();
                } catch (...) {
                    log::exception("routine wait condition threw; the wait ends");
                    ready = true;
                }
            }
            // A condition that holds in the frame the wait began is not remembered; it is asked
            // again on the next run.
            if (ready && e.frame < frame) {
                preds_.erase(e.serial);
                due.push_back(e);
            } else {
                keep.push_back(e);
            }
        }
        until_.swap(keep);
    }
    if (!due.empty()) {
        // Resumed routines may park again (into the lists above), never into this batch.
        running_.swap(due);
        resumeBatch(running_);
    }
}

void Scheduler::runEndOfFrame() {
    if (endOfFrame_.empty()) return;
    running_.clear();
    // Taking the whole list means a routine that waits for the end of frame again lands in the
    // emptied list and resumes on the next call, not in this one.
    running_.swap(endOfFrame_);
    resumeBatch(running_);
}

void Scheduler::runPhysicsStep() {
    if (physics_.empty()) return;
    running_.clear();
    keep_.clear();
    for (auto& e : physics_) (e.frame < clock_.physicsSteps ? running_ : keep_).push_back(e);
    physics_.swap(keep_);
    resumeBatch(running_);
}

}  // namespace engine
