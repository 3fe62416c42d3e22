/*
 * Runs value tweens: the getter and setter of a float, vector or colour are wrapped to work on a
 * Vec4, kept in a slot and stepped in the animation phase. Callers hold a small handle of slot,
 * serial and epoch; options look the item up through it and do nothing once the tween has ended.
 * Ending a tween only clears its live flag, since callbacks may end or create tweens in mid-pass;
 * the slot is emptied for reuse after an update pass. Exceptions from callbacks are logged, so one
 * failing tween doesn't stop the others.
 */
#include "platform/anim/tween.h"

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "platform/base/log.h"
#include "platform/base/math.h"
#include "platform/scene/scene_object.h"
#include "platform/time/runtime.h"

namespace engine {
namespace {

// State of one tween. hasTarget and hasGuard tell a tween that was never tied to an object from
// one whose object has gone, as an empty Ref alone would look the same in both cases.
struct TweenItem {
    uint64_t serial = 0;
    bool live = false;
    bool started = false;
    bool unscaled = false;
    bool relative = false;
    bool angular = false;
    bool hasTarget = false;
    bool hasGuard = false;
    bool warnedEndless = false;
    // With relative set, end is an offset from start, not the final value.
    Vec4 start, end;
    float duration = 0;
    float delayLeft = 0;
    float time = 0;  // within the current loop
    int loops = 1;   // total plays, -1 endless
    int64_t loopsDone = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    // Takes precedence over ease when set.
    std::optional<Curve> curve;
    std::string id;
    Ref<SceneObject> target;
    Ref<Component> guard;
    std::function<Vec4()> get;
    std::function<void(const Vec4&)> set;
    std::function<void()> onUpdate, onComplete;
};

// Non-finite or negative seconds become 0 with a warning.
float checkedSeconds(float s, const char* what) {
    if (std::isfinite(s) && s >= 0) return s;
    log::warning(std::string("Tween: ") + what + " " + std::to_string(s) + " is not a valid time; using 0");
    return 0;
}

// Keeps an exception inside one tween. If a setter throws during a step, the tween stays live and
// is tried again next frame.
template <class F>
void guarded(F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        log::exception(std::string("exception in a tween callback: ") + e.what());
    } catch (...) {
        log::exception("exception in a tween callback");
    }
}

bool targetsAlive(const TweenItem& it) {
    return (!it.hasTarget || it.target.get()) && (!it.hasGuard || it.guard.get());
}
bool usable(const TweenItem& it) { return it.live && targetsAlive(it); }

// Eases the progress, then blends from start to end. For an absolute angle the starting side is
// shifted so the blend takes the short way: from 350 to 10 the difference is 20, so from becomes
// -10 and the value climbs 20 degrees instead of falling 340.
Vec4 valueAt(const TweenItem& it, float progress) {
    float e = it.curve ? it.curve->evaluate(progress) : evaluateEase(it.ease, progress);
    Vec4 to = it.relative ? it.start + it.end : it.end;
    Vec4 from = it.start;
    if (it.angular && !it.relative) from.x = to.x - math::angleDiff(it.start.x, to.x);
    return from + (to - from) * e;
}

// Progress through loop `loop` at fraction s; the odd loops of a yoyo run backwards.
float progressOf(const TweenItem& it, int64_t loop, float s) {
    bool forward = it.loopType == LoopType::Restart || loop % 2 == 0;
    return forward ? s : 1 - s;
}

// The value a tween is left at. Three yoyo plays finish on loop 2 at progress 1, two finish on
// loop 1 at progress 0. An endless tween gets here only through a completing kill and counts as
// loop 0.
Vec4 finalValue(const TweenItem& it) {
    return valueAt(it, progressOf(it, it.loops > 0 ? it.loops - 1 : 0, 1));
}

// If the getter throws, started stays false and the next step reads the start value again.
void begin(TweenItem& it) {
    it.start = it.get();
    it.started = true;
}

// Applies v, then onUpdate; false when the tween died on the way.
bool apply(TweenItem& it, const Vec4& v) {
    it.set(v);
    // The setter may have killed this tween or destroyed its object, so both are tested before
    // onUpdate and again after it.
    if (!usable(it)) return false;
    if (it.onUpdate) it.onUpdate();
    return usable(it);
}

// live is cleared before the callback, so the handle already reads as inactive inside onComplete
// and a kill from there does nothing.
void complete(TweenItem& it) {
    it.live = false;
    if (it.onComplete && targetsAlive(it)) it.onComplete();
}

void step(TweenItem& it, float dt) {
    if (!it.started) {
        it.delayLeft -= dt;
        if (it.delayLeft > 0) return;
        // Time past the end of the delay counts towards the first play: with 0.1 left and a step
        // of 0.25, the tween starts 0.15 in.
        dt = -it.delayLeft;
        it.delayLeft = 0;
        begin(it);
        if (!usable(it)) return;
    }
    // Zero duration is handled apart because the code below divides by it. A finite tween jumps
    // straight to its final value, whatever its number of loops.
    if (it.duration <= 0) {
        if (it.loops > 0) {
            if (apply(it, finalValue(it))) complete(it);
            return;
        }
        if (!it.warnedEndless) {
            it.warnedEndless = true;
            log::warning("Tween: an endless loop of zero duration plays one loop per frame");
        }
        // Each frame shows the end of one loop, so a yoyo flips between progress 1 and 0 while a
        // restart stays at 1.
        int64_t loop = it.loopsDone++;
        apply(it, valueAt(it, progressOf(it, loop, 1)));
        return;
    }
    it.time += dt;
    if (it.time >= it.duration) {
        // A long frame can cross several loops: with a duration of 0.5 and a time of 1.3, crossed
        // is 2 and 0.3 is left for the loop after them.
        auto crossed = static_cast<int64_t>(std::floor(it.time / it.duration));
        if (it.loops > 0 && it.loopsDone + crossed >= it.loops) {
            // Time beyond the last loop is dropped, so the tween ends on its final value and not
            // past it.
            it.loopsDone = it.loops;
            if (apply(it, finalValue(it))) complete(it);
            return;
        }
        it.loopsDone += crossed;
        // The clamp keeps a rounding error in the subtraction from giving a negative time.
        it.time = std::fmax(0.f, it.time - static_cast<float>(crossed) * it.duration);
    }
    apply(it, valueAt(it, progressOf(it, it.loopsDone, it.time / it.duration)));
}

}  // namespace

