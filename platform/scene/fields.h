#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/base/ref.h"

namespace engine {

// Rewrites or inspects the handles held in declared fields (instantiate remaps them).
class RefVisitor {
   public:
    virtual ~RefVisitor() = default;
    // isObject: a Ref<SceneObject>; otherwise a handle to a component, whose type accepts() checks.
    virtual void visit(RefBase& ref, bool isObject, bool (*accepts)(Component*)) = 0;
};

struct FieldList;

// Type-erased operations on one C++ field type: copy, handle walking, and the shape the data
// layer reads and writes.
struct FieldKind {
    enum class Category { Value, Ref, Sequence, Record, Enum };
    std::type_index type = typeid(void);
    Category category = Category::Value;
    void (*copy)(void* dst, const void* src) = nullptr;
    void (*visitRefs)(void* p, RefVisitor& v) = nullptr;  // null when the type holds no handles
    // Sequence (std::vector or std::array).
    const FieldKind* element = nullptr;
    bool fixedSize = false;
    size_t (*size)(const void*) = nullptr;
    void (*resize)(void*, size_t) = nullptr;
    void* (*at)(void*, size_t) = nullptr;
    // Record.
    const FieldList* (*record)() = nullptr;
    // Ref.
    bool refIsObject = false;
    bool (*refAccepts)(Component*) = nullptr;
    // Enum.
    int64_t (*getInt)(const void*) = nullptr;
    void (*setInt)(void*, int64_t) = nullptr;
};

// One declared field of a component or record.
struct Field {
    std::string name;
    const FieldKind* kind = nullptr;
    std::function<void*(void*)> access;  // self (the declaring type) -> member
    // Attributes for the content validator: what kind of name a text field holds.
    int nameKind = 0;
    std::string namePrefix;
    int assetType = 0;

    template <class K, class A = int>
    Field& names(K k, std::string prefix = {}, A asset = {}) {
        nameKind = static_cast<int>(k);
        namePrefix = std::move(prefix);
        assetType = static_cast<int>(asset);
        return *this;
    }
};

// A named method that configured events and animation events may call.
struct MethodArgValue;
struct Method {
    std::string name;
    int argKind = 0;  // 0 none, 1 text, 2 int, 3 float, 4 bool, 5 reference
    std::function<void(void* self, const MethodArgValue* arg)> call;
};

struct FieldList {
    std::vector<Field> fields;
    std::vector<Method> methods;
    const Field* find(std::string_view name) const {
        for (auto& f : fields)
            if (f.name == name) return &f;
        return nullptr;
    }
};

template <class T>
class Fields;

template <class T>
concept HasDeclaredFields = requires(Fields<T>& f) {
    T::declareFields(f);
};
template <class T>
concept HasVisitRefs = requires(T& t, RefVisitor& v) {
    t.visitRefs(v);
};

template <class T>
const FieldList& fieldListOf();

template <class M>
const FieldKind* fieldKindOf();

namespace detail {
template <class X>
struct IsVector : std::false_type {};
template <class X, class A>
struct IsVector<std::vector<X, A>> : std::true_type {
    using Element = X;
};
template <class X>
struct IsArray : std::false_type {};
template <class X, size_t N>
struct IsArray<std::array<X, N>> : std::true_type {
    using Element = X;
};
template <class X>
struct IsRef : std::false_type {};
template <class X>
struct IsRef<Ref<X>> : std::true_type {
    using Target = X;
};

template <class M>
FieldKind makeKind() {
    FieldKind k;
    k.type = typeid(M);
    k.copy = [](void* d, const void* s) { *static_cast<M*>(d) = *static_cast<const M*>(s); };
    if constexpr (IsRef<M>::value) {
        using X = typename IsRef<M>::Target;
        k.category = FieldKind::Category::Ref;
        k.refIsObject = std::is_same_v<X, SceneObject>;
        if constexpr (!std::is_same_v<X, SceneObject>)
            k.refAccepts = [](Component* c) { return dynamic_cast<X*>(c) != nullptr; };
        k.visitRefs = [](void* p, RefVisitor& v) {
            v.visit(*static_cast<RefBase*>(static_cast<M*>(p)), std::is_same_v<X, SceneObject>,
                    fieldKindOf<M>()->refAccepts);
        };
    } else if constexpr (IsVector<M>::value || IsArray<M>::value) {
        using E = typename M::value_type;
        k.category = FieldKind::Category::Sequence;
        k.element = fieldKindOf<E>();
        k.fixedSize = IsArray<M>::value;
        k.size = [](const void* p) -> size_t { return static_cast<const M*>(p)->size(); };
        if constexpr (IsVector<M>::value) k.resize = [](void* p, size_t n) { static_cast<M*>(p)->resize(n); };
        k.at = [](void* p, size_t i) -> void* { return &(*static_cast<M*>(p))[i]; };
        if (k.element->visitRefs)
            k.visitRefs = [](void* p, RefVisitor& v) {
                auto* e = fieldKindOf<E>();
                for (auto& x : *static_cast<M*>(p)) e->visitRefs(&x, v);
            };
    } else if constexpr (std::is_enum_v<M>) {
        k.category = FieldKind::Category::Enum;
        k.getInt = [](const void* p) { return static_cast<int64_t>(*static_cast<const M*>(p)); };
        k.setInt = [](void* p, int64_t v) { *static_cast<M*>(p) = static_cast<M>(v); };
    } else if constexpr (HasDeclaredFields<M>) {
        k.category = FieldKind::Category::Record;
        k.record = []() -> const FieldList* { return &fieldListOf<M>(); };
        k.visitRefs = [](void* p, RefVisitor& v) {
            for (auto& f : fieldListOf<M>().fields)
                if (f.kind->visitRefs) f.kind->visitRefs(f.access(p), v);
            if constexpr (HasVisitRefs<M>) static_cast<M*>(p)->visitRefs(v);
        };
    } else if constexpr (HasVisitRefs<M>) {
        k.visitRefs = [](void* p, RefVisitor& v) { static_cast<M*>(p)->visitRefs(v); };
    }
    return k;
}
}  // namespace detail

template <class M>
const FieldKind* fieldKindOf() {
    static const FieldKind kind = detail::makeKind<M>();
    return &kind;
}

// Builder passed to T::declareFields: f("speed", &T::speed).
template <class T>
class Fields {
   public:
    explicit Fields(FieldList& list) : list_(list) {}

    template <class M, class U>
    requires std::is_base_of_v<U, T> Field& operator()(std::string name, M U::*member) {
        Field f;
        f.name = std::move(name);
        f.kind = fieldKindOf<M>();
        f.access = [member](void* self) -> void* { return &(static_cast<T*>(self)->*member); };
        list_.fields.push_back(std::move(f));
        return list_.fields.back();
    }

    FieldList& list() { return list_; }

   private:
    FieldList& list_;
};

template <class T>
const FieldList& fieldListOf() {
    static const FieldList list = [] {
        FieldList l;
        if constexpr (HasDeclaredFields<T>) {
            Fields<T> f(l);
            T::declareFields(f);
        }
        return l;
    }();
    return list;
}

}  // namespace engine
