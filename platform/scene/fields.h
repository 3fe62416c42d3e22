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
    // Value types that share one JSON codec (asset handles, ...): codecs are looked up by `codec` when
    // set, and codecView turns a pointer to the field into a pointer to that shared type.
    std::type_index codec = typeid(void);
    void* (*codecView)(void*) = nullptr;
    int assetType = 0;  // asset handles: the asset type they hold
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

// The argument a configured event or animation event passes to a named method. The reader fills every
// form it can (a number also as text, an integer also as float), so each argument kind finds its value.
struct MethodArgValue {
    int kind = 0;  // as Method::argKind: 0 none, 1 text, 2 int, 3 float, 4 bool, 5 reference
    std::string text;
    int64_t integer = 0;
    double number = 0;
    bool flag = false;
    Ref<SceneObject> object;
    Ref<Component> component;
};

// A named method that configured events and animation events may call.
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
    const Method* findMethod(std::string_view name) const {
        for (auto& m : methods)
            if (m.name == name) return &m;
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
concept DescribesFieldKind = requires(FieldKind& k) {
    M::describeFieldKind(k);
};

template <class A>
struct MethodArg;
template <>
struct MethodArg<void> {
    static constexpr int kind = 0;
};
template <>
struct MethodArg<std::string> {
    static constexpr int kind = 1;
    static std::string get(const MethodArgValue* a) { return a ? a->text : std::string(); }
};
template <>
struct MethodArg<int> {
    static constexpr int kind = 2;
    static int get(const MethodArgValue* a) { return a ? static_cast<int>(a->integer) : 0; }
};
template <>
struct MethodArg<float> {
    static constexpr int kind = 3;
    static float get(const MethodArgValue* a) { return a ? static_cast<float>(a->number) : 0.f; }
};
template <>
struct MethodArg<bool> {
    static constexpr int kind = 4;
    static bool get(const MethodArgValue* a) { return a && a->flag; }
};
template <>
struct MethodArg<SceneObject*> {
    static constexpr int kind = 5;
    static SceneObject* get(const MethodArgValue* a) { return a ? a->object.get() : nullptr; }
};
template <class X>
requires std::is_base_of_v<Component, X>
struct MethodArg<X*> {
    static constexpr int kind = 5;
    static X* get(const MethodArgValue* a) { return a ? dynamic_cast<X*>(a->component.get()) : nullptr; }
};

template <class M>
FieldKind makeKind() {
    FieldKind k;
    k.type = typeid(M);
    k.copy = [](void* d, const void* s) { *static_cast<M*>(d) = *static_cast<const M*>(s); };
    if constexpr (DescribesFieldKind<M>) {
        if constexpr (HasVisitRefs<M>)
            k.visitRefs = [](void* p, RefVisitor& v) { static_cast<M*>(p)->visitRefs(v); };
        M::describeFieldKind(k);
    } else if constexpr (IsRef<M>::value) {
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

    // Named methods for configured events and animation events: no argument, or one text, int, float,
    // bool, SceneObject* or component pointer.
    template <class U>
    requires std::is_base_of_v<U, T> Method& method(std::string name, void (U::*fn)()) {
        Method m;
        m.name = std::move(name);
        m.argKind = 0;
        m.call = [fn](void* self, const MethodArgValue*) { (static_cast<T*>(self)->*fn)(); };
        list_.methods.push_back(std::move(m));
        return list_.methods.back();
    }
    template <class U, class A>
    requires std::is_base_of_v<U, T> Method& method(std::string name, void (U::*fn)(A)) {
        using Arg = detail::MethodArg<std::remove_cvref_t<A>>;
        Method m;
        m.name = std::move(name);
        m.argKind = Arg::kind;
        m.call = [fn](void* self, const MethodArgValue* a) { (static_cast<T*>(self)->*fn)(Arg::get(a)); };
        list_.methods.push_back(std::move(m));
        return list_.methods.back();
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