// Per-engine list of value tweens, updated first in the animation phase.
class TweenRunner {
   public:
    TweenRunner() {
        hook_ = Runtime::current().addPhaseHook(
            FramePhase::Animation, [this] { update(); }, hook_order::kTweens);
    }
    ~TweenRunner() { Runtime::current().removePhaseHook(hook_); }
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    static TweenRunner& get() { return Runtime::current().service<TweenRunner>(); }
    // Unlike get(), returns null when there is no engine, so a handle that outlives the engine can
    // still be asked whether it is active.
    static TweenRunner* find() {
        return Runtime::exists() ? Runtime::current().findService<TweenRunner>() : nullptr;
    }

    // Takes a freed slot before adding a new one. Items are allocated one by one, so a reference
    // to one stays valid when a callback creates tweens and slots_ grows. The fresh serial makes
    // lookup() reject old handles to a reused slot.
    TweenItem& create(uint32_t& slot) {
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
        } else {
            slot = static_cast<uint32_t>(slots_.size());
            slots_.push_back(std::make_unique<TweenItem>());
        }
        TweenItem& it = *slots_[slot];
        it.serial = nextSerial_++;
        it.live = true;
        order_.push_back(slot);
        return it;
    }

    TweenItem* lookup(uint32_t slot, uint64_t serial) const {
        if (slot >= slots_.size()) return nullptr;
        TweenItem* it = slots_[slot].get();
        return it->serial == serial && it->live ? it : nullptr;
    }

    // Ends a tween, on request jumping to its final value first. live is cleared up front, so a
    // setter or onComplete that kills the same tween again returns at once. The item itself is
    // left intact, because this may be called from one of its own callbacks.
    void kill(TweenItem& it, bool completeIt) {
        if (!it.live) return;
        it.live = false;
        dirty_ = true;
        if (!completeIt || !targetsAlive(it)) return;
        guarded([&] {
            // A tween still in its delay has no start value yet, and relative ends and backward
            // loops are computed from it.
            if (!it.started) begin(it);
            if (!targetsAlive(it)) return;
            it.set(finalValue(it));
            if (it.onComplete && targetsAlive(it)) it.onComplete();
        });
    }

    template <class Pred>
    int killWhere(bool completeThem, Pred pred) {
        int n = 0;
        const size_t count = order_.size();  // tweens made by completion callbacks stay
        // Goes by index because completion callbacks can append to order_ and move its storage.
        // Killing doesn't compact, so positions hold during the loop.
        for (size_t i = 0; i < count; ++i) {
            TweenItem& it = *slots_[order_[i]];
            if (it.live && pred(it)) {
                kill(it, completeThem);
                ++n;
            }
        }
        return n;
    }

    int activeCount() const {
        int n = 0;
        for (uint32_t s : order_)
            if (slots_[s]->live) ++n;
        return n;
    }

   private:
    // Steps tweens in creation order, so when two write the same property in a frame the one made
    // later wins.
    void update() {
        const float scaledDt = static_cast<float>(Time::delta());
        const float realDt = static_cast<float>(Time::realDelta());
        const size_t count = order_.size();  // tweens made during the pass first update next frame
        for (size_t i = 0; i < count; ++i) {
            TweenItem& it = *slots_[order_[i]];
            if (!it.live) continue;
            if (targetsAlive(it)) guarded([&] { step(it, it.unscaled ? realDt : scaledDt); });
            if (!targetsAlive(it)) it.live = false;  // its object went: it dies without a call
            // Completion and a lost object clear live without setting dirty_, so it is set here.
            if (!it.live) dirty_ = true;
        }
        if (dirty_) compact();
    }

    // Drops dead entries and keeps the rest in order: slots 4, 7, 2 with 7 dead leave 4, 2 in
    // order_ and put 7 in free_. Resetting an item also destroys its callbacks and what they
    // captured, so this must wait until the pass is over.
    void compact() {
        size_t w = 0;
        for (uint32_t s : order_) {
            if (slots_[s]->live) {
                order_[w++] = s;
            } else {
                *slots_[s] = TweenItem{};
                free_.push_back(s);
            }
        }
        order_.resize(w);
        dirty_ = false;
    }

    std::vector<std::unique_ptr<TweenItem>> slots_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> order_;  // creation order
    // Starts at 1 because serial 0 marks an empty handle or a cleared item.
    uint64_t nextSerial_ = 1;
    bool dirty_ = false;
    Runtime::HookToken hook_ = 0;
};

