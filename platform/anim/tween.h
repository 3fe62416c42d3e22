#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/anim/curve.h"
#include "platform/anim/ease.h"
#include "platform/base/color.h"
#include "platform/base/ref.h"
#include "platform/base/vec.h"
#include "platform/scene/component.h"

namespace engine {

class SceneObject;
class ColorTarget;
class SkeletonAnimation;
class AudioSource;

// How a tween plays its loops after the first: from the start again, or back and forth.
enum class LoopType { Restart, Yoyo };

// Handle to a value tween run in the animation phase of the current engine. The handle is weak: it reads as
// inactive once the tween completed or was killed. Options are meant to be chained right after creation.
class Tween {
   public:
    Tween() = default;

    // Tweens from the getter's value, read when the tween starts, to end over duration seconds.
    static Tween to(std::function<float()> get, std::function<void(float)> set, float end, float duration);
    static Tween to(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
    static Tween to(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
    static Tween to(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);

    // Forms that set the target object themselves.
    static Tween localPosition(SceneObject* object, Vec3 end, float duration);
    static Tween localPositionX(SceneObject* object, float end, float duration);
    static Tween localPositionY(SceneObject* object, float end, float duration);
    static Tween localPositionZ(SceneObject* object, float end, float duration);
    static Tween positionX(SceneObject* object, float end, float duration);  // world x
    static Tween localScale(SceneObject* object, Vec3 end, float duration);
    static Tween localScaleX(SceneObject* object, float end, float duration);
    static Tween localScaleY(SceneObject* object, float end, float duration);
    // Degrees about z; an absolute end is reached the short way round.
    static Tween localRotationZ(SceneObject* object, float endDegrees, float duration);
    static Tween alpha(ColorTarget* target, float end, float duration);
    static Tween color(ColorTarget* target, Color end, float duration);
    static Tween skeletonColor(SkeletonAnimation* skeleton, Color end, float duration);
    static Tween volume(AudioSource* source, float end, float duration);
    // A float member of a component, e.g. Tween::field(follow, &CameraFollow::ySmooth, 2, 0.5f).
    template <class C>
    static Tween field(C* component, float C::*member, float end, float duration);

    // Options.
    Tween& ease(Ease e);
    Tween& ease(const Curve& curve);  // progress = curve(t / duration); may overshoot or return to 0
    Tween& delay(float seconds);
    Tween& loops(int count, LoopType type = LoopType::Restart);  // total plays; -1 endless
    Tween& id(std::string text);
    Tween& target(SceneObject* object);
    Tween& unscaled(bool on = true);
    Tween& relative(bool on = true);
    Tween& onUpdate(std::function<void()> fn);
    Tween& onComplete(std::function<void()> fn);

    // complete = true applies the end value and runs onComplete once; any other kill runs no callback.
    void kill(bool complete = false);
    // Neither completed nor killed.
    bool isActive() const;
    explicit operator bool() const { return isActive(); }

    static int killById(std::string_view id, bool complete = false);
    static int killByTarget(SceneObject* object);
    static int killAll(bool complete = false);
    static int activeCount();

   private:
    friend struct TweenAccess;
    Tween& guardWith(Component* component);
    Tween& angular();

    uint32_t epoch_ = 0;
    uint32_t slot_ = 0;
    uint64_t serial_ = 0;
};

template <class C>
Tween Tween::field(C* component, float C::*member, float end, float duration) {
    if (!component) return to(nullptr, nullptr, end, duration);
    Ref<C> ref(component);
    return to([ref, member] { return ref ? ref.get()->*member : 0.f; },
              [ref, member](float v) {
                  if (C* c = ref.get()) c->*member = v;
              },
              end, duration)
        .guardWith(component);
}

}  // namespace engine
