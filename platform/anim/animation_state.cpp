/*
 * Plays skeleton clips on numbered tracks: each update advances the current entries, raises
 * completions and then decides whether the next queued entry takes over, and gather samples what
 * is current. Entry state is shared between the track or queue and the handles callers hold, so a
 * handle can adjust an entry that is still waiting. Changes requested inside a completion handler
 * are put off until the outermost dispatch ends, which keeps the tracks stable while handlers run.
 */
#include "platform/anim/animation_state.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/base/math.h"

namespace engine {

// Shared by a track or queue and by TrackEntry handles, so it can outlive its place on the track.
// The delay is measured on the previous entry's track time, not on this one's.
struct TrackEntryState {
    std::shared_ptr<const SkeletonData> data;  // keeps clip alive
    const SkeletonClip* clip = nullptr;
    float trackTime = 0;
    float timeScale = 1;
    float delay = 0;
    bool loop = false;
    bool completed = false;
    Event<TrackEntry> onComplete;
};

namespace {

// Bounds the handler calls for very short loops: a 0.001 s clip advanced by 1 s crosses about 1000
// multiples but raises 64, and the rest are dropped, not carried over.
constexpr int kMaxCompletesPerUpdate = 64;

const std::string& emptyName() {
    static const std::string s;
    return s;
}

// Stops a throwing handler here, so complete still lowers its dispatch count and applies the
// deferred changes.
template <class F>
void guarded(const std::string& owner, F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        log::exception(owner + ": exception in an animation handler: " + e.what());
    } catch (...) {
        log::exception(owner + ": exception in an animation handler");
    }
}

float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

const std::string& TrackEntry::animationName() const { return s_ ? s_->clip->name : emptyName(); }
float TrackEntry::animationDuration() const { return s_ ? s_->clip->duration : 0.f; }
float TrackEntry::trackTime() const { return s_ ? s_->trackTime : 0.f; }
void TrackEntry::setTrackTime(float seconds) {
    if (s_) s_->trackTime = finiteOr(seconds, 0);
}
float TrackEntry::timeScale() const { return s_ ? s_->timeScale : 1.f; }
void TrackEntry::setTimeScale(float scale) {
    if (s_) s_->timeScale = finiteOr(scale, 1);
}
bool TrackEntry::loop() const { return s_ && s_->loop; }
void TrackEntry::setLoop(bool on) {
    if (s_) s_->loop = on;
}
float TrackEntry::animationTime() const {
    if (!s_) return 0;
    float d = s_->clip->duration;
    if (!(d > 0)) return 0;
    if (s_->loop) return math::wrap(s_->trackTime, d);
    return math::clamp(s_->trackTime, 0.f, d);
}
TrackEntry& TrackEntry::onComplete(std::function<void(TrackEntry)> fn) {
    if (s_) s_->onComplete.add(std::move(fn));
    return *this;
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data, std::string owner)
    : data_(std::move(data)), owner_(std::move(owner)) {
    if (!data_) data_ = std::make_shared<SkeletonData>();
}

std::shared_ptr<TrackEntryState> AnimationState::makeEntry(int track, std::string_view name, bool loop,
                                                           const char* what) {
    if (track < 0 || track >= kMaxTracks) {
        log::error(owner_ + ": " + what + " on track " + std::to_string(track) + ", outside 0.." +
                   std::to_string(kMaxTracks - 1));
        return nullptr;
    }
    const SkeletonClip* clip = data_->find(name);
    if (!clip) {
        log::warning(owner_ + ": no animation " + std::string(name));
        return nullptr;
    }
    auto e = std::make_shared<TrackEntryState>();
    e->data = data_;
    e->clip = clip;
    e->loop = loop;
    return e;
}

AnimationState::Track* AnimationState::trackAt(int track) {
    if (track < 0 || track >= kMaxTracks) return nullptr;
    if (static_cast<size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<size_t>(track) + 1);
    return &tracks_[static_cast<size_t>(track)];
}

void AnimationState::run(std::function<void()> change) {
    if (dispatching_ > 0)
        deferred_.push_back(std::move(change));
    else
        change();
}

TrackEntry AnimationState::setAnimation(int track, std::string_view name, bool loop) {
    auto e = makeEntry(track, name, loop, "setAnimation");
    if (!e) return {};
    // makeEntry has checked the range, so trackAt cannot return null here. Inside a handler this
    // runs later, and until then getCurrent still gives the old entry.
    run([this, track, e] {
        Track* t = trackAt(track);
        t->current = e;
        t->queue.clear();
    });
    return TrackEntry(e);
}

TrackEntry AnimationState::addAnimation(int track, std::string_view name, bool loop, float delay) {
    auto e = makeEntry(track, name, loop, "addAnimation");
    if (!e) return {};
    e->delay = finiteOr(delay, 0);
    run([this, track, e] {
        Track* t = trackAt(track);
        if (!t->current)
            t->current = e;
        else
            t->queue.push_back(e);
    });
    return TrackEntry(e);
}

TrackEntry AnimationState::getCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return {};
    return TrackEntry(tracks_[static_cast<size_t>(track)].current);
}

