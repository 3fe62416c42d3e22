#pragma once

#include <initializer_list>
#include <vector>

#include "platform/scene/fields.h"

namespace engine {

// What a curve gives outside its first and last key.
enum class CurveWrap { Clamp, Loop, PingPong };

// One key of a curve. Tangents are slopes (value per second); an infinite one makes a step.
struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    bool operator==(const CurveKey&) const = default;
};

// A float over time: cubic Hermite segments between keys kept sorted by time.
class Curve {
   public:
    // Keys; in scene data each is a row [time, value, inTangent, outTangent] (a tangent may be "inf").
    // Keys that are unsorted, duplicated or not finite are repaired on first use, with one warning.
    mutable std::vector<CurveKey> keys;
    CurveWrap preWrap = CurveWrap::Clamp;
    CurveWrap postWrap = CurveWrap::Clamp;

    static void declareFields(Fields<Curve>& f) {
        f("keys", &Curve::keys);
        f("preWrap", &Curve::preWrap);
        f("postWrap", &Curve::postWrap);
    }

    Curve() = default;
    Curve(std::initializer_list<CurveKey> list) : keys(list) {}
    // A straight line from (t0, v0) to (t1, v1).
    static Curve linear(float t0, float v0, float t1, float v1);
    static Curve constant(float value);

    void addKey(const CurveKey& key) { keys.push_back(key); }
    int keyCount() const;
    CurveKey key(int index) const;

    // No key gives 0; one key gives its value.
    float evaluate(float t) const;
    float operator()(float t) const { return evaluate(t); }

   private:
    void repair() const;
};

}  // namespace engine
