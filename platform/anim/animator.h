#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/anim_assets.h"
#include "platform/anim/animator_controller.h"
#include "platform/anim/pose_timeline.h"
#include "platform/scene/component.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// Runs an animator controller: parameters, the current state's timeline and its events. Each update takes
// the first matching transition of the current state (in listed order), then advances time, applies the
// timeline and fires every event whose time was crossed; entering a state fires its time-0 events. An event
// calls its method by name, with its text, on every enabled component of this object that declares it.
// A disabled animator neither advances nor fires, but keeps its parameters.
class Animator : public ComponentT<Animator> {
   public:
    AssetRef<AnimatorControllerAsset> controller;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    static void declareFields(Fields<Animator>& f) {
        f("controller", &Animator::controller);
        f("updateMode", &Animator::updateMode);
    }

    // Replaces the controller and enters its default state; parameters set so far keep their values.
    void setController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controllerData() const { return controller_; }

    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);

    // Enters a state at once, from its start; an unknown name warns and keeps the current state.
    void play(std::string_view state);
    // "" when there is no controller.
    const std::string& currentStateName() const;

    // One update of dt seconds (the animation pass calls this, with scaled or real time by updateMode).
    void advance(float dt);

    void onCreate() override;

   private:
    struct Value {
        std::string name;
        float value = 0;
    };
    Value* findValue(std::string_view name);
    const Value* findValue(std::string_view name) const;
    void set(std::string_view name, float value);
    bool conditionHolds(const AnimatorCondition& c);
    bool takeTransition();
    void enter(int state);
    void collectEvents(const AnimatorStateData& s, float prev, float now, bool entered);
    void fire(const AnimatorEvent& e);
    void warnOnce(std::vector<std::string>& seen, const std::string& key, const std::string& text);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    int state_ = -1;
    float time_ = 0;
    bool completed_ = false;
    bool enterPending_ = false;
    bool warnedZeroLoop_ = false;
    PoseTargets targets_;
    std::vector<const AnimatorEvent*> due_;
    std::vector<std::string> warnedParameters_, warnedReceivers_, warnedTransitions_;
};

// Calls a method by name with a text argument on every enabled component of the object that declares it,
// in component order; false when none does.
bool sendAnimationEvent(SceneObject& object, std::string_view method, std::string_view text);

}  // namespace engine
