#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class SceneObject;
class Component;

// Slot table behind weak handles. Each engine instance starts a new epoch, so handles of an earlier
// engine read as empty.
class HandleTable {
   public:
    struct Id {
        uint32_t epoch = 0, slot = 0, generation = 0;
        bool operator==(const Id&) const = default;
    };
    enum class Kind : uint8_t { None, Object, Component };

    static Id allocate(void* target, Kind kind);
    static void release(const Id& id);
    static void* lookup(const Id& id, Kind kind) {
        auto& t = instance();
        if (id.epoch != t.epoch_ || id.slot >= t.slots_.size()) return nullptr;
        const Slot& s = t.slots_[id.slot];
        return (s.generation == id.generation && s.kind == kind) ? s.target : nullptr;
    }
    static void newEpoch();
    static uint32_t epoch() { return instance().epoch_; }

   private:
    struct Slot {
        void* target = nullptr;
        uint32_t generation = 1;
        Kind kind = Kind::None;
    };
    // Constant-initialised, so lookups need no guard and the table outlives every dynamic static.
    static HandleTable table_;
    static HandleTable& instance() { return table_; }
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    uint32_t epoch_ = 1;
};

// Untyped part of a handle; the field walker of instantiate rewrites these.
struct RefBase {
    HandleTable::Id id;
    bool empty() const;
    bool operator==(const RefBase& o) const { return id == o.id; }
};

inline SceneObject* refObject(const HandleTable::Id& id) {
    return static_cast<SceneObject*>(HandleTable::lookup(id, HandleTable::Kind::Object));
}
inline Component* refComponent(const HandleTable::Id& id) {
    return static_cast<Component*>(HandleTable::lookup(id, HandleTable::Kind::Component));
}
HandleTable::Id handleOf(const SceneObject* o);
HandleTable::Id handleOf(const Component* c);

// Weak handle to a scene object or a component; reads as empty once the target is destroyed.
template <class T>
class Ref : public RefBase {
    static constexpr bool kIsObject = std::is_same_v<std::remove_const_t<T>, SceneObject>;

   public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* p) {             // NOLINT: handles are made from live pointers freely
        if (p) id = handleOf(p);
    }
    template <class U>
    requires(!std::is_same_v<U, T> && std::is_base_of_v<T, U>) Ref(const Ref<U>& o) {  // NOLINT: upcast
        id = o.id;
    }

    T* get() const {
        if constexpr (kIsObject) {
            return refObject(id);
        } else {
            return static_cast<T*>(refComponent(id));
        }
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return id == o.id; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() { id = {}; }

    // Typed view of a handle to a component of a base type; empty when the target is not a T.
    template <class U>
    static Ref cast(const Ref<U>& o) {
        Ref r;
        if (auto* p = dynamic_cast<T*>(o.get())) r.id = handleOf(p);
        return r;
    }
};

}  // namespace engine
