#pragma once

#include "platform/anim/curve.h"
#include "platform/base/event.h"
#include "platform/base/log.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace engine {

// How a tween component plays: once and stop, wrapping around, or back and forth.
enum class TweenStyle { Once, Loop, PingPong };

// Shared part of the tween components: a factor in [0, 1] moved over `duration` seconds, after `delay`,
// in a direction; the value lerp(from, to, curve(factor)) is applied at every update while enabled.
// These are components: Tween::killAll leaves them alone.
class TweenComponent : public Component {
   public:
    float duration = 1;
    float delay = 0;
    TweenStyle style = TweenStyle::Once;
    Curve curve = Curve::linear(0, 0, 1, 1);  // applied to the factor
    bool ignoreTimeScale = false;

    // State.
    float factor = 0;
    int direction = 1;  // 1 forward, -1 reverse

    // Raised after a Once tween reaches its end and switches itself off.
    Event<> onFinished;

    // Set the direction and enable; the factor is kept.
    void playForward();
    void playReverse();
    // Factor to the start of the current direction, applied at once; the delay starts again.
    void resetToBeginning();

    // One update of dt seconds (the animation pass calls this).
    void advance(float dt);

    void onCreate() override;
    void onEnable() override { delayStarted_ = false; }

   protected:
    template <class T>
    static void declareCommon(Fields<T>& f) {
        f("duration", &TweenComponent::duration);
        f("delay", &TweenComponent::delay);
        f("style", &TweenComponent::style);
        f("curve", &TweenComponent::curve);
        f("ignoreTimeScale", &TweenComponent::ignoreTimeScale);
    }
    // Applies the value at eased factor t (0 from, 1 to; may leave [0, 1]).
    virtual void applyAt(float t) = 0;
    void applyFactor() { applyAt(curve.evaluate(factor)); }

   private:
    float checkedDuration();
    bool delayStarted_ = false;
    float delayLeft_ = 0;
    bool warnedDuration_ = false;
    bool warnedZeroLoop_ = false;
};

// Gets or adds a tween component T on an object, sets it to run from the current value to target and plays
// it forward from its beginning; a running one is replaced.
template <class T, class V>
T* beginTween(SceneObject* object, float duration, const V& target) {
    if (!object) {
        log::error(T::staticType().name + "::begin on an empty object");
        return nullptr;
    }
    T* t = object->get<T>();
    if (!t) t = object->add<T>();
    t->from = t->currentValue();
    t->to = target;
    t->duration = duration;
    t->direction = 1;
    t->resetToBeginning();
    t->playForward();
    return t;
}

}  // namespace engine
