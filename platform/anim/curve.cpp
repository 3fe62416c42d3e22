/*
 * Evaluates a keyed curve as cubic Hermite segments. Each public reader runs repair first, so that
 * times are strictly increasing and times and values finite before the keys are used. evaluate
 * then brings a time outside the keys back into range by the wrap mode, finds the two keys around
 * it and blends them.
 */
#include "platform/anim/curve.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/base/math.h"

namespace engine {
namespace {

bool inOrder(const std::vector<CurveKey>& keys) {
    for (size_t i = 0; i < keys.size(); ++i) {
        const CurveKey& k = keys[i];
        // Infinite tangents pass because hermite treats them as steps; only NaN tangents are
        // rejected.
        if (!std::isfinite(k.time) || !std::isfinite(k.value) || std::isnan(k.inTangent) ||
            std::isnan(k.outTangent))
            return false;
        if (i > 0 && !(keys[i - 1].time < k.time)) return false;
    }
    return true;
}

float wrapTime(float t, float first, float last, CurveWrap mode) {
    float length = last - first;
    switch (mode) {
        case CurveWrap::Loop:
            return first + math::wrap(t - first, length);
        case CurveWrap::PingPong:
            return first + math::bounce(t - first, length);
        case CurveWrap::Clamp:
            break;
    }
    // Callers pass only times outside the keys, so Clamp means whichever end is nearer.
    return t < first ? first : last;
}

float hermite(const CurveKey& a, const CurveKey& b, float t) {
    // A step holds the left key's value until the right key's time is reached.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    float length = b.time - a.time;
    float s = (t - a.time) / length;
    float s2 = s * s, s3 = s2 * s;
    // Tangents are slopes per unit of time, but s runs from 0 to 1, so they are scaled by the
    // segment length. For linear(0, 0, 2, 4) the slope is 2 and both become 4; at t = 1 the terms
    // are 0 + 0.5 + 2 - 0.5 = 2, on the line.
    float m0 = a.outTangent * length, m1 = b.inTangent * length;
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * b.value +
           (s3 - s2) * m1;
}

}  // namespace

Curve Curve::linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero. Such a pair gets slope 0, and repair later merges it into
    // the second key.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.f;
    return Curve{{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

Curve Curve::constant(float value) { return Curve{{0, value, 0, 0}}; }

int Curve::keyCount() const {
    repair();
    return static_cast<int>(keys.size());
}

// An index out of range gives a default key, all zeros. Indices refer to the repaired list, which
// can be shorter than the one supplied.
CurveKey Curve::key(int index) const {
    repair();
    if (index < 0 || index >= static_cast<int>(keys.size())) return {};
    return keys[static_cast<size_t>(index)];
}

void Curve::repair() const {
    if (inOrder(keys)) return;
    size_t before = keys.size();
    std::vector<CurveKey> rows;
    rows.reserve(keys.size());
    for (CurveKey k : keys) {
        // A key without a finite time has no place in the order and is dropped, while a bad value
        // or NaN tangent only becomes 0.
        if (!std::isfinite(k.time)) continue;
        if (!std::isfinite(k.value)) k.value = 0;
        if (std::isnan(k.inTangent)) k.inTangent = 0;
        if (std::isnan(k.outTangent)) k.outTangent = 0;
        rows.push_back(k);
    }
    // Stable, because the merge below relies on keys of equal time still being in the order given.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
    // Keys at the same time merge into the last one given.
    std::vector<CurveKey> merged;
    for (const CurveKey& k : rows) {
        if (!merged.empty() && merged.back().time == k.time)
            merged.back() = k;
        else
            merged.push_back(k);
    }
    log::warning("Curve: " + std::to_string(before) + " keys were unsorted, duplicated or not finite; kept " +
                 std::to_string(merged.size()) + " sorted keys");
    keys = std::move(merged);
}

float Curve::evaluate(float t) const {
    repair();
    if (keys.empty()) return 0;
    // NaN has to leave here: it fails every comparison below, so upper_bound would return the end
    // and *it would read past the keys.
    if (keys.size() == 1 || std::isnan(t)) return keys.front().value;
    float first = keys.front().time, last = keys.back().time;
    if (t < first) t = wrapTime(t, first, last, preWrap);
    if (t > last) t = wrapTime(t, first, last, postWrap);
    if (t <= first) return keys.front().value;
    if (t >= last) return keys.back().value;
    // Finds the first key later than t. With keys at 0, 1 and 3, t = 1 gives the key at 3, so the
    // segment is 1 to 3. The returns above ensure that a key exists on both sides.
    auto it =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const CurveKey& k) { return v < k.time; });
    return hermite(*(it - 1), *it, t);
}

}  // namespace engine