struct TweenAccess {
    static TweenItem* item(const Tween& t) {
        // The epoch is compared first because each runner numbers its tweens from 1, so the same
        // slot and serial can turn up in a later runner for another tween.
        if (t.serial_ == 0 || t.epoch_ != HandleTable::epoch()) return nullptr;
        TweenRunner* r = TweenRunner::find();
        return r ? r->lookup(t.slot_, t.serial_) : nullptr;
    }
    static Tween make(std::function<Vec4()> get, std::function<void(const Vec4&)> set, const Vec4& end,
                      float duration) {
        Tween t;
        uint32_t slot = 0;
        TweenItem& it = TweenRunner::get().create(slot);
        it.get = std::move(get);
        it.set = std::move(set);
        it.end = end;
        it.duration = checkedSeconds(duration, "duration");
        // The start value is read at creation, so changes made to the property before the first
        // update don't shift it; a positive delay() discards this reading.
        guarded([&] { begin(it); });
        t.epoch_ = HandleTable::epoch();
        t.slot_ = slot;
        t.serial_ = it.serial;
        return t;
    }
};

namespace {

TweenItem* itemOf(const Tween& t) { return TweenAccess::item(t); }

// Values fill the Vec4 from x on and leave the rest zero; unpack() reads the same places back.
Vec4 pack(float v) { return {v, 0, 0, 0}; }
Vec4 pack(Vec2 v) { return {v.x, v.y, 0, 0}; }
Vec4 pack(const Vec3& v) { return {v.x, v.y, v.z, 0}; }
Vec4 pack(const Color& c) { return {c.r, c.g, c.b, c.a}; }

template <class T>
T unpack(const Vec4& v) {
    if constexpr (std::is_same_v<T, float>) {
        return v.x;
    } else if constexpr (std::is_same_v<T, Vec2>) {
        return {v.x, v.y};
    } else if constexpr (std::is_same_v<T, Vec3>) {
        return {v.x, v.y, v.z};
    } else {
        return Color{v.x, v.y, v.z, v.w};
    }
}

template <class T>
Tween makeTyped(std::function<T()> get, std::function<void(T)> set, const T& end, float duration) {
    // A refusal returns an empty handle, on which chained options do nothing, so callers can chain
    // without checking. Tween::field() ends here for a null component, as it passes two null
    // functions.
    if (!get || !set) {
        log::error("Tween refused: it needs a getter and a setter");
        return {};
    }
    return TweenAccess::make([g = std::move(get)] { return pack(g()); },
                             [s = std::move(set)](const Vec4& v) { s(unpack<T>(v)); }, pack(end), duration);
}

bool refuseEmpty(const void* p, const char* form) {
    if (p) return false;
    log::error(std::string("Tween refused: ") + form + " on an empty target");
    return true;
}

// A tween on the object's transform, with the object as its target.
template <class T>
Tween onTransform(SceneObject* object, const char* form, T end, float duration, T (*get)(const Transform&),
                  void (*set)(Transform&, T)) {
    if (refuseEmpty(object, form)) return {};
    // The lambdas hold the Ref and not the pointer, so once the object is gone the getter gives
    // T{} and the setter writes nothing.
    Ref<SceneObject> ref(object);
    return Tween::to(std::function<T()>([ref, get] { return ref ? get(ref->transform()) : T{}; }),
                     std::function<void(T)>([ref, set](T v) {
                         if (SceneObject* o = ref.get()) set(o->transform(), v);
                     }),
                     end, duration)
        .target(object);
}

}  // namespace

