/*
 * Defines the node of the scene tree, which owns its components and embeds its transform, together
 * with the templates that look components up by type. The parent and child links live in the
 * transforms, so a search goes from object to transform, along the links, and back to the object
 * at the other end. The searches through children and parents build on get() and getAll(), which
 * pass over destroyed components. Returned pointers own nothing and hold only as long as the
 * component lives.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace engine {

class Scene;

// A node of the scene tree: name, tag, layer, active flag, transform and components.
class SceneObject {
   public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool isActiveSelf() const { return activeSelf_; }
    bool isActiveInTree() const { return activeInTree_; }
    void setActive(bool on);

    int64_t instanceId() const { return instanceId_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const;
    bool isPrototype() const { return state_ == State::Prototype; }
    bool destroyed() const { return destroyed_; }
    bool destroyPending() const { return destroyPending_; }

    // Components. Derived types match in the getters.
    template <class T>
    T* add();
    Component* addByType(const ComponentType& type);
    template <class T>
    T* get() const;
    template <class T>
    std::vector<T*> getAll() const;
    template <class T>
    T* getInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getAllInChildren(bool includeInactive = false) const;
    template <class T>
    T* getInParents(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getAllInParents(bool includeInactive = false) const;
    // The unfiltered list: a caller that walks it checks destroyed() itself, as the getters below
    // do.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

   private:
    friend class World;
    friend class Transform;
    friend HandleTable::Id handleOf(const SceneObject*);
    enum class State { Building, Live, Prototype };
    SceneObject();

    template <class T, class Fn>
    void visitTree(bool includeInactive, Fn&& fn) const;

    std::string name_ = "Object";
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInTree_ = true;
    bool destroyed_ = false;
    bool destroyPending_ = false;
    State state_ = State::Live;
    int64_t instanceId_ = 0;
    int sceneId_ = 0;  // the scene that holds the tree (kept set: -1); roots only are listed there
    HandleTable::Id handle_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* SceneObject::add() {
    static_assert(std::is_base_of_v<Component, T>);
    // The cast relies on staticType() describing exactly T, so T needs its own ComponentT<T>. A
    // class that merely inherits staticType() would hand over its base's description, and the cast
    // down to T would be wrong.
    return static_cast<T*>(addByType(T::staticType()));
}

template <class T>
T* SceneObject::get() const {
    // With several matches the first live one in components_ order wins.
    for (auto& c : components_)
        if (!c->destroyed())
            if (auto* p = dynamic_cast<T*>(c.get())) return p;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getAll() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->destroyed())
            if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
    return out;
}

template <class T, class Fn>
void SceneObject::visitTree(bool includeInactive, Fn&& fn) const {
    // Pre-order, child order; an inactive object hides its subtree unless includeInactive.
    std::vector<const SceneObject*> stack{this};
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        // The start object passes even when inactive, so the callers below test it before the
        // walk. Skipping any other object also leaves its children unpushed, which drops the whole
        // branch.
        if (!includeInactive && !o->activeInTree_ && o != this) continue;
        // False from fn ends the entire walk, not just this branch; getInChildren() uses that to
        // stop at its first match.
        if (!fn(*o)) return;
        auto& ch = o->transform_.children();
        // Pushed last to first, so that the first child is popped next. With children A and B, and
        // A1 below A, the visits run A, A1, B.
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(&(*it)->object());
    }
}

template <class T>
T* SceneObject::getInChildren(bool includeInactive) const {
    // The search includes this object itself, and when that is inactive the result is null without
    // looking further down.
    if (!includeInactive && !activeInTree_) return nullptr;
    T* found = nullptr;
    visitTree<T>(includeInactive, [&](const SceneObject& o) {
        found = o.get<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> SceneObject::getAllInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInTree_) return out;
    visitTree<T>(includeInactive, [&](const SceneObject& o) {
        for (T* p : o.getAll<T>()) out.push_back(p);
        return true;
    });
    return out;
}

template <class T>
T* SceneObject::getInParents(bool includeInactive) const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        const SceneObject& o = t->object();
        // An inactive object is passed over but the climb goes on, so a match on an active
        // ancestor is still found. The first object tested is this one, not its parent.
        if (!includeInactive && !o.activeInTree_) continue;
        if (T* p = o.get<T>()) return p;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getAllInParents(bool includeInactive) const {
    std::vector<T*> out;
    // Results come nearest first: this object's matches in component order, then the parent's, and
    // so on up to the root.
    for (const Transform* t = &transform_; t; t = t->parent()) {
        const SceneObject& o = t->object();
        if (!includeInactive && !o.activeInTree_) continue;
        for (T* p : o.getAll<T>()) out.push_back(p);
    }
    return out;
}

}  // namespace engine
