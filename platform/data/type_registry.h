#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/fields.h"

namespace engine {

// Component types by name (the class name without namespace), for the scene and template loader.
// Registering a second, different type under a taken name is refused with a log line.
bool registerComponentType(const ComponentType& type);
const ComponentType* findComponentType(std::string_view name);
std::vector<const ComponentType*> componentTypes();

// Plain records (nested records of components, records of the JSON mapper) by name.
bool registerRecordType(std::string name, const FieldKind* kind);
const FieldKind* findRecordType(std::string_view name);

// Enumeration value names, written in place of the number.
using EnumNames = std::vector<std::pair<std::string, int64_t>>;
void registerEnumNames(std::type_index type, EnumNames names);
const EnumNames* enumNames(std::type_index type);

template <class E>
bool registerEnum(std::initializer_list<const char*> names) {
    EnumNames list;
    int64_t v = 0;
    for (const char* n : names) list.emplace_back(n, v++);
    registerEnumNames(typeid(E), std::move(list));
    return true;
}
template <class E>
bool registerEnum(std::initializer_list<std::pair<const char*, int64_t>> names) {
    EnumNames list;
    for (auto& [n, v] : names) list.emplace_back(n, v);
    registerEnumNames(typeid(E), std::move(list));
    return true;
}

template <class T>
bool registerRecord() {
    return registerRecordType(detail::componentTypeName<T>(), fieldKindOf<T>());
}

}  // namespace engine

#define ENGINE_DATA_CONCAT2(a, b) a##b
#define ENGINE_DATA_CONCAT(a, b) ENGINE_DATA_CONCAT2(a, b)

// Use these inside a library's registration function (see platform/data/README.md); they also work at
// namespace scope, but a static library drops such a file when nothing else in it is referenced.
#define ENGINE_REGISTER_COMPONENT(T)                                                        \
    [[maybe_unused]] static const bool ENGINE_DATA_CONCAT(engineRegistered_, __COUNTER__) = \
        ::engine::registerComponentType(T::staticType())
#define ENGINE_REGISTER_RECORD(T)                                                           \
    [[maybe_unused]] static const bool ENGINE_DATA_CONCAT(engineRegistered_, __COUNTER__) = \
        ::engine::registerRecord<T>()
#define ENGINE_REGISTER_ENUM(E, ...)                                                        \
    [[maybe_unused]] static const bool ENGINE_DATA_CONCAT(engineRegistered_, __COUNTER__) = \
        ::engine::registerEnum<E>({__VA_ARGS__})
