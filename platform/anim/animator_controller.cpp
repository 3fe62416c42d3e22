/*
 * Cleans up controller data once, at construction, so that later readers can rely on finite
 * durations, ordered events and target indices. The inputs are moved in first, then each state is
 * repaired in place and its timelines are matched to a target list shared by all states. Lookups
 * scan by name; with duplicate names the first one wins.
 */
#include "platform/anim/animator_controller.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimatorController::AnimatorController(std::vector<AnimatorParameter> parameters,
                                       std::vector<AnimatorStateData> states, std::string defaultState,
                                       std::vector<AnimatorTransition> transitions)
    : parameters_(std::move(parameters)),
      states_(std::move(states)),
      defaultState_(std::move(defaultState)),
      transitions_(std::move(transitions)) {
    for (AnimatorStateData& s : states_) {
        if (!std::isfinite(s.duration) || s.duration < 0) s.duration = 0;
        // Must come before the sort: a NaN time has no consistent order, which std::stable_sort
        // requires of its comparison.
        std::erase_if(s.events, [](const AnimatorEvent& e) { return !std::isfinite(e.time); });
        // Stable, so events at the same time stay in the order they were listed.
        std::stable_sort(s.events.begin(), s.events.end(),
                         [](const AnimatorEvent& a, const AnimatorEvent& b) { return a.time < b.time; });
        s.targets.clear();
        for (const PoseTimeline& t : s.timelines) {
            // Each distinct target is stored once. If one state animates "arm" and "leg" and the
            // next "leg" and "head", targets_ becomes arm, leg, head and the second state's
            // indices are 1, 2.
            auto it = std::find(targets_.begin(), targets_.end(), t.target());
            if (it == targets_.end()) it = targets_.insert(targets_.end(), t.target());
            s.targets.push_back(static_cast<int>(it - targets_.begin()));
        }
    }
}

int AnimatorController::stateIndex(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::parameterIndex(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