Tween Tween::to(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return makeTyped<float>(std::move(get), std::move(set), end, duration);
}
Tween Tween::to(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration) {
    return makeTyped<Vec2>(std::move(get), std::move(set), end, duration);
}
Tween Tween::to(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
    return makeTyped<Vec3>(std::move(get), std::move(set), end, duration);
}
Tween Tween::to(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    return makeTyped<Color>(std::move(get), std::move(set), end, duration);
}

Tween Tween::localPosition(SceneObject* object, Vec3 end, float duration) {
    return onTransform<Vec3>(
        object, "localPosition", end, duration, [](const Transform& t) { return t.localPosition(); },
        [](Transform& t, Vec3 v) { t.setLocalPosition(v); });
}
// The single-axis forms read the other axes again at each write, so tweens on x, y and z of one
// object can run side by side.
Tween Tween::localPositionX(SceneObject* object, float end, float duration) {
    return onTransform<float>(
        object, "localPositionX", end, duration, [](const Transform& t) { return t.localPosition().x; },
        [](Transform& t, float v) {
            t.setLocalPosition({v, t.localPosition().y, t.localPosition().z});
        });
}
Tween Tween::localPositionY(SceneObject* object, float end, float duration) {
    return onTransform<float>(
        object, "localPositionY", end, duration, [](const Transform& t) { return t.localPosition().y; },
        [](Transform& t, float v) {
            t.setLocalPosition({t.localPosition().x, v, t.localPosition().z});
        });
}
Tween Tween::localPositionZ(SceneObject* object, float end, float duration) {
    return onTransform<float>(
        object, "localPositionZ", end, duration, [](const Transform& t) { return t.localPosition().z; },
        [](Transform& t, float v) {
            t.setLocalPosition({t.localPosition().x, t.localPosition().y, v});
        });
}
Tween Tween::positionX(SceneObject* object, float end, float duration) {
    return onTransform<float>(
        object, "positionX", end, duration, [](const Transform& t) { return t.position().x; },
        [](Transform& t, float v) {
            Vec3 p = t.position();
            t.setPosition({v, p.y, p.z});
        });
}
Tween Tween::localScale(SceneObject* object, Vec3 end, float duration) {
    return onTransform<Vec3>(
        object, "localScale", end, duration, [](const Transform& t) { return t.localScale(); },
        [](Transform& t, Vec3 v) { t.setLocalScale(v); });
}
Tween Tween::localScaleX(SceneObject* object, float end, float duration) {
    return onTransform<float>(
        object, "localScaleX", end, duration, [](const Transform& t) { return t.localScale().x; },
        [](Transform& t, float v) {
            t.setLocalScale({v, t.localScale().y, t.localScale().z});
        });
}
Tween Tween::localScaleY(SceneObject* object, float end, float duration) {
    return onTransform<float>(
        object, "localScaleY", end, duration, [](const Transform& t) { return t.localScale().y; },
        [](Transform& t, float v) {
            t.setLocalScale({t.localScale().x, v, t.localScale().z});
        });
}
// Goes through angular() so that an absolute end takes the short way. With relative() that step is
// skipped, and an end of 720 makes two full turns.
Tween Tween::localRotationZ(SceneObject* object, float endDegrees, float duration) {
    return onTransform<float>(
               object, "localRotationZ", endDegrees, duration,
               [](const Transform& t) { return t.localEuler().z; },
               [](Transform& t, float v) {
                   Vec3 e = t.localEuler();
                   t.setLocalEuler({e.x, e.y, v});
               })
        .angular();
}

