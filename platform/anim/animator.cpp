/*
 * Runs a controller's state machine on a scene object during the animation phase. A step takes at
 * most one transition, advances the state's time, samples its timelines onto the targets, and then
 * fires the events whose times were passed. Parameters of every kind live in one list of named
 * floats, which the conditions read and in which a taken transition clears its triggers. Event
 * handlers can switch state, replace the controller or destroy the animator, so the step holds on
 * to what it uses and checks again before each event.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/component_list.h"
#include "platform/base/log.h"
#include "platform/base/math.h"
#include "platform/render/color_target.h"
#include "platform/scene/scene_object.h"
#include "platform/time/runtime.h"

namespace engine {
namespace {

constexpr int kMaxLoopsPerUpdate = 64;

// Per-engine list of animators, updated after the skeletons.
class AnimatorRunner {
   public:
    AnimatorRunner() {
        hook_ = Runtime::current().addPhaseHook(
            FramePhase::Animation, [this] { update(); }, hook_order::kAnimators);
    }
    // The hook captures this, so it has to go before the runner does.
    ~AnimatorRunner() { Runtime::current().removePhaseHook(hook_); }
    AnimatorRunner(const AnimatorRunner&) = delete;
    AnimatorRunner& operator=(const AnimatorRunner&) = delete;

    ComponentList<Animator> list;

   private:
    void update() {
        const auto scaled = static_cast<float>(Time::delta());
        const auto real = static_cast<float>(Time::realDelta());
        list.forEach([&](Animator& a) {
            if (a.isActiveAndEnabled())
                a.advance(a.updateMode == AnimatorUpdateMode::UnscaledTime ? real : scaled);
        });
    }
    Runtime::HookToken hook_ = 0;
};

const std::string& noName() {
    static const std::string s;
    return s;
}

void setAlphaOf(SceneObject& o, float alpha) {
    for (auto& c : o.components())
        if (auto* t = dynamic_cast<ColorTarget*>(c.get()); t && !c->destroyed()) {
            Color col = t->getColor();
            col.a = alpha;
            t->setColor(col);
        }
}

}  // namespace

void Animator::onCreate() {
    Runtime::current().service<AnimatorRunner>().list.add(this);
    if (AnimatorControllerAsset* asset = controller.get()) setController(asset->data());
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    state_ = -1;
    if (!controller_) return;
    // Values carry over by name: if speed was set to 3 and the new controller defaults it to 1, it
    // stays 3. This also keeps values set before any controller was given.
    std::vector<Value> values;
    for (const AnimatorParameter& p : controller_->parameters()) {
        const Value* old = findValue(p.name);
        values.push_back({p.name, old ? old->value : p.defaultValue});
    }
    for (Value& v : values_)  // values of names the controller lacks stay readable
        if (controller_->parameterIndex(v.name) < 0) values.push_back(std::move(v));
    values_ = std::move(values);
    targets_.reset(&object(), controller_->targets());
    int first = controller_->stateIndex(controller_->defaultState());
    if (first < 0 && !controller_->states().empty()) {
        log::warning(object().name() + ": default state '" + controller_->defaultState() +
                     "' not found; starting in '" + controller_->states().front().name + "'");
        first = 0;
    }
    if (first >= 0) enter(first);
}

Animator::Value* Animator::findValue(std::string_view name) {
    for (Value& v : values_)
        if (v.name == name) return &v;
    return nullptr;
}
const Animator::Value* Animator::findValue(std::string_view name) const {
    for (const Value& v : values_)
        if (v.name == name) return &v;
    return nullptr;
}

void Animator::warnOnce(std::vector<std::string>& seen, const std::string& key, const std::string& text) {
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) return;
    seen.push_back(key);
    log::warning(text);
}

void Animator::set(std::string_view name, float value) {
    if (Value* v = findValue(name))
        v->value = value;
    else
        values_.push_back({std::string(name), value});  // kept, so it reads back
    if (!controller_ || controller_->parameterIndex(name) < 0)
        warnOnce(warnedParameters_, std::string(name),
                 object().name() + ": the animator has no parameter '" + std::string(name) + "'");
}

void Animator::setBool(std::string_view name, bool value) { set(name, value ? 1.f : 0.f); }
bool Animator::getBool(std::string_view name) const {
    const Value* v = findValue(name);
    return v && v->value != 0;
}
void Animator::setInteger(std::string_view name, int value) { set(name, static_cast<float>(value)); }
int Animator::getInteger(std::string_view name) const {
    const Value* v = findValue(name);
    // Rounds to the nearest integer, halves away from zero: 2.5 reads as 3.
    return v ? static_cast<int>(std::lround(v->value)) : 0;
}
void Animator::setFloat(std::string_view name, float value) { set(name, std::isfinite(value) ? value : 0.f); }
float Animator::getFloat(std::string_view name) const {
    const Value* v = findValue(name);
    return v ? v->value : 0.f;
}
void Animator::setTrigger(std::string_view name) { set(name, 1); }
void Animator::resetTrigger(std::string_view name) { set(name, 0); }

const std::string& Animator::currentStateName() const {
    if (!controller_ || state_ < 0) return noName();
    return controller_->states()[static_cast<size_t>(state_)].name;
}

void Animator::play(std::string_view state) {
    int i = controller_ ? controller_->stateIndex(state) : -1;
    if (i < 0) {
        log::warning(object().name() + ": the animator has no state '" + std::string(state) +
                     "'; staying in '" + currentStateName() + "'");
        return;
    }
    // Skips transitions and their conditions; playing the current state restarts it from 0.
    enter(i);
}

void Animator::enter(int state) {
    state_ = state;
    time_ = 0;
    completed_ = false;
    enterPending_ = true;  // its time-0 events fire at the next update
}

bool Animator::conditionHolds(const AnimatorCondition& c) {
    const Value* v = findValue(c.parameter);
    if (!v)
        warnOnce(warnedParameters_, c.parameter,
                 object().name() + ": a transition tests the unknown parameter '" + c.parameter + "'");
    // An unknown parameter counts as 0, so IfNot holds for it and If does not.
    float x = v ? v->value : 0.f;
    switch (c.mode) {
        case AnimatorConditionMode::If:
            return x != 0;
        case AnimatorConditionMode::IfNot:
            return x == 0;
        case AnimatorConditionMode::Equals:
            return x == c.value;
        case AnimatorConditionMode::NotEqual:
            return x != c.value;
        case AnimatorConditionMode::Greater:
            return x > c.value;
        case AnimatorConditionMode::Less:
            return x < c.value;
    }
    return false;
}

// Takes the first transition in list order whose source, exit time and conditions fit and whose
// target exists; later ones are not looked at.
bool Animator::takeTransition() {
    const std::string& current = currentStateName();
    const auto& transitions = controller_->transitions();
    for (size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& t = transitions[i];
        bool any = t.from == AnimatorTransition::kAny;
        if (!any && t.from != current) continue;
        // Without this, a transition from any state would re-enter its target at each update while
        // its conditions hold, and the state would keep restarting.
        if (any && t.to == current) continue;
        // completed_ comes from an earlier advance, so an exit-time transition leaves on the
        // update after the end is reached. In a looping state it stays set after the first loop,
        // until a state is entered again.
        if (t.hasExitTime && !completed_) continue;
        if (!std::all_of(t.conditions.begin(), t.conditions.end(),
                         [&](const AnimatorCondition& c) { return conditionHolds(c); }))
            continue;
        int to = controller_->stateIndex(t.to);
        if (to < 0) {
            warnOnce(warnedTransitions_, std::to_string(i),
                     object().name() + ": a transition from '" + t.from + "' goes to the unknown state '" +
                         t.to + "'; it is skipped");
            continue;
        }
        // Triggers are used up only now, once the target is known, so a skipped transition leaves
        // them set. Other parameter types keep their values.
        for (const AnimatorCondition& c : t.conditions) {
            int p = controller_->parameterIndex(c.parameter);
            if (p >= 0 &&
                controller_->parameters()[static_cast<size_t>(p)].type == AnimatorParameterType::Trigger)
                if (Value* v = findValue(c.parameter)) v->value = 0;
        }
        enter(to);
        return true;
    }
    return false;
}

// Fills due_ with the events passed in the interval after prev, up to and including now. Time 0
// lies outside that interval on entry, so entered adds those events separately.
void Animator::collectEvents(const AnimatorStateData& s, float prev, float now, bool entered) {
    due_.clear();
    if (entered)
        for (const AnimatorEvent& e : s.events)
            if (e.time <= 0) due_.push_back(&e);
    const float d = s.duration;
    if (d <= 0) {
        // A loop of length 0 fires each of its events once per advancing update; the entering
        // update has just its time-0 events.
        if (s.loop && !entered && now > prev)
            for (const AnimatorEvent& e : s.events) due_.push_back(&e);
        return;
    }
    if (!(now > prev)) return;
    for (const AnimatorEvent& e : s.events) {
        float et = std::max(0.f, e.time);
        if (s.loop) {
            if (et > d) continue;
            // Counts how often the event time was passed: with length 1 and an event at 0.25,
            // going from 0.5 to 2.5 gives floor(2.25) - floor(0.25) = 2, for 1.25 and 2.25. After
            // entry, an event at 0 counts 0 until the first wrap, so it does not fire twice.
            double n = std::floor((now - et) / d) - std::floor((prev - et) / d);
            int count = static_cast<int>(std::clamp(n, 0.0, double(kMaxLoopsPerUpdate)));
            for (int k = 0; k < count; ++k) due_.push_back(&e);
        } else if (et > prev && et <= std::min(now, d)) {
            due_.push_back(&e);
        }
    }
    std::stable_sort(due_.begin(), due_.end(),
                     [](const AnimatorEvent* a, const AnimatorEvent* b) { return a->time < b->time; });
}

void Animator::advance(float dt) {
    if (!controller_) return;
    std::shared_ptr<const AnimatorController> keep = controller_;  // handlers may replace it
    // Time cannot run backwards; a dt of 0 still tests transitions and applies the pose.
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    // Comes before the time step, so a state entered here is posed and fires its time-0 events in
    // this same update.
    takeTransition();
    if (state_ < 0) return;
    const AnimatorStateData& s = keep->states()[static_cast<size_t>(state_)];
    const bool entered = enterPending_;
    // Cleared before any handler runs, so that a play() from a handler marks the next update as an
    // entry.
    enterPending_ = false;
    const float prev = time_;
    time_ += dt;
    const float d = s.duration;
    if (d <= 0) {
        completed_ = true;
        if (s.loop && !warnedZeroLoop_) {
            warnedZeroLoop_ = true;
            log::warning(object().name() + ": looping state '" + s.name +
                         "' has duration 0; it plays one loop per update");
        }
    } else if (time_ >= d) {
        completed_ = true;
    }
    // At time 2.5 with length 1, a looping state is sampled at 0.5 and a non-looping one at its
    // end, 1.
    float at = d <= 0 ? 0.f : (s.loop ? math::wrap(time_, d) : std::min(time_, d));
    targets_.begin();
    for (size_t i = 0; i < s.timelines.size(); ++i) targets_.gather(s.targets[i], s.timelines[i], at);
    targets_.apply(setAlphaOf);

    collectEvents(s, prev, time_, entered);
    if (due_.empty()) return;
    // A handler may destroy this animator, so self is tested before any member is read. The loop
    // also stops once the state or controller changes, since the remaining events belong to the
    // old one; keep holds their memory.
    Ref<Animator> self(this);
    const int state = state_;
    std::vector<const AnimatorEvent*> due;
    due.swap(due_);  // kept aside while handlers run
    for (const AnimatorEvent* e : due) {
        if (!self || !isActiveAndEnabled() || state_ != state || controller_ != keep) break;
        fire(*e);
    }
    // Gives the buffer back for reuse, unless a handler caused due_ to be filled again.
    if (self && due_.empty()) due_.swap(due);
}

void Animator::fire(const AnimatorEvent& e) {
    bool delivered = false;
    try {
        delivered = sendAnimationEvent(object(), e.function, e.argument);
    } catch (const std::exception& ex) {
        log::exception(object().name() + ": exception in animation event " + e.function + ": " + ex.what());
        return;
    } catch (...) {
        log::exception(object().name() + ": exception in animation event " + e.function);
        return;
    }
    // A false result means no handler ran, so this animator still exists here.
    if (!delivered)
        warnOnce(warnedReceivers_, e.function,
                 object().name() + ": no component takes the animation event '" + e.function + "'");
}

}  // namespace engine
