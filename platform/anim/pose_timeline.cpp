/*
 * Splits pose keys into one sorted track per channel, samples those tracks at a given time and
 * writes the result to scene objects. An update runs begin, then gather for each timeline, then
 * apply. Gathering only records values, so several timelines can contribute to one target before
 * the scene is touched. Target objects are looked up by path when a pose is first applied to them,
 * and are then remembered.
 */
#include "platform/anim/pose_timeline.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/scene/scene_object.h"

namespace engine {

PoseTimeline::PoseTimeline(std::string target, std::vector<PoseKey> keys) : target_(std::move(target)) {
    // Stable, so keys with equal times stay in the given order and the later one wins below.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const PoseKey& a, const PoseKey& b) { return a.time < b.time; });
    for (const PoseKey& k : keys) {
        if (!std::isfinite(k.time)) continue;
        for (size_t c = 0; c < channels_.size(); ++c) {
            float v = k.values[c];
            // An unset channel adds no entry, so interpolation spans the key: X set at 0 and 2
            // still runs straight through a key at 1 that sets only Y.
            if (!std::isfinite(v)) continue;
            auto& ch = channels_[c];
            // Overwriting a key of equal time keeps the times in a track strictly increasing, so
            // sample never divides by zero.
            if (!ch.empty() && ch.back().first == k.time)
                ch.back().second = v;
            else
                ch.emplace_back(k.time, v);
        }
    }
}

bool PoseTimeline::sample(PoseChannel c, float t, float& out) const {
    const auto& ch = channels_[static_cast<size_t>(c)];
    if (ch.empty()) return false;
    // Finds the first key after t, so a time exactly on a key yields that key's value. Outside the
    // track the first or last value holds.
    auto it = std::upper_bound(ch.begin(), ch.end(), t, [](float v, const auto& k) { return v < k.first; });
    if (it == ch.begin()) {
        out = ch.front().second;
    } else if (it == ch.end() || c == PoseChannel::Visible) {
        out = (it - 1)->second;
    } else {
        const auto& a = *(it - 1);
        // Keys (1, 10) and (3, 20) at t = 1.5 give f = 0.25 and the value 12.5.
        float f = (t - a.first) / (it->first - a.first);
        out = a.second + (it->second - a.second) * f;
    }
    return true;
}

// The order of paths fixes the indices that gather takes. Earlier lookups and missing-target
// reports are forgotten.
void PoseTargets::reset(SceneObject* owner, std::vector<std::string> paths) {
    owner_ = owner;
    targets_.clear();
    targets_.reserve(paths.size());
    for (auto& p : paths) {
        Target t;
        t.path = std::move(p);
        targets_.push_back(std::move(t));
    }
}

int PoseTargets::indexOf(const std::string& path) const {
    for (size_t i = 0; i < targets_.size(); ++i)
        if (targets_[i].path == path) return static_cast<int>(i);
    return -1;
}

void PoseTargets::begin() {
    for (Target& t : targets_) {
        // Old values may stay, because they are read only where keyed is true.
        t.keyed.fill(false);
        t.any = false;
    }
}

SceneObject* PoseTargets::resolve(Target& t) {
    if (SceneObject* o = t.object.get()) return o;
    SceneObject* owner = owner_.get();
    if (!owner) return nullptr;
    SceneObject* found = nullptr;
    if (t.path.empty()) {
        found = owner;
    } else if (Transform* tr = owner->transform().find(t.path)) {
        found = &tr->object();
    }
    // Reported once, but the lookup is repeated on each apply that has keys for the target, so a
    // child added later is picked up.
    if (!found && !t.reportedMissing) {
        t.reportedMissing = true;
        log::warning(owner->name() + ": no child '" + t.path + "' to animate; its keys are skipped");
    }
    t.object = found;
    return found;
}

void PoseTargets::gather(int target, const PoseTimeline& timeline, float time) {
    // Accepts the -1 of indexOf and does nothing.
    if (target < 0 || target >= static_cast<int>(targets_.size())) return;
    Target& t = targets_[static_cast<size_t>(target)];
    for (int c = 0; c < kPoseChannels; ++c) {
        float v;
        // A channel this timeline does not key retains what an earlier gather stored.
        if (!timeline.sample(static_cast<PoseChannel>(c), time, v)) continue;
        t.values[static_cast<size_t>(c)] = v;
        t.keyed[static_cast<size_t>(c)] = true;
        t.any = true;
    }
}

void PoseTargets::apply(const std::function<void(SceneObject&, float)>& setAlpha) {
    for (Target& t : targets_) {
        if (!t.any) continue;
        SceneObject* o = resolve(t);
        if (!o) continue;
        Transform& tr = o->transform();
        auto keyed = [&](PoseChannel c) { return t.keyed[static_cast<size_t>(c)]; };
        auto value = [&](PoseChannel c) { return t.values[static_cast<size_t>(c)]; };
        // Reads the current position first, so an axis without a key and z keep their present
        // values.
        if (keyed(PoseChannel::X) || keyed(PoseChannel::Y)) {
            Vec3 p = tr.localPosition();
            if (keyed(PoseChannel::X)) p.x = value(PoseChannel::X);
            if (keyed(PoseChannel::Y)) p.y = value(PoseChannel::Y);
            tr.setLocalPosition(p);
        }
        if (keyed(PoseChannel::Rotation)) {
            Vec3 e = tr.localEuler();
            tr.setLocalEuler({e.x, e.y, value(PoseChannel::Rotation)});
        }
        if (keyed(PoseChannel::ScaleX) || keyed(PoseChannel::ScaleY)) {
            Vec3 s = tr.localScale();
            if (keyed(PoseChannel::ScaleX)) s.x = value(PoseChannel::ScaleX);
            if (keyed(PoseChannel::ScaleY)) s.y = value(PoseChannel::ScaleY);
            tr.setLocalScale(s);
        }
        if (keyed(PoseChannel::Alpha) && setAlpha) setAlpha(*o, value(PoseChannel::Alpha));
        // Comes last, so the new pose is in place before the object is switched on. Values from
        // 0.5 up count as visible, and setActive runs only on a change.
        if (keyed(PoseChannel::Visible)) {
            bool on = value(PoseChannel::Visible) >= 0.5f;
            if (o->isActiveSelf() != on) o->setActive(on);
        }
    }
}

}  // namespace engine