Tween& Tween::ease(Ease e) {
    if (TweenItem* it = itemOf(*this)) {
        it->ease = e;
        // A curve left in place would override the new ease in valueAt(), so the last ease() call
        // decides.
        it->curve.reset();
    }
    return *this;
}
Tween& Tween::ease(const Curve& curve) {
    if (TweenItem* it = itemOf(*this)) it->curve = curve;
    return *this;
}
Tween& Tween::delay(float seconds) {
    if (TweenItem* it = itemOf(*this)) {
        float d = checkedSeconds(seconds, "delay");
        // Ignored once any time has run. step() looks at delayLeft only while started is false, so
        // a positive delay has to clear it; a delay of 0 keeps a start value already read.
        if (it->loopsDone == 0 && it->time == 0) {
            it->delayLeft = d;
            it->started = d <= 0 && it->started;  // the start value is read when the delay ends
        }
    }
    return *this;
}
Tween& Tween::loops(int count, LoopType type) {
    if (TweenItem* it = itemOf(*this)) {
        if (count == 0) {
            log::warning("Tween: loops(0) plays once");
            count = 1;
        }
        // Storing every negative count as -1 leaves a simple sign test to tell finite from endless
        // tweens in step() and finalValue().
        it->loops = count < 0 ? -1 : count;
        it->loopType = type;
    }
    return *this;
}
Tween& Tween::id(std::string text) {
    if (TweenItem* it = itemOf(*this)) it->id = std::move(text);
    return *this;
}
Tween& Tween::target(SceneObject* object) {
    TweenItem* it = itemOf(*this);
    if (!it) return *this;
    if (!object) {
        log::error("Tween refused: target(null)");
        // The lookup above went through the same runner, so find() can't return null here. The
        // kill runs no callback, and emptying the handle makes the rest of the chain do nothing.
        TweenRunner::find()->kill(*it, false);
        *this = Tween{};
        return *this;
    }
    it->target = object;
    it->hasTarget = true;
    return *this;
}
Tween& Tween::unscaled(bool on) {
    if (TweenItem* it = itemOf(*this)) it->unscaled = on;
    return *this;
}
Tween& Tween::relative(bool on) {
    if (TweenItem* it = itemOf(*this)) it->relative = on;
    return *this;
}
Tween& Tween::onUpdate(std::function<void()> fn) {
    if (TweenItem* it = itemOf(*this)) it->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::onComplete(std::function<void()> fn) {
    if (TweenItem* it = itemOf(*this)) it->onComplete = std::move(fn);
    return *this;
}
// Ties the tween to the component as well as to its object: removing just the component ends it,
// and killByTarget() on the object finds it. component must not be null.
Tween& Tween::guardWith(Component* component) {
    TweenItem* it = itemOf(*this);
    if (!it) return *this;
    it->guard = component;
    it->hasGuard = true;
    return target(&component->object());
}
Tween& Tween::angular() {
    if (TweenItem* it = itemOf(*this)) it->angular = true;
    return *this;
}

void Tween::kill(bool complete) {
    if (TweenItem* it = itemOf(*this)) TweenRunner::find()->kill(*it, complete);
}
bool Tween::isActive() const { return itemOf(*this) != nullptr; }

int Tween::killById(std::string_view id, bool complete) {
    TweenRunner* r = TweenRunner::find();
    return r ? r->killWhere(complete, [id](const TweenItem& it) { return it.id == id; }) : 0;
}
// Finds only tweens that were given a target; one made with a plain to() and no target() call is
// left running.
int Tween::killByTarget(SceneObject* object) {
    TweenRunner* r = TweenRunner::find();
    if (!r || !object) return 0;
    Ref<SceneObject> ref(object);
    return r->killWhere(false, [&](const TweenItem& it) { return it.hasTarget && it.target == ref; });
}
int Tween::killAll(bool complete) {
    TweenRunner* r = TweenRunner::find();
    return r ? r->killWhere(complete, [](const TweenItem&) { return true; }) : 0;
}
// Tweens still waiting out a delay are counted, since they are live from creation.
int Tween::activeCount() {
    TweenRunner* r = TweenRunner::find();
    return r ? r->activeCount() : 0;
}

}  // namespace engine
