/*
 * Holds three process-wide tables: component types and record kinds by name, and enumeration names
 * by C++ type. Each table is a function-local static, built on first use, so registrations that
 * run during static initialisation of other files find it ready. Components and records are stored
 * as pointers, so what is registered must outlive the lookups.
 */
#include "platform/data/type_registry.h"

#include <map>
#include <unordered_map>

#include "platform/base/log.h"

namespace engine {
namespace {

std::map<std::string, const ComponentType*, std::less<>>& components() {
    static std::map<std::string, const ComponentType*, std::less<>> m;
    return m;
}
std::map<std::string, const FieldKind*, std::less<>>& records() {
    static std::map<std::string, const FieldKind*, std::less<>> m;
    return m;
}
std::unordered_map<std::type_index, EnumNames>& enums() {
    static std::unordered_map<std::type_index, EnumNames> m;
    return m;
}

}  // namespace

bool registerComponentType(const ComponentType& type) {
    // emplace() leaves a taken name alone. Registering the same object again therefore succeeds,
    // and a different object under that name is refused.
    auto [it, added] = components().emplace(type.name, &type);
    if (!added && it->second != &type) {
        log::error("component type name '" + type.name + "' is registered twice; the first stays");
        return false;
    }
    return true;
}

const ComponentType* findComponentType(std::string_view name) {
    auto it = components().find(name);
    return it == components().end() ? nullptr : it->second;
}

std::vector<const ComponentType*> componentTypes() {
    std::vector<const ComponentType*> out;
    for (auto& [name, t] : components()) out.push_back(t);
    return out;
}

bool registerRecordType(std::string name, const FieldKind* kind) {
    auto [it, added] = records().emplace(name, kind);
    if (!added && it->second != kind) {
        log::error("record type name '" + name + "' is registered twice; the first stays");
        return false;
    }
    return true;
}

const FieldKind* findRecordType(std::string_view name) {
    auto it = records().find(name);
    return it == records().end() ? nullptr : it->second;
}

// Unlike the two tables above, a second registration replaces the first, which also changes the
// list behind pointers returned earlier by enumNames().
void registerEnumNames(std::type_index type, EnumNames names) { enums()[type] = std::move(names); }

const EnumNames* enumNames(std::type_index type) {
    auto it = enums().find(type);
    return it == enums().end() ? nullptr : &it->second;
}

}  // namespace engine
