#pragma once

#include <string>

#include "platform/anim/curve.h"
#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/time/routine.h"

namespace game {

class CarParent;

// Base of the power-up effects a pickup hands to the player's car: the push settings and the two slots.
class PropEffect : public engine::ComponentT<PropEffect> {
   public:
    engine::Ref<CarParent> m_car;
    float m_addForce = 0;
    bool m_useVector3Right = false;  // world +x; otherwise the car's own right axis
    bool m_ifUseLimit = false;
    float m_limit = 0;

    static void declareFields(engine::Fields<PropEffect>& f);
    template <class T>
    static void declareEffectFields(engine::Fields<T>& f) {
        f("m_car", &PropEffect::m_car);
        f("m_addForce", &PropEffect::m_addForce);
        f("m_useVector3Right", &PropEffect::m_useVector3Right);
        f("m_ifUseLimit", &PropEffect::m_ifUseLimit);
        f("m_limit", &PropEffect::m_limit);
    }

    // Local pose cleared, object active, m_car set, EffectRoutine started.
    virtual void Play(CarParent* car);
    // Waits one frame; each effect has its own.
    virtual engine::Routine EffectRoutine();

   protected:
    // One physics step of the push: time += fixed step; below the limit (or without one) the car's body
    // gets direction × m_addForce × curve(time). A car that is gone gets nothing.
    void PushStep(float& time, const engine::Curve& curve);
    // The end of an effect: the sound's object and the effect's own are deactivated and destroyed 1 s later.
    void Remove(engine::Component* audio);
    // The animated life of an effect with a skeleton (EffectAnimation.h): start, looped continue for
    // m_duration with the sound (none when empty), end, removal. Without an animation state it waits one
    // frame and ends, and the effect stays.
    template <class Effect>
    static engine::Routine AnimatedLife(engine::Ref<Effect> self, std::string sound);
    bool loggedNoState_ = false;
};

}  // namespace game
