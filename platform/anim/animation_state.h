#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/skeleton_data.h"
#include "platform/base/event.h"

namespace engine {

class TrackEntry;
struct TrackEntryState;

// One animation playing, or queued, on a track. A handle: copies refer to the same entry; an empty entry
// (from an unknown name or an empty track) reads as defaults and ignores changes.
class TrackEntry {
   public:
    TrackEntry() = default;

    bool empty() const { return !s_; }
    explicit operator bool() const { return s_ != nullptr; }
    bool operator==(const TrackEntry& o) const { return s_ == o.s_; }

    const std::string& animationName() const;
    float animationDuration() const;
    float trackTime() const;
    void setTrackTime(float seconds);
    float timeScale() const;
    void setTimeScale(float scale);
    bool loop() const;
    void setLoop(bool on);
    // Track time modulo the duration when looping, else min(track time, duration); 0 for a duration of 0.
    float animationTime() const;
    // Adds a handler raised each time this entry completes (after the state's handlers).
    TrackEntry& onComplete(std::function<void(TrackEntry)> fn);

   private:
    friend class AnimationState;
    explicit TrackEntry(std::shared_ptr<TrackEntryState> s) : s_(std::move(s)) {}
    std::shared_ptr<TrackEntryState> s_;
};

// The tracks of a skeleton. Track time advances by dt x skeleton time scale x entry time scale; an entry
// completes each time its track time crosses a multiple of its duration (once when not looping). Handlers
// may set, add and clear animations: what they change applies right after their dispatch.
class AnimationState {
   public:
    static constexpr int kMaxTracks = 16;

    // owner: the name log lines start with.
    AnimationState(std::shared_ptr<const SkeletonData> data, std::string owner);

    // Replaces the track's entry and its queue; starts at 0. An unknown name logs, returns an empty entry
    // and leaves the track as it was.
    TrackEntry setAnimation(int track, std::string_view name, bool loop);
    // Queues behind the track's last entry: with delay <= 0 it starts when that entry next completes (at
    // once if it already finished without looping), with delay > 0 once that entry's track time reaches
    // the delay. On an empty track it starts at once.
    TrackEntry addAnimation(int track, std::string_view name, bool loop, float delay);
    TrackEntry getCurrent(int track) const;
    void clearTrack(int track);

    // Raised for every completion on any track, before the entry's own handlers.
    Event<TrackEntry> onComplete;

    // Advances every track by dt (already scaled by the skeleton's time scale) and raises completions.
    void update(float dt);
    // Gathers the pose of each track's current entry, lowest track first.
    void gather(class PoseTargets& targets) const;

    const SkeletonData& data() const { return *data_; }

   private:
    struct Track {
        std::shared_ptr<TrackEntryState> current;
        std::deque<std::shared_ptr<TrackEntryState>> queue;
    };
    std::shared_ptr<TrackEntryState> makeEntry(int track, std::string_view name, bool loop, const char* what);
    Track* trackAt(int track);
    void run(std::function<void()> change);
    void complete(const std::shared_ptr<TrackEntryState>& e);

    std::shared_ptr<const SkeletonData> data_;
    std::string owner_;
    std::vector<Track> tracks_;
    int dispatching_ = 0;
    std::vector<std::function<void()>> deferred_;
    bool warnedZeroLoop_ = false;
};

}  // namespace engine
