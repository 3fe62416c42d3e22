#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/pose_timeline.h"

namespace engine {

enum class AnimatorParameterType { Bool, Int, Float, Trigger };
enum class AnimatorConditionMode { If, IfNot, Equals, NotEqual, Greater, Less };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0;  // bools and triggers: 0 or 1
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float value = 0;
};

// A method called by name with one text argument when the state's time crosses `time`.
struct AnimatorEvent {
    float time = 0;
    std::string function;
    std::string argument;
};

struct AnimatorStateData {
    std::string name;
    float duration = 0;
    bool loop = false;
    std::vector<PoseTimeline> timelines;
    std::vector<AnimatorEvent> events;  // kept sorted by time
    std::vector<int> targets;           // per timeline, the index into AnimatorController::targets()
};

struct AnimatorTransition {
    static constexpr const char* kAny = "Any";
    std::string from;  // a state name, or "Any"
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;  // only once the state has completed
};

// Parameters, states and transitions of an animator. Immutable once built.
class AnimatorController {
   public:
    AnimatorController() = default;
    AnimatorController(std::vector<AnimatorParameter> parameters, std::vector<AnimatorStateData> states,
                       std::string defaultState, std::vector<AnimatorTransition> transitions);

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorStateData>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    const std::string& defaultState() const { return defaultState_; }
    const std::vector<std::string>& targets() const { return targets_; }
    // Index of a state or parameter by name, or -1.
    int stateIndex(std::string_view name) const;
    int parameterIndex(std::string_view name) const;

   private:
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorStateData> states_;
    std::string defaultState_;
    std::vector<AnimatorTransition> transitions_;
    std::vector<std::string> targets_;
};

}  // namespace engine
