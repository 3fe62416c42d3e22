#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/base/ref.h"
#include "platform/scene/fields.h"

namespace engine {

class SceneObject;
class Transform;
class Component;
class Collision;
class Collider;
class Routine;
struct RoutineHandle;

// Contact phases of physics callbacks.
enum class Phase { Enter, Stay, Exit };

// Which callbacks a type overrides; only those put it on the frame lists (and contact deliveries skip
// types that override neither contact callback).
enum CallbackBits : uint32_t {
    kCallFrame = 1u << 0,
    kCallPhysicsStep = 1u << 1,
    kCallLateFrame = 1u << 2,
    kCallGui = 1u << 3,
    kCallStart = 1u << 4,
    kCallCollide = 1u << 5,
    kCallOverlap = 1u << 6,
};

struct ComponentType {
    std::string name;
    Component* (*create)() = nullptr;
    const FieldList* (*fields)() = nullptr;
    void* (*self)(Component*) = nullptr;  // the component as its declaring type, for field access
    uint32_t callbacks = 0;
};

class Component {
   public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    int64_t instanceId() const { return instanceId_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool destroyed() const { return destroyed_; }
    virtual const ComponentType& type() const = 0;
    const std::string& typeName() const { return type().name; }

    // Lifecycle callbacks; each is empty by default.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onFrame() {}
    virtual void onPhysicsStep() {}
    virtual void onLateFrame() {}
    virtual void onGui() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onQuit() {}
    virtual void onVisible() {}
    virtual void onInvisible() {}
    virtual void onCollide(Phase, const Collision&) {}
    virtual void onOverlap(Phase, Collider&) {}

    // Routines owned by this component. The time library declares and defines them (startOwnedRoutine and
    // the others in platform/time/routine.h); these members only forward, found once a Routine is in
    // sight, so the scene library itself needs nothing from the time library.
    template <class R>
    auto startRoutine(R routine) {
        return startOwnedRoutine(*this, std::string(), std::move(routine));
    }
    template <class R>
    auto startRoutine(std::string name, R routine) {
        return startOwnedRoutine(*this, std::move(name), std::move(routine));
    }
    template <class H>
    void stopRoutine(const H& handle) {
        stopOwnedRoutine(handle);
    }
    template <class Self = Component>
    void stopRoutines(const std::string& name) {
        stopOwnedRoutines(static_cast<Self&>(*this), name);
    }
    template <class Self = Component>
    void stopAllRoutines() {
        stopAllOwnedRoutines(static_cast<Self&>(*this));
    }

   private:
    friend class World;
    friend class SceneObject;
    friend HandleTable::Id handleOf(const Component*);
    SceneObject* object_ = nullptr;
    HandleTable::Id handle_;
    int64_t instanceId_ = 0;
    bool enabled_ = true;
    bool created_ = false;       // onCreate ran
    bool enableCalled_ = false;  // onEnable ran without a matching onDisable
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    int listSlot_[4] = {-1, -1, -1, -1};
};

// Every component type derives from ComponentT<Self> (or ComponentT<Self, SomeBase>).
template <class T, class Base = Component>
class ComponentT : public Base {
   public:
    static const ComponentType& staticType();
    const ComponentType& type() const override { return staticType(); }
};

namespace detail {
std::string typeNameFromPretty(const char* pretty);

template <class T>
std::string componentTypeName() {
    return typeNameFromPretty(__PRETTY_FUNCTION__);
}

template <class T>
uint32_t callbackMask() {
    uint32_t m = 0;
    if (!std::is_same_v<decltype(&T::onFrame), void (Component::*)()>) m |= kCallFrame;
    if (!std::is_same_v<decltype(&T::onPhysicsStep), void (Component::*)()>) m |= kCallPhysicsStep;
    if (!std::is_same_v<decltype(&T::onLateFrame), void (Component::*)()>) m |= kCallLateFrame;
    if (!std::is_same_v<decltype(&T::onGui), void (Component::*)()>) m |= kCallGui;
    if (!std::is_same_v<decltype(&T::onStart), void (Component::*)()>) m |= kCallStart;
    if (!std::is_same_v<decltype(&T::onCollide), void (Component::*)(Phase, const Collision&)>)
        m |= kCallCollide;
    if (!std::is_same_v<decltype(&T::onOverlap), void (Component::*)(Phase, Collider&)>) m |= kCallOverlap;
    return m;
}
}  // namespace detail

template <class T, class Base>
const ComponentType& ComponentT<T, Base>::staticType() {
    static const ComponentType t = [] {
        ComponentType ct;
        ct.name = detail::componentTypeName<T>();
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            ct.create = []() -> Component* { return new T(); };
        ct.fields = []() -> const FieldList* { return &fieldListOf<T>(); };
        ct.self = [](Component* c) -> void* { return static_cast<T*>(c); };
        ct.callbacks = detail::callbackMask<T>();
        return ct;
    }();
    return t;
}

}  // namespace engine
