/*
 * Builds a JSON value in memory that keeps its keys in order, so a scene can be put together piece
 * by piece before it is written. Values come either from constructors and the chained set and push
 * calls, or from fromNode, which copies a parsed tree. The component and child helpers then extend
 * objects already built. At the end, write walks the tree recursively and hands each value to the
 * engine's writer.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/json_node.h"
#include "platform/data/json_writer.h"
#include "platform/data/numbers.h"

namespace levelgen {

// An ordered JSON value for the scene being built.
struct J {
    enum class K { Null, Bool, Int, Num, Str, Arr, Obj };
    // Tells which one of the fields below holds the value; write reads only that one, so code
    // filling a or o by hand must set k too.
    K k = K::Null;
    bool b = false;
    int64_t i = 0;
    double n = 0;
    std::string s;
    std::vector<J> a;
    std::vector<std::pair<std::string, J>> o;

    J() = default;
    J(bool v) : k(K::Bool), b(v) {}                   // NOLINT
    J(int v) : k(K::Int), i(v) {}                     // NOLINT
    J(int64_t v) : k(K::Int), i(v) {}                 // NOLINT
    J(double v) : k(K::Num), n(v) {}                  // NOLINT
    // Needed beside the string constructor: without it a literal would turn into a bool, because
    // the built-in pointer conversion wins over one to std::string.
    J(const char* v) : k(K::Str), s(v) {}             // NOLINT
    J(std::string v) : k(K::Str), s(std::move(v)) {}  // NOLINT
    static J arr() {
        J j;
        j.k = K::Arr;
        return j;
    }
    static J obj() {
        J j;
        j.k = K::Obj;
        return j;
    }
    static J vec(std::initializer_list<double> values) {
        J j = arr();
        for (double v : values) j.a.emplace_back(v);
        return j;
    }
    // A key already present keeps its place and gets the new value, so keys stay unique and in
    // first-set order.
    J& set(const std::string& key, J v) {
        for (auto& [name, value] : o)
            if (name == key) {
                value = std::move(v);
                return *this;
            }
        o.emplace_back(key, std::move(v));
        return *this;
    }
    J& push(J v) {
        a.push_back(std::move(v));
        return *this;
    }
    bool scalar() const { return k != K::Arr && k != K::Obj; }
};

inline J fromNode(const engine::json::Node& n) {
    if (n.isObject()) {
        J j = J::obj();
        for (size_t i = 0; i < n.count(); ++i) j.set(std::string(n.keyAt(i)), fromNode(n.valueAt(i)));
        return j;
    }
    if (n.isArray()) {
        J j = J::arr();
        for (const engine::json::Node& e : n.asArray()) j.push(fromNode(e));
        return j;
    }
    if (n.isString()) return J(n.value());
    if (n.isBool()) return J(n.asBool());
    // Tested before isNumber so that whole numbers stay Int and are not narrowed to float by
    // write.
    if (n.isInteger()) return J(n.asInt());
    if (n.isNumber()) return J(n.asFloat());
    return J();
}

// The value through the engine's JSON writer (objects over several lines, plain arrays on one).
inline void write(const J& j, engine::json::Writer& w) {
    switch (j.k) {
        case J::K::Null:
            w.null();
            return;
        case J::K::Bool:
            w.value(j.b);
            return;
        case J::K::Int:
            w.value(j.i);
            return;
        case J::K::Num:
            w.value(static_cast<float>(j.n));
            return;
        case J::K::Str:
            w.value(j.s);
            return;
        case J::K::Arr:
            w.beginArray();
            for (const J& e : j.a) write(e, w);
            w.endArray();
            return;
        case J::K::Obj:
            w.beginObject();
            for (const auto& [key, value] : j.o) {
                w.key(key);
                write(value, w);
            }
            w.endObject();
            return;
    }
}

// Appends a component to an object.
inline void addComponent(J& o, J component) {
    // An existing entry must be an Arr, since push fills a whatever k says.
    for (auto& [key, value] : o.o)
        if (key == "components") {
            value.push(std::move(component));
            return;
        }
    o.set("components", J::arr().push(std::move(component)));
}

// Appends a child to an object.
inline void addChild(J& o, J c) {
    for (auto& [key, value] : o.o)
        if (key == "children") {
            value.push(std::move(c));
            return;
        }
    o.set("children", J::arr().push(std::move(c)));
}

}  // namespace levelgen