void AnimationState::clearTrack(int track) {
    if (track < 0 || track >= kMaxTracks) return;
    run([this, track] {
        // Tested when the change runs, since a change deferred before it may have added the track.
        if (static_cast<size_t>(track) >= tracks_.size()) return;
        Track& t = tracks_[static_cast<size_t>(track)];
        t.current.reset();
        t.queue.clear();
    });
}

void AnimationState::complete(const std::shared_ptr<TrackEntryState>& e) {
    e->completed = true;
    ++dispatching_;
    guarded(owner_, [&] {
        onComplete(TrackEntry(e));
        e->onComplete(TrackEntry(e));
    });
    --dispatching_;
    if (dispatching_ > 0) return;
    // Changes made by the handlers apply now, in the order made (they may queue more).
    while (!deferred_.empty()) {
        auto changes = std::move(deferred_);
        deferred_.clear();
        for (auto& c : changes) c();
    }
}

void AnimationState::update(float dt) {
    dt = finiteOr(dt, 0);
    for (size_t i = 0; i < tracks_.size(); ++i) {
        auto e = tracks_[i].current;
        if (!e) continue;
        const float prev = e->trackTime;
        const float delta = dt * e->timeScale;
        e->trackTime += delta;
        const float d = e->clip->duration;
        int completes = 0;
        if (e->loop) {
            if (delta > 0) {
                if (d > 0) {
                    // Counts the multiples of the duration crossed: with length 2, going from 1.5
                    // to 4.5 gives floor(2.25) - floor(0.75) = 2. Clamping before the cast keeps a
                    // huge count within int.
                    double n = std::floor(e->trackTime / d) - std::floor(prev / d);
                    completes = static_cast<int>(std::clamp(n, 0.0, double(kMaxCompletesPerUpdate)));
                } else {
                    completes = 1;  // a loop of length 0 completes once per update
                    if (!warnedZeroLoop_) {
                        warnedZeroLoop_ = true;
                        log::warning(owner_ + ": looping animation " + e->clip->name +
                                     " has duration 0; it completes once per update");
                    }
                }
            }
        } else if (!e->completed && e->trackTime >= d) {
            // Rewinding does not clear the completed flag, so an entry that stays non-looping
            // completes once.
            completes = 1;
        }
        for (int k = 0; k < completes; ++k) {
            complete(e);
            // A handler's change may have replaced this entry; its remaining completions are then
            // dropped.
            if (tracks_[i].current != e) break;
        }
        // Looked up again because handlers may have grown tracks_ and moved its elements.
        Track& t = tracks_[i];
        if (t.current != e || t.queue.empty()) continue;
        const auto& next = t.queue.front();
        // A positive delay looks at track time alone: 1.5 starts the next entry at the first
        // update that reaches 1.5, finished or not. Otherwise it takes a completion in this
        // update, or a non-looping entry that finished earlier.
        bool go =
            next->delay > 0 ? e->trackTime >= next->delay : (completes > 0 || (!e->loop && e->completed));
        if (go) {
            // next refers to the queue's front, so it is copied before pop_front destroys it.
            t.current = next;
            t.queue.pop_front();
            // Overshoot is not passed on, and the new entry first advances in the next update.
            t.current->trackTime = 0;
        }
    }
}

void AnimationState::gather(PoseTargets& targets) const {
    for (const Track& t : tracks_) {
        if (!t.current) continue;
        const SkeletonClip& clip = *t.current->clip;
        // A finished non-looping clip is sampled at its duration, so it holds its last pose until
        // replaced.
        float time = TrackEntry(t.current).animationTime();
        for (size_t i = 0; i < clip.timelines.size(); ++i)
            targets.gather(clip.targets[i], clip.timelines[i], time);
    }
}

}  // namespace engine
