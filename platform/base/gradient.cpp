/*
 * Evaluates a colour ramp whose colour and alpha come from two independent key lists, so the lists
 * may differ in length and times. Setting keys trims, clamps and sorts each list once. Evaluation
 * relies on that order to find the keys around t with a plain forward search.
 */
#include "platform/base/gradient.h"

#include <algorithm>
#include <string>

#include "platform/base/log.h"
#include "platform/base/math.h"

namespace engine {
namespace {

// The cut comes before the sort, so the keys that stay are the first ones given, not the earliest
// in time.
template <class Key>
void keepFirstKeys(std::vector<Key>& keys, const char* what) {
    if (static_cast<int>(keys.size()) > Gradient::kMaxKeys) {
        log::warning("Gradient: " + std::to_string(keys.size()) + " " + what +
                     " keys given, keeping the first " + std::to_string(Gradient::kMaxKeys));
        keys.resize(Gradient::kMaxKeys);
    }
    for (auto& k : keys) k.time = math::clamp01(k.time);
    // Stable, so keys with equal times keep their given order. Two keys at 0.5 make a hard step: t
    // = 0.5 takes the first, and blending just after it starts from the second.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Lets sample call lerpFree for alpha values as well; for Color, argument-dependent lookup finds
// the one in color.h.
float lerpFree(float a, float b, float t) { return a + (b - a) * t; }

// Keys are sorted. Before the first key and after the last their values hold; Fixed takes the first key at or
// after t, Blend interpolates between the keys around t.
template <class Key, class Value, class Get>
Value sample(const std::vector<Key>& keys, float t, Gradient::Mode mode, Get get) {
    auto it = std::find_if(keys.begin(), keys.end(), [t](const Key& k) { return k.time >= t; });
    // The list must not be empty, which evaluate checks. Returning here also keeps it - 1 below
    // inside the list.
    if (it == keys.begin()) return get(keys.front());
    if (it == keys.end()) return get(keys.back());
    if (mode == Gradient::Mode::Fixed) return get(*it);
    const Key& lo = *(it - 1);
    // lo.time < t <= it->time holds here, so the interval is never zero wide. Keys at 0.2 and 0.6
    // with t = 0.3 give f = 0.25.
    float f = math::inverseLerp(lo.time, it->time, t);
    return lerpFree(get(lo), get(*it), f);
}

}  // namespace

Gradient::Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys, Mode mode)
    : mode_(mode) {
    setKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::setKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys) {
    keepFirstKeys(colorKeys, "colour");
    keepFirstKeys(alphaKeys, "alpha");
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

Color Gradient::evaluate(float t) const {
    t = math::clamp01(t);
    Color rgb = colorKeys_.empty() ? Color::white()
                                   : sample<ColorKey, Color>(colorKeys_, t, mode_,
                                                             [](const ColorKey& k) { return k.color; });
    float alpha = alphaKeys_.empty() ? 1.f
                                     : sample<AlphaKey, float>(alphaKeys_, t, mode_,
                                                               [](const AlphaKey& k) { return k.alpha; });
    return {rgb.r, rgb.g, rgb.b, alpha};
}

}  // namespace engine
